#include <algorithm>

#include "CHighDpi.h"
#include "CRichEditUI.h"
#include "CTabBarUI.h"
#include "controls/BadgeIcons.h"
#include "controls/CMaskControl.h"
#include "controls/CNewAvatarUI.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "menus/CSessionMenuHelper.h"
#include "mainframe/main/CNotifyBarContainerUI.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/main/MainFramePages.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "bases/IPTUIDataModelManager.h"
#include "shell/ExternalOpener.h"
#include "mainframe/main/MainFrameSystem.h"
#include "Cmm/CmmAppContext.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/page/FindNamedControl.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "menus/CAcceleratorMgr.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "utils/EllipsisTooltip.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "chat/services/IPTUIChatManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "search/CClickableRichEdit.h"
#include "search/CSearchDetailPanel.h"
#include "search/CSearchWindowController.h"
#include "search/quick/CSearchWindow.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t* const kPageContainers[] = {L"panel_home", L"panel_chat", L"panel_phone", L"panel_mettings",
                                          L"panel_contacts"};
const wchar_t* const kTabButtons[] = {L"tbtn_home", L"tbtn_chats", L"tbtn_sipcall", L"tbtn_mymeeting",
                                      L"tbtn_contacts"};
const int kTabTexts[] = {6514, 6516, 6517, 6515, 20369};

constexpr uint64_t kLowDiskBytes = 524288000ull;
constexpr int kLowDiskKind = 2;
constexpr UINT kAnnounceRetryMs = 30000;

bool IsPage(int page) { return page >= 1 && page <= 5; }

// The UI language the user picked ("com.client.langid"), 0 when none.
int GetUILanguageId() {
    int language = 0;
    if (Cmm::ISHVAppContext* context = Cmm::GetAppContext()) context->ReadInt(L"com.client.langid", language, L"KovranoChat");
    return language;
}

bool AnnounceToScreenReader(const Cmm::CStringT<wchar_t>& text) { return AnnounceText(text.c_str()); }

// The user closed the outdated-messages notice: it stays closed.
void MarkOutdatedNoticeClosed() {
    if (auto* data = dynamic_cast<CChatDataManager*>(GetChatSubManager3())) data->noticeSuppressed = 1;
}

// The two "learn more" links of the top notification have no target yet:
// they keep their look and open nothing. "Information Barriers" opens the
// host's page 24, and only as a web address.
void OpenTopNotificationLink(const wchar_t* link) {
    const Text text(link ? link : L"");
    for (int id : {10863, 10864}) {
        if (text.CompareNoCase(LoadResString(id).c_str()) == 0) return;
    }
    if (text != Text(L"Information Barriers")) return;
    IHVPTAppAPI* api = GetHostAppAPI();
    IHVWebAddressProvider* addresses = api ? api->GetWebAddressProvider() : nullptr;
    if (addresses) OpenWebAddress(addresses->GetWebAddress(24));
}

// The main window that owns a control of its layout, or null.
CMainFrameWindow* WindowOf(DuiLib::CControlUI* control) {
    DuiLib::CPaintManagerUI* pm = control ? control->GetManager() : nullptr;
    HWND hwnd = pm ? pm->GetPaintWindow() : nullptr;
    return dynamic_cast<CMainFrameWindow*>(DuiLib::CWindowWnd::FromHandle(hwnd));
}

// Enter, Space and Down open the avatar's menu from its top, Up from its
// bottom; the key is taken.
bool OnAvatarEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || event->Type != DuiLib::UIEVENT_KEYDOWN) return true;
    CMainFrameWindow* window = WindowOf(event->pSender);
    auto* handler = window ? dynamic_cast<CMainFrameEventHandler*>(window->GetEventHandler()) : nullptr;
    if (!handler) return true;
    switch (event->wParam) {
    case VK_RETURN: case VK_SPACE: case VK_DOWN: handler->ShowAvatarMenu(0); return false;
    case VK_UP: handler->ShowAvatarMenu(1); return false;
    default: return true;
    }
}

// The search box's hint "(CTRL+F)" shows while the pointer is over an empty,
// unfocused box; focus widens the box and moves its text past the icon.
bool OnSearchBoxEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    DuiLib::CControlUI* box = event ? event->pSender : nullptr;
    DuiLib::CPaintManagerUI* pm = box ? box->GetManager() : nullptr;
    if (!pm) return true;
    DuiLib::CControlUI* hint = pm->FindControl(L"lb_ctrl_f");
    auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(box);
    const bool empty = box->GetText().IsEmpty();
    switch (event->Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
        if (hint && !box->IsFocused() && empty) hint->SetVisible(true);
        break;
    case DuiLib::UIEVENT_MOUSELEAVE:
        if (hint) hint->SetVisible(false);
        break;
    case DuiLib::UIEVENT_SETFOCUS:
        if (hint) hint->SetVisible(false);
        if (edit) {
            edit->SetInset(RECT{28, 6, 25, 0});
            edit->SetPromptText(L"");
        }
        if (CMainFrameWindow* window = WindowOf(box)) window->LayoutSearchBox();
        break;
    case DuiLib::UIEVENT_KILLFOCUS:
        if (edit && empty) {
            edit->SetInset(RECT{10, 6, 25, 0});
            edit->SetPromptText(LoadResString(2545).c_str());
        }
        if (CMainFrameWindow* window = WindowOf(box)) window->LayoutSearchBox();
        break;
    default: break;
    }
    return true;
}

