// How a row looks: images, colours, sizes and which pieces show, by kind,
// state and theme. The dark themes count only in the compact look.
#include "chat/page/CChatListItem.h"

#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHostChat.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

WideText Icon(const wchar_t* res) {
    return WideText(L"res='") + res + L"' restype='QPIMGRES' halign='center' valign='center' highcontrast_coloradaptive='true'";
}
WideText Background(const wchar_t* res) {
    const wchar_t* source = wcscmp(res, L"LIST_ITEM_HOVER.SVG") == 0 ? L"0,0,328,100" : L"0,0,216,32";
    return WideText(L"res='") + res + L"' source='" + source + L"' restype='QPIMGRES' corner='12,12,12,12' ";
}
WideText Plain(const wchar_t* res) { return WideText(L"res='") + res + L"' restype='QPIMGRES' "; }
WideText ButtonImage(const wchar_t* res) {
    return WideText(L"res='") + res + L"' restype='QPIMGRES' highcontrast_coloradaptive='true'";
}
WideText MenuImage(const wchar_t* res) {
    return WideText(L"res='") + res + L"' restype='QPIMGRES' halign='center' valign='center'";
}

void Show(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}
void Pad(DuiLib::CControlUI* control, const RECT& padding) {
    if (control) control->SetPadding(padding);
}

// Screen-reader roles of the row's buttons.
const DWORD kAccRolePushButton = 0x2B;
const DWORD kAccRoleLink = 0x1E;

void SetAccRoleOf(DuiLib::CControlUI* control, DWORD role) {
    if (DuiLib::CAccProxy* acc = control ? control->GetAccProxyObject() : nullptr) acc->SetAccRole(role);
}

IHostMessenger* Messenger() {
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetMessenger() : nullptr;
}

}  // namespace

DWORD ChatListRowBackgroundColor(int effectiveTheme) {
    if (effectiveTheme == kChatListThemeDark) return 0xFF2B2B47;
    if (effectiveTheme == kChatListThemeDeepDark) return 0xFF0F0F0F;
    return 0xFFFFFFFF;
}

void CChatListItem::ApplyAccRoles() {
    SetAccRoleOf(ui_.avatar, kAccRolePushButton);
    SetAccRoleOf(ui_.menu, kAccRoleDropDownButton);
    SetAccRoleOf(ui_.collapse, kAccRoleDropDownButton);
    SetAccRoleOf(ui_.addNew, category_ == kChatListKeptApart ? kAccRoleLink : kAccRoleDropDownButton);
}

// Any theme but 2 and 3 paints light.
bool CChatListItem::IsDarkLook() const {
    const int e = GetEffectiveTheme();
    return e == kChatListThemeDark || e == kChatListThemeDeepDark;
}

void CChatListItem::RefreshBackground() {
    const int e = GetEffectiveTheme();
    const bool dark = IsDarkLook();
    SetBkColor(ChatListRowBackgroundColor(e));
    if (Deferred()) return;
    const wchar_t* hover = e == kChatListThemeDark       ? L"LIST_ITEM_DARK_HOVER.SVG"
                           : e == kChatListThemeDeepDark ? L"LIST_ITEM_HOVER_DEEPDARK.SVG"
                                                         : L"LIST_ITEM_HOVER.SVG";
    if (IsHeader()) {
        if (ui_.categoryBk) ui_.categoryBk->SetBkImage(selected_ ? Background(hover).c_str() : L"");
        return;
    }
    if (!ui_.normalBk) return;
    WideText image;
    if (highlighted_) image = Background(dark ? L"LIST_ITEM_DARK_SELECTED.SVG" : L"LIST_ITEM_SELECTED.SVG");
    else if (selected_ || IsHot() || hovered_) image = Background(hover);
    ui_.normalBk->SetBkImage(image.c_str());
}

