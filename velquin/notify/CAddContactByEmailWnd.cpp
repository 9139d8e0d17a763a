#include "notify/CAddContactByEmailWnd.h"

#include <richedit.h>

#include <algorithm>
#include <array>

#include "Cmm/CmmTime.h"
#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "contacts/CContactsDirectoryController.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHostChat.h"
#include "mainframe/main/CMainFrameController.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerHostRecords.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {
using Text = CAddContactByEmailWnd::Text;

constexpr DWORD kBorder = 0xFFBABACC;
constexpr DWORD kFocusBorder = 0xFF0E71EB;
constexpr DWORD kErrorBorder = 0xFFE02828;
constexpr int kContactsPage = 6;
constexpr UINT kDirectoryController = 10829;

// The start of the running resend wait (seconds); it outlives the window.
int64_t g_waitStart = 0;

int64_t NowSeconds() { return Cmm::CTime::GetTickCount().GetTime(); }

Text S(int id) { return LoadResString(id); }

const int kRequestErrors[] = {2766, 2767, 2778, 33611};
const int kEntranceErrors[] = {33167, 33611, 33164};

// The badge of a presence state; null keeps the badge as it is.
const wchar_t* BadgeFor(int state) {
    switch (state) {
    case -1: return L"";
    case 0:
    case 9: return L"res='BIG_PRESENCE_OFFLINE.png' restype='QPIMGRES' dest='45,0,70,25'";
    case 1: return L"res='BIG_PRESENCE_AWAY.png' restype='QPIMGRES' dest='45,0,70,25'";
    case 2: return L"res='BIG_PRESENCE_IN_MEETING.png' restype='QPIMGRES' dest='40,0,70,25'";
    case 3:
    case 5: return L"res='BIG_PRESENCE_DND.png' restype='QPIMGRES' dest='45,0,70,25'";
    case 4: return L"res='BIG_PRESENCE_ACTIVE.png' restype='QPIMGRES' dest='45,0,70,25'";
    case 6: return L"res='BIG_PRESENCE_MOBILE.png' restype='QPIMGRES' dest='45,0,70,30'";
    case 11: return L"res='BIG_PRESENCE_PBX.png' restype='QPIMGRES' dest='45,0,70,25'";
    default: return nullptr;
    }
}

bool Contains(const std::vector<Text>& ids, const Text& id) {
    return std::any_of(ids.begin(), ids.end(), [&](const Text& each) { return each.CompareNoCase(id) == 0; });
}

void Show(DuiLib::CControlUI* control, bool show) {
    if (control) control->SetVisible(show);
}
}  // namespace

CAddContactByEmailWnd::CAddContactByEmailWnd(ISessionService* sessions) : sessions_(sessions) {
    RegisterNotifications();
}

CAddContactByEmailWnd::~CAddContactByEmailWnd() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    for (const auto& timer : timers_) Cmm::KillThreadTimer(timer.second);
}

int64_t CAddContactByEmailWnd::WaitStart() { return g_waitStart; }
void CAddContactByEmailWnd::SetWaitStart(int64_t seconds) { g_waitStart = seconds; }

HWND CAddContactByEmailWnd::CreateOwnWindow(HWND parent) {
    return Create(parent, L"", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU, WS_EX_WINDOWEDGE,
                  0, 0, 0, 0);
}

void CAddContactByEmailWnd::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code :
         {NotifyCode::EmailInvitationResult, NotifyCode::DirectoryResults, NotifyCode::SignedOut,
          NotifyCode::BuddyDetailsChanged, NotifyCode::MessengerConnectionChanged, NotifyCode::BuddyChanged,
          NotifyCode::BuddiesChanged, NotifyCode::CollectVisibleContacts, NotifyCode::ContactRequestAnswer,
          NotifyCode::ContactRequestRecord, NotifyCode::ChatRequestAfterSignIn})
        centre.Subscribe(code, this);
}

DuiLib::CControlUI* CAddContactByEmailWnd::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return CQUIWindowBaseImpl::CreateControl(className);
}

// ---- set-up ----

