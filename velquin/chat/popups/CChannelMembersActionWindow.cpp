// The channel members window: its controls, buttons, keys, the row actions
// and the mode's request. The list's loading and upkeep are in
// CChannelMembersActionWindowList.cpp.
#include "chat/popups/CChannelMembersActionWindow.h"

#include <algorithm>
#include <new>
#include <set>

#include "chat/conversation/info/CChatMsgInfoGroupMemberItem.h"
#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CVisibleRowsPresence.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatSessionRecords.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/CBuddySelectBoxUI.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kMembersBoxImage[] = L"res='input_box.svg' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kMembersBoxFocusImage[] = L"res='input_box.svg?focus' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kInsetWithIcon[] = L"36,6,10,0";
const wchar_t kInsetWithTokens[] = L"8,6,10,0";
// Session menu commands that close the window, and the one that removed the
// menu's member.
constexpr int kMenuCloseCommands[] = {39, 77, 87};
constexpr int kMenuMemberRemoved = 52;
// The default member limits of a group.
constexpr int kLargeGroupLimit = 2000;
constexpr int kGroupLimit = 200;
// One row of the search box (logical).
constexpr int kBoxMinHeight = 36;

const NotifyCode kMembersWindowCodes[] = {
    NotifyCode::SignedOut,         NotifyCode::GroupEnded,         NotifyCode::GroupRenamed,
    NotifyCode::GroupMembersAdded, NotifyCode::GroupMembersRemoved, NotifyCode::MovedFromGroup,
    NotifyCode::GroupBanner,       NotifyCode::DirectoryResults,   NotifyCode::MyPresenceChanged,
    NotifyCode::BuddyChanged,      NotifyCode::StarredContactsChanged, NotifyCode::MessengerConnectionChanged,
    NotifyCode::BuddiesChanged,    NotifyCode::BuddyDetailsChanged, NotifyCode::MeetingOptionChanged,
};

Text FormatCount(int stringId, int count) {
    Text text;
    text.Format(LoadResString(stringId).GetString(), count);
    return text;
}

Text FormatName(int stringId, const Text& name) {
    Text text;
    text.Format(LoadResString(stringId).GetString(), name.GetString());
    return text;
}

}  // namespace

CChannelMembersActionWindow::CChannelMembersActionWindow() : presence_(new (std::nothrow) CVisibleRowsPresence()) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : kMembersWindowCodes) centre.Subscribe(code, this);
}

CChannelMembersActionWindow::~CChannelMembersActionWindow() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    KillTimerOf(rowsTimer_);
    KillTimerOf(buddyDataTimer_);
    KillTimerOf(directoryTimer_);
    KillTimerOf(filterTimer_);
    KillTimerOf(focusTimer_);
    if (IsWindow()) DestroyWindow();
}

DuiLib::CControlUI* CChannelMembersActionWindow::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"NewAvatarUI") == 0) return new (std::nothrow) CNewAvatarUI();
    if (wcscmp(className, L"BuddySelectBox") == 0) return new (std::nothrow) CBuddySelectBoxUI();
    if (wcscmp(className, L"BuddySelectBoxElement") == 0) return new (std::nothrow) CBuddySelectBoxElementUI();
    return nullptr;
}

void CChannelMembersActionWindow::InitControls() {
    FindControls();
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
}

void CChannelMembersActionWindow::FindControls() {
    FindNamedControl(this, title_, L"label_channel_action_title");
    FindNamedControl(this, boxLayout_, L"layout_buddy_select");
    FindNamedControl(this, box_, L"edit_search_channel_member");
    FindNamedControl(this, searchIcon_, L"icon_search");
    FindNamedControl(this, list_, L"list_channel_members");
    FindNamedControl(this, actions_, L"layout_actions");
    FindNamedControl(this, errorLabel_, L"label_add_channel_member_error_info");
    FindNamedControl(this, cancel_, L"button_cancel");
    FindNamedControl(this, action_, L"button_invite");
    FindNamedControl(this, restricted_, L"lable_ib_restricted_error");
    if (title_) title_->SetTabStop(true);
    if (cancel_) cancel_->SetText(LoadResString(6017).GetString());
    if (action_) {
        action_->SetText(LoadResString(6008).GetString());
        action_->SetEnabled(false);
    }
    if (restricted_) restricted_->SetText(LoadResString(33606).GetString());
    if (box_) {
        box_->SetHintText(LoadResString(20351));
        // The box sizes itself to its rows of tokens ("valuechanged"), and
        // its layout follows (FitBoxLayout).
        box_->heightFollower = boxLayout_;
        box_->followWithOwner = false;
        box_->extraHeight = 0;
        if (DuiLib::CRichEditUI* input = box_->GetInput()) input->SetEventMask(input->GetEventMask() | ENM_CHANGE);
    }
}