void CChatListItem::RefreshFocusColors() {
    if (Deferred()) return;
    const int e = GetEffectiveTheme();
    const bool dark = IsDarkLook();
    const DWORD frame = dark ? 0xFFFFFFFF : 0xFF333333;
    DuiLib::CControlUI* buttons[] = {ui_.collapse, ui_.addNew, ui_.avatar, ui_.close, ui_.menu};
    for (DuiLib::CControlUI* button : buttons)
        if (button) button->SetFocusBorderColor(frame);
    // Names: header title and hint, or the row's name and sign.
    const DWORD headerColor = e == kChatListThemeDark ? 0xFF9393AE : e == kChatListThemeDeepDark ? 0xFF858585 : 0xFF747487;
    if (ui_.categoryName) ui_.categoryName->SetTextColor(headerColor);
    if (ui_.showState) ui_.showState->SetTextColor(headerColor);
    DWORD nameColor;
    if (highlighted_) nameColor = compact_ && dark ? 0xFFF5F5F5 : 0xFFFFFFFF;
    else if (selected_ || hovered_) nameColor = compact_ ? (dark ? 0xFFF5F5F5 : 0xFF5F5F68) : 0xFF39394D;
    else if (compact_) nameColor = e == kChatListThemeDark ? 0xFF9393AE : e == kChatListThemeDeepDark ? 0xFF858585 : 0xFF5F5F68;
    else nameColor = 0xFF39394D;
    if (ui_.name) ui_.name->SetTextColor(nameColor);
    if (ui_.publicSign) ui_.publicSign->SetTextColor(nameColor);
    const DWORD textColor = highlighted_ ? 0xFFFFFFFF : 0xFF747487;
    if (ui_.time) ui_.time->SetTextColor(textColor);
    if (ui_.lastMsg) ui_.lastMsg->SetTextColor(textColor);
}

void CChatListItem::ApplyMarkColors() {
    if (Deferred()) return;
    const bool deepDark = compact_ && theme_ == kChatListThemeDeepDark;
    const DWORD mark = deepDark ? 0xFFFF5C5C : 0xFFE02828;
    if (ui_.mentioned) ui_.mentioned->SetTextColor(highlighted_ ? 0xFFFFFFFF : mark);
    if (ui_.drafts) ui_.drafts->SetTextColor(mark);
    if (ui_.draftPortrait) ui_.draftPortrait->SetTextColor(mark);
}

void CChatListItem::RefreshBadge() {
    const RECT padding = compact_ ? RECT{0, 8, 8, 0} : RECT{0, 12, 8, 0};
    if (IsHeader()) {
        if (!ui_.unreadInAll) return;
        const bool shown = !expanded_ && !sendFailed_ && !IsCategoryOneHoveredHeader() && sumUnread_ > 0;
        ui_.unreadInAll->SetText(FormatChatListBadge(sumUnread_).c_str());
        ui_.unreadInAll->SetVisible(shown);
        RECT count = padding;
        if (category_ != kChatListStarred) count.right = 5;
        ui_.unreadInAll->SetPadding(count);
        return;
    }
    if (Deferred()) {
        AnnounceCount(unreadCount_);
        return;
    }
    if (!ui_.unread) return;
    ui_.unread->SetText(FormatChatListBadge(unreadCount_).c_str());
    ui_.unread->SetVisible(unreadCount_ >= 1 && !sendFailed_);
    ui_.unread->SetPadding(padding);
    ui_.unread->SetTextColor(highlighted_ ? 0xFF000000 : 0xFFFFFFFF);
    ui_.unread->SetBkImage(highlighted_
                               ? L"res='LIST_ITEM_BADGE_WHITE.SVG' source='0,0,20,20' restype='QPIMGRES' corner='6,0,6,0'"
                               : L"res='LIST_ITEM_BADGE.SVG' source='0,0,20,20' restype='QPIMGRES' corner='6,0,6,0'");
    AnnounceCount(unreadCount_);
}

void CChatListItem::RefreshDot() {
    if (IsHeader()) {
        if (!ui_.unreadDotInAll) return;
        const bool shown = !expanded_ && !IsCategoryOneHoveredHeader() && sumUnread_ <= 0 && sumTotal_ >= 1 &&
                           sumMention_ <= 0 && !sendFailed_;
        ui_.unreadDotInAll->SetVisible(shown);
        RECT padding = compact_ ? RECT{0, 13, 13, 0} : RECT{0, 17, 13, 0};
        if (category_ != kChatListStarred) padding.right = 5;
        ui_.unreadDotInAll->SetPadding(padding);
        return;
    }
    if (Deferred()) {
        AnnounceDotIfShown();
        return;
    }
    if (!ui_.unreadDot) return;
    ui_.unreadDot->SetVisible(AnnounceDotIfShown());
    ui_.unreadDot->SetBkImage(highlighted_ ? L"res='NEW_MSG_RED_DOT_WHITE.SVG' restype='QPIMGRES' "
                                           : L"res='NEW_MSG_RED_DOT.SVG' restype='QPIMGRES' ");
}