// The layout events (size changes) of the top bar and the top notification.
bool OnTopBarSized(void* param) {
    if (CMainFrameWindow* window = WindowOf(static_cast<DuiLib::CControlUI*>(param))) window->LayoutTopBar();
    return true;
}

bool OnSearchAreaSized(void* param) {
    if (CMainFrameWindow* window = WindowOf(static_cast<DuiLib::CControlUI*>(param))) window->LayoutSearchBox();
    return true;
}

bool OnTabSized(void* param) {
    auto* tab = dynamic_cast<DuiLib::CBubbleOptionUI*>(static_cast<DuiLib::CControlUI*>(param));
    if (CMainFrameWindow* window = WindowOf(tab)) window->LayoutTabBubble(tab);
    return true;
}

bool OnTopNotificationSized(void* param) {
    if (CMainFrameWindow* window = WindowOf(static_cast<DuiLib::CControlUI*>(param))) window->LayoutTopNotification();
    return true;
}

// Sets a fixed size only when it changes, so a layout pass that sets it
// settles instead of asking for another.
void SetFixedWidthIfChanged(DuiLib::CControlUI* control, int width) {
    if (control && control->GetFixedWidth() != width) control->SetFixedWidth(width);
}

void SetFixedHeightIfChanged(DuiLib::CControlUI* control, int height) {
    if (control && control->GetFixedHeight() != height) control->SetFixedHeight(height);
}

int Width(const RECT& r) { return r.right - r.left; }

// A count text "1" to "99" (or "99+") as a number; 0 for other texts.
int BadgeNumber(const Text& text) { return text.IsEmpty() ? 0 : _wtoi(text.c_str()); }

}  // namespace

DuiLib::CControlUI* CreateMainFrameCommonControl(LPCTSTR className);

CMainFrameWindow::~CMainFrameWindow() {
    if (overlayIcon_) ::DestroyIcon(overlayIcon_);
}

void CMainFrameWindow::BindController(CPTUIControllerBase* controller, CMainFrameEventHandler* handler,
                                      CMainFrameDataSource* source) {
    Bind(controller, handler, source);
    handler_ = handler;
    source_ = source;
    SetMessageHandler(handler);
}

DuiLib::CControlUI* CMainFrameWindow::CreateControl(LPCTSTR className) {
    if (CPTUIControllerBase* controller = GetController()) {
        if (DuiLib::CControlUI* control = controller->CreateControlEx(className, nullptr)) return control;
        return nullptr;
    }
    if (DuiLib::CControlUI* control = CreateMainFrameCommonControl(className)) return control;
    return CQUIWindowBaseImpl::CreateControl(className);
}

DuiLib::CBubbleOptionUI* CMainFrameWindow::GetTabButton(int page) const {
    return IsPage(page) ? tabs_[page - 1] : nullptr;
}

void CMainFrameWindow::InitControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    FindNamedControl(this, panelMain_, L"panel_main");
    FindNamedControl(this, tabBar_, L"panel_tab_bar");
    for (int i = 0; i < 5; ++i) FindNamedControl(this, tabs_[i], kTabButtons[i]);
    FindNamedControl(this, ctrlTop_, L"ctrl_top");
    FindNamedControl(this, tabHostTop_, L"tabbar_container_top");
    FindNamedControl(this, tabHostBottom_, L"tabbar_container_bottom");
    FindNamedControl(this, topbarContainer_, L"topbar_container");
    FindNamedControl(this, topbarRight_, L"topbar_right_area");
    FindNamedControl(this, vlMainframe_, L"vl_mainframe");
    FindNamedControl(this, avatar_, L"btn_avatar");
    FindNamedControl(this, searchBox_, L"edit_searchbox");
    searchHost_ = pm ? pm->FindControl(L"searchbox_host") : nullptr;
    FindNamedControl(this, ctrlF_, L"lb_ctrl_f");
    FindNamedControl(this, searchCancel_, L"btn_search_edit_cancel");
    FindSearchDetail();
    FindNamedControl(this, topbarButton_, L"btn_topbar");
    FindNamedControl(this, topNotification_, L"top_notification");
    FindNamedControl(this, notificationInfo_, L"layout_notification_info");
    FindNamedControl(this, notificationIcon_, L"icon_top_notification");
    FindNamedControl(this, notificationLabel_, L"label_top_notification");
    FindNamedControl(this, notificationClose_, L"btn_top_notification_close");
    FindNamedControl(this, barCommon_, L"notify_bar_common");
    FindNamedControl(this, barPbx_, L"notify_bar_pbx");
    FindNamedControl(this, profileMask_, L"profile_card_mask_view");

    // The session menus belong to the main window.
    if (pm && pm->GetPaintWindow()) GetSessionMenuHelper()->Init(pm->GetPaintWindow());
    if (avatar_) avatar_->OnEvent += DuiLib::MakeDelegate(&OnAvatarEvent);
    if (searchBox_) searchBox_->OnEvent += DuiLib::MakeDelegate(&OnSearchBoxEvent);
    if (topbarContainer_) topbarContainer_->OnSize += DuiLib::MakeDelegate(&OnTopBarSized);
    if (topbarRight_) topbarRight_->OnSize += DuiLib::MakeDelegate(&OnSearchAreaSized);
    for (DuiLib::CControlUI* control : {topNotification_, notificationLabel_}) {
        if (control) control->OnSize += DuiLib::MakeDelegate(&OnTopNotificationSized);
    }
    for (DuiLib::CBubbleOptionUI* tab : tabs_) {
        if (tab) tab->OnSize += DuiLib::MakeDelegate(&OnTabSized);
    }
    if (tabHostTop_) tabHostTop_->SetAutoDestroy(false);
    if (tabHostBottom_) tabHostBottom_->SetAutoDestroy(false);
    for (int i = 0; i < 5; ++i) {
        if (tabs_[i]) tabs_[i]->SetText(LoadResString(kTabTexts[i]).c_str());
    }
    if (tabs_[2]) tabs_[2]->SetVisible(false);
    if (searchCancel_) {
        searchCancel_->SetVisible(false);
        searchCancel_->SetToolTip(LoadResString(32285).c_str());
        SetAccDisplayName(searchCancel_, LoadResString(32285));
    }
    if (searchBox_) {
        searchBox_->SetToolTip(LoadResString(2545).c_str());
        SetAccPrefixName(searchBox_, LoadResString(2545));
    }
    SetAccDisplayName(notificationClose_, LoadResString(33181));
    if (auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(searchBox_)) edit->SetPromptText(LoadResString(2545).c_str());
    if (auto* label = dynamic_cast<DuiLib::CLabelUI*>(ctrlF_)) {
        label->SetText(L"(CTRL+F)");
        label->SetTextColor(0xFF232333);
    }
    if (barCommon_) {
        barCommon_->SetPageMask(31);
        barCommon_->SetPriority(3);
        barCommon_->SetLayoutMask(3);
    }
    if (barPbx_) {
        barPbx_->SetPageMask(31);
        barPbx_->SetPriority(2);
        barPbx_->SetLayoutMask(3);
    }
    ::DragAcceptFiles(m_hWnd, TRUE);
    AllowDropMessages(m_hWnd);
    CNotificationCenter::GetInstance().Send(NotifyCode::MainWindowCreated, 0, 0);
    ::SetPropW(m_hWnd, L"QUMOIMWND", reinterpret_cast<HANDLE>(1));
}

