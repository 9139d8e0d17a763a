// The row's input: DuiLib events, notifications of its buttons, selection,
// hover, the name tooltip and the shared row menu.
#include "chat/page/CChatListItem.h"

#include <memory>

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatTextFormat.h"
#include "controls/CNewAvatarUI.h"
#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"
#include "notification/CNotificationCenter.h"
#include "notify/CNotificationSettingsHelper.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

const int kUnreadFirstItem = 90;

// The one row menu all rows share, made with the first row and gone with the
// last.
// Its sink forwards to the row that showed it last, found by event id, so a
// row deleted while the menu is up is never called.
struct RowMenu : IDrawMenuSink {
    void OnMenuCommand(int id) override {
        if (CChatListItem* row = CChatListItem::FromEventData(shownBy)) row->OnMenuCommand(id);
    }
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    std::unique_ptr<CSafeDrawMenu> menu;
    int users = 0;
    int32_t shownBy = 0;
};
RowMenu& SharedRowMenu() {
    static RowMenu shared;
    return shared;
}

bool IsKey(const DuiLib::TEventUI& event, WPARAM key) { return event.chKey == key; }

}  // namespace

void CChatListItem::RowMenuUsers(int delta) {
    RowMenu& shared = SharedRowMenu();
    shared.users += delta;
    if (shared.users > 0 && !shared.menu) shared.menu.reset(new CSafeDrawMenu());
    if (shared.users <= 0) {
        shared.users = 0;
        shared.menu.reset();
    }
}

CSafeDrawMenu* CChatListItem::GetRowMenu() { return SharedRowMenu().menu.get(); }

void CChatListItem::DoEvent(DuiLib::TEventUI& event) {
    switch (event.Type) {
    case DuiLib::UIEVENT_KEYDOWN:
        // Enter and Space belong to a focused button, not to the row.
        if ((IsKey(event, VK_RETURN) || IsKey(event, VK_SPACE)) && HasFocusedButton()) return;
        break;
    case DuiLib::UIEVENT_MOUSEENTER:
    case DuiLib::UIEVENT_MOUSELEAVE: {
        const bool enter = event.Type == DuiLib::UIEVENT_MOUSEENTER;
        if (IsEnabled()) RefreshBackground();
        if (IsHeader()) {
            headerHovered_ = enter;
            // A header under the mouse shows no send failure until it leaves.
            if (enter) sendFailed_ = false;
            else RecomputeSendFailure();
            RefreshHeaderPieces();
            RefreshDot();
            RefreshBadge();
            RefreshSendFailIcon();
        }
        break;
    }
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_RBUTTONDOWN:
    case DuiLib::UIEVENT_DBLCLICK: {
        const bool right = event.Type == DuiLib::UIEVENT_RBUTTONDOWN;
        rightPressed_ = right;
        if (IsHeader()) {
            ToggleExpanded();
            return;
        }
        if (right && searchRow_) {
            const int32_t self = eventData_;
            SendViewEvent(kChatListEventDoubleClick, kChatListSearchRow);
            if (!FromEventData(self)) return;
        }
        break;
    }
    case DuiLib::UIEVENT_CONTEXTMENU: {
        const int32_t self = eventData_;
        SendViewEvent(kChatListEventContextMenu, kChatListSessionRow);
        if (!FromEventData(self)) return;
        break;
    }
    case DuiLib::UIEVENT_SETCURSOR:
        if (IsHeader()) return;
        break;
    default:
        break;
    }
    CListContainerElementUI::DoEvent(event);
}

bool CChatListItem::OnRowNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    const WideText type(msg->sType.GetData());
    DuiLib::CControlUI* sender = msg->pSender;
    if (type == DUI_MSGTYPE_CLICK) {
        if (sender == ui_.close) SendViewEvent(kChatListEventButton, kChatListButtonClose);
        else if (sender == ui_.unstar) SendViewEvent(kChatListEventButton, kChatListButtonUnstar);
        else if (sender == ui_.menu) SendViewEvent(kChatListEventButton, kChatListButtonMenu);
        else if (sender == ui_.addNew) SendViewEvent(kChatListEventButton, kChatListButtonAdd);
        else if (sender == ui_.collapse && IsHeader() && category_ == kChatListOrdinary) ShowRowMenu();
        return true;
    }
    if (type == L"query_acc_status") {
        if (IsHeader() || !highlighted_) msg->lParam = QueryAccStatus();
        return true;
    }
    if (sender == this && (type == DUI_MSGTYPE_ITEMCLICK || type == DUI_MSGTYPE_ITEMACTIVATE)) {
        if (searchRow_) SendViewEvent(kChatListEventActivated, kChatListSearchRow);
        else if (!IsHeader() && !rightPressed_) SendViewEvent(kChatListEventActivated, kChatListSessionRow);
        return true;
    }
    if (type == DUI_MSGTYPE_KILLFOCUS) {
        POINT cursor = {};
        ::GetCursorPos(&cursor);
        if (m_pManager && m_pManager->GetPaintWindow()) ::ScreenToClient(m_pManager->GetPaintWindow(), &cursor);
        const bool inside = ::PtInRect(&m_rcItem, cursor) != FALSE;
        // The menu button loses the focus to its own menu while the pointer
        // is still on the row: the row keeps its focus look then.
        if (sender == ui_.menu && inside) return true;
        StartTimer(focusLossTimer_, 50);
        return true;
    }
    return true;
}