void CChannelMembersActionWindow::ForgetControls() {
    title_ = nullptr;
    boxLayout_ = nullptr;
    box_ = nullptr;
    searchIcon_ = nullptr;
    list_ = nullptr;
    actions_ = nullptr;
    errorLabel_ = nullptr;
    cancel_ = nullptr;
    action_ = nullptr;
    restricted_ = nullptr;
}

// The box layout keeps the height the box needs with its paddings (never
// less than one row's).
void CChannelMembersActionWindow::FitBoxLayout() {
    if (!box_ || !boxLayout_) return;
    const RECT padding = box_->GetPadding();
    const int height = std::max<int>(kBoxMinHeight, box_->GetFixedHeight() + padding.top + padding.bottom);
    if (boxLayout_->GetFixedHeight() != height) boxLayout_->SetFixedHeight(height);
}

void CChannelMembersActionWindow::Close() {
    if (IsWindow()) PostMessage(WM_CLOSE);
}

// ---- starting ----------------------------------------------------------------------------

void CChannelMembersActionWindow::Start(int mode) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    online_ = messenger ? messenger->GetConnectionState() : 0;
    if (channelId.IsEmpty()) return;
    mode_ = mode;
    if (mode_ == kAdd) CollectParticipants();
    if (mode_ == kView || mode_ == kAssign || mode_ == kHandOver) LoadMembers(Text());
    if (mode_ == kAdd || mode_ == kChoose) LoadCandidates(Text());
    SetTimerOn(buddyDataTimer_, kBuddyDataMs, this);
}

void CChannelMembersActionWindow::StartFocusTimer() { SetTimerOn(focusTimer_, kFocusMs, this); }

void CChannelMembersActionWindow::FocusSearch() {
    if (!IsWindow()) return;
    ::SetForegroundWindow(m_hWnd);
    if (DuiLib::CRichEditUI* input = box_ ? box_->GetInput() : nullptr) input->SetFocus();
}

// ---- texts and buttons -------------------------------------------------------------------

bool CChannelMembersActionWindow::IsGroupChannel() const {
    CChatSessionService* service = GetChatSessionService();
    return service && service->IsKnownGroup(channelId);
}

bool CChannelMembersActionWindow::IsPlainGroupChat() const {
    CChatSessionService* service = GetChatSessionService();
    return service && service->IsPlainGroupChat(channelId);
}

void CChannelMembersActionWindow::RebuildTitle() {
    CChatSessionService* service = GetChatSessionService();
    if (!title_ || !service) return;
    Text name;
    service->GetSessionDisplayName(name, channelId, 0);
    Text text;
    switch (mode_) {
    case kView:
        text = LoadResString(20350);
        text.Replace(L"%1", std::to_wstring(service->GetGroupMemberCount(channelId)).c_str());
        text.Replace(L"%2", name.GetString());
        break;
    case kAdd: text = IsGroupChannel() ? FormatName(20349, name) : LoadResString(6034); break;
    case kAssign:
    case kHandOver: text = LoadResString(IsPlainGroupChat() ? 22007 : 20355); break;
    case kChoose: {
        Text listName;
        TextList ids;
        IHostMessenger* messenger = GetHostMessengerFromUI();
        if (messenger) messenger->GetGroupMemberList(channelId, listName, ids);
        text = FormatName(33219, listName);
        break;
    }
    default: return;
    }
    title_->SetText(text.GetString());
}