void CMainFrameWindow::OnDestroyMessage() {
    ::RemovePropW(m_hWnd, L"QUMOIMWND");
    if (avatar_) avatar_->OnEvent -= DuiLib::MakeDelegate(&OnAvatarEvent);
    if (searchBox_) searchBox_->OnEvent -= DuiLib::MakeDelegate(&OnSearchBoxEvent);
    if (topbarContainer_) topbarContainer_->OnSize -= DuiLib::MakeDelegate(&OnTopBarSized);
    if (topbarRight_) topbarRight_->OnSize -= DuiLib::MakeDelegate(&OnSearchAreaSized);
    for (DuiLib::CControlUI* control : {topNotification_, notificationLabel_}) {
        if (control) control->OnSize -= DuiLib::MakeDelegate(&OnTopNotificationSized);
    }
    for (DuiLib::CBubbleOptionUI* tab : tabs_) {
        if (tab) tab->OnSize -= DuiLib::MakeDelegate(&OnTabSized);
    }
    CNotificationCenter::GetInstance().Send(NotifyCode::SipPluginDetach, 0, 0);
    if (chatAnnounceTimer_) Cmm::KillThreadTimer(chatAnnounceTimer_);
    if (contactsAnnounceTimer_) Cmm::KillThreadTimer(contactsAnnounceTimer_);
    chatAnnounceTimer_ = contactsAnnounceTimer_ = 0;
    panelMain_ = nullptr;
    tabBar_ = nullptr;
    for (auto& tab : tabs_) tab = nullptr;
    ctrlTop_ = topbarContainer_ = topbarRight_ = vlMainframe_ = nullptr;
    tabHostTop_ = tabHostBottom_ = nullptr;
    avatar_ = nullptr;
    if (CSearchDetailPanel* panel = GetSearchDetailPanel()) panel->SetHost(nullptr);
    searchBox_ = searchHost_ = ctrlF_ = searchCancel_ = searchDetail_ = topbarButton_ = nullptr;
    topNotification_ = notificationInfo_ = notificationIcon_ = notificationLabel_ = notificationClose_ = nullptr;
    barCommon_ = barPbx_ = nullptr;
    profileMask_ = nullptr;
    if (taskbarReady_) GetMainFrameSystem().ReleaseTaskbar(m_hWnd);
    taskbarReady_ = false;
    if (overlayIcon_) ::DestroyIcon(overlayIcon_);
    overlayIcon_ = nullptr;
    placed_ = false;
}

LRESULT CMainFrameWindow::OnTaskbarButtonCreated() {
    taskbarReady_ = GetMainFrameSystem().InitTaskbar(m_hWnd);
    if (handler_) handler_->UpdateTaskbarBadge();
    return 0;
}

void CMainFrameWindow::OnResize(int width, int height) {
    if (width == 0 || height == 0) return;
    const SIZE logical = ToLogicSize(SIZE{width, height}, this);
    for (DuiLib::CControlUI* floating : {searchDetail_, profileMask_}) {
        if (!floating) continue;
        floating->SetFixedWidth(logical.cx);
        floating->SetFixedHeight(logical.cy);
    }
    if (handler_) handler_->RelayoutFloatingWindows();
}

