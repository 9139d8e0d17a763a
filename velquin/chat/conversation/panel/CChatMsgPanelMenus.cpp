// The conversation panels' menus. The message menu is the module's one
// (CSharedMessageMenu), which the room panels share too; the upload,
// screenshot-option and meet-option menus belong to the conversation panels
// alone. Both kinds are taken once a panel has a window and given back when
// it goes: the last panel out destroys them, so opening or closing one of
// several conversations keeps them.
#include <new>

#include "Cmm/QumoAppPropData.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/conversation/panel/PanelMenus.h"
#include "chat/messages/list/CSharedMessageMenu.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"
#include "menus/CMeetingOptionDataModel.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

constexpr int kMinimizeItem = 51;
constexpr int kMeetWithoutVideoItem = 46;
constexpr int kMeetWithVideoItem = 91;
constexpr int kComputerItem = 84;
// The message menu's item (the list helper adds it).
constexpr int kToggleUnreadItem = 64;
constexpr int kUploadItemHeight = 30;
constexpr int kUploadMenuBase = 20;
constexpr int kOptionItemHeight = 22;
constexpr wchar_t kMinimizeProperty[] = L"pt.qumo.screencapture_option_minimize";
constexpr wchar_t kChecked[] = L"g_checkbox_checked.svg";
constexpr wchar_t kUnchecked[] = L"g_checkbox_unchecked.svg";
// The web page kind the host opens a cloud storage's upload page as.
constexpr int kCloudUploadPage = 5;

struct UploadItem {
    int kind;
    int id;
    const wchar_t* picture;
    int text;
};
// In the order the menu lists them.
constexpr UploadItem kUploadItems[] = {
    {1, 80, L"g_logo_dropbox.svg", 10880},
    {2, 83, L"g_logo_onedrive.svg", 10883},
    {3, 82, L"g_logo_googledrive.svg", 10882},
    {4, 81, L"g_logo_box.svg", 10881},
};

struct PanelMenus {
    int panels = 0;
    CSafeDrawMenu* upload = nullptr;
    CSafeDrawMenu* screenshotOptions = nullptr;
    CSafeDrawMenu* meetOptions = nullptr;
};
PanelMenus g_menus;

// Item insets of a menu: left edge to icon, icon to text, text to right edge.
struct MenuMargins {
    int left, iconGap, right;
};
constexpr MenuMargins kUploadMargins = {10, 5, 10};
constexpr MenuMargins kOptionMargins = {17, 8, 17};

CSafeDrawMenu* MakeMenu(HWND window, IDrawMenuSink* sink, const MenuMargins& margins) {
    auto* menu = new (std::nothrow) CSafeDrawMenu();
    if (!menu) return nullptr;
    menu->Init(window, sink, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
               MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4), MakeMenuSkinImage(L"Menu_seperatorbk_default.png"),
               MenuSkinImage(), 0, 0, 0, 0, true);
    // Black text, white on the highlighted item's background.
    menu->SetTextColors(RGB(0, 0, 0), RGB(255, 255, 255));
    menu->SetLeftMargin(margins.left);
    menu->SetIconGap(margins.iconGap);
    menu->SetRightMargin(margins.right);
    return menu;
}

void AddUploadItem(CSafeDrawMenu* menu, int id, const wchar_t* picture, int text) {
    Cmm::CStringT<wchar_t> hover(picture);
    hover += L"|*#FFFFFFFF";
    menu->AddImage(picture, 1);
    menu->AddImage(hover.c_str(), 1);
    menu->AddItem(id, LoadResString(text).c_str(), picture, 0, 1, false, kUploadItemHeight, 0, nullptr, nullptr);
    menu->SetItemIcon(id, picture, 0, 1);
    menu->SetItemHoverIcon(id, hover.c_str());
    menu->SetItemBold(id, false);
    menu->ShowItemIcon(id, true);
}

void SetCheckItem(CSafeDrawMenu* menu, int id, bool checked) {
    menu->SetItemChecked(id, checked);
    menu->SetItemIcon(id, checked ? kChecked : kUnchecked, 0, 0);
}

void AddCheckItem(CSafeDrawMenu* menu, int id, int text, bool checked) {
    menu->AddImage(kChecked, 1);
    menu->AddImage(kUnchecked, 1);
    menu->AddItem(id, LoadResString(text).c_str(), kUnchecked, 0, 0, false, kOptionItemHeight, 1, nullptr, nullptr);
    menu->ShowItemIcon(id, true);
    menu->SetItemUserFlag(id, 1);
    SetCheckItem(menu, id, checked);
}

// The stored "minimize while capturing" choice; a missing store or value
// keeps the default, on.
bool ReadMinimizeProperty() {
    IQumoAppPropData* store = Cmm::GetQumoAppPropData();
    Cmm::CStringT<wchar_t> value;
    if (!store || !store->ReadValue(kMinimizeProperty, value, L"PT")) return true;
    return value.CompareNoCase(L"false") != 0 && value != L"0";
}

// Flips a check item, tells screen readers and answers the new state.
bool ToggleCheckItem(CSafeDrawMenu* menu, int id, int text) {
    const bool checked = !menu->IsItemChecked(id);
    SetCheckItem(menu, id, checked);
    Cmm::CStringT<wchar_t> notice = LoadResString(checked ? 61088 : 61243);
    notice += L" ";
    notice += LoadResString(text);
    AnnounceText(notice.c_str());
    return checked;
}