std::array<NamedControlSlot, 25> CAddContactByEmailWnd::Controls() {
    return {{{title_, L"lb_title"},
             {edit_, L"edit_searchbox"},
             {optionRow_, L"hor_opt_container"},
             {add_, L"btn_addcontact"},
             {cancel_, L"btn_cancel"},
             {copyLink_, L"btn_copyinvitation"},
             {entrance_, L"add_contact_entrance_layout"},
             {contactPage_, L"contact_info_layout"},
             {sentPage_, L"invitation_sent_layout"},
             {waitingPage_, L"gif_play_layout"},
             {startChat_, L"btn_startchat"},
             {confirm_, L"btn_confirm"},
             {avatar_, L"lb_buddyavatar"},
             {contactName_, L"lb_contactname"},
             {contactStatus_, L"lb_contactstatus"},
             {sentConfirmHint_, L"lb_emailsentconfirmhint"},
             {sentAddress_, L"lb_emailhint"},
             {error_, L"lb_errormsg"},
             {contactInfo_, L"layout_contact_info"},
             {statusInfo_, L"layout_contact_status_info"},
             {restricted_, L"restricted_by_domain"},
             {restrictedText_, L"lb_restricted_by_domain"},
             {restrictedEmail_, L"lb_restricted_email"},
             {back_, L"btn_back"},
             {waitingGif_, L"gif_waitingaction"}}};
}

void CAddContactByEmailWnd::InitControls() {
    FindNamedControls(this, Controls());
    if (title_) title_->SetText(S(2755).GetString());
    if (edit_) {
        edit_->SetPromptText(S(33125).GetString());
        edit_->SetFloatLabel(S(2587).GetString());
        edit_->SetEventMask(edit_->GetEventMask() | ENM_CHANGE);
        SetErrorBorder(false);
        edit_->SetFocus();
    }
    if (add_) add_->SetEnabled(false), add_->SetVisible(true), add_->SetText(S(33122).GetString());
    if (cancel_) cancel_->SetVisible(true), cancel_->SetText(S(6017).GetString());
    if (copyLink_) {
        copyLink_->SetText((L"{f 1}{u}" + S(2595) + L"{/u}{/f}").GetString());
        if (DuiLib::CAccProxy* acc = copyLink_->GetAccProxyObject()) acc->SetAccDisplayName(S(2595).GetString());
        copyLink_->SetVisible(false);
        if (add_) add_->SetPadding(RECT{164, 0, 0, 0});
    }
    Show(entrance_, true);
    Show(contactPage_, false);
    Show(sentPage_, false);
    if (startChat_) startChat_->SetVisible(false), startChat_->SetText(S(6542).GetString());
    if (confirm_) confirm_->SetText(S(6016).GetString());
    Show(error_, false);
    if (restrictedText_) restrictedText_->SetText(S(33165).GetString());
    if (back_) back_->SetText(S(2580).GetString());
    AttachSizeHandlers(true);
    RestoreWait();
}

void CAddContactByEmailWnd::AttachSizeHandlers(bool attach) {
    if (attach == sizeHandlers_) return;
    sizeHandlers_ = attach;
    auto hook = [attach](DuiLib::CControlUI* control, const DuiLib::CDelegateBase& handler) {
        if (!control) return;
        if (attach) control->OnSize += handler;
        else control->OnSize -= handler;
    };
    hook(optionRow_, DuiLib::MakeDelegate(this, &CAddContactByEmailWnd::OnCopyLinkSize));
    hook(error_, DuiLib::MakeDelegate(this, &CAddContactByEmailWnd::OnErrorSize));
    hook(contactInfo_, DuiLib::MakeDelegate(this, &CAddContactByEmailWnd::OnContactInfoSize));
    hook(restrictedText_, DuiLib::MakeDelegate(this, &CAddContactByEmailWnd::OnRestrictedSize));
}

void CAddContactByEmailWnd::RestoreWait() {
    if (!error_ || g_waitStart == 0) return;
    const int64_t elapsed = NowSeconds() - g_waitStart;
    if (elapsed < 0 || elapsed >= kWaitSeconds) return;
    ShowWaitMessage(RemainingMinutes(elapsed));
    EnableInput(false);
    Show(error_, true);
    StartWindowTimer(kWaitEndTimer, static_cast<UINT>((kWaitSeconds - elapsed) * 1000));
    StartWindowTimer(kWaitTickTimer, 60000);
}

// ---- messages ----