void CMainFrameWindow::OnActivate(WPARAM wParam, LPARAM lParam, bool&) {
    const WORD state = LOWORD(wParam);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (state == WA_INACTIVE) {
        // Later, once the newly active window is settled.
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&container, &CHVWndContainer::HideSlashListOnDeactivate,
                                                               reinterpret_cast<HWND>(lParam)));
        RememberChatInputFocus(true);
        return;
    }
    GetMainFrameSystem().FlashTaskbar(m_hWnd, FLASHW_STOP, 0);
    if (checkDisk_) CheckDiskSpace();
    if (state == WA_ACTIVE) container.BringFeedbackOrLeaveMessageForward();
    // The open conversation (or the system notifications) hears that the
    // frame is active again; only the wide layout shows it beside the list.
    if (source_ && source_->GetLayoutMode() != 0) {
        auto* chat = dynamic_cast<CChatUIManager*>(GetChatUIManager());
        if (chat && !chat->IsChatUnavailable()) chat->OnMainFrameActivated(state == WA_ACTIVE ? 1 : 0);
    }
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CMainFrameWindow::RestoreChatInputFocus));
    if (container.IsForceUpdateWindowVisible()) container.BringForceUpdateWindowToFront();
}

void CMainFrameWindow::RememberChatInputFocus(bool onlyOnChat) {
    if (!IsWindow() || ::GetActiveWindow() != m_hWnd) return;
    if (onlyOnChat && GetSelectedTabPage() != 2) return;
    IPTUIChatManager* chat = GetChatUIManager();
    ISessionHost* host = chat ? chat->GetActiveSessionHost() : nullptr;
    chatInputFocus_ = host && host->IsComposeBoxFocused();
}

void CMainFrameWindow::RestoreChatInputFocus() {
    if (!chatInputFocus_ || GetSelectedTabPage() != 2) return;
    chatInputFocus_ = false;
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (DuiLib::CControlUI* focus = pm ? pm->GetFocus() : nullptr) {
        // The user chose another control: it keeps the focus.
        if (focus == tabBar_ || (tabBar_ && focus->GetParent() == tabBar_) || focus == avatar_) return;
        for (const wchar_t* edit : {L"RichEdit", L"Edit", L"MeetingNumberEdit"}) {
            if (focus->GetInterface(edit)) return;
        }
    }
    IPTUIChatManager* chat = GetChatUIManager();
    if (ISessionHost* host = chat ? chat->GetActiveSessionHost() : nullptr) host->FocusComposeBoxLater();
}

void CMainFrameWindow::OnKeyDown(WPARAM key, bool& handled) {
    if (profileMask_ && profileMask_->IsVisible()) {
        CMaskControl::IsEscapeKey(dynamic_cast<CMaskControl*>(profileMask_), static_cast<UINT>(key));
        handled = true;
        return;
    }
    // The search detail view covers the window: its keys first.
    CSearchDetailPanel* panel = GetSearchDetailPanel();
    if (panel && panel->IsVisible()) {
        if (panel->HandleKeyDown(static_cast<UINT>(key))) handled = true;
        return;
    }
    if (key != VK_ESCAPE || !searchBox_ || !searchBox_->IsFocused()) return;
    if (searchBox_->GetText().IsEmpty()) {
        if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) pm->SetFocus(nullptr);
    } else {
        ClearSearchBox();
    }
    handled = true;
}

void CMainFrameWindow::OnCommand(WPARAM wParam, LPARAM, bool& handled) {
    // Every command ends here (and returns 0): the frame's commands are its
    // shortcuts; any other finds no shortcut and does nothing.
    handled = true;
    // Shortcuts are off while the frame is not the active window or while
    // the search detail view or the shared profile card covers it; the font
    // ones also off the chat page.
    CAcceleratorMgr& shortcuts = GetAcceleratorMgr();
    if (shortcuts.IsShortcutCommandBlocked()) return;
    const int id = LOWORD(wParam);
    CMainFrameDataModel* model = GetDataModelManager() ? GetDataModelManager()->GetMainFrameDataModel() : nullptr;
    if ((id == ShortcutCommand::EnlargeChatText || id == ShortcutCommand::ReduceChatText) && model &&
        model->GetCurrentPage() != MainFramePage::Chat)
        return;
    shortcuts.InvokeAction(shortcuts.FindShortcutByCommand(id));
}

void CMainFrameWindow::OnSysCommand(WPARAM wParam, LPARAM, bool& handled) {
    if ((wParam & 0xFFF0) == SC_MINIMIZE) RememberChatInputFocus(true);
    if ((wParam & 0xFFF0) != SC_RESTORE) return;
    RestoreChatInputFocus();
    if (IsRestoredRectOffScreen()) {
        ResetToDefaultRect();
        handled = true;
    }
}

void CMainFrameWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!handler_ || !msg.pSender) return;
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED) {
        if (tabBar_ && msg.pSender->GetParent() == tabBar_) {
            auto* option = dynamic_cast<DuiLib::COptionUI*>(msg.pSender);
            const int index = tabBar_->GetItemIndex(msg.pSender);
            if (option && option->IsSelected() && index >= 0) handler_->OnTabSelected(index);
        }
    } else if (msg.sType == DUI_MSGTYPE_CLICK) {
        if (msg.pSender == avatar_) {
            handler_->ShowAvatarMenu(-1);
        } else if (msg.pSender == searchCancel_) {
            ClearSearchBox();
            FocusSearchBox();
        } else if (msg.pSender == topbarButton_) {
            if (ptui_sipcall_plugin_manager* plugin = GetSipcallPluginManager()) plugin->OnInCallBarClick();
        } else if (msg.pSender == notificationClose_ && shownNotification_ >= 0) {
            if (shownNotification_ == kLowDiskKind) checkDisk_ = 0;
            SetTopNotification(shownNotification_, false, Text());
        }
    } else if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && msg.pSender == searchBox_) {
        const Text text(searchBox_->GetText().GetData());
        handler_->OnSearchBoxTextChanged(text);
        if (searchCancel_) searchCancel_->SetVisible(!text.IsEmpty());
    } else if (msg.pSender == searchBox_ &&
               (msg.sType == L"ClickableRichEditClick" ||
                (msg.sType == L"ClickableRichEditKeydown" && (msg.wParam == VK_DOWN || msg.wParam == VK_RETURN)))) {
        const Text text(searchBox_->GetText().GetData());
        handler_->OnSearchBoxTextChanged(text);
        if (msg.sType != L"ClickableRichEditClick" && searchCancel_) searchCancel_->SetVisible(!text.IsEmpty());
    } else if (msg.sType == DUI_MSGTYPE_LINK && msg.pSender == notificationLabel_) {
        OpenTopNotificationLink(reinterpret_cast<const wchar_t*>(msg.lParam));
    } else if (msg.sType == L"dpi_changed") {
        handler_->RefreshTitle();
    }
}



void CMainFrameWindow::SelectPageContainer(int page) {
    if (!IsPage(page) || !panelMain_) return;
    if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) {
        if (DuiLib::CControlUI* container = pm->FindControl(kPageContainers[page - 1]))
            panelMain_->SelectItem(container);
    }
}

void CMainFrameWindow::SelectPageTab(int page) {
    DuiLib::CBubbleOptionUI* tab = GetTabButton(page);
    if (tab && !tab->IsSelected()) tab->Selected(true, false);
}

int CMainFrameWindow::GetSelectedTabPage() {
    const int index = tabBar_ ? tabBar_->GetSelectedIndex() : -1;
    return index >= 0 && index <= 4 ? index + 1 : 0;
}

void CMainFrameWindow::SetTabVisible(bool show, int tab) {
    DuiLib::CBubbleOptionUI* button = GetTabButton(tab);
    if (!button) return;
    bool visible = show;
    if (tab == 2) {
        IPTUIChatManager* chat = GetChatUIManager();
        const int availability = chat ? chat->GetChatAvailability() : 3;
        visible = chat && availability != 3;
        button->SetEnabled(availability != 2);
        if (availability == 2) {
            button->ShowDot(false);
            button->SetBubbleText(L"");
            button->SetToolTip(LoadResString(33253).c_str());
        }
    }
    const bool wasSelected = button->IsSelected();
    button->SetVisible(visible);
    if (!visible && wasSelected) {
        for (int page = 1; page <= 5; ++page) {
            DuiLib::CBubbleOptionUI* other = GetTabButton(page);
            if (other && other != button && other->IsVisible()) {
                other->Selected(true);
                break;
            }
        }
    }
}

void CMainFrameWindow::SetSearchBoxVisible(bool show) {
    if (searchHost_) searchHost_->SetVisible(show);
    else if (searchBox_) searchBox_->SetVisible(show);
}

void CMainFrameWindow::LayoutSearchBox() {
    DuiLib::CControlUI* box = searchHost_ ? searchHost_ : searchBox_;
    if (!box) return;
    int width = 136;
    if (searchBox_ && searchBox_->IsFocused() && topbarRight_) {
        const RECT area = topbarRight_->GetPos();
        width = (std::min)(DuiLib::CHighDpi::ToLogic(area.right - area.left, this) - 60, 300);
    } else if (GetUILanguageId() == 1036) {
        width = 150;
    }
    box->SetFixedWidth(width);
}

bool CMainFrameWindow::GetAvatarMenuAnchor(POINT& point) {
    if (!avatar_) return false;
    const RECT r = avatar_->GetPos();
    point = {r.right + 2, r.bottom};
    if (!::ClientToScreen(m_hWnd, &point)) return false;
    // Screen pixels in logical units of the frame's scale, as the menus
    // place themselves.
    const UINT scale = avatar_->GetScaleFactor();
    point = {DuiLib::CHighDpi::ToLogicByFactor(point.x, scale), DuiLib::CHighDpi::ToLogicByFactor(point.y, scale)};
    return true;
}

void CMainFrameWindow::SetAvatarPresence(int state) {
    if (avatar_) avatar_->SetPresence(state, false, true, false);
}

void CMainFrameWindow::SetAvatarTooltip(const Text& text) {
    if (avatar_) avatar_->SetToolTip(text.c_str());
}

void CMainFrameWindow::SetChatTabBadge(const Text& text, bool dot) {
    if (!tabs_[1]) return;
    tabs_[1]->ShowDot(dot);
    tabs_[1]->SetBubbleText(text.c_str());
    const int number = BadgeNumber(text);
    Text suffix;
    if (number > 0) suffix.Format(LoadResString(64001).c_str(), number);
    tabs_[1]->SetAccessibleSuffix(suffix.c_str());
    chatAnnouncePending_ = true;
    AnnounceBadge(true);
}