CChannelMembersActionWindow::TextList CChannelMembersActionWindow::TokenIds() const {
    TextList ids;
    if (box_) box_->GetSelectedIdList(ids);
    return ids;
}

void CChannelMembersActionWindow::UpdateButtons() {
    if (!box_ || !action_ || !searchIcon_ || !errorLabel_) return;
    const int tokens = static_cast<int>(TokenIds().size());
    if (tokens == 0) {
        action_->SetEnabled(false);
        errorLabel_->SetVisible(false);
        if (mode_ == kAdd) action_->SetText(LoadResString(6008).GetString());
        if (mode_ == kAssign || mode_ == kHandOver) action_->SetText(LoadResString(20356).GetString());
        if (mode_ == kChoose) action_->SetText(LoadResString(2752).GetString());
        searchIcon_->SetVisible(true);
        box_->SetAttribute(L"richeditinset", kInsetWithIcon);
        return;
    }
    action_->SetEnabled(true);
    if (mode_ == kAdd) action_->SetText((tokens == 1 ? LoadResString(20352) : FormatCount(20353, tokens)).GetString());
    if (mode_ == kChoose) action_->SetText((tokens == 1 ? LoadResString(33221) : FormatCount(33222, tokens)).GetString());
    searchIcon_->SetVisible(false);
    box_->SetAttribute(L"richeditinset", kInsetWithTokens);
}

void CChannelMembersActionWindow::UpdateActionsLayout() {
    UpdateButtons();
    if (actions_) actions_->SetVisible(mode_ >= kAdd && mode_ <= kChoose);
}

// ---- events ------------------------------------------------------------------------------

void CChannelMembersActionWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!msg.pSender) return;
    DuiLib::CRichEditUI* input = box_ ? box_->GetInput() : nullptr;
    if (msg.sType == DUI_MSGTYPE_CLICK) {
        if (msg.pSender == cancel_) {
            Close();
        } else if (msg.pSender == action_) {
            if (RunAction()) Close();
        }
    } else if ((msg.sType == DUI_MSGTYPE_SETFOCUS || msg.sType == DUI_MSGTYPE_KILLFOCUS) && input &&
               msg.pSender == input) {
        box_->SetBkImage(msg.sType == DUI_MSGTYPE_SETFOCUS ? kMembersBoxFocusImage : kMembersBoxImage);
    } else if (msg.sType == DUI_MSGTYPE_TEXTCHANGED && input && msg.pSender == input) {
        KillTimerOf(directoryTimer_);
        KillTimerOf(filterTimer_);
        SetTimerOn(filterTimer_, kFilterMs, this);
    } else if (msg.sType == L"listscroll" && list_ && msg.pSender == list_->GetVerticalScrollBar()) {
        if (msg.wParam == 2 && rowsAdded_ < static_cast<int>(memberIds_.size()) &&
            (mode_ == kView || mode_ == kAssign || mode_ == kHandOver))
            AddMemberRows();
        SetTimerOn(rowsTimer_, kRowsMs, this);
        SetTimerOn(buddyDataTimer_, kBuddyDataMs, this);
    } else if (msg.sType == DUI_MSGTYPE_VALUECHANGED && msg.pSender == box_) {
        FitBoxLayout();
        UpdateButtons();
        // A removed token makes its member choosable again.
        const Text* removed = msg.wParam == 1 ? reinterpret_cast<const Text*>(msg.lParam) : nullptr;
        if (mode_ == kChoose && removed) {
            if (CChatMsgInfoGroupMemberItem* row = FindRow(*removed)) {
                row->SetActionEnabled(true);
                row->SetHighlighted(false);
                row->Invalidate();
            }
        }
    }
}

