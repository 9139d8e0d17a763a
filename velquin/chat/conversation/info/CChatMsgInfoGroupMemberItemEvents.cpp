// The member row's input: clicks, keys, hover and selection, its buttons'
// notifications, the action buttons offered and its accessible name.
#include <cwchar>
#include <memory>

#include "chat/conversation/info/CChatMsgInfoGroupMemberItem.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "contacts/BuddyActionStates.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "host/HostServices.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

constexpr int kPresenceShownState = 8;
constexpr DWORD kRoleButtonDropDown = 0x38;  // ROLE_SYSTEM_BUTTONDROPDOWN

// Sets a button's visibility and enabling (nothing for a missing one).
void SetButtonState(DuiLib::CButtonUI* button, bool visible, bool enabled) {
    if (!button) return;
    button->SetVisible(visible);
    button->SetEnabled(enabled);
}

}  // namespace

void CChatMsgInfoGroupMemberItem::HookEvents(bool on) {
    if (on == hooked_) return;
    hooked_ = on;
    auto notify = DuiLib::MakeDelegate(this, &CChatMsgInfoGroupMemberItem::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {chat_, meet_, addContact_, phone_, more_}) {
        if (!button) continue;
        if (on)
            button->OnNotify += notify;
        else
            button->OnNotify -= notify;
    }
    auto size = DuiLib::MakeDelegate(this, &CChatMsgInfoGroupMemberItem::OnLabelSize);
    for (DuiLib::CLabelUI* label : {name_, secondLine_}) {
        if (!label) continue;
        if (on)
            label->OnSize += size;
        else
            label->OnSize -= size;
    }
    if (!body_) return;
    auto event = DuiLib::MakeDelegate(this, &CChatMsgInfoGroupMemberItem::OnBodyEvent);
    if (on)
        body_->OnSize += event;
    else
        body_->OnSize -= event;
}

UINT CChatMsgInfoGroupMemberItem::GetControlFlags() const { return UIFLAG_SETCURSOR | UIFLAG_WANTRETURN; }

void CChatMsgInfoGroupMemberItem::DoEvent(DuiLib::TEventUI& event) {
    // The sink may rebuild the list and delete this row: nothing of it is
    // touched once it went.
    std::weak_ptr<int> alive = GetLifeToken();
    CChatMsgInfoItemBase::DoEvent(event);
    if (alive.expired()) return;
    const bool key = event.Type == DuiLib::UIEVENT_KEYDOWN && (event.chKey == VK_SPACE || event.chKey == VK_RETURN);
    switch (event.Type) {
    case DuiLib::UIEVENT_KEYDOWN:
    case DuiLib::UIEVENT_BUTTONUP:
        if ((event.Type == DuiLib::UIEVENT_BUTTONUP || (key && !IsFocusInside())) && IsEnabled() && memberSink)
            memberSink->OnMemberItemClicked(memberId);
        return;
    case DuiLib::UIEVENT_MOUSEENTER:
    case DuiLib::UIEVENT_MOUSELEAVE:
        if (!IsEnabled() || style == 1) return;
        // The pointer went onto one of the row's own buttons: still here.
        if (event.Type == DuiLib::UIEVENT_MOUSELEAVE && ::PtInRect(&m_rcItem, event.ptMouse))
            return RefreshHoverState();
        if (!memberSink || !memberSink->IsContextMenuShowing()) {
            if (alive.expired()) return;
            Select(event.Type == DuiLib::UIEVENT_MOUSEENTER);
        }
        if (!alive.expired()) RefreshHoverState();
        return;
    case DuiLib::UIEVENT_SETCURSOR:
        if (IsEnabled()) ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return;
    default:
        return;
    }
}

bool CChatMsgInfoGroupMemberItem::Select(bool select, bool triggerEvent) {
    if (select) EnsureControls();
    const bool result = CChatMsgInfoItemBase::Select(select, triggerEvent);
    if (select) {
        if (style == 1) {
            SetFocus();
        } else if (style == 6) {
            const DuiLib::CDuiString name = GetAccDisplayName();
            AnnounceText(GetAnnouncerHolder(), name.GetData());
        } else {
            NotifyGotAccFocus();
        }
    }
    RefreshSelectedState();
    if (IsEnabled()) {
        if (style == 1 && avatar_ && avatar_->IsEnabled()) avatar_->SetTabStop(select);
        SetButtonsFocusFrame(select);
    }
    return result;
}