LRESULT CAddContactByEmailWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: {
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        ForgetNamedControls(Controls());
        sizeHandlers_ = false;
        return result;
    }
    case WM_CLOSE:
        if (!invitedId_.IsEmpty()) {
            if (IHostMessenger* messenger = sessions_ ? sessions_->GetMessenger() : nullptr)
                messenger->FetchBuddyData(invitedId_, 1);
        }
        ClearIds();
        AttachSizeHandlers(false);
        break;
    case WM_KEYDOWN:
        if (IsWindowVisible() && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            OnKeyDown(wParam);
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam >= kTooltipTimer && wParam <= kWaitTickTimer) {
            OnWindowTimer(wParam);
            return 0;
        }
        break;
    case kActivateMessage:
        ::SetForegroundWindow(m_hWnd);
        ::SetActiveWindow(m_hWnd);
        ::SetFocus(m_hWnd);
        if (wParam == 2 && statusInfo_) statusInfo_->SetFocus();
        return 0;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CAddContactByEmailWnd::OnKeyDown(WPARAM key) {
    if (key == VK_ESCAPE) {
        CloseShown();
        return;
    }
    if (IsShown(entrance_) && IsShown(add_) && add_->IsEnabled()) {
        OnAddClicked();
    } else if (!IsShown(entrance_) && IsShown(sentPage_) && IsShown(confirm_) && confirm_->IsEnabled()) {
        CloseShown();
    }
}

void CAddContactByEmailWnd::OnDialogCancel() {
    if (edit_) edit_->SetText(L"");
    ResetEntrance();
    if (edit_) edit_->SetFocus();
}

void CAddContactByEmailWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if (msg.sType == L"textchanged" && msg.pSender == edit_) {
        OnTextChanged();
        return;
    }
    if (msg.sType != L"click") return;
    DuiLib::CControlUI* sender = msg.pSender;
    if (sender == add_) OnAddClicked();
    else if (sender == copyLink_) CopyInvitation();
    else if (sender == startChat_) StartChat();
    else if (sender == cancel_ || sender == confirm_) CloseShown();
    else if (sender == back_) GoBack();
}

void CAddContactByEmailWnd::CloseShown() {
    if (IsWindow() && IsWindowVisible()) PostMessage(WM_CLOSE);
}

// ---- notifications ----

void CAddContactByEmailWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignedOut:
        if (IsWindow()) PostMessage(WM_CLOSE);
        return;
    case NotifyCode::ContactRequestAnswer: OnRequestResult(value); return;
    case NotifyCode::ContactRequestRecord: {
        const auto* record = ReadRecord<NotifyCode::ContactRequestRecord>(data, value);
        if (!record) return;
        const Text address = record->first.IsEmpty() ? TypedText() : record->first;
        if (record->flag) {
            ShowContactInfo(record->second);
        } else {
            ShowInvitationSent(address);
            if (!record->second.IsEmpty()) invitedId_ = record->second;
        }
        return;
    }
    case NotifyCode::MessengerConnectionChanged:
        if (shownId_.IsEmpty() || !IsContactPageShown()) return;
        if (data) {
            if (data != lastPresenceData_) SetBadgeFor(shownId_);
        } else {
            RenewPresenceInterest();
        }
        lastPresenceData_ = data;
        return;
    case NotifyCode::BuddyDetailsChanged: {
        const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value);
        if (record && !shownId_.IsEmpty() && record->first.CompareNoCase(shownId_) == 0 && IsContactPageShown())
            RefreshShownContact();
        return;
    }
    case NotifyCode::DirectoryResults:
        if (!IsWindow()) return;
        if (const auto* record = ReadRecord<NotifyCode::DirectoryResults>(data, value)) OnDirectoryResult(record->third);
        return;
    case NotifyCode::EmailInvitationResult: {
        const auto* result = ReadData<NotifyCode::EmailInvitationResult>(data);
        const auto* record = ReadValue<NotifyCode::EmailInvitationResult>(value);
        if (!IsWindow() || !record) return;
        // The host's result code travels as text; none is 0.
        if (result && _wtoi(result->c_str()) != 0) {
            ShowRequestError(2);
            return;
        }
        SendRecord<NotifyCode::ContactRequestSent>(record->second);
        ShowInvitationSent(record->second);
        return;
    }
    case NotifyCode::BuddiesChanged: {
        const auto* ids = ReadRecord<NotifyCode::BuddiesChanged>(data, value);
        if (ids && !shownId_.IsEmpty() && IsContactPageShown() && Contains(*ids, shownId_)) SetBadgeFor(shownId_);
        return;
    }
    case NotifyCode::BuddyChanged: {
        const auto* id = ReadRecord<NotifyCode::BuddyChanged>(data, value);
        if (id && !shownId_.IsEmpty() && id->CompareNoCase(shownId_) == 0 && IsContactPageShown())
            SetBadgeFor(shownId_);
        return;
    }
    case NotifyCode::CollectVisibleContacts: {
        auto* ids = ReadRecordToFill<NotifyCode::CollectVisibleContacts>(data);
        if (ids && !shownId_.IsEmpty() && IsContactPageShown() && !Contains(*ids, shownId_)) ids->push_back(shownId_);
        return;
    }
    case NotifyCode::ChatRequestAfterSignIn: {
        const auto* address = ReadRecord<NotifyCode::ChatRequestAfterSignIn>(data, value);
        GoBack();
        if (address && !address->IsEmpty() && edit_) {
            edit_->SetText(address->GetString());
            OnTextChanged();
        }
        return;
    }
    default: return;
    }
}

