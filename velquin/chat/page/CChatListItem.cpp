#include "chat/page/CChatListItem.h"

#include <map>

#include "bases/CPTUIEventHandlerBase.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListPanel.h"
#include "chat/services/CEmojiTextLabelUI.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "controls/AccessibilityNames.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

// Rows by event id. Ids come from a counter that never repeats within a run,
// so an event id of a deleted row finds nothing instead of another row.
std::map<int32_t, CChatListItem*>& LiveRows() {
    static std::map<int32_t, CChatListItem*> rows;
    return rows;
}
int32_t NextEventData() {
    static int32_t next = 0;
    return ++next;
}

const UINT kNameTipDelayMs = 1;
const UINT kFocusLossDelayMs = 50;

}  // namespace

CChatListItem::CChatListItem(DuiLib::CPaintManagerUI* manager)
    : buildManager_(manager), parser_(new CTextMsgEmojiParser()) {
    eventData_ = NextEventData();
    LiveRows()[eventData_] = this;
}

CChatListItem::~CChatListItem() {
    LiveRows().erase(eventData_);
    if (sortKeyOwner_) sortKeyOwner_->ForgetSortKey(this);
    AttachEvents(false);
    if (menuUser_) RowMenuUsers(-1);
    KillTimer(nameTipTimer_);
    KillTimer(focusLossTimer_);
}

CChatListItem* CChatListItem::FromEventData(int32_t data) {
    auto found = LiveRows().find(data);
    return found == LiveRows().end() ? nullptr : found->second;
}

LPCTSTR CChatListItem::GetClass() const { return L"ChatListItem"; }

LPVOID CChatListItem::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"ChatListItem") == 0) return this;
    return CListContainerElementUI::GetInterface(pstrName);
}