void CChatListItem::RefreshSendFailIcon() {
    if (Deferred()) return;
    const bool dark = IsDarkLook();
    const WideText image = Plain(dark ? (highlighted_ ? L"MSG_SEND_FAIL_DARK_SELECTED.SVG" : L"MSG_SEND_FAIL_DARK_NORMAL.SVG")
                                      : (highlighted_ ? L"MSG_SEND_FAIL_LIGHT_SELECTED.SVG" : L"MSG_SEND_FAIL_LIGHT_NORMAL.SVG"));
    if (IsHeader()) {
        if (!ui_.sendFailInAll) return;
        ui_.sendFailInAll->SetBkImage(image.c_str());
        ui_.sendFailInAll->SetVisible(sendFailed_);
        RECT padding = compact_ ? RECT{0, 8, 8, 0} : RECT{0, 12, 8, 0};
        if (category_ != kChatListStarred) padding.right = 5;
        ui_.sendFailInAll->SetPadding(padding);
        return;
    }
    if (!ui_.sendFail) return;
    const bool kindShows = kind_ == kChatListPerson || kind_ == kChatListGroup || kind_ == kChatListGroupSecondSort ||
                           kind_ == kChatListMyself;
    ui_.sendFail->SetBkImage(image.c_str());
    ui_.sendFail->SetVisible(kindShows && sendFailed_);
    ui_.sendFail->SetPadding(compact_ ? RECT{0, 8, 8, 0} : RECT{0, 12, 8, 0});
}

void CChatListItem::RefreshBell() {
    if (Deferred()) return;
    if (!ui_.bell) return;
    IHostMessenger* messenger = Messenger();
    IHostBuddy* buddy = messenger && !sessionId_.IsEmpty() ? messenger->FindBuddy(sessionId_, 0, 0) : nullptr;
    ui_.bell->SetVisible(!IsHeader() && buddy && buddy->HasAvailabilityAlert());
    ui_.bell->SetPadding(RECT{0, compact_ ? 12 : 16, 11, 0});
}