int CChatListItem::QueryAccStatus() const {
    if (!IsVisible()) return 0x8000;
    if (!IsEnabled()) return 0x1;
    int state = 0;
    if (selected_) state |= 0x300006;
    if (IsHeader()) state |= expanded_ ? 512 : 1024;
    return state;
}

bool CChatListItem::Select(bool bSelect, bool bTriggerEvent) {
    const int32_t self = eventData_;
    const bool result = CListContainerElementUI::Select(bSelect, bTriggerEvent);
    if (!FromEventData(self)) return result;
    const bool now = bSelect && IsEnabled();
    const bool changed = now != selected_ || firstSelectPending_;
    // A selected row sorts by the time it last had (GetSortTime).
    if (now != selected_) MarkSortKeyStale();
    selected_ = now;
    firstSelectPending_ = false;
    if (changed) {
        if (category_ >= kChatListStarred && category_ <= kChatListKeptApart) RecomputeSendFailure();
        RefreshBackground();
        RefreshAvatar();
        RefreshNameAndSign();
        RefreshButtons();
        RefreshFocusColors();
        if (!compact_) {
            RefreshTime();
            RefreshPreview();
        }
        RefreshSendFailIcon();
    }
    RefreshDraft();
    if (searchRow_ && selected_) AnnounceText((GetDisplayName() + L" " + positionText_).c_str());
    return result;
}

void CChatListItem::HoverItem(bool bHover) {
    CListContainerElementUI::HoverItem(bHover);
    hovered_ = bHover && IsEnabled();
    RefreshNameAndSign();
    RefreshBackground();
    RefreshAvatar();
    RefreshButtons();
    RefreshDot();
    RefreshFocusColors();
    RefreshBadge();
    RefreshBell();
    RefreshSendFailIcon();
    StartTimer(nameTipTimer_, 1);
}

void CChatListItem::ShowNameTooltip() {
    if (!ui_.name) return;
    WideText tip;
    CChatSessionService* service = kind_ == kChatListGroup ? GetChatSessionService() : nullptr;
    IHostGroup* group = service ? service->GetGroupById(sessionId_) : nullptr;
    if (group && group->GetMemberCount() > 0) {
        std::vector<WideText> members, words;
        for (int i = 0, n = group->GetMemberCount(); i < n; ++i) members.push_back(group->GetMemberAt(i));
        SplitCommaSeparated(ui_.name->GetText().GetData(), words);
        BuildMemberNamesText(tip, members, words);
    } else if (m_pManager) {
        // Other rows (and a group without members) show a name that does
        // not fit.
        const WideText text(ui_.name->GetText().GetData());
        const RECT pos = ui_.name->GetPos();
        const RECT padding = ui_.name->GetTextPadding();
        SIZE size = {0, 0};
        if (HDC dc = m_pManager->GetPaintDC()) {
            HGDIOBJ old = ::SelectObject(dc, m_pManager->GetFont(ui_.name->GetFont()));
            ::GetTextExtentPoint32W(dc, text.c_str(), text.GetLength(), &size);
            ::SelectObject(dc, old);
        }
        if (size.cx > (pos.right - pos.left) - padding.left - padding.right)
            tip = text.GetLength() > 80 ? text.Left(80) + L"..." : text;
    }
    ui_.name->SetToolTipWidth(500);
    ui_.name->SetToolTip(tip.c_str());
}

void CChatListItem::ShowRowMenu() {
    CSafeDrawMenu* menu = GetRowMenu();
    CChatSessionService* service = GetChatSessionService();
    if (!menu || !service || !ui_.collapse || !m_pManager || !::IsWindow(m_pManager->GetPaintWindow())) return;
    HWND owner = m_pManager->GetPaintWindow();
    if (!menu->FindItem(kUnreadFirstItem)) {
        menu->Init(owner, &SharedRowMenu(), MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
                   MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                   MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 8, 9, 8, true);
        menu->SetStoredValueA(17);
        menu->SetStoredValueB(17);
        menu->SetStoredColorPair(0, 0x00FFFFFF);
        menu->SetIconGap(8);
        menu->AddImage(L"MenuItemChecked.png", 1);
        menu->AddImage(L"g_checkbox_checked.svg", 1);
        menu->AddImage(L"g_checkbox_unchecked.svg", 1);
        menu->AddItem(kUnreadFirstItem, LoadResString(20386).c_str(), L"g_checkbox_unchecked.svg", 0, -1, false, 32, 0,
                      LoadResString(61265).c_str(), L"");
    }
    SharedRowMenu().shownBy = eventData_;
    menu->SetItemChecked(kUnreadFirstItem, service->GetUnreadFirst() != 0);
    const RECT arrow = ui_.collapse->GetPos();
    POINT at = {arrow.left - 9, arrow.bottom - 5};
    ::ClientToScreen(owner, &at);
    menu->Show(owner, at, false, true, 0, false, false, nullptr);
}

void CChatListItem::OnMenuCommand(int id) {
    if (id != kUnreadFirstItem) return;
    CSafeDrawMenu* menu = GetRowMenu();
    CChatSessionService* service = GetChatSessionService();
    if (!menu || !service) return;
    const bool checked = menu->IsItemChecked(kUnreadFirstItem);
    if (!service->SetUnreadFirst(checked ? 0 : 1)) return;
    ReportNotificationSettingsSummary();
    AnnounceText((LoadResString(checked ? 61243 : 61088) + L" " + LoadResString(20386)).c_str());
}