void CMainFrameWindow::SetContactsTabBadge(const Text& text) {
    if (!tabs_[4]) return;
    tabs_[4]->SetBubbleText(text.c_str());
    const int number = BadgeNumber(text);
    Text suffix;
    if (number > 0) suffix.Format(LoadResString(64034).c_str(), number);
    tabs_[4]->SetAccessibleSuffix(suffix.c_str());
    contactsAnnouncePending_ = true;
    AnnounceBadge(false);
}

void CMainFrameWindow::SetPhoneTabBadge(const Text& text, const Text& suffix, bool dot) {
    if (!tabs_[2]) return;
    tabs_[2]->SetBubbleText(text.c_str());
    tabs_[2]->ShowDot(dot);
    tabs_[2]->SetAccessibleSuffix(suffix.c_str());
}

void CMainFrameWindow::SetBubbleButtonText(const wchar_t* name, const Text& text) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    auto* button = pm && name ? dynamic_cast<DuiLib::CBubbleOptionUI*>(pm->FindControl(name)) : nullptr;
    if (button) button->SetBubbleText(text.c_str());
}

// Announces a tab's new count to screen readers unless its own page is
// shown; retried every 30 seconds while the announcer is not ready.
void CMainFrameWindow::AnnounceBadge(bool chat) {
    bool& pending = chat ? chatAnnouncePending_ : contactsAnnouncePending_;
    UINT_PTR& timer = chat ? chatAnnounceTimer_ : contactsAnnounceTimer_;
    DuiLib::CBubbleOptionUI* tab = tabs_[chat ? 1 : 4];
    if (!pending || !tab) return;
    if (!GetMainFrameController() || GetMainFrameModelCurrentPage() == (chat ? MainFramePage::Chat : MainFramePage::Contacts)) return;
    const int number = BadgeNumber(Text(tab->GetBubbleText()));
    Text text;
    if (number > 1) text.Format(LoadResString(chat ? 64001 : 64034).c_str(), number);
    else if (number == 1 || tab->IsDotVisible()) text = LoadResString(chat ? 64032 : 64033);
    if (!text.IsEmpty() && !AnnounceToScreenReader(text)) {
        if (!timer) timer = Cmm::SetThreadTimer(kAnnounceRetryMs, this);
        return;
    }
    pending = false;
    if (timer) Cmm::KillThreadTimer(timer);
    timer = 0;
}

void CMainFrameWindow::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == chatAnnounceTimer_) AnnounceBadge(true);
    else if (timerId == contactsAnnounceTimer_) AnnounceBadge(false);
}

void CMainFrameWindow::SetTaskbarOverlay(int count, int dotCount) {
    if (!taskbarReady_) return;
    if (overlayIcon_) ::DestroyIcon(overlayIcon_);
    overlayIcon_ = nullptr;
    if (count >= 1) {
        Text text;
        text.Format(L"%d", count > 98 ? 99 : count);
        HDC dc = ::GetDC(m_hWnd);
        overlayIcon_ = CreateNumberBadgeIcon(this, 0, dc, text.c_str());
        ::ReleaseDC(m_hWnd, dc);
    } else if (dotCount >= 1) {
        overlayIcon_ = CreateDotBadgeIcon(this);
    }
    GetMainFrameSystem().SetOverlayIcon(m_hWnd, overlayIcon_, overlayIcon_ ? L"UnReaded" : nullptr);
}

void CMainFrameWindow::SetTopNotification(int kind, bool show, const Text& text) {
    if (!topNotification_ || !notificationInfo_ || !notificationLabel_ || !notificationClose_ || !barCommon_) return;
    if (show) {
        topNotifications_[kind] = text;
    } else {
        topNotifications_.erase(kind);
        if (kind == 3) MarkOutdatedNoticeClosed();
    }
    ShowTopNotificationEntry();
}

void CMainFrameWindow::ClearTopNotifications() {
    topNotifications_.clear();
    ShowTopNotificationEntry();
}

int CMainFrameWindow::GetShownTopNotification() const { return shownNotification_; }

void CMainFrameWindow::ShowTopNotificationEntry() {
    if (topNotifications_.empty()) {
        shownNotification_ = -1;
        SetNotifyBarWanted(barCommon_, false);
        return;
    }
    const auto& entry = *topNotifications_.begin();
    shownNotification_ = entry.first;
    if (notificationLabel_) notificationLabel_->SetText(entry.second.c_str());
    if (notificationClose_) notificationClose_->SetVisible(entry.first != 1);
    SetNotifyBarWanted(barCommon_, true);
    LayoutTopNotification();
    AnnounceToScreenReader(entry.second);
}