void CChatListItem::RefreshButtons() {
    if (Deferred()) return;
    const bool dotShown = ui_.unreadDot && ui_.unreadDot->IsVisible();
    const bool badgeShown = ui_.unread && ui_.unread->IsVisible();
    const RECT padding = compact_ ? RECT{0, 8, 8, 0} : RECT{0, 12, 8, 0};
    if (ui_.close) {
        ui_.close->SetVisible(kind_ == kChatListNewChatEntry && hovered_ && category_ == kChatListOrdinary &&
                              !dotShown && !badgeShown);
        ui_.close->SetPadding(padding);
        if (selected_ && highlighted_) {
            ui_.close->SetNormalImage(ButtonImage(L"LIST_ITEM_CLOSE_BTN_PUSHED.SVG").c_str());
            ui_.close->SetHotImage(ButtonImage(L"LIST_ITEM_CLOSE_BTN_PUSHED_HOVER.SVG").c_str());
        } else if (hovered_ || selected_) {
            ui_.close->SetNormalImage(ButtonImage(L"LIST_ITEM_CLOSE_BTN_NORMAL.SVG").c_str());
            ui_.close->SetHotImage(ButtonImage(L"LIST_ITEM_CLOSE_BTN_NORMAL_HOVER.SVG").c_str());
        }
    }
    if (ui_.menu) {
        const bool kindHas = kind_ != kChatListCategoryHeader && kind_ != kChatListStarredEntry &&
                             kind_ != kChatListAllFilesEntry && kind_ != kChatListNewChatEntry;
        ui_.menu->SetVisible(hovered_ && kindHas && !searchRow_ && totalCount_ < 1 && !sendFailed_);
        ui_.menu->SetPadding(padding);
        const bool dark = IsDarkLook();
        static const wchar_t* const kImages[3][6] = {
            {L"menu_dropdown_select_normal.svg", L"menu_dropdown_select_hover.svg", L"menu_dropdown_select_pressed.svg",
             L"menu_dropdown_select_normal_badge.svg", L"menu_dropdown_select_hover_badge.svg",
             L"menu_dropdown_select_press_badge.svg"},
            {L"menu_dropdown_dark_normal.svg", L"menu_dropdown_dark_hover.svg", L"menu_dropdown_dark_press.svg",
             L"menu_dropdown_dark_normal_badge.svg", L"menu_dropdown_dark_hover_badge.svg",
             L"menu_dropdown_dark_press_badge.svg"},
            {L"menu_dropdown_light_normal.svg", L"menu_dropdown_light_hover.svg", L"menu_dropdown_light_pressed.svg",
             L"menu_dropdown_light_normal_badge.svg", L"menu_dropdown_light_hover_badge.svg",
             L"menu_dropdown_light_press_badge.svg"},
        };
        const wchar_t* const* set = kImages[highlighted_ ? 0 : dark ? 1 : 2];
        ui_.menu->SetForeImage(MenuImage(set[0]).c_str());
        ui_.menu->SetHotForeImage(MenuImage(set[1]).c_str());
        ui_.menu->SetPushedForeImage(MenuImage(set[2]).c_str());
        ui_.menu->SetNormalImage(MenuImage(set[3]).c_str());
        ui_.menu->SetHotImage(MenuImage(set[4]).c_str());
        ui_.menu->SetPushedImage(MenuImage(set[5]).c_str());
    }
    if (ui_.unstar) ui_.unstar->SetVisible(false);
}

void CChatListItem::RefreshHeaderPieces() {
    if (Deferred()) return;
    Show(ui_.normal, !IsHeader());
    Show(ui_.category, IsHeader());
    if (!IsHeader()) {
        Show(ui_.collapse, false);
        Show(ui_.addNew, false);
        return;
    }
    if (ui_.categoryName) ui_.categoryName->SetText(GetDisplayName().c_str());
    if (ui_.showState) {
        ui_.showState->SetText(LoadResString(expanded_ ? 11018 : 11017).c_str());
        ui_.showState->SetVisible(category_ == kChatListStarred && (headerHovered_ || selected_));
    }
    const bool dark = IsDarkLook();
    if (ui_.collapse) {
        ui_.collapse->SetVisible(category_ == kChatListOrdinary);
        ui_.collapse->SetPadding(compact_ ? RECT{10, 9, 0, 0} : RECT{10, 12, 0, 0});
        ui_.collapse->SetHotImage(dark ? L"res='CATEGORE_V_ARROW_HOVER_GRAY.SVG' restype='QPIMGRES' highcontrast_coloradaptive='true'"
                                       : L"res='CATEGORE_V_ARROW_HOVER_LIGHT.SVG' restype='QPIMGRES' highcontrast_coloradaptive='true'");
        ui_.collapse->SetPushedImage(
            dark ? L"res='CATEGORE_V_ARROW_HOVER.SVG' restype='QPIMGRES' source='2,2,18,18' highcontrast_coloradaptive='true'"
                 : L"res='CATEGORE_V_ARROW_PRESS.SVG' restype='QPIMGRES' source='2,2,18,18' highcontrast_coloradaptive='true'");
    }
    if (ui_.addNew) {
        bool shown = category_ == kChatListOrdinary;
        if (category_ == kChatListKeptApart) {
            IHVPTAppAPI* app = GetHostAppAPI();
            shown = app && !app->GetSeparateGroupAddText().IsEmpty();
            SetAccDisplayName(ui_.addNew, LoadResString(15296));
            SetAccSuffixName(ui_.addNew, LoadResString(33188));
        } else {
            SetAccDisplayName(ui_.addNew, LoadResString(20415));
        }
        ui_.addNew->SetVisible(shown);
        ui_.addNew->SetNormalImage(Icon(dark ? L"BTN_ADD_NORMAL_DARK.SVG" : L"BTN_ADD_NORMAL_LIGHT.SVG").c_str());
        ui_.addNew->SetHotImage(Icon(dark ? L"BTN_ADD_HOVER_DARK.SVG" : L"BTN_ADD_HOVER_LIGHT.SVG").c_str());
        ui_.addNew->SetPushedImage(Icon(dark ? L"BTN_ADD_SELECTED_DARK.SVG" : L"BTN_ADD_SELECTED_LIGHT.SVG").c_str());
    }
    ApplyAccRoles();
    ApplyHeaderAccTexts();
    if (ui_.unreadInAll) Pad(ui_.unreadInAll, compact_ ? RECT{0, 9, 8, 0} : RECT{0, 14, 8, 0});
    if (ui_.sendFailInAll) Pad(ui_.sendFailInAll, compact_ ? RECT{0, 9, 8, 0} : RECT{0, 14, 8, 0});
}

