#include "contacts/CContactsPageController.h"

#include <new>
#include <vector>

#include "contacts/CContactsChannelController.h"
#include "contacts/CContactsDetailController.h"
#include "contacts/CContactsDirectoryController.h"
#include "contacts/CContactsMenuHelper.h"
#include "contacts/CContactsPagePanel.h"
#include "contacts/ContactsCommands.h"
#include "controls/ControlUtils.h"
#include "contacts/ContactsDirectorySupport.h"
#include "contacts/ContactsPayloads.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "managers/IPTUIAccountManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

constexpr NotifyCode kPageControllerCodes[] = {NotifyCode::LayoutModeChanged, NotifyCode::MainPageChanged,
                                           NotifyCode::SignInStateChanged, NotifyCode::CreateCustomGroupRequested};
constexpr int kMessengerChatOff = 2;
constexpr int kAddPolicyOff = 2;
// The host opens its own web address as a page of this kind.
constexpr int kHostLinkPageKind = 5;

struct PanelClass {
    const wchar_t* name;
    int32_t childId;
};
constexpr PanelClass kPanelClasses[] = {{L"ContactsDirectoryPanel", CContactsPageController::kDirectoryChildId},
                                        {L"ContactsChannelPanel", CContactsPageController::kChannelChildId},
                                        {L"ContactsDetailPanel", CContactsPageController::kDetailChildId}};

}  // namespace

CContactsPageController::CContactsPageController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, 6) {
    RegisterNotifications();
}

CContactsPageController::~CContactsPageController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    // The view outlives this controller in the main window's tree: it must
    // not report to a handler that is gone.
    if (view) view->Bind(nullptr, nullptr, nullptr);
    DestroyChildren();
}

void CContactsPageController::RegisterNotifications() {
    for (NotifyCode code : kPageControllerCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

DuiLib::CControlUI* CContactsPageController::CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode*) {
    if (!className) return nullptr;
    for (const PanelClass& panel : kPanelClasses) {
        if (wcscmp(className, panel.name) != 0) continue;
        CPTUIControllerBase* child = FindChild(panel.childId);
        if (!child) child = GetOrCreateChildController(panel.childId);
        if (!child) return nullptr;
        return static_cast<DuiLib::CControlUI*>(child->CreateView(paintManager));
    }
    return nullptr;
}

CPTUIControllerBase* CContactsPageController::GetOrCreateChildController(int32_t id) {
    if (CPTUIControllerBase* child = FindChild(id)) return child;
    CPTUIControllerBase* child = nullptr;
    switch (id) {
    case kDirectoryChildId: child = new (std::nothrow) CContactsDirectoryController(this); break;
    case kChannelChildId: child = new (std::nothrow) CContactsChannelController(this); break;
    case kDetailChildId: child = new (std::nothrow) CContactsDetailController(this); break;
    default: return nullptr;
    }
    if (!child) return nullptr;
    if (!AddChild(child)) {
        delete child;
        return nullptr;
    }
    return child;
}

void* CContactsPageController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!view) view = new (std::nothrow) CContactsPagePanel(paintManager, this);
    if (!view) return nullptr;
    view->Bind(this, static_cast<CContactsPageEventHandler*>(this), static_cast<CContactsPageDataSource*>(this));
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (window && ::IsWindow(window)) {
        if (CContactsMenuHelper* menus = GetContactsMenuHelper()) {
            menus->Attach(window, static_cast<CContactsPageEventHandler*>(this));
        }
    }
    return static_cast<DuiLib::CControlUI*>(view);
}

void* CContactsPageController::GetView() { return view ? static_cast<DuiLib::CControlUI*>(view) : nullptr; }

void CContactsPageController::OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL*) {
    switch (event) {
    case kViewEventInit:
        if (!view) return;
        view->InitControls();
        if (IPTMainFrameDataModel* frame = GetDataModel2()) view->SetDetailVisible(frame->GetLayoutMode() != 0);
        break;
    case kViewEventDestroy: view = nullptr; break;
    case kViewEventCommand: OnCommand(param1, param2); break;
    default: break;
    }
}