void CMainFrameWindow::LayoutTopNotification() {
    auto* label = dynamic_cast<DuiLib::CLabelUI*>(notificationLabel_);
    auto* bar = dynamic_cast<DuiLib::CContainerUI*>(topNotification_);
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!label || !bar || !pm || !IsWindow()) return;
    const int barWidth = DuiLib::CHighDpi::ToLogic(Width(bar->GetPos()), this);
    if (barWidth <= 0) return;
    const RECT inset = bar->GetInset();
    int width = barWidth - inset.left - inset.right;
    for (DuiLib::CControlUI* control : {notificationClose_, notificationIcon_}) {
        if (!control) continue;
        const RECT padding = control->GetPadding();
        width -= control->GetFixedWidth() + padding.left + padding.right;
    }
    if (auto* info = dynamic_cast<DuiLib::CContainerUI*>(notificationInfo_)) width -= info->GetChildPadding();
    const RECT padding = label->GetTextPadding();
    const int padX = static_cast<int>(padding.left + padding.right);
    const int padY = static_cast<int>(padding.top + padding.bottom);
    width = (std::max)(width, 1);
    // The text's height wrapped at the label's width, as the label draws it.
    RECT measured = {0, 0, DuiLib::CHighDpi::ToPixel((std::max)(width - padX, 1), this),
                     0};
    const UINT style = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX;
    const Text text(label->GetText().GetData());
    HDC dc = ::GetDC(m_hWnd);
    if (label->IsShowHtml()) {
        int links = 0;
        DuiLib::CRenderEngine::DrawHtmlText(dc, pm, measured, text.c_str(), 0, nullptr, nullptr, links, label->GetFont(),
                                            style);
    } else {
        DuiLib::CRenderEngine::DrawText(dc, pm, measured, text.c_str(), 0, label->GetFont(), style);
    }
    ::ReleaseDC(m_hWnd, dc);
    const int textHeight = DuiLib::CHighDpi::ToLogic(measured.bottom - measured.top, this);
    const int height = (std::max)(textHeight + padY, 32);
    SetFixedWidthIfChanged(label, width);
    SetFixedHeightIfChanged(label, height);
    if (notificationInfo_) {
        const int icon = notificationIcon_ ? notificationIcon_->GetFixedWidth() : 0;
        auto* info = dynamic_cast<DuiLib::CContainerUI*>(notificationInfo_);
        SetFixedWidthIfChanged(notificationInfo_, width + icon + (info ? info->GetChildPadding() : 0));
    }
    SetFixedHeightIfChanged(bar, height);
    SetFixedHeightIfChanged(barCommon_, height);
}

// A tab's tooltip: the disabled chat tab says why, the others show their
// text when it does not fit. The bubble keeps to the button's right half
// from its top; the dot sits just right of the middle, near the top. Both
// follow the button's size and scale.
void CMainFrameWindow::LayoutTabBubble(DuiLib::CBubbleOptionUI* tab) {
    if (!tab) return;
    IPTUIChatManager* chat = GetChatUIManager();
    if (tab == tabs_[1] && chat && chat->GetChatAvailability() == 2) tab->SetToolTip(LoadResString(33253).c_str());
    else ApplyEllipsisTooltip(tab);
    const RECT& pos = tab->GetPos();
    const int width = pos.right - pos.left;
    const int half = width / 2;
    tab->SetBubbleRect(RECT{half, 0, width, pos.bottom - pos.top});
    tab->SetDotPos(POINT{half + tab->Scale(3), tab->Scale(6)});
}

void CMainFrameWindow::LayoutTopBar() {
    if (!tabHostTop_ || !topbarRight_ || !IsWindow()) return;
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const int width = DuiLib::CHighDpi::ToLogic(client.right - client.left, this);
    const bool wide = source_ ? source_->GetLayoutMode() != 0 : true;
    if (wide && width <= 810) {
        SetFixedWidthIfChanged(tabHostTop_, 270);
        SetFixedWidthIfChanged(topbarRight_, width <= 690 ? 210 : 0);
    } else if (!wide) {
        // The narrow bar: the search box and the avatar take all of it
        // after the margin "ctrl_top" keeps.
        SetFixedWidthIfChanged(tabHostTop_, 0);
        const int margin = ctrlTop_ ? ctrlTop_->GetFixedWidth() : 0;
        auto* container = dynamic_cast<DuiLib::CContainerUI*>(topbarContainer_);
        const int padding = container ? container->GetChildPadding() : 0;
        SetFixedWidthIfChanged(topbarRight_, (std::max)(0, width - margin - padding));
    } else {
        SetFixedWidthIfChanged(tabHostTop_, 0);
        SetFixedWidthIfChanged(topbarRight_, 0);
    }
}

void CMainFrameWindow::SetInCallBar(const Text& text, const Text& accessibleName, bool show, int callState) {
    if (!barPbx_) return;
    if (!show) {
        SetNotifyBarWanted(barPbx_, false);
        return;
    }
    auto* button = dynamic_cast<DuiLib::CButtonUI*>(topbarButton_);
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (button && pm) {
        button->SetBkColor(0xFF0E71EB);
        // "&" would underline the next letter: shown as itself.
        Text shown;
        for (int i = 0; i < text.GetLength(); ++i) {
            shown += text[i];
            if (text[i] == L'&') shown += L'&';
        }
        HDC dc = ::GetDC(m_hWnd);
        const SIZE size = DuiLib::CRenderEngine::GetTextSize(dc, pm, shown.c_str(), button->GetFont(), DT_SINGLELINE);
        ::ReleaseDC(m_hWnd, dc);
        Text image;
        image.Format(callState == 1 ? L"res='SIPCALL_INCALL.SVG' restype='QPIMGRES' inset='0,0,%d,0' halign='center' "
                                      L"valign='center' "
                                    : L"res='SIPCALL_ONHOLD.SVG' restype='QPIMGRES' inset='0,0,%d,0' halign='center' "
                                      L"valign='center' ",
                     DuiLib::CHighDpi::ToLogic(size.cx, this) + 20);
        button->SetForeImage(image.c_str());
        RECT padding = button->GetTextPadding();
        padding.left = 7;
        button->SetTextPadding(padding);
        button->SetText(shown.c_str());
        SetAccDisplayName(button, accessibleName);
        SetAccSuffixName(button, LoadResString(70045));
    }
    SetNotifyBarWanted(barPbx_, true);
}

