#include "contacts/ContactInfoEventHandler.h"

#include <algorithm>

#include "chat/messages/list/MessageMenuRules.h"
#include "contacts/ContactsMenuSkin.h"
#include "controls/ControlUtils.h"
#include "container/CHVWndContainer.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menu/CSafeDrawMenu.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// The one copy menu of every handler, and the value it was filled for (its
// item's data; cleared when that value goes).
CSafeDrawMenu* g_copyMenu = nullptr;
CLinkRichEditUI* g_menuValue = nullptr;

bool IsTelephoneKind(int kind) { return kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 8; }

}  // namespace

void DialContactNumber(const Text& number) {
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (!sip || number.IsEmpty()) return;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Send(NotifyCode::SharedCardLeft, 0, 0);
    centre.Send(NotifyCode::SharedCardClosed, 0, 0);
    sip->CallNumber(number.c_str());
}

CSafeDrawMenu* ContactInfoEventHandler::GetSharedMenu() { return g_copyMenu; }

ContactInfoEventHandler::~ContactInfoEventHandler() {
    DropMethodInvokes(this);
    for (CLinkRichEditUI* value : watched_) value->OnDestroy -= DuiLib::MakeDelegate(this, &ContactInfoEventHandler::OnValueDestroyed);
    watched_.clear();
    if (!g_copyMenu) return;
    CSafeDrawMenu* menu = g_copyMenu;
    g_copyMenu = nullptr;
    g_menuValue = nullptr;
    menu->Close();
    menu->sink = nullptr;
    menu->RemoveAllItems();
    menu->Destroy();
    delete menu;
}

void ContactInfoEventHandler::Watch(CLinkRichEditUI* value) {
    if (std::find(watched_.begin(), watched_.end(), value) != watched_.end()) return;
    value->OnDestroy += DuiLib::MakeDelegate(this, &ContactInfoEventHandler::OnValueDestroyed);
    watched_.push_back(value);
}

bool ContactInfoEventHandler::OnValueDestroyed(void* param) {
    auto* value = static_cast<CLinkRichEditUI*>(param);
    watched_.erase(std::remove(watched_.begin(), watched_.end(), value), watched_.end());
    // A menu request still queued for it has nothing left to open on.
    DropMethodInvokes(this);
    if (g_menuValue == value) {
        g_menuValue = nullptr;
        if (g_copyMenu) g_copyMenu->Close();
    }
    return true;
}

void ContactInfoEventHandler::OnKVHLinkActivated(CLinkRichEditUI* value, int actionKind) {
    if (!value || !IsTelephoneKind(actionKind)) return;
    CHVWndContainer::GetInstance().CloseSharedProfileCard();
    DialContactNumber(Text(value->GetText().GetData()));
}

void ContactInfoEventHandler::OnKVHMenuRequested(CLinkRichEditUI* value) {
    if (!value) return;
    long start = 0, end = 0;
    value->GetSel(start, end);
    if (start == end) value->SetSelAll();
    Watch(value);
    if (MethodInvoke* call = NewMethodInvoke(this, &ContactInfoEventHandler::ShowCopyMenu, value))
        PostMethodInvoke(GetMethodInvokeWnd(), call);
}

void ContactInfoEventHandler::ShowCopyMenu(CLinkRichEditUI* value) {
    if (!value || (g_copyMenu && g_copyMenu->IsVisible())) return;
    if (!BuildCopyMenu(value)) return;
    POINT point = {0, 0};
    if (!GetControlMenuPoint(&point, value)) return;
    TrackContactsMenu(g_copyMenu, value->GetManager()->GetPaintWindow(), this, point, value);
}

bool ContactInfoEventHandler::BuildCopyMenu(CLinkRichEditUI* value) {
    if (!g_copyMenu) g_copyMenu = new (std::nothrow) CSafeDrawMenu();
    if (!g_copyMenu || !value || !value->GetManager()) return false;
    g_copyMenu->RemoveAllItems();
    InitContactsMenuSkin(g_copyMenu, value->GetManager()->GetPaintWindow(), this, L"MENU_ITEM_SELECTED.PNG",
                         L"MenuItemChecked.png");
    g_copyMenu->AddItem(CONTACT_COPY_MENU_ITEM, LoadResString(2610).c_str(), nullptr, -1, -1, false, 22, 0, nullptr,
                        nullptr);
    Watch(value);
    g_menuValue = value;
    return true;
}

void ContactInfoEventHandler::OnMenuCommand(int id) {
    if (id == CONTACT_COPY_MENU_ITEM && g_copyMenu) CopyMenuText(id);
}

void ContactInfoEventHandler::CopyMenuText(int id) {
    CLinkRichEditUI* value = id == CONTACT_COPY_MENU_ITEM ? g_menuValue : nullptr;
    // The chat's copy permission holds here as for Ctrl+C.
    if (!value || !IsMessageCopyAllowed()) return;
    const Text selected = value->GetSelText().GetData();
    Text text = selected;
    const Text full = value->GetFullText().GetData();
    // A label may show its text shortened: everything selected copies all.
    if (selected == Text(value->GetText().GetData()) && !full.IsEmpty()) text = full;
    DuiLib::CPaintManagerUI* manager = value->GetManager();
    if (text.IsEmpty() || !manager) return;
    if (::OpenClipboard(manager->GetPaintWindow())) CopyTextToClipboard(text);
}