void CChatListItem::RefreshAvatar() {
    if (Deferred()) return;
    CNewAvatarUI* avatar = ui_.avatar;
    if (!avatar || IsHeader()) return;
    const bool dark = IsDarkLook();
    // The compact look's small face (24 pixels) sits 4 pixels inside its
    // control, so the presence badge in the control's corner stands off the
    // initials; the face keeps its place in the row.
    const int size = compact_ ? 32 : 36;
    avatar->SetFixedWidth(size);
    avatar->SetFixedHeight(size);
    avatar->m_nFaceInset = compact_ ? 4 : 2;
    avatar->SetPadding(compact_ ? RECT{2, 0, 0, 0} : RECT{4, 2, 0, 0});
    avatar->SetDisplayName(GetDisplayName());
    CChatSessionService* service = GetChatSessionService();
    const bool broadcast = service && !sessionId_.IsEmpty() && service->IsSpecialGroup(sessionId_);
    auto fixed = [&](DWORD color, const wchar_t* image) {
        if (color) avatar->SetBkColor(color);
        avatar->SetText(Icon(image).c_str());
    };
    switch (kind_) {
    case kChatListStarredEntry:
        fixed(highlighted_ ? 0xFFF3F5F9 : 0xFFF2F2F7,
              highlighted_ ? (dark ? L"STARRED_MESSAGE_SHAPE_SELECT_DARK.SVG" : L"STARRED_MESSAGE_SHAPE_SELECT_LIGHT.SVG")
                           : (dark ? L"STARRED_MESSAGE_SHAPE_DARK.SVG" : L"STARRED_MESSAGE_SHAPE_LIGHT.SVG"));
        break;
    case kChatListAllFilesEntry:
        fixed(highlighted_ ? 0xFFF3F5F9 : 0xFFF2F2F7,
              highlighted_ ? (dark ? L"STARRED_ALL_FILES_SELECT_DARK.SVG" : L"STARRED_ALL_FILES_SELECT_LIGHT.SVG")
                           : (dark ? L"STARRED_ALL_FILES_DARK.SVG" : L"STARRED_ALL_FILES_LIGHT.SVG"));
        break;
    case kChatListNewChatEntry:
        fixed(highlighted_ ? 0xFFFFFFFF : 0xFFF2F2F7,
              highlighted_ ? L"LIST_NEW_CHAT_SELECTED.SVG" : L"LIST_NEW_CHAT_NORMAL.SVG");
        break;
    case kChatListContactRequestsEntry:
        fixed(highlighted_ ? 0xFFFFFFFF : 0xFFF2F2F7,
              highlighted_ ? L"SYSTEM_NOTIFICATION_DARK_SELECTED.SVG"
                           : (dark ? L"SYSTEM_NOTIFICATION_DARK_NORMAL.SVG" : L"SYSTEM_NOTIFICATION_LIGHT_NORMAL.SVG"));
        break;
    default:
        if (broadcast) {
            fixed(0, highlighted_ ? (dark ? L"BROADCAST_GROUP_AVATAR_SELECTED.SVG" : L"BROADCAST_GROUP_AVATAR_LIGHT_SELECTED.SVG")
                                  : (dark ? L"BROADCAST_GROUP_AVATAR.SVG" : L"BROADCAST_GROUP_AVATAR_LIGHT.SVG"));
        } else if (kind_ == kChatListGroup || kind_ == kChatListGroupSecondSort) {
            avatar->SetBkColor(GetColorForName(sessionId_));
            avatar->SetGroupIcon(false, highlighted_, dark);
        } else {
            avatar->SetBkColor(GetColorForName(sessionId_));
            avatar->SetUserId(sessionId_);
            IHostMessenger* messenger = Messenger();
            IHostBuddy* buddy = messenger && !sessionId_.IsEmpty() ? messenger->FindBuddy(sessionId_, 0, 0) : nullptr;
            const WideText picture = buddy && kind_ != kChatListDirectoryContact ? buddy->GetPicturePath() : WideText();
            if (!picture.IsEmpty()) avatar->SetImagePath(picture);
            if (kind_ == kChatListRoomSystem && picture.IsEmpty())
                avatar->SetText(hovered_ ? L"res='ICON_QUMO_ROOM.SVG' restype='QPIMGRES' halign='center' valign='center'" : L"");
            const bool hoverPassed = kind_ == kChatListPerson || kind_ == kChatListRoomSystem || kind_ == kChatListMyself;
            avatar->m_uButtonState = hoverPassed && hovered_ ? 0x08 : 0;
        }
        break;
    }
    RefreshPresence();
    avatar->Invalidate();
}