void CChatMsgInfoGroupMemberItem::HoverItem(bool hover) {
    if (hover) EnsureControls();
    CChatMsgInfoItemBase::HoverItem(hover);
    RefreshHoverState();
}

void CChatMsgInfoGroupMemberItem::FocusItem(bool movingDown) {
    (void)movingDown;
    Select(true);
}

bool CChatMsgInfoGroupMemberItem::IsFocusInside() const {
    for (DuiLib::CControlUI* control :
         std::initializer_list<DuiLib::CControlUI*>{chat_, meet_, addContact_, phone_, more_, avatar_})
        if (control && control->IsFocused()) return true;
    return false;
}

bool CChatMsgInfoGroupMemberItem::IsHotState() const { return IsHot() && IsEnabled(); }

void CChatMsgInfoGroupMemberItem::RefreshHoverState() {
    if (IsHot()) UpdateEllipsisTooltips();
    if (body_) {
        if (highlighted_)
            SetPaintState(IsHotState() ? kPaintHot : kPaintNormal);
        else if (IsSelected() && IsEnabled())
            SetPaintState(kPaintSelected);
        else
            SetPaintState(IsHotState() ? kPaintHot : kPaintNormal);
        if (IsHotState()) UpdateMeetTooltip();
    }
    UpdateAlertBell();
    if ((style == 1 || style == 2) && !highlighted_ && !isSelf) UpdateActionButtonsVisibility(IsHotState());
    UpdateExternalIndicator();
}

void CChatMsgInfoGroupMemberItem::RefreshSelectedState() {
    // A highlighted row selected by the keyboard shows it too; the pointer
    // over it makes it hot again (RefreshHoverState follows).
    const bool selected = IsSelected() && IsEnabled();
    if (selected)
        SetPaintState(kPaintSelected);
    else
        SetPaintState(IsHotState() ? kPaintHot : kPaintNormal);
    if ((style == 1 || style == 2) && !highlighted_ && !isSelf) UpdateActionButtonsVisibility(selected);
    UpdateExternalIndicator();
}

void CChatMsgInfoGroupMemberItem::UpdateActionButtonsVisibility(bool show) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;  // the buttons keep their last state
    show = show && actionEnabled_;
    if (show) SetButtonTooltips();
    const bool typeOne = CChatSessionService::IsBuddyType1(memberId);
    const bool restricted = CChatSessionService::IsBuddyRestricted(memberId);
    const bool presenceShown = presence_ == kPresenceShownState;

    // A state function that cannot decide leaves the values it was given:
    // then chat, meet and phone are offered, and meet and phone are not
    // offered to a person shown with presence 8 or of account type 1.
    bool visible = true, enabled = true;
    GetBuddyChatActionState(visible, enabled, memberId);
    SetButtonState(chat_, show && visible, enabled);

    visible = enabled = true;
    GetBuddyMeetActionState(visible, enabled, memberId);
    if (presenceShown || typeOne) visible = enabled = false;
    SetButtonState(meet_, show && visible, enabled);

    visible = enabled = false;
    if (GetBuddyAddContactState(memberId, visible, enabled)) SetButtonState(addContact_, show && visible, enabled);

    visible = enabled = true;
    GetBuddyPhoneActionState(visible, enabled, memberId);
    if (presenceShown || typeOne) visible = enabled = false;
    SetButtonState(phone_, show && visible, enabled);

    if (more_) more_->SetVisible(show && !service->IsRobot(memberId) && (mayManage || (!typeOne && restricted)));
}

void CChatMsgInfoGroupMemberItem::UpdateMeetTooltip() {
    IHostMeetingControl* meeting = GetHostMeetingControl();
    if (!meet_ || !GetHostAppAPI() || !meeting) return;
    SetButtonTooltips();  // first, so the meeting's tooltip is the last word
    CMeetingOptionDataModel* options = GetDataModel3();
    switch (meeting->GetMeetingStatus()) {
    case 0: SetResToolTip(meet_, options && options->GetStartWithVideo() ? 6165 : 6166); break;
    case 2: SetResToolTip(meet_, meeting->GetMeetingType() == 16 ? 0 : 6510); break;
    default: SetResToolTip(meet_, 0); break;
    }
}