// ---- typing and errors ----

Text CAddContactByEmailWnd::TypedText() const {
    return edit_ ? Text(edit_->GetText().GetData()) : Text();
}

void CAddContactByEmailWnd::OnTextChanged() {
    const Text text = TypedText();
    if (text.IsEmpty()) {
        ResetEntrance();
        return;
    }
    const bool valid = IsValidEmailAddress(text);
    IHostBuddy* me = sessions_ ? sessions_->GetMyself() : nullptr;
    const bool self = me && text.CompareNoCase(me->GetEmail()) == 0;
    if (valid && self) {
        ShowEntranceError(0);
        return;
    }
    if (valid) {
        SetErrorBorder(false);
        Show(error_, false);
        if (add_) add_->SetVisible(true), add_->SetEnabled(true);
        return;
    }
    if (error_ && Text(error_->GetText().GetData()).CompareNoCase(S(33167)) == 0) {
        Show(error_, false);
        SetErrorBorder(false);
    }
    if (add_) add_->SetVisible(true), add_->SetEnabled(false);
}

void CAddContactByEmailWnd::ResetEntrance() {
    // Clearing an edit reports "textchanged" again, which lands here.
    if (edit_ && !edit_->GetText().IsEmpty()) edit_->SetText(L"");
    if (add_) add_->SetVisible(true), add_->SetEnabled(false);
    SetErrorBorder(false);
    Show(error_, false);
}

void CAddContactByEmailWnd::SetErrorBorder(bool error) {
    if (!edit_) return;
    edit_->SetBorderColor(error ? kErrorBorder : kBorder);
    edit_->SetFocusBorderColor(error ? kErrorBorder : kFocusBorder);
}

void CAddContactByEmailWnd::ShowErrorText(const Text& text) {
    if (!error_) return;
    error_->SetText(text.GetString());
    error_->SetVisible(true);
    OnErrorSize(nullptr);
}

void CAddContactByEmailWnd::ShowRequestError(int n) {
    if (n < 0 || n > 3) return;
    ShowWaiting(false);
    Show(entrance_, true);
    if (IsShown(add_)) add_->SetEnabled(true);
    ShowErrorText(S(kRequestErrors[n]));
    SetErrorBorder(true);
}

void CAddContactByEmailWnd::ShowEntranceError(int n) {
    if (n < 0 || n > 2) return;
    if (IsShown(add_)) add_->SetEnabled(false);
    ShowErrorText(S(kEntranceErrors[n]));
    SetErrorBorder(true);
}

void CAddContactByEmailWnd::ShowWaiting(bool show) {
    if (show) {
        for (DuiLib::CControlUI* page : {entrance_, contactPage_, sentPage_, restricted_}) Show(page, false);
    }
    Show(waitingPage_, show);
    Show(waitingGif_, show);
    if (auto* gif = dynamic_cast<DuiLib::CGifAnimUI*>(waitingGif_)) {
        if (show) gif->PlayGif();
        else gif->StopGif();
    }
}

// ---- requests ----