void CMainFrameWindow::StartScreenshot() {
    IPTUIChatManager* chat = GetChatUIManager();
    // Only a conversation takes a screenshot of its own.
    if (auto* host = dynamic_cast<CChatMsgController*>(chat ? chat->GetActiveSessionHost() : nullptr)) {
        const bool hidden = !IsWindow() || ::IsIconic(m_hWnd) || !::IsWindowVisible(m_hWnd);
        host->StartScreenCapture(hidden, chat->GetCurrentSessionId());
        return;
    }
    CHVWndContainer::GetInstance().StartScreenCapture(0);
}

void CMainFrameWindow::CheckDiskSpace() {
    uint64_t free = 0;
    if (!GetMainFrameSystem().GetSystemDriveFreeBytes(free)) return;
    if (free >= kLowDiskBytes) SetTopNotification(kLowDiskKind, false, Text());
    else SetTopNotification(kLowDiskKind, true, LoadResString(33131));
}

void CMainFrameWindow::SetSearchDetailVisible(const Text& text, bool show, int mode) {
    if (!searchDetail_) return;
    if (vlMainframe_) vlMainframe_->SetEnabled(!show);
    CSearchDetailPanel* panel = GetSearchDetailPanel();
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!panel) {
        // A layout whose place holder is not the search view: shown and
        // hidden only.
        searchDetail_->SetText(text.c_str());
        searchDetail_->SetVisible(show);
        return;
    }
    if (!show) {
        if (pm) pm->RemoveNotifier(panel);
        panel->SetVisible(false);
        return;
    }
    panel->SetSearchText(text);
    if (pm) pm->AddNotifier(panel);
    panel->SetVisible(true);
    panel->ResetFilters();
    panel->UpdateTabAvailability();
    int tab = IsSearchResultTab(mode) ? mode : panel->GetCurrentResultTab();
    panel->SelectResultTab(IsSearchResultTab(tab) ? tab : kSearchTabMessages);
    panel->FocusInput();
}

bool CMainFrameWindow::IsSearchDetailVisible() const { return searchDetail_ && searchDetail_->IsVisible(); }

void CMainFrameWindow::FindSearchDetail() {
    searchDetail_ = nullptr;
    FindNamedControl(this, searchDetail_, L"search_detail_view");
    if (CSearchDetailPanel* panel = GetSearchDetailPanel()) panel->SetHost(this);
}

CSearchDetailPanel* CMainFrameWindow::GetSearchDetailPanel() const {
    return searchDetail_ ? static_cast<CSearchDetailPanel*>(searchDetail_->GetInterface(L"SearchDetailPanel")) : nullptr;
}

void CMainFrameWindow::OnFakePopupClosed(DuiLib::CControlUI* view) {
    CSearchDetailPanel* panel = GetSearchDetailPanel();
    if (!panel || view != static_cast<DuiLib::CControlUI*>(panel)) return;
    if (vlMainframe_) vlMainframe_->SetEnabled(true);
    if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) pm->RemoveNotifier(panel);
    panel->SetVisible(false);
    FocusSearchBox();
}

void CMainFrameWindow::ClearSearchBox() {
    CSearchWindowController* search = GetSearchWindowController();
    CSearchWindow* popup = search ? search->GetPopup() : nullptr;
    if (popup) popup->EnableTextTracking(false);
    if (searchBox_) searchBox_->SetText(L"");
    if (popup) popup->EnableTextTracking(true);
    if (searchCancel_) searchCancel_->SetVisible(false);
    if (search) search->HidePopup();
}

void CMainFrameWindow::FocusSearchBox() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm || !searchBox_) return;
    pm->SetFocus(nullptr);
    searchBox_->SetFocus();
}

void CMainFrameWindow::MoveTabFocus(bool forward) {
    if (!tabBar_) return;
    if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) pm->SetFocusIndicatorVisible(true);
    if (DuiLib::COptionUI* item = tabBar_->SwitchToNextTabItem(forward, true)) AnnounceToScreenReader(Text(item->GetText().GetData()));
}

void CMainFrameWindow::SetProfileMaskVisible(bool show) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    const bool masked = profileMask_ && profileMask_->IsVisible();
    if (show && !masked) {
        maskSavedFocus_ = pm ? pm->GetFocus() : nullptr;
        maskSavedFocusLife_ = maskSavedFocus_ ? maskSavedFocus_->GetLifeToken() : std::weak_ptr<int>();
    }
    if (vlMainframe_) vlMainframe_->SetEnabled(!show);
    if (profileMask_) profileMask_->SetVisible(show);
    if (!show) {
        // Only a control still alive, shown and enabled takes the focus back.
        DuiLib::CControlUI* saved = maskSavedFocusLife_.expired() ? nullptr : maskSavedFocus_;
        maskSavedFocus_ = nullptr;
        maskSavedFocusLife_.reset();
        if (pm && saved && saved->IsVisible() && saved->IsEnabled()) pm->SetFocus(saved);
    }
    ::UpdateWindow(m_hWnd);
}