// Delegates.

bool CChatMsgInfoGroupMemberItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    if (msg->sType == L"query_acc_name") {
        AnswerAccName(*msg);
        return true;
    }
    if (msg->sType != DUI_MSGTYPE_CLICK || !memberSink) return true;
    DuiLib::CControlUI* sender = msg->pSender;
    // The sink may rebuild the list: the id is copied first and the row is
    // looked at again only while it lives.
    const Text id = memberId;
    if (sender == chat_) {
        memberSink->OnChatClicked(id);
    } else if (sender == meet_) {
        memberSink->OnMeetClicked(id);
    } else if (sender == phone_) {
        memberSink->OnPhoneClicked(id);
    } else if (sender == addContact_) {
        if (!IsDoubleClickTooFast()) memberSink->OnAddContactClicked(id);
    } else if (sender == more_) {
        POINT at = {};
        if (!GetControlAnchorPoint(&at, more_, true)) return true;
        std::weak_ptr<int> alive = GetLifeToken();
        memberSink->OnMoreClicked(id, at);
        if (!alive.expired() && style != 1) Select(true);
    }
    return true;
}

void CChatMsgInfoGroupMemberItem::AnswerAccName(DuiLib::TNotifyUI& msg) {
    auto* buffer = reinterpret_cast<wchar_t*>(msg.lParam);
    const size_t size = static_cast<size_t>(msg.wParam);
    DuiLib::CControlUI* sender = msg.pSender;
    DuiLib::CAccProxy* proxy = sender->GetAccProxyObject();
    if (!buffer || size == 0 || !proxy) return;
    int stringId = 0;
    if (sender == more_) {
        stringId = 15271;
        proxy->SetAccRole(kRoleButtonDropDown);
    } else if (sender == chat_) {
        stringId = 15272;
    } else if (sender == meet_) {
        stringId = 15312;
    } else if (sender == phone_) {
        stringId = 15317;
    }
    if (!stringId) return;
    const Text name = LoadResString(stringId);
    wcsncpy(buffer, name.GetString(), size - 1);
    buffer[size - 1] = L'\0';
}

// A tooltip shows only under the pointer: a label's fit is measured when
// the row is hot, not at every size change of every row.
bool CChatMsgInfoGroupMemberItem::OnLabelSize(void* param) {
    (void)param;
    ellipsisStale_ = true;
    if (IsHot()) UpdateEllipsisTooltips();
    return true;
}

void CChatMsgInfoGroupMemberItem::UpdateEllipsisTooltips() {
    if (!ellipsisStale_) return;
    ellipsisStale_ = false;
    for (DuiLib::CLabelUI* label : {name_, secondLine_})
        if (label) ApplyEllipsisTooltip(label);
}

bool CChatMsgInfoGroupMemberItem::OnBodyEvent(void* param) {
    (void)param;
    FitNameWidth();
    return true;
}

DuiLib::CDuiString CChatMsgInfoGroupMemberItem::GetAccDisplayName() {
    EnsureControls();
    if (IsConversationHead()) {
        accName_ = name_ ? Text(name_->GetText().GetData()) : Text();
        if (DuiLib::CAccProxy* proxy = GetAccProxyObject()) proxy->SetAccRole(0x2B);  // push button
        return accName_.GetString();
    }
    accName_.Empty();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(memberId, 0, 0) : nullptr;
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    CChatSessionService* service = GetChatSessionService();
    if (!buddy || !presence || !service) return accName_.GetString();
    Text presenceText;
    presence->GetPresenceText(presence->GetPresenceState(buddy), presenceText);
    if (name_ && name_->IsVisible()) accName_ = Text(name_->GetText().GetData()) + presenceText;
    if (service->IsExternalBuddy(memberId)) accName_ += Text(L" ") + LoadResString(20296);
    const std::pair<DuiLib::CButtonUI*, int> actions[] = {{chat_, 61247}, {meet_, 61270}, {phone_, 61271}, {more_, 61272}};
    for (const auto& action : actions)
        if (action.first && action.first->IsVisible()) accName_ += Text(L", ") + LoadResString(action.second);
    return accName_.GetString();
}