void CChatListItem::RefreshPresence() {
    if (Deferred()) return;
    CNewAvatarUI* avatar = ui_.avatar;
    if (!avatar || IsHeader()) return;
    const bool dark = IsDarkLook();
    CChatSessionService* service = GetChatSessionService();
    const bool none = kind_ == kChatListStarredEntry || kind_ == kChatListAllFilesEntry ||
                      kind_ == kChatListNewChatEntry || kind_ == kChatListContactRequestsEntry ||
                      (service && !sessionId_.IsEmpty() && service->IsKnownGroup(sessionId_));
    int state = -1;
    if (!none && kind_ == kChatListDirectoryContact) {
        state = hovered_ ? -1 : 0;
    } else if (!none) {
        IPTUIChatManager* chat = GetChatUIManager();
        CIMPresenceUIManager* presence = chat ? chat->GetPresenceManager() : nullptr;
        IHostMessenger* messenger = Messenger();
        IHostBuddy* buddy = messenger && !sessionId_.IsEmpty() ? messenger->FindBuddy(sessionId_, 0, 0) : nullptr;
        if (presence && buddy) state = presence->GetPresenceState(buddy);
    }
    avatar->SetPresence(state, highlighted_, hovered_, dark);
}

void CChatListItem::SetPos(RECT rc, bool bNeedInvalidate) {
    if (!built_ && IsNearView(rc)) EnsureControls();
    CListContainerElementUI::SetPos(rc, bNeedInvalidate);
    if (!IsHeader() || !ui_.categoryName || !ui_.category) return;
    // The title takes what the header's other pieces leave.
    const RECT box = ui_.category->GetPos();
    int used = 0;
    DuiLib::CControlUI* pieces[] = {ui_.collapse, ui_.unreadInAll, ui_.showState, ui_.unreadDotInAll,
                                    ui_.sendFailInAll, ui_.addNew};
    for (DuiLib::CControlUI* piece : pieces) {
        if (!piece || !piece->IsVisible()) continue;
        const RECT padding = piece->GetPadding();
        used += (piece->GetPos().right - piece->GetPos().left) + padding.left + padding.right;
    }
    const RECT titlePadding = ui_.categoryName->GetPadding();
    const int width = std::max(0, static_cast<int>(box.right - box.left - used - titlePadding.left - titlePadding.right));
    if (ui_.categoryName->GetFixedWidth() != width) ui_.categoryName->SetFixedWidth(width);
}

void CChatListItem::Move(SIZE szOffset, bool bNeedInvalidate) {
    CListContainerElementUI::Move(szOffset, bNeedInvalidate);
    if (!built_ && IsNearView(m_rcItem)) EnsureControls();
}

void CChatListItem::ShowAddTip(DuiLib::CControlUI* anchor) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (compact_ && ui_.addNew) container.ShowTooltipWithClose(anchor ? anchor : ui_.addNew, LoadResString(10636), 0);
    else container.CloseTooltipWithClose();
}