void BuildPanelMenus(HWND window, IDrawMenuSink* sink, ns_qumo_messager::IQumoMessenger* messenger) {
    if ((g_menus.upload = MakeMenu(window, sink, kUploadMargins))) {
        std::vector<int32_t> kinds;
        messenger->GetCloudStorageKinds(kinds);
        FillUploadMenu(g_menus.upload, kinds);
    }
    if ((g_menus.screenshotOptions = MakeMenu(window, sink, kOptionMargins)))
        AddCheckItem(g_menus.screenshotOptions, kMinimizeItem, 10501, ReadMinimizeProperty());
    if ((g_menus.meetOptions = MakeMenu(window, sink, kOptionMargins))) {
        CMeetingOptionDataModel* options = GetDataModel3();
        AddCheckItem(g_menus.meetOptions, kMeetWithVideoItem, 6165, options && options->GetStartWithVideo() != 0);
    }
}

void DestroyMenu(CSafeDrawMenu*& menu) {
    if (!menu) return;
    menu->Destroy();
    delete menu;
    menu = nullptr;
}

}  // namespace

int FillUploadMenu(CSafeDrawMenu* menu, const std::vector<int32_t>& kinds) {
    if (!menu) return 0;
    menu->RemoveAllItems();
    int height = kUploadMenuBase;
    for (int32_t kind : kinds) {
        for (const UploadItem& item : kUploadItems) {
            if (item.kind != kind) continue;
            AddUploadItem(menu, item.id, item.picture, item.text);
            height += kUploadItemHeight;
        }
    }
    AddUploadItem(menu, kComputerItem, L"g_computer.svg", 10884);
    return height + kUploadItemHeight;
}

int CloudKindOfCommand(int id) {
    for (const UploadItem& item : kUploadItems) {
        if (item.id == id) return item.kind;
    }
    return 0;
}

bool IsForeignMenuCommand(int id) { return (id > 5000 && id < 6000) || id > 7000; }

CSafeDrawMenu* CChatMsgPanel::GetSharedMessageMenu() { return CSharedMessageMenu::Get(); }

int CChatMsgPanel::GetSharedMenuUsers() { return CSharedMessageMenu::Users(); }

void CChatMsgPanel::CreateSharedMenus() {
    HWND window = GetPaintWindow();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (tookSharedMenus || !window || !messenger || !CSharedMessageMenu::Take(window)) return;
    tookSharedMenus = true;
    ++g_menus.panels;
    if (!g_menus.upload && !g_menus.screenshotOptions && !g_menus.meetOptions) BuildPanelMenus(window, this, messenger);
}

void CChatMsgPanel::ReleaseSharedMenus() {
    ForgetMeetingState(this);
    if (!tookSharedMenus) return;
    tookSharedMenus = false;
    ResetSharedMenus();
    if (--g_menus.panels <= 0) {
        g_menus.panels = 0;
        DestroyMenu(g_menus.upload);
        DestroyMenu(g_menus.screenshotOptions);
        DestroyMenu(g_menus.meetOptions);
    }
    CSharedMessageMenu::Release(&listHelper);
}

void CChatMsgPanel::ResetSharedMenus() {
    // A menu this panel opened must not call it back once it is gone.
    for (CSafeDrawMenu* menu : {g_menus.upload, g_menus.screenshotOptions, g_menus.meetOptions}) {
        if (!menu || menu->sink != static_cast<IDrawMenuSink*>(this)) continue;
        menu->Close();
        menu->sink = nullptr;
    }
}

CSafeDrawMenu* CChatMsgPanel::GetUploadMenu() { return g_menus.upload; }

CSafeDrawMenu* CChatMsgPanel::GetScreenshotOptionsMenu() { return g_menus.screenshotOptions; }

CSafeDrawMenu* CChatMsgPanel::GetMeetOptionsMenu() { return g_menus.meetOptions; }

int CChatMsgPanel::GetSharedMenuPanels() { return g_menus.panels; }

void CChatMsgPanel::OnMenuCommand(int id) {
    if (IsForeignMenuCommand(id)) return;
    if (const int kind = CloudKindOfCommand(id)) {
        UploadFromCloudStorage(kind);
        return;
    }
    switch (id) {
        case kMeetWithoutVideoItem:
            StartMeeting(0);
            break;
        case kMinimizeItem:
            if (g_menus.screenshotOptions) {
                const bool on = ToggleCheckItem(g_menus.screenshotOptions, kMinimizeItem, 10501);
                if (IQumoAppPropData* store = Cmm::GetQumoAppPropData())
                    store->WriteValue(kMinimizeProperty, on ? L"true" : L"false", L"PT", 0);
            }
            break;
        case kComputerItem:
            UploadFromComputer();
            break;
        case kToggleUnreadItem:
            ToggleUnreadMark(listHelper.GetMenuMessageId());
            break;
        case kMeetWithVideoItem:
            if (CMeetingOptionDataModel* options = GetDataModel3()) {
                if (!g_menus.meetOptions) break;
                options->SetStartWithVideo(ToggleCheckItem(g_menus.meetOptions, kMeetWithVideoItem, 6165) ? 1 : 0);
                UpdateMeetButton();
            }
            break;
        default:
            break;
    }
}

void CChatMsgPanel::OnMenuItemHover(int /*id*/) {}

void CChatMsgPanel::OnMenuItemLeave(int /*id*/) {}

void CChatMsgPanel::OnSubMenuOpening(int /*id*/) {}

bool CChatMsgPanel::UploadFromCloudStorage(int kind) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return false;
    HostCloudLinkRequest request;
    request.kind = kind;
    request.sessionId = sessionId;
    request.threadId = uploadThreadId;
    uploadThreadId.Empty();
    WideText link;
    messenger->GetCloudStorageLink(request, link);
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    // Only a web page may reach the host's browser: the link is the back end's text.
    if (link.IsEmpty() || !host || !CHVPTUI::IsWebAddress(link)) return false;
    host->OpenWebPage(kCloudUploadPage, link);
    return true;
}