IHostMessenger* CAddContactByEmailWnd::BeginRequest(const Text& address) {
    if (!IsValidEmailAddress(address)) {
        if (add_) add_->SetVisible(true), add_->SetEnabled(false);
        return nullptr;
    }
    IHostMessenger* messenger = sessions_ ? sessions_->GetMessenger() : nullptr;
    if (!messenger) return nullptr;
    if (IsShown(add_)) add_->SetEnabled(false);
    if (!messenger->IsMessengerReady()) {
        ShowRequestError(2);
        return nullptr;
    }
    return messenger;
}

void CAddContactByEmailWnd::OnAddClicked() {
    const Text text = TypedText();
    IHostMessenger* messenger = BeginRequest(text);
    if (!messenger) return;
    ShowWaiting(true);
    if (CChatDataManager* data = GetChatDataManager()) data->SetSearchResultFlag(true);
    messenger->SearchDirectory(text);
}

bool CAddContactByEmailWnd::IsListedContact(IHostBuddy* buddy, const Text& id) {
    IHostMessenger* messenger = sessions_ ? sessions_->GetMessenger() : nullptr;
    return messenger && buddy && messenger->IsInContactList(id, 1, 1) && !buddy->IsExcludedKind();
}

void CAddContactByEmailWnd::OnDirectoryResult(const Text& key) {
    IHostMessenger* messenger = sessions_ ? sessions_->GetMessenger() : nullptr;
    IHostBuddyDirectory* directory = messenger ? messenger->GetBuddyDirectory() : nullptr;
    if (!directory || !edit_ || key.CompareNoCase(TypedText()) != 0) return;
    IHostBuddy* item = nullptr;
    for (int i = 0, count = directory->GetCount(); i < count && !item; ++i) item = directory->GetAt(i);
    if (!item) {
        AddByEmail();
        return;
    }
    const Text id = item->GetJid();
    if (item->IsDirectoryBlocked()) {
        ShowRequestError(3);
    } else if (IsListedContact(item, id)) {
        const std::vector<Text> ids{id};
        messenger->RefreshBuddies(ids);
        messenger->SubscribePresence(ids, 0);
        ShowContactInfo(id);
    } else if (sessions_->SendContactRequest(id) != 0) {
        // A refused request has told its listeners itself (228 with 2).
        SendRecord<NotifyCode::ContactRequestSent>(TypedText());
    } else {
        ShowRequestError(1);
    }
}

void CAddContactByEmailWnd::AddByEmail() {
    const Text address = TypedText();
    IHostMessenger* messenger = BeginRequest(address);
    if (!messenger) return;
    std::vector<Text> ids;
    messenger->ResolveBuddyIds(address, ids);
    const Text me = messenger->GetMyJid();
    for (const Text& id : ids) {
        IHostBuddy* buddy = sessions_->GetBuddyByJid(id);
        if (!buddy || buddy->GetKind() == 2) continue;
        if (buddy->IsDirectoryBlocked()) {
            ShowRequestError(3);
            return;
        }
        if (id.CompareNoCase(me) == 0) return;
        if (IsListedContact(buddy, id)) {
            ShowContactInfo(id);
            return;
        }
    }
    if (messenger->InviteByEmail(address)) SendRecord<NotifyCode::ContactRequestSent>(address);
    else ShowRequestError(1);
}

void CAddContactByEmailWnd::OnRequestResult(INT_PTR code) {
    ShowWaiting(false);
    ClearIds();
    if (!entrance_ || !contactPage_ || !sentPage_ || !restricted_ || !edit_) return;
    if (code != 428) g_waitStart = 0;
    const Text typed = TypedText();
    switch (code) {
    case 424:
    case 425:
    case 426:
        for (DuiLib::CControlUI* page : {contactPage_, sentPage_, entrance_}) Show(page, false);
        Show(restricted_, true);
        if (code == 425) {
            if (restrictedEmail_) restrictedEmail_->SetText(typed.GetString());
            return;
        }
        Show(copyLink_, true);
        Show(add_, true);
        Show(restricted_, false);
        Show(entrance_, true);
        ShowEntranceError(code == 424 ? 2 : 1);
        return;
    case 427: {
        for (DuiLib::CControlUI* page : {contactPage_, entrance_, restricted_}) Show(page, false);
        if (IsValidEmailAddress(typed)) {
            IHostMessenger* messenger = sessions_ ? sessions_->GetMessenger() : nullptr;
            if (messenger && messenger->IsMessengerReady()) messenger->ResendContactInvitation(typed);
            else ShowRequestError(2);
        }
        ShowInvitationSent(typed);
        return;
    }
    case 428: {
        Show(entrance_, true);
        const int64_t now = NowSeconds();
        const int64_t elapsed = now - g_waitStart;
        int minutes = 15;
        if (g_waitStart != 0 && elapsed >= 0 && elapsed < kWaitSeconds) {
            minutes = RemainingMinutes(elapsed);
        } else {
            g_waitStart = now;
            StartWindowTimer(kWaitEndTimer, kWaitSeconds * 1000);
        }
        ShowWaitMessage(minutes);
        EnableInput(false);
        Show(error_, true);
        StartWindowTimer(kWaitTickTimer, 60000);
        return;
    }
    default: return;
    }
}