LRESULT CChannelMembersActionWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && ::IsWindowVisible(m_hWnd) && OnKeyDown(wParam)) return 0;
    if (message == WM_DESTROY) {
        ForgetControls();
        KillTimerOf(focusTimer_);
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

bool CChannelMembersActionWindow::OnKeyDown(WPARAM key) {
    switch (key) {
    case VK_RETURN: {
        const int selected = list_ ? list_->GetCurSel() : -1;
        CChatMsgInfoGroupMemberItem* row = selected >= 0 ? GetRowAt(selected) : nullptr;
        if (!row) return false;
        if (!row->IsHighlighted()) OnMemberItemClicked(row->GetMemberId());
        return true;
    }
    case VK_ESCAPE: Close(); return true;
    case VK_UP: MoveSelection(-1); return true;
    case VK_DOWN: MoveSelection(1); return true;
    default: return false;
    }
}

void CChannelMembersActionWindow::MoveSelection(int step) {
    const int count = GetRowCount();
    if (!list_ || count == 0) return;
    int index = list_->GetCurSel();
    for (int tries = 0; tries < count; ++tries) {
        index += step;
        if (index < 0 || index >= count) index = index < 0 ? count - 1 : 0;
        CChatMsgInfoGroupMemberItem* row = GetRowAt(index);
        if (row && row->IsVisible() && row->IsEnabled()) {
            list_->SelectItem(index, false, false);
            list_->EnsureVisible(index);
            return;
        }
    }
}

// ---- row actions -------------------------------------------------------------------------

void CChannelMembersActionWindow::OnMemberItemClicked(const Text& id) {
    if (mode_ < kAdd || mode_ > kChoose || id.IsEmpty() || IsChosen(id)) return;
    // People already in the chat are not added again.
    if (mode_ == kAdd && IsInChat(id)) return;
    ChooseMember(id);
}

void CChannelMembersActionWindow::ChooseMember(const Text& id) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    DuiLib::CRichEditUI* input = box_ ? box_->GetInput() : nullptr;
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    // Candidates may come from the directory, as the list found them.
    if (!buddy && messenger) buddy = messenger->FindBuddy(id, 0, 1);
    if (!input || !buddy) return;
    if (!box_->AddLayoutElement(id, buddy->GetDisplayName(), this, GetPaintManager())) return;
    input->SetText(L"");
    if (mode_ != kChoose) return;
    CChatMsgInfoGroupMemberItem* row = FindRow(id);
    if (!row) return;
    row->SetActionEnabled(false);
    row->SetHighlighted(true);
    row->Invalidate();
    // The keyboard goes on with the next row that can still be chosen.
    const int count = GetRowCount();
    int start = list_ ? list_->GetItemIndex(row) : -1;
    for (int step = 1; start >= 0 && step <= count; ++step) {
        const int index = (start + step) % count;
        CChatMsgInfoGroupMemberItem* next = GetRowAt(index);
        if (next && next != row && next->IsVisible() && next->IsEnabled() && !next->IsHighlighted() &&
            !next->IsSelected()) {
            list_->SelectItem(index, false, false);
            break;
        }
    }
}

void CChannelMembersActionWindow::OnChatClicked(const Text& id) {
    IPTUIChatManager* chat = GetChatUIManager();
    if (chat && chat->OpenSession(id, 1)) Close();
}

void CChannelMembersActionWindow::CallMember(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (service) service->RequestBuddyInfo(0, id);
    IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
    CMeetingOptionDataModel* options = GetDataModel3();
    if (meetings) meetings->StartMeetingWithContact(id, 1, options ? options->GetStartWithVideo() : 1, 0);
}

void CChannelMembersActionWindow::OnMeetClicked(const Text& id) { CallMember(id); }

void CChannelMembersActionWindow::OnPhoneClicked(const Text& id) {
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (phone && phone->CallContact(id)) Close();
}

// The member's session action: the chat session service's member action,
// as the info panel's member rows run it.
void CChannelMembersActionWindow::OnAddContactClicked(const Text& id) {
    if (id.IsEmpty()) return;
    if (CChatSessionService* service = GetChatSessionService()) service->AddContactFromSession(id);
}

void CChannelMembersActionWindow::OnMoreClicked(const Text& id, POINT position) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || !messenger->FindBuddy(id, 0, 0) || IsMyJid(id)) return;
    menuMember_ = id;
    CChatSessionService* service = GetChatSessionService();
    DuiLib::CScalable scale = ContextMenuScaleOf(GetPaintManager());
    GetSessionMenuHelper()->ShowSessionMenu(position, id, false, service && service->CanManageGroup(channelId),
                                            channelId, &scale);
}