void CContactsPageController::OnCommand(int command, INT_PTR value) {
    if (command >= kContactsCmdDirectoryFirst && command <= kContactsCmdDirectoryLast) {
        if (auto* directory = dynamic_cast<CContactsDirectoryController*>(FindChild(kDirectoryChildId))) {
            directory->OnViewEvent(kViewEventCommand, command, value, nullptr);
        }
        return;
    }
    if (command >= kContactsCmdChannelFirst && command <= kContactsCmdChannelLast) {
        if (auto* channels = dynamic_cast<CContactsChannelController*>(FindChild(kChannelChildId))) {
            channels->OnViewEvent(kViewEventCommand, command, value, nullptr);
        }
        return;
    }
    switch (command) {
    case CONTACTS_PAGE_COMMAND_ADD: CHVWndContainer::GetInstance().ShowAddContactByEmail(); break;
    case kContactsCmdNewCustomGroup: OpenCreateCustomGroupWindow(nullptr, nullptr); break;
    // The channel windows open over the page's own window.
    case kContactsCmdCreateChannel: CHVWndContainer::GetInstance().ShowCreateChannelWindow(paintManager ? paintManager->GetPaintWindow() : nullptr); break;
    case kContactsCmdJoinChannel: CHVWndContainer::GetInstance().ShowJoinChannelWindow(paintManager ? paintManager->GetPaintWindow() : nullptr); break;
    case kContactsCmdOpenHostLink: OpenHostLink(); break;
    default: break;
    }
}

void CContactsPageController::OpenHostLink() {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host) return;
    const WideText link = host->GetLinkUrl();
    if (!link.IsEmpty()) host->OpenWebPage(kHostLinkPageKind, link);
}

void CContactsPageController::OnTabSelected(int tabIndex) {
    DuiLib::CTabLayoutUI* tabs = view ? view->GetTabPanel() : nullptr;
    if (tabIndex >= 0 && tabs) tabs->SelectItem(tabIndex);
    ActivateTab(tabIndex);
}

void CContactsPageController::ActivateTab(int tabIndex) {
    if (tabIndex == 0) {
        if (auto* directory = dynamic_cast<CContactsDirectoryController*>(FindChild(kDirectoryChildId))) {
            directory->ApplyPendingChanges();
        }
    } else if (tabIndex == 1) {
        if (auto* channels = dynamic_cast<CContactsChannelController*>(FindChild(kChannelChildId))) {
            channels->ApplyPendingChanges();
        }
    }
}

void CContactsPageController::OnAddButton() {
    DuiLib::CButtonUI* add = view ? view->GetAddButton() : nullptr;
    HWND window = view ? view->GetHostWindow() : nullptr;
    if (!add || !window) return;
    const RECT r = add->GetPos();
    POINT at = {};
    if (!GetControlScreenPoint(&at, add, {(r.left + r.right) / 2, (r.top + r.bottom) / 2})) return;
    if (CContactsMenuHelper* menus = GetContactsMenuHelper()) menus->ShowAddMenu(at, add);
}

void CContactsPageController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignInStateChanged:
        if (view) AdjustToMessenger();
        break;
    case NotifyCode::MainPageChanged:
        if (static_cast<int>(data) == contactsdir::kContactsPageId && view) {
            DuiLib::CTabLayoutUI* tabs = view->GetTabPanel();
            ActivateTab(tabs ? tabs->GetCurSel() : -1);
        }
        break;
    case NotifyCode::LayoutModeChanged:
        if (view) view->SetDetailVisible(data != 0);
        break;
    case NotifyCode::CreateCustomGroupRequested:
        OpenCreateCustomGroupWindow(ReadData<NotifyCode::CreateCustomGroupRequested>(data),
                                    ReadValue<NotifyCode::CreateCustomGroupRequested>(value));
        break;
    default: break;
    }
}

void CContactsPageController::AdjustToMessenger() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IPTUIAccountManager* account = GetAccountUIManager();
    if (!GetHostAppAPI() || !messenger || !account) return;
    const int state = messenger->GetChatMode();
    const int addPolicy = messenger->GetAddContactCapability();
    const bool customGroups = account->IsCustomGroupsEnabled();
    view->SetTabBarVisible(state != kMessengerChatOff);
    if (DuiLib::CButtonUI* withText = view->GetAddWithTextButton()) withText->SetVisible(false);
    if (DuiLib::CButtonUI* add = view->GetAddButton()) {
        add->SetVisible(!(state == kMessengerChatOff && addPolicy == kAddPolicyOff && !customGroups));
    }
}

void CContactsPageController::OpenCreateCustomGroupWindow(const WideText* contactId, const WideText* text) {
    if (!view) return;
    auto* directory = dynamic_cast<CContactsDirectoryController*>(FindChild(kDirectoryChildId));
    std::vector<WideText> contacts;
    if (contactId) contacts.push_back(*contactId);
    CHVWndContainer::GetInstance().ShowCreateCustomGroupWindow(
        view->GetHostWindow(), directory ? static_cast<CCheckTextConflictSink*>(directory) : nullptr, contacts,
        text ? *text : WideText());
}