// The module's own controls of layout 357.
DuiLib::CControlUI* CChatListItem::CreateControl(LPCTSTR pstrClass) {
    if (pstrClass && wcscmp(pstrClass, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    if (pstrClass && wcscmp(pstrClass, L"EmojiTextLabel") == 0) return new CEmojiTextLabelUI();
    return nullptr;
}

namespace {

// The controls of layout 357 the row keeps, found in one walk over the row
// (a search per name would walk it some thirty times, copying every name
// it passes).
const wchar_t* const kBoundNames[] = {
    L"list_item_normal", L"list_item_normal_bk", L"ui_avatar", L"lb_name", L"lb_public_sign", L"lb_time",
    L"area_last_msg", L"lb_latest_msg", L"lb_mentioned", L"lb_drafts", L"lb_draft_portrait", L"lb_unread_msg",
    L"lb_unreadmsg_dot", L"lb_available_alert_bell", L"lb_silent_bell", L"icon_send_fail", L"iconui_e2e",
    L"btn_close", L"btn_unstar", L"btn_menu", L"list_item_category", L"item_category_bk", L"ctl_icon_collapse",
    L"lb_category_name", L"lb_unreadmsg_in_all", L"lb_category_show_state", L"lb_unreadmsg_dot_in_all",
    L"lb_send_fail_in_all", L"btn_add_new"};
constexpr size_t kBoundCount = sizeof(kBoundNames) / sizeof(kBoundNames[0]);

// Keeps the first control of each name in the walk's order, the order a
// search by name finds them in.
DuiLib::CControlUI* CALLBACK CollectBound(DuiLib::CControlUI* control, LPVOID data) {
    auto* found = static_cast<DuiLib::CControlUI**>(data);
    const DuiLib::CDuiString name = control->GetName();
    if (name.IsEmpty()) return nullptr;
    for (size_t i = 0; i < kBoundCount; ++i)
        if (!found[i] && name == kBoundNames[i]) {
            found[i] = control;
            break;
        }
    return nullptr;
}

}  // namespace

void CChatListItem::EnsureControls() {
    if (built_) return;
    built_ = true;
    DuiLib::CDialogBuilder builder;
    builder.Create(357, L"xml", this, m_pManager ? m_pManager : buildManager_, this);
    if (dropHeaderPieces_) RemoveHeaderPieces();
    CatchUp();
}

void CChatListItem::CatchUp() {
    if (!built_ || !m_pManager || ui_.normal || ui_.category) return;
    BindControls();
    // A row already in its list listens to its buttons from now on.
    if (menuUser_) AttachEvents(true);
    // The send failure was worked out while the refreshes were owed.
    if (refreshOwed_) {
        refreshOwed_ = false;
        RefreshPieces();
    }
    // Laid out where the row already stands.
    if (m_rcItem.right > m_rcItem.left || m_rcItem.bottom > m_rcItem.top)
        SetPos(m_rcItem, false);
}

bool CChatListItem::Deferred() {
    if (built_) return false;
    refreshOwed_ = true;
    return true;
}

bool CChatListItem::IsNearView(const RECT& rc) const { return IsRowNearListView(this, rc); }

void CChatListItem::DropHeaderPieces() {
    if (IsHeader()) return;
    if (!built_) {
        dropHeaderPieces_ = true;
        return;
    }
    // Only before the row binds its controls (it joins no list yet).
    if (ui_.normal || ui_.category) return;
    RemoveHeaderPieces();
}

void CChatListItem::RemoveHeaderPieces() {
    DuiLib::CControlUI* found[kBoundCount] = {};
    FindControl(CollectBound, found, UIFIND_ALL);
    DuiLib::CControlUI* pieces = found[20];  // "list_item_category"
    DuiLib::CControlUI* parent = pieces ? pieces->GetParent() : nullptr;
    auto* container = parent ? static_cast<DuiLib::IContainerUI*>(parent->GetInterface(L"IContainer")) : nullptr;
    if (container) container->Remove(pieces);
}

void CChatListItem::BindControls() {
    // The controls are found once the row has its paint manager (built
    // without one, or before it joins a list, it finds nothing yet).
    if (ui_.normal || ui_.category || !m_pManager) return;
    DuiLib::CControlUI* found[kBoundCount] = {};
    FindControl(CollectBound, found, UIFIND_ALL);
    auto find = [&found](const wchar_t* name) -> DuiLib::CControlUI* {
        for (size_t i = 0; i < kBoundCount; ++i)
            if (wcscmp(kBoundNames[i], name) == 0) return found[i];
        return nullptr;
    };
    auto label = [&](const wchar_t* name) { return dynamic_cast<DuiLib::CLabelUI*>(find(name)); };
    auto button = [&](const wchar_t* name) { return dynamic_cast<DuiLib::CButtonUI*>(find(name)); };
    ui_.normal = find(L"list_item_normal");
    ui_.normalBk = find(L"list_item_normal_bk");
    ui_.avatar = dynamic_cast<CNewAvatarUI*>(find(L"ui_avatar"));
    ui_.name = label(L"lb_name");
    ui_.publicSign = label(L"lb_public_sign");
    ui_.time = label(L"lb_time");
    ui_.lastMsgArea = find(L"area_last_msg");
    ui_.lastMsg = label(L"lb_latest_msg");
    ui_.mentioned = label(L"lb_mentioned");
    ui_.drafts = label(L"lb_drafts");
    ui_.draftPortrait = label(L"lb_draft_portrait");
    ui_.unread = label(L"lb_unread_msg");
    ui_.unreadDot = find(L"lb_unreadmsg_dot");
    ui_.bell = find(L"lb_available_alert_bell");
    ui_.silentBell = find(L"lb_silent_bell");
    ui_.sendFail = find(L"icon_send_fail");
    ui_.e2e = find(L"iconui_e2e");
    ui_.close = button(L"btn_close");
    ui_.unstar = button(L"btn_unstar");
    ui_.menu = button(L"btn_menu");
    ui_.category = find(L"list_item_category");
    ui_.categoryBk = find(L"item_category_bk");
    ui_.collapse = button(L"ctl_icon_collapse");
    ui_.categoryName = label(L"lb_category_name");
    ui_.unreadInAll = label(L"lb_unreadmsg_in_all");
    ui_.showState = label(L"lb_category_show_state");
    ui_.unreadDotInAll = find(L"lb_unreadmsg_dot_in_all");
    ui_.sendFailInAll = find(L"lb_send_fail_in_all");
    ui_.addNew = button(L"btn_add_new");
    if (ui_.publicSign) {
        ui_.publicSign->SetText(LoadResString(10504).c_str());
        ui_.publicSign->SetVisible(false);
    }
    for (auto* draft : {ui_.drafts, ui_.draftPortrait})
        if (draft) draft->SetText(LoadResString(15310).c_str());
    if (ui_.unstar) ui_.unstar->SetToolTip(LoadResString(20130).c_str());
    if (ui_.menu) SetAccDisplayName(ui_.menu, LoadResString(20419));
    if (ui_.collapse) SetAccDisplayName(ui_.collapse, LoadResString(61248));
    ApplyAccRoles();
}

void CChatListItem::AttachEvents(bool attach) {
    auto delegate = DuiLib::MakeDelegate(this, &CChatListItem::OnRowNotify);
    DuiLib::CControlUI* sources[] = {ui_.close, ui_.unstar, ui_.menu, ui_.addNew, ui_.avatar, ui_.collapse, this};
    for (DuiLib::CControlUI* source : sources) {
        if (!source) continue;
        source->OnNotify -= delegate;
        if (attach) source->OnNotify += delegate;
    }
}

void CChatListItem::DoInit() {
    CListContainerElementUI::DoInit();
    CatchUp();
    AttachEvents(true);
    if (!menuUser_) {
        menuUser_ = true;
        RowMenuUsers(+1);
    }
    initialisedTime_ = GetSessionTime();
    MarkSortKeyStale();
}

void CChatListItem::SetKind(int kind) {
    kind_ = (kind < 1 || kind > 11) ? kChatListPerson : kind;
    if (IsHeader()) EnsureControls();
    MarkSortKeyStale();
}

void CChatListItem::MarkSortKeyStale() {
    if (sortKeyStale_) return;
    sortKeyStale_ = true;
    if (sortKeyOwner_) sortKeyOwner_->OnSortKeyStale(this);
}

void CChatListItem::SetCategorySums(int unread, int total, int mention) {
    sumUnread_ = unread, sumTotal_ = total, sumMention_ = mention;
}

void CChatListItem::ResetRow() {
    KillTimer(nameTipTimer_);
    KillTimer(focusLossTimer_);
    kind_ = kChatListPerson;
    category_ = kChatListNoCategory;
    for (WideText* text : {&sessionId_, &title_, &timeText_, &previewText_, &mentionText_, &accName_, &positionText_})
        text->Empty();
    totalCount_ = unreadCount_ = mentionCount_ = 0;
    sumUnread_ = sumTotal_ = sumMention_ = 0;
    selected_ = hovered_ = headerHovered_ = false;
    firstSelectPending_ = expanded_ = true;
    hasMention_[0] = hasMention_[1] = false;
    keepAtTop_ = false;
    keepAtTopStamp_ = 0;
    sortTimeCache_ = initialisedTime_ = 0;
    searchRow_ = public_ = rightPressed_ = highlighted_ = substitute_ = sendFailed_ = hasDraft_ = false;
    lastAnnouncedCount_ = 0;
    dotAnnounced_ = false;
    if (ui_.avatar) ui_.avatar->Reset();
    MarkSortKeyStale();
}

void CChatListItem::RefreshAll(const UnsentSessions* unsent) {
    // Screen readers may read every row of the list, built or not.
    if (DuiLib::CAccProxy::IsAccessibilityEnabled()) EnsureControls();
    RecomputeSendFailure(unsent);
    RefreshPieces();
}

void CChatListItem::RefreshPieces() {
    if (Deferred()) {
        // What a row says aloud does not wait for its controls.
        RefreshBadge();
        RefreshDot();
        return;
    }
    RefreshAvatar();
    RefreshTime();
    RefreshPreview();
    RefreshHeaderPieces();
    RefreshNameAndSign();
    RefreshMention();
    RefreshBadge();
    RefreshBell();
    RefreshButtons();
    RefreshDot();
    RefreshFocusColors();
    RefreshDraft();
    RefreshSendFailIcon();
    RefreshBackground();
    BuildAccessibleName();
}

void CChatListItem::SetRowHighlighted(bool highlighted, bool refresh) {
    highlighted_ = highlighted;
    if (!refresh) return;
    RefreshBackground();
    RefreshNameAndSign();
    if (!compact_) {
        RefreshTime();
        RefreshPreview();
    }
    RefreshAvatar();
    RefreshButtons();
    RefreshDraft();
    RefreshSendFailIcon();
    RefreshBadge();
    RefreshDot();
    RefreshMention();
}

void CChatListItem::ToggleExpanded() {
    expanded_ = !expanded_;
    SendViewEvent(kChatListEventButton, kChatListButtonCategory);
    RefreshHeaderPieces();
    RecomputeSendFailure();
    RefreshBadge();
    RefreshDot();
    RefreshSendFailIcon();
    NeedUpdate();
}

bool CChatListItem::IsCategoryOneHoveredHeader() const {
    return IsHeader() && category_ == kChatListStarred && headerHovered_;
}

void CChatListItem::SendViewEvent(int event, int code) {
    if (!eventHandler_) return;
    BOOL handled = FALSE;
    eventHandler_->OnViewEvent(event, code, reinterpret_cast<INT_PTR>(this), &handled);
}

bool CChatListItem::IsAvatarFocused() const { return ui_.avatar && ui_.avatar->IsFocused(); }
bool CChatListItem::IsCloseFocused() const { return ui_.close && ui_.close->IsFocused(); }
bool CChatListItem::IsMenuFocused() const { return ui_.menu && ui_.menu->IsFocused(); }

bool CChatListItem::HasFocusedButton() const {
    return (ui_.addNew && ui_.addNew->IsFocused()) || (ui_.collapse && ui_.collapse->IsFocused()) ||
           IsCloseFocused() || IsAvatarFocused() || IsMenuFocused();
}

bool CChatListItem::IsSelectable() const { return searchRow_ ? IsVisible() : IsEnabled(); }

void CChatListItem::SetVisible(bool bVisible) {
    // Search rows follow the list's own visibility rules for its elements.
    CListContainerElementUI::SetVisible(bVisible);
}

void CChatListItem::StartTimer(UINT_PTR& id, UINT elapse) { SetTimerOn(id, elapse, this); }

void CChatListItem::KillTimer(UINT_PTR& id) { KillTimerOf(id); }

void CChatListItem::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == nameTipTimer_) {
        KillTimer(nameTipTimer_);
        ShowNameTooltip();
    } else if (timerId == focusLossTimer_) {
        KillTimer(focusLossTimer_);
        if (focusLoss_) focusLoss_->OnItemAccFocus();
    }
}