void CChannelMembersActionWindow::OnViewEvent(int kind, int32_t command, INT_PTR, BOOL* handled) {
    if (kind != 3 || !IsWindow()) return;
    if (handled) *handled = TRUE;
    for (int closing : kMenuCloseCommands)
        if (command == closing) {
            Close();
            return;
        }
    if (command == kMenuMemberRemoved && mode_ == kView) RemoveRow(menuMember_);
}

void CChannelMembersActionWindow::OnMenuCommand(int id) {
    CChatSessionService* service = GetChatSessionService();
    switch (id) {
    case 1:
    case 4:
    case 2: {
        if (service) service->RequestBuddyInfo(0, menuMember_);
        IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
        CMeetingOptionDataModel* options = GetDataModel3();
        if (meetings) meetings->StartMeetingWithContact(menuMember_, 1, options ? options->GetStartWithVideo() : 1, 0);
        break;
    }
    case 3:
        if (service) service->ReturnToMeeting();
        break;
    case 6:
        if (service && service->RemoveSessionMember(channelId, menuMember_) && mode_ == kView) RemoveRow(menuMember_);
        break;
    default: break;  // 5: the session service's operation for it does nothing
    }
}

void CChannelMembersActionWindow::RemoveRow(const Text& id) {
    CChatMsgInfoGroupMemberItem* row = id.IsEmpty() ? nullptr : FindRow(id);
    if (row && list_) list_->Remove(row);
}

// ---- the mode's request ------------------------------------------------------------------

bool CChannelMembersActionWindow::RunAction() {
    switch (mode_) {
    case kAdd: return AddMembers();
    case kAssign:
    case kHandOver: return AssignOrHandOver();
    case kChoose: return ChooseMembers();
    default: return false;
    }
}

bool CChannelMembersActionWindow::CheckInviteLimit() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (errorLabel_) errorLabel_->SetText(LoadResString(33614).GetString());
    if (!service || !messenger) return false;
    int32_t maximum = 0;
    if (!messenger->GetNewGroupSizeCap(maximum)) maximum = 0;
    int count = static_cast<int>(TokenIds().size());
    if (!IsGroupChannel()) count += static_cast<int>(participants_.size());
    // Only more than the maximum stops; the maximum itself may be invited.
    // A messenger that knows no maximum answers 0.
    const bool over = maximum > 0 && count > maximum;
    if (errorLabel_) errorLabel_->SetVisible(over);
    return over;
}

bool CChannelMembersActionWindow::AddMembers() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* service = GetChatSessionService();
    IHVPTAppAPI* app = GetHostAppAPI();
    if (!messenger || !service) return false;
    int limit = app && app->IsLargeGroupAllowed() ? kLargeGroupLimit : kGroupLimit;
    // The messenger's limits: the private one, the public one for a public
    // group.
    int32_t publicLimit = 0, privateLimit = 0;
    if (messenger->GetGroupMemberLimits(publicLimit, privateLimit)) {
        limit = privateLimit;
        GroupSettings settings;
        IHostGroup* group = channelId.IsEmpty() ? nullptr : messenger->GetGroup(channelId);
        if (group && group->GetGroupSettings(settings) && settings.isPublic) limit = publicLimit;
    }
    if (CheckInviteLimit()) return false;
    const TextList tokens = TokenIds();
    if (participants_.size() + tokens.size() > static_cast<size_t>(limit)) {
        if (errorLabel_) {
            errorLabel_->SetText(FormatCount(75000, limit).GetString());
            errorLabel_->SetVisible(true);
        }
        return false;
    }
    if (IsGroupChannel()) {
        IPTUIChatManager* chat = GetChatUIManager();
        if (!messenger->AddGroupMembers(channelId, tokens)) return false;
        if (chat) chat->OpenSession(channelId, 1);
        return true;
    }
    // A one-to-one chat becomes a new group of both people and the chosen.
    TextList ids = participants_;
    ids.insert(ids.end(), tokens.begin(), tokens.end());
    ChannelCreateRequest request;
    service->JoinMemberNames(request.name, ids);
    request.members = ids;
    // The messenger hands back no id here: the new group opens when its
    // creation event arrives.
    const INT_PTR result = service->CreateChannel(request);
    if (!result) CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(m_hWnd, LoadResString(180));
    return result != 0;
}