int CAddContactByEmailWnd::RemainingMinutes(int64_t elapsed) {
    return static_cast<int>((kWaitSeconds - elapsed + 59) / 60);
}

void CAddContactByEmailWnd::ShowWaitMessage(int minutes) {
    Text text;
    if (minutes == 1) text = S(33133);
    else text.Format(S(33132).GetString(), minutes);
    ShowErrorText(text);
}

void CAddContactByEmailWnd::EnableInput(bool enable) {
    if (add_) add_->SetEnabled(enable);
    if (edit_) edit_->SetEnabled(enable);
}

// ---- timers ----

void CAddContactByEmailWnd::StartWindowTimer(UINT_PTR id, UINT ms) {
    StopWindowTimer(id);
    if (const UINT_PTR timer = Cmm::SetThreadTimer(ms, this)) {
        timers_[id] = timer;
        elapses_[id] = ms;
    }
}

void CAddContactByEmailWnd::StopWindowTimer(UINT_PTR id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Cmm::KillThreadTimer(it->second);
    timers_.erase(it);
    elapses_.erase(id);
}

UINT CAddContactByEmailWnd::TimerElapse(UINT_PTR id) const {
    const auto it = elapses_.find(id);
    return it == elapses_.end() ? 0 : it->second;
}

void CAddContactByEmailWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    for (const auto& timer : timers_) {
        if (timer.second != timerId) continue;
        OnWindowTimer(timer.first);
        return;
    }
}

void CAddContactByEmailWnd::OnWindowTimer(UINT_PTR id) {
    switch (id) {
    case kWaitEndTimer:
        EnableInput(true);
        Show(error_, false);
        StopWindowTimer(kWaitEndTimer);
        return;
    case kWaitTickTimer: {
        const int64_t elapsed = NowSeconds() - g_waitStart;
        if (g_waitStart == 0 || elapsed >= kWaitSeconds) StopWindowTimer(kWaitTickTimer);
        else ShowWaitMessage(RemainingMinutes(std::max<int64_t>(elapsed, 0)));
        return;
    }
    case kTooltipTimer:
        StopWindowTimer(kTooltipTimer);
        if (IsShown(entrance_)) CHVWndContainer::GetInstance().CloseDarkTooltip();
        return;
    default: return;
    }
}

// ---- pages ----

void CAddContactByEmailWnd::ClearIds() {
    invitedId_.Empty();
    shownId_.Empty();
}

void CAddContactByEmailWnd::ShowContactInfo(const Text& id) {
    ShowWaiting(false);
    ClearIds();
    IHostMessenger* messenger = sessions_ ? sessions_->GetMessenger() : nullptr;
    if (!contactPage_ || !statusInfo_ || !entrance_ || !messenger) return;
    IHostBuddy* buddy = sessions_->GetBuddyByJid(id);
    if (!buddy) return;
    Text ownId = buddy->GetJid();
    if (ownId.IsEmpty()) ownId = id;
    else if (IHostBuddy* own = sessions_->GetBuddyByJid(ownId)) buddy = own;
    shownId_ = ownId;
    const Text name = buddy->GetDisplayName();
    if (avatar_) {
        avatar_->SetPresenceOffset(20, 20);
        avatar_->SetImagePath(buddy->GetPicturePath());
        avatar_->SetBkColor(GetColorForName(shownId_));
        avatar_->SetDisplayName(name);
        avatar_->SetAttribute(L"font", L"12");
    }
    SetBadgeFor(shownId_);
    if (contactName_) contactName_->SetText(name.GetString());
    if (contactStatus_) contactStatus_->SetText(S(2792).GetString());
    Show(entrance_, false);
    Show(add_, false);
    if (startChat_) {
        startChat_->SetText(S(sessions_->IsChatEnabled() ? 6542 : 6016).GetString());
        startChat_->SetVisible(true);
    }
    Show(copyLink_, false);
    Show(contactPage_, true);
    RenewPresenceInterest();
    if (DuiLib::CAccProxy* acc = statusInfo_->GetAccProxyObject())
        acc->SetAccDisplayName((name + L" " + S(2792)).GetString());
    OnContactInfoSize(nullptr);
    if (IsWindow()) PostMessage(kActivateMessage, 2, 0);
}

void CAddContactByEmailWnd::RefreshShownContact() {
    IHostBuddy* buddy = sessions_ ? sessions_->GetBuddyByJid(shownId_) : nullptr;
    if (!buddy) return;
    const Text name = buddy->GetDisplayName();
    if (avatar_) avatar_->SetImagePath(buddy->GetPicturePath()), avatar_->SetDisplayName(name);
    if (contactName_) contactName_->SetText(name.GetString());
    OnContactInfoSize(nullptr);
}

void CAddContactByEmailWnd::SetBadge(int presenceState) {
    if (const wchar_t* badge = BadgeFor(presenceState)) {
        if (avatar_) avatar_->SetPresenceImage(badge);
    }
}

void CAddContactByEmailWnd::SetBadgeFor(const Text& id) {
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    IHostBuddy* buddy = sessions_ ? sessions_->GetBuddyByJid(id) : nullptr;
    if (presence && buddy) SetBadge(presence->GetPresenceState(buddy));
}

void CAddContactByEmailWnd::RenewPresenceInterest() {
    IHostMessenger* messenger = sessions_ ? sessions_->GetMessenger() : nullptr;
    if (shownId_.IsEmpty() || !IsContactPageShown() || !messenger) return;
    messenger->FetchBuddyData(shownId_, 0);
    SendRecord<NotifyCode::SubscribePresence>(std::vector<Text>{shownId_}, 1);
}

void CAddContactByEmailWnd::ShowInvitationSent(const Text& address) {
    ShowWaiting(false);
    ClearIds();
    for (DuiLib::CControlUI* page : {restricted_, entrance_, contactPage_}) Show(page, false);
    const Text hint = S(33126);
    if (sentConfirmHint_) sentConfirmHint_->SetText(hint.GetString());
    if (sentAddress_) {
        sentAddress_->SetText(address.GetString());
        if (DuiLib::CAccProxy* acc = sentAddress_->GetAccProxyObject()) acc->SetAccPrefixName(hint.GetString());
    }
    Show(sentPage_, true);
}

void CAddContactByEmailWnd::GoBack() {
    for (DuiLib::CControlUI* page : {contactPage_, sentPage_, restricted_}) Show(page, false);
    ShowWaiting(false);
    ResetEntrance();
    Show(entrance_, true);
    if (edit_) edit_->SetFocus();
    Show(copyLink_, false);
}

void CAddContactByEmailWnd::CopyInvitation() {
    IHostMessenger* messenger = sessions_ ? sessions_->GetMessenger() : nullptr;
    if (messenger) {
        const Text text = messenger->GetInvitationText();
        if (::OpenClipboard(GetMainFrameHwnd())) CopyTextToClipboard(text);
    }
    StopWindowTimer(kTooltipTimer);
    if (IsShown(entrance_) && copyLink_) CHVWndContainer::GetInstance().ShowDarkTooltip(copyLink_, S(2800));
    AnnounceText(S(2800).GetString());
    StartWindowTimer(kTooltipTimer, 5000);
}