bool CChannelMembersActionWindow::AssignOrHandOver() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const TextList tokens = TokenIds();
    if (tokens.empty() || !messenger) return false;
    if (mode_ == kAssign) return messenger->AssignGroupMembers(channelId, tokens) != 0;
    CChatDataManager* data = GetChatDataManager();
    if (!data) return false;
    if (!messenger->HandOverGroup(channelId, tokens)) return false;
    data->AddPendingLeave(channelId);
    return true;
}

bool CChannelMembersActionWindow::ChooseMembers() {
    const TextList tokens = TokenIds();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (tokens.empty() || !messenger) return false;
    Text out;
    if (messenger->SetChosenGroupMembers(tokens, channelId, out)) return true;
    CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(m_hWnd, LoadResString(33223));
    return false;
}

// ---- notifications -----------------------------------------------------------------------

void CChannelMembersActionWindow::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignedOut: Close(); return;
    case NotifyCode::GroupEnded: OnGroupEvent(code, ReadRecord<NotifyCode::GroupEnded>(data, value)); return;
    case NotifyCode::MovedFromGroup: OnGroupEvent(code, ReadRecord<NotifyCode::MovedFromGroup>(data, value)); return;
    case NotifyCode::GroupBanner: OnGroupEvent(code, ReadRecord<NotifyCode::GroupBanner>(data, value)); return;
    case NotifyCode::GroupRenamed: OnGroupEvent(code, ReadRecord<NotifyCode::GroupRenamed>(data, value)); return;
    case NotifyCode::GroupMembersAdded:
        OnGroupEvent(code, ReadRecord<NotifyCode::GroupMembersAdded>(data, value));
        return;
    case NotifyCode::GroupMembersRemoved:
        OnGroupEvent(code, ReadRecord<NotifyCode::GroupMembersRemoved>(data, value));
        return;
    default: break;
    }
    if (code == NotifyCode::BuddiesChanged) {
        // Also without the window: the rows catch up when they show.
        SetTimerOn(rowsTimer_, kRowsMs, this);
        SetTimerOn(buddyDataTimer_, kBuddyDataMs, this);
        return;
    }
    // The rest only while the window is there.
    if (!IsWindow()) return;
    if (code == NotifyCode::MessengerConnectionChanged) {
        const int state = static_cast<int>(data);
        if (online_ && (state == 17 || state == 18)) {
            online_ = 0;
            SetTimerOn(rowsTimer_, kRowsMs, this);
        } else if (!online_ && state == 0) {
            online_ = 1;
            SetTimerOn(rowsTimer_, kRowsMs, this);
            SetTimerOn(buddyDataTimer_, kBuddyDataMs, this);
        }
        return;
    }
    CChatUIManager* chat = GetChatUIManagerImpl();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    auto freshPresence = [&](const Text& id) {
        CChatMsgInfoGroupMemberItem* row = FindRow(id);
        IHostBuddy* buddy = row && messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
        if (buddy && chat && chat->presenceManager) row->SetPresence(chat->presenceManager->GetPresenceState(buddy));
    };
    switch (code) {
    case NotifyCode::MyPresenceChanged: freshPresence(MyJid()); break;
    case NotifyCode::BuddyChanged:
        if (const Text* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) freshPresence(*id);
        break;
    case NotifyCode::BuddyDetailsChanged:
        if (const SessionNoticeRecord* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) {
            CChatMsgInfoGroupMemberItem* row = FindRow(record->first);
            IHostBuddy* buddy = row && messenger ? messenger->FindBuddy(record->first, 0, 0) : nullptr;
            if (buddy) {
                RefreshRow(*row, buddy);
                row->SetAdminTag(CChatSessionService::IsBuddyType1(buddy), mode_ == kAdd, 15292);
            }
        }
        break;
    case NotifyCode::DirectoryResults:
        if (const SessionNoticeRecord* record = ReadRecord<NotifyCode::DirectoryResults>(data, value)) {
            Text typed = box_ ? box_->GetInputText() : Text();
            typed.Trim();
            if (typed.IsEmpty() || record->third.CompareNoCase(typed) != 0) break;
            IHostBuddyDirectory* directory = messenger ? messenger->GetBuddyDirectory() : nullptr;
            for (int i = 0, n = directory ? directory->GetCount() : 0; i < n; ++i) {
                IHostBuddy* buddy = directory->GetAt(i);
                const Text id = buddy ? Text(buddy->GetJid()) : Text();
                if (!id.IsEmpty()) directoryIds_.push_back(id);
            }
            LoadCandidates(typed);
            SetTimerOn(buddyDataTimer_, kBuddyDataMs, this);
        }
        break;
    case NotifyCode::StarredContactsChanged: {
        const StringSetRecord* ids = ReadRecord<NotifyCode::StarredContactsChanged>(data, value);
        int first = 0, last = -1;
        GetVisibleRange(first, last);
        for (int i = first; i <= last; ++i) {
            CChatMsgInfoGroupMemberItem* row = GetRowAt(i);
            if (row && (value != 0 || (ids && ids->items.count(row->GetMemberId())))) row->UpdateActionButtons();
        }
        break;
    }
    case NotifyCode::MeetingOptionChanged: {
        const int selected = list_ ? list_->GetCurSel() : -1;
        CChatMsgInfoGroupMemberItem* row = selected >= 0 ? GetRowAt(selected) : nullptr;
        int first = 0, last = -1;
        GetVisibleRange(first, last);
        if (row && selected >= first && selected <= last) row->UpdateActionButtons();
        break;
    }
    default: break;
    }
}