void CAddContactByEmailWnd::StartChat() {
    IHostBuddy* buddy = sessions_ ? sessions_->GetBuddyByJid(shownId_) : nullptr;
    if (!buddy) return;
    const Text id = buddy->GetJid();
    if (sessions_->IsChatEnabled()) {
        IPTUIChatManager* chat = GetChatUIManager();
        if (!chat) return;
        chat->OpenSession(id, 1);
        CNotificationCenter::GetInstance().Post(NotifyCode::SessionListChanged, 0, 0);
    } else {
        CMainFrameController* frame = GetMainFrameController();
        CPTUIControllerBase* page = frame ? frame->FindChild(kContactsPage) : nullptr;
        auto* directory = page ? dynamic_cast<CContactsDirectoryController*>(page->FindChild(kDirectoryController))
                               : nullptr;
        if (!directory) return;
        directory->SelectContact(id);
    }
    CloseShown();
}

// ---- state ----

bool CAddContactByEmailWnd::IsShown(DuiLib::CControlUI* control) const {
    return control && control->IsVisible();
}

bool CAddContactByEmailWnd::IsContactPageShown() const { return IsShown(contactPage_); }

CAddContactByEmailWnd::Page CAddContactByEmailWnd::CurrentPage() const {
    if (IsShown(waitingPage_)) return Page::Waiting;
    if (IsShown(contactPage_)) return Page::Contact;
    if (IsShown(sentPage_)) return Page::InvitationSent;
    if (IsShown(restricted_)) return Page::Restricted;
    if (IsShown(entrance_)) return Page::Entrance;
    return Page::None;
}

// ---- layout ----

bool CAddContactByEmailWnd::OnCopyLinkSize(void*) {
    if (!optionRow_ || !copyLink_) return true;
    // The link's own text carries its markup: measure the plain words.
    const DuiLib::CDuiString shown = copyLink_->GetText();
    copyLink_->SetText(S(2595).GetString());
    const int textWidth = GetLabelTextWidth(copyLink_);
    copyLink_->SetText(shown);
    const RECT textPadding = copyLink_->GetTextPadding();
    const RECT padding = copyLink_->GetPadding();
    int room = DuiLib::CHighDpi::ToLogic(optionRow_->GetWidth(), this) - textPadding.left - textPadding.right -
               padding.left;
    for (DuiLib::CButtonUI* button : {add_, cancel_}) {
        if (!IsShown(button)) continue;
        const RECT p = button->GetPadding();
        room -= button->GetFixedWidth() + p.left + p.right;
    }
    RECT newPadding = padding;
    newPadding.right = 0;
    if (room == textWidth) {
        copyLink_->SetToolTip(L"");
    } else if (room < textWidth) {
        copyLink_->SetToolTip(S(2595).GetString());
    } else {
        copyLink_->SetToolTip(L"");
        copyLink_->SetFixedWidth(textWidth);
        newPadding.right = room - textWidth;
    }
    const RECT old = copyLink_->GetPadding();
    if (old.right != newPadding.right) copyLink_->SetPadding(newPadding);
    return true;
}

bool CAddContactByEmailWnd::OnErrorSize(void*) {
    FitLabelHeight(error_, entrance_, 32);
    return true;
}

bool CAddContactByEmailWnd::OnRestrictedSize(void*) {
    FitLabelHeight(restrictedText_, restricted_, 20);
    return true;
}

void CAddContactByEmailWnd::FitLabelHeight(DuiLib::CLabelUI* label, DuiLib::CControlUI* page, int margin) {
    if (!label || !page) return;
    const int width = DuiLib::CHighDpi::ToLogic(page->GetWidth(), this) - 2 * margin;
    if (width <= 0) return;
    const int height = GetLabelTextHeight(label, width);
    if (height > 0 && height != label->GetFixedHeight()) label->SetFixedHeight(height);
}

bool CAddContactByEmailWnd::OnContactInfoSize(void*) {
    if (!contactName_ || !contactStatus_ || !statusInfo_ || !contactPage_) return true;
    int nameWidth = GetLabelTextWidth(contactName_);
    const int statusWidth = contactStatus_->GetFixedWidth();
    const int pageWidth = DuiLib::CHighDpi::ToLogic(contactPage_->GetWidth(), this);
    if (pageWidth < nameWidth + statusWidth + 8) nameWidth = pageWidth - statusWidth - 48;
    if (nameWidth < 0) nameWidth = 0;
    if (contactName_->GetFixedWidth() != nameWidth) contactName_->SetFixedWidth(nameWidth);
    if (statusInfo_->GetFixedWidth() != nameWidth + statusWidth + 8) statusInfo_->SetFixedWidth(nameWidth + statusWidth + 8);
    return true;
}