void CChannelMembersActionWindow::OnGroupEvent(NotifyCode code, const GroupActionRecord* record) {
    // Group events with no record say nothing about this channel.
    if (!record || !IsWindow() || record->third.CompareNoCase(channelId) != 0) return;
    const bool members = mode_ == kView || mode_ == kAssign || mode_ == kHandOver;
    switch (code) {
    case NotifyCode::GroupEnded:
    case NotifyCode::MovedFromGroup:
    case NotifyCode::GroupBanner: Close(); return;
    case NotifyCode::GroupRenamed: RebuildTitle(); return;
    case NotifyCode::GroupMembersRemoved:
        for (const MemberEntry& member : record->members)
            if (IsMyJid(member.id)) {
                Close();
                return;
            }
        break;
    default: break;
    }
    RebuildTitle();
    // Who is in the chat changed: adding offers the new members greyed.
    if (mode_ == kAdd && (code == NotifyCode::GroupMembersAdded || code == NotifyCode::GroupMembersRemoved))
        CollectParticipants();
    if (members) LoadMembers(filter_);
    else LoadCandidates(filter_);
    const bool dropTokens = code == NotifyCode::GroupMembersAdded ? (mode_ == kAdd || mode_ == kChoose)
                                                                  : (mode_ == kAssign || mode_ == kHandOver);
    if (dropTokens && box_) {
        for (const MemberEntry& member : record->members) box_->RemoveElementById(member.id);
        UpdateButtons();
    }
    SetTimerOn(buddyDataTimer_, kBuddyDataMs, this);
}

// ---- timers ------------------------------------------------------------------------------

void CChannelMembersActionWindow::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0) return;
    if (timerId == rowsTimer_) {
        KillTimerOf(rowsTimer_);
        RefreshVisibleRows();
    } else if (timerId == buddyDataTimer_) {
        KillTimerOf(buddyDataTimer_);
        RequestVisibleBuddyData();
    } else if (timerId == directoryTimer_) {
        KillTimerOf(directoryTimer_);
        StartDirectorySearch();
    } else if (timerId == filterTimer_) {
        KillTimerOf(filterTimer_);
        ApplyFilter();
    } else if (timerId == focusTimer_) {
        KillTimerOf(focusTimer_);
        FocusSearch();
    }
}

