#include "notify/CToasterWindowEx.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "container/SipPromptRequest.h"
#include "controls/CAvatarUI.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notify/NotifyWindowHelpers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {
using WideText = Cmm::CStringT<wchar_t>;

// The message type whose text a toast may preview.
constexpr int kPreviewableMessageType = kChatMessageText;

const NotifyCode kToastCodes[] = {NotifyCode::BuddyChanged,   NotifyCode::SenderNoticeClosed, NotifyCode::GroupBanner,
                                  NotifyCode::MovedFromGroup, NotifyCode::GroupEnded,         NotifyCode::SessionRemoved,
                                  NotifyCode::UnreadChanged,  NotifyCode::HistoryCleared};

bool PolicyOn(int id) {
    bool value = false, locked = false, recommended = false;
    Cmm::QueryBooleanPolicyValueFromMemory(id, value, locked, recommended);
    return value;
}

void ShowControl(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

void SetControlText(DuiLib::CControlUI* control, const WideText& text) {
    if (control) control->SetText(text.c_str());
}

bool IsAppSender(const WideText& id) {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat && chat->IsAppSender(id);
}

int64_t NumberOf(const WideText& text) {
    int64_t number = 0;
    return Cmm::StringToInt64(text, number) ? number : 0;
}

bool MeetingInProgress(IMeetingControlUIManager* meetings, int64_t number) {
    return meetings && meetings->IsMeetingInProgress(number) != 0;
}
}  // namespace

// A toast has no taskbar button and no caption: the big icon only.
CToasterWindowEx::CToasterWindowEx(const ToastRequest& request) : request_(request) { SetBigIconOnly(); }

CToasterWindowEx::CToasterWindowEx(const MeetingReminderRecord& reminder) {
    SetBigIconOnly();
    TakeReminderRequest(reminder);
}

void CToasterWindowEx::TakeReminderRequest(const MeetingReminderRecord& record) {
    TakeReminder(record);
    request_.key = record.key;
    request_.kind = 7;
}

CToasterWindowEx::~CToasterWindowEx() { CNotificationCenter::GetInstance().Unsubscribe(this); }

DuiLib::CControlUI* CToasterWindowEx::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"AvatarUI") == 0) return new CAvatarUI();
    return nullptr;
}

bool CToasterWindowEx::CreateHidden() {
    if (!IsWindow())
        Create(nullptr, LoadResString(8015).c_str(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
               WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
    return IsWindow();
}

void CToasterWindowEx::ShowToast(int kind) {
    if (!CreateHidden()) return;
    kind_ = kind;
    matchKey_ = ToastMatchKey(request_, kind);
    request_.kind = kind;
    autoClose_ = false;
    if (kind == 7) return FillReminder(true);
    if (kind == 3) activityOngoing_ = ReadActivityOngoing(request_.key);
    FillContent();
    if (kind == 3 || ToastsStay()) return;
    autoClose_ = true;
    closeRestart_.Clear();
    SetTimer(kCloseTimer, kCloseMs);
}

void CToasterWindowEx::SubscribeToNotices(INotifcationHandler* handler) {
    for (NotifyCode code : kToastCodes) CNotificationCenter::GetInstance().Subscribe(code, handler);
}

void CToasterWindowEx::ShowQueued(const QueuedToast& queued) {
    request_ = queued.request;
    reminder_ = queued.reminder;
    ShowToast(queued.kind);
    if (!IsWindow()) return;
    const uint32_t now = Cmm::GetTickCount32();
    if (kind_ != 3 && kind_ != 7) {
        // Closes when it would have closed shown from its arrival (or last
        // update): a tick that comes sooner waits for the rest.
        autoClose_ = queued.autoClose;
        KillTimer(kCloseTimer);
        closeRestart_.Clear();
        if (autoClose_) {
            const uint32_t passed = now - queued.closeFrom;
            closeRestart_.RestartAt(queued.closeFrom);
            SetTimer(kCloseTimer, passed < kCloseMs ? kCloseMs - passed : 1);
        }
    }
    if (kind_ == 7 && reminder_.minutes > 0) ResumeMinuteTimer(kMinuteTimer, now - queued.minuteFrom);
    if (kind_ == 3) {
        activityOngoing_ = queued.activityOngoing;
        elapsedMinutes_ = queued.elapsedMinutes;
        if (queued.counting) ResumeMinuteTimer(kActivityTimer, now - queued.minuteFrom);
    }
}

void CToasterWindowEx::ResumeMinuteTimer(UINT_PTR id, uint32_t passedMs) {
    const uint32_t left = kMinuteMs - passedMs % kMinuteMs;
    SetTimer(id, left);
    (id == kMinuteTimer ? shortMinute_ : shortActivity_) = left != kMinuteMs;
}

void CToasterWindowEx::UpdateToast(const ToastRequest& request) {
    const int kind = kind_;
    request_ = request;
    request_.kind = kind;
    FillContent();
    // The close timer runs from the showing on: it starts over from now.
    if (autoClose_) closeRestart_.Restart();
}

void CToasterWindowEx::TakeReminder(const MeetingReminderRecord& record) {
    const int32_t action = reminder_.action;
    reminder_ = record;
    reminder_.action = action;
}

void CToasterWindowEx::InitControls() {
    SubscribeToNotices(this);
    DuiLib::CPaintManagerUI* m = GetPaintManager();
    leftAvatar_ = FindNamedControl<DuiLib::CControlUI>(m, L"lb_buddyavatar_left");
    content_ = FindNamedControl<DuiLib::CControlUI>(m, L"panel_content");
    close_ = FindNamedControl<DuiLib::CButtonUI>(m, L"btn_close");
    join_ = FindNamedControl<DuiLib::CButtonUI>(m, L"btn_start_join_meeting");
    avatarPanel_ = FindNamedControl<DuiLib::CControlUI>(m, L"panel_avatar_right");
    avatar_ = FindNamedControl<CAvatarUI>(m, L"lb_buddyavatar_right");
    namePanel_ = FindNamedControl<DuiLib::CControlUI>(m, L"panel_name");
    leftName_ = FindNamedControl<DuiLib::CLabelUI>(m, L"lb_left_name");
    nameBadge_ = FindNamedControl<DuiLib::CControlUI>(m, L"app_icon_name");
    keyName_ = FindNamedControl<DuiLib::CLabelUI>(m, L"lb_key_name");
    rightName_ = FindNamedControl<DuiLib::CLabelUI>(m, L"lb_right_name");
    infoPanel_ = FindNamedControl<DuiLib::CControlUI>(m, L"panel_info");
    info_ = FindNamedControl<DuiLib::CLabelUI>(m, L"lb_info");
    appPanel_ = FindNamedControl<DuiLib::CControlUI>(m, L"panel_app_info");
    appName_ = FindNamedControl<DuiLib::CLabelUI>(m, L"lb_app_name");
    appBadge_ = FindNamedControl<DuiLib::CControlUI>(m, L"app_icon_info");
    appInfo_ = FindNamedControl<DuiLib::CLabelUI>(m, L"lb_app_info");
    if (close_) close_->SetAttribute(L"accname", LoadResString(15277).c_str());
    if (namePanel_) namePanel_->OnSize += DuiLib::MakeDelegate(this, &CToasterWindowEx::FitNameRow);
    if (infoPanel_) infoPanel_->OnSize += DuiLib::MakeDelegate(this, &CToasterWindowEx::OnInfoPanelSize);
    if (appPanel_) appPanel_->OnSize += DuiLib::MakeDelegate(this, &CToasterWindowEx::FitAppRow);
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
}

bool CToasterWindowEx::HasAllControls() const {
    return leftAvatar_ && close_ && join_ && avatarPanel_ && avatar_ && namePanel_ && leftName_ && nameBadge_ &&
           keyName_ && infoPanel_ && info_ && appPanel_ && appName_ && appBadge_ && appInfo_;
}

void CToasterWindowEx::ClearControls() {
    leftAvatar_ = content_ = avatarPanel_ = namePanel_ = nameBadge_ = infoPanel_ = appPanel_ = appBadge_ = nullptr;
    close_ = join_ = nullptr;
    avatar_ = nullptr;
    leftName_ = keyName_ = rightName_ = info_ = appName_ = appInfo_ = nullptr;
    fittedWidth_ = -1;
}

void CToasterWindowEx::FillContent() {
    if (!HasAllControls()) return;
    ShowControl(leftAvatar_, false);
    ShowControl(join_, false);
    FillNameRow();
    WideText body;
    if (!BodyText(body)) return;
    FillBody(body);
    FillAvatar();
}

void CToasterWindowEx::FillNameRow() {
    const ToastRequest& r = request_;
    bool badge = false, key = false, right = false, left = true;
    WideText leftText, keyText, rightText;
    switch (kind_) {
    case 1:
    case 3:
        if (IsAppSender(r.key) && IsSameTextNoCase(r.key, r.sessionId)) {
            leftText = r.name;
            badge = true;
        } else if (ISessionService* sessions = ChatSessionService()) {
            sessions->GetSessionDisplayName(leftText, r.sessionId, 0);
        }
        if (leftText.IsEmpty()) leftText = r.name;
        break;
    case 4: {
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
        IHostGroup* group = messenger ? messenger->GetGroup(r.sessionId) : nullptr;
        if (group) rightText = group->GetName();
        right = true;
        if (IsAppSender(r.key)) {
            left = false;
        } else {
            leftText = r.name;
            key = true;
            keyText = LoadResString(4047);
        }
        break;
    }
    case 5:
    case 8: leftText = LoadResString(2763); break;
    case 6:
        leftText = r.name;
        key = true;
        keyText = LoadResString(4000);
        break;
    default: leftText = r.name; break;
    }
    SetControlText(leftName_, leftText);
    ShowControl(leftName_, left);
    ShowControl(nameBadge_, badge);
    SetControlText(keyName_, keyText);
    ShowControl(keyName_, key);
    if (rightName_) {
        SetControlText(rightName_, rightText);
        ShowControl(rightName_, right);
    }
    FitNameRow();
}

bool CToasterWindowEx::BodyText(WideText& body) {
    const ToastRequest& r = request_;
    CTextMsgEmojiParser parser;
    switch (kind_) {
    case 1:
    case 4: {
        if (!PolicyOn(PolicyId::ToastPreview)) {
            body = LoadResString(4059);
            return true;
        }
        ISessionService* sessions = ChatSessionService();
        IHostChatSession* session = sessions ? sessions->GetSession(r.sessionId, 0) : nullptr;
        IHostMessage* message = session ? session->GetMessageById(r.messageId) : nullptr;
        if (!message) {
            ShowControl(infoPanel_, false);
            ShowControl(appPanel_, false);
            return false;
        }
        if (message->GetType() != kPreviewableMessageType) body = LoadResString(kind_ == 4 ? 4051 : 4046);
        else body = parser.ApplyRanges(r.text, r.emojiRanges);
        return true;
    }
    case 2: body = parser.ApplyRanges(r.text, r.emojiRanges); return true;
    case 6: return true;
    default: body = r.text; return true;
    }
}

void CToasterWindowEx::FillBody(const WideText& body) {
    if (IsAppSender(request_.key) && !IsSameTextNoCase(request_.key, request_.sessionId)) {
        ShowControl(infoPanel_, false);
        ShowControl(appPanel_, true);
        SetControlText(appName_, request_.name);
        SetControlText(appInfo_, WideText(L": ") + body);
        FitAppRow();
        return;
    }
    ShowControl(appPanel_, false);
    SetControlText(info_, body);
    ShowControl(infoPanel_, !body.IsEmpty());
    FitInfoText();
}

void CToasterWindowEx::FillAvatar() {
    const ToastRequest& r = request_;
    if (kind_ == 5 || kind_ == 8) {
        ShowControl(avatarPanel_, false);
        return;
    }
    ShowControl(avatarPanel_, true);
    if (kind_ == 2) {
        avatar_->SetBkImage(L"res='LOGO_SMS.SVG|x1.14' restype='QPIMGRES' halign='center' valign='center' ");
        return;
    }
    avatar_->SetBkImage(L"res='people_icon_v.png' restype='QPIMGRES'");
    avatar_->SetImagePath(false, r.picture);
    avatar_->SetName(r.name);
    avatar_->SetAvatarBkColor(GetColorForName(r.sessionId));
}

void CToasterWindowEx::FitInfoText() {
    if (!info_ || !IsWindow()) return;
    RECT client = {};
    GetClientRectHdpi(&client);
    const int width = (client.right - client.left) - 130;
    const UINT scale = GetScaleFactor();
    const DuiLib::CDuiString text = info_->GetText();
    if (width == fittedWidth_ && scale == fittedScale_ && text == fittedText_) return;
    fittedText_ = text;
    fittedWidth_ = width;
    fittedScale_ = scale;
    const SIZE one = MeasureUIText(14, L"A", 0, this);
    const SIZE all = MeasureUIText(14, text.GetData(), width > 0 ? width : 200, this);
    const int line = one.cy > 0 ? one.cy : 18;
    info_->SetFixedHeight(all.cy > line ? 2 * line : line);
}

bool CToasterWindowEx::OnInfoPanelSize(void*) {
    FitInfoText();
    return true;
}

int CToasterWindowEx::LabelWidth(DuiLib::CLabelUI* label) {
    if (!label) return 0;
    const RECT pad = label->GetTextPadding();
    return GetLabelTextWidth(label) + pad.left + pad.right;
}

// When the names do not fit, the key label and the badge keep their width,
// the left name gets at most the rest (half of it beside a right name) and
// the right name what the left one leaves.
bool CToasterWindowEx::FitNameRow(void*) {
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(namePanel_);
    if (!row || !leftName_ || !keyName_ || !nameBadge_ || !IsWindow()) return true;
    const bool right = rightName_ && rightName_->IsVisible();
    int fixed = 0, shown = 0;
    for (DuiLib::CControlUI* part : {static_cast<DuiLib::CControlUI*>(leftName_), nameBadge_,
                                     static_cast<DuiLib::CControlUI*>(keyName_),
                                     static_cast<DuiLib::CControlUI*>(rightName_)}) {
        if (!part || !part->IsVisible()) continue;
        ++shown;
        if (part == nameBadge_ || part == keyName_) fixed += part->GetFixedWidth();
    }
    const RECT inset = row->GetInset();
    const int width = DuiLib::CHighDpi::ToLogic(row->GetWidth(), this) - inset.left - inset.right;
    if (width <= 0) return true;
    const int rest = std::max(0, width - fixed - row->GetChildPadding() * std::max(0, shown - 1));
    const int leftWant = leftName_->IsVisible() ? LabelWidth(leftName_) : 0;
    const int rightWant = right ? LabelWidth(rightName_) : 0;
    int leftMax = 9999, rightMax = 9999;
    if (leftWant + rightWant > rest) {
        leftMax = std::min(leftWant, right ? rest / 2 : rest);
        rightMax = rest - leftMax;
    }
    leftName_->SetMaxWidth(leftMax);
    if (rightName_) rightName_->SetMaxWidth(rightMax);
    return true;
}

// The app's name gives way to the badge and the text after it; it keeps
// at least half of the row so that a long text does not hide it.
bool CToasterWindowEx::FitAppRow(void*) {
    auto* row = dynamic_cast<DuiLib::CContainerUI*>(appPanel_);
    if (!row || !appName_ || !appBadge_ || !appInfo_ || !IsWindow()) return true;
    const RECT inset = row->GetInset();
    const int width = DuiLib::CHighDpi::ToLogic(row->GetWidth(), this) - inset.left - inset.right;
    if (width <= 0) return true;
    const int badge = appBadge_->IsVisible() ? appBadge_->GetFixedWidth() + row->GetChildPadding() : 0;
    const int rest = std::max(0, width - badge - row->GetChildPadding());
    const int nameWant = LabelWidth(appName_);
    const int infoWant = LabelWidth(appInfo_);
    const int nameMax = nameWant + infoWant > rest ? std::max(rest - infoWant, rest / 2) : 9999;
    appName_->SetMaxWidth(std::min(nameMax, 9999));
    return true;
}

void CToasterWindowEx::FillReminder(bool restart) {
    if (restart) {
        SetTimer(kMinuteTimer, kMinuteMs);
        shortMinute_ = false;
    }
    if (!HasAllControls()) return;
    const MeetingReminderRecord& r = reminder_;
    leftAvatar_->SetBkImage(L"res='meeting_reminder.svg' restype='QPIMGRES'");
    ShowControl(leftAvatar_, true);
    SetControlText(leftName_, r.topic);
    ShowControl(leftName_, true);
    ShowControl(nameBadge_, false);
    ShowControl(keyName_, false);
    ShowControl(rightName_, false);
    WideText first;
    if (r.minutes > 1) first.Format(LoadResString(4054).c_str(), r.minutes);
    else if (r.minutes == 1) first = LoadResString(4055);
    else if (r.minutes == 0) first = LoadResString(4056);
    WideText second = r.secondLine;
    const WideText gap = second.IsEmpty() ? WideText() : WideText(L" ");
    if (!r.HasNumber() && !r.personalRoom.IsEmpty()) second += gap + LoadResString(4057) + r.personalRoom;
    if (r.HasNumber()) {
        IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
        if (!meetings) return;
        if (MeetingInProgress(meetings, NumberOf(r.meetingNumber))) second = LoadResString(2151);
        else second += gap + LoadResString(4057) + r.meetingNumber;
    }
    WideText text = first;
    if (!second.IsEmpty()) text += WideText(L"\r\n") + second;
    SetControlText(info_, text);
    ShowControl(info_, !text.IsEmpty());
    ShowControl(infoPanel_, !text.IsEmpty());
    ShowControl(appPanel_, false);
    ShowControl(avatarPanel_, false);
    ShowControl(join_, r.HasNumber() || !r.personalRoom.IsEmpty());
    SetControlText(join_, LoadResString(r.joinFlag ? 6021 : 2607));
    UpdateReminderButton();
    const WideText spoken = r.topic + L"," + text + L"," + LoadResString(4058);
    SetAccessibleTitle(spoken.c_str());
    AnnounceText(spoken.c_str());
    FitNameRow();
}

void CToasterWindowEx::UpdateReminderButton() {
    if (!join_) return;
    IHVPTAppAPI* host = GetHostAppAPI();
    const bool running = host && host->IsInMeeting() != 0;
    const bool inProgress =
        reminder_.HasNumber() &&
        MeetingInProgress(GetMeetingControlUIManager(), NumberOf(reminder_.meetingNumber));
    join_->SetEnabled(!running && !inProgress);
}

WideText CToasterWindowEx::NameText() const {
    WideText text = leftName_ && leftName_->IsVisible() ? WideText(leftName_->GetText().GetData()) : WideText();
    if (keyName_ && keyName_->IsVisible()) text += WideText(L" ") + keyName_->GetText().GetData();
    if (rightName_ && rightName_->IsVisible()) text += WideText(L" ") + rightName_->GetText().GetData();
    return text;
}

WideText CToasterWindowEx::InfoText() const {
    if (appPanel_ && appPanel_->IsVisible() && appInfo_) return appInfo_->GetText().GetData();
    return info_ && infoPanel_ && infoPanel_->IsVisible() ? WideText(info_->GetText().GetData()) : WideText();
}

bool CToasterWindowEx::IsJoinButtonShown() const { return join_ && join_->IsVisible(); }
bool CToasterWindowEx::IsJoinButtonEnabled() const { return join_ && join_->IsEnabled(); }

LRESULT CToasterWindowEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT navigation = 0;
    CConfPopupWndNavigateMap<CToasterWindowEx>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, navigation, 0);
    switch (message) {
    case WM_TIMER:
        if (wParam != kMinuteTimer && wParam != kCloseTimer && wParam != kActivityTimer) break;
        OnTimerTick(wParam);
        return 0;
    case kPrepareSpareMessage: GetToasterList().PrepareSpare(); return 0;
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE: GetToasterList().ForgetWorkArea(); break;
    case WM_WINDOWPOSCHANGED:
        // A toast kept ready or waiting is not in the stack yet.
        if (kind_ != 0) GetToasterList().OnToastWindowMoved();
        break;
    case WM_CLOSE: GetToasterList().RemoveToast(this); break;
    case WM_DESTROY: {
        CNotificationCenter::GetInstance().Unsubscribe(this);
        KillTimer(kCloseTimer);
        KillTimer(kMinuteTimer);
        KillTimer(kActivityTimer);
        // Another toast of the same session's activity closes too.
        if (kind_ == 3) SendRecordsAt<NotifyCode::SenderNoticeClosed>(&request_.key, this);
        ClearControls();
        UnmarkInvisibleLayeredWindow(m_hWnd);
        // The manager lets go of a toast destroyed without WM_CLOSE.
        GetToasterList().RemoveToast(this);
        break;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_ACTIVE && GetPaintManager()) {
            DuiLib::CControlUI* target = IsJoinButtonShown() ? static_cast<DuiLib::CControlUI*>(join_) : close_;
            if (target) {
                GetPaintManager()->SetFocus(target);
                GetPaintManager()->SetFocusIndicatorVisible(true);
            }
        }
        break;
    case WM_LBUTTONDOWN: {
        const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        DuiLib::CPaintManagerUI* m = GetPaintManager();
        DuiLib::CControlUI* hit = m ? m->FindControl(pt) : nullptr;
        const RECT body = content_ ? content_->GetPos() : RECT{};
        pressed_ = content_ && HasAllControls() && hit && hit != close_ && hit != join_ && ::PtInRect(&body, pt);
        break;
    }
    case WM_LBUTTONUP:
        if (pressed_) {
            pressed_ = false;
            OnBodyClick();
        }
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CToasterWindowEx::OnFinalMessage(HWND window) {
    CQUIWindowBaseImpl::OnFinalMessage(window);
    delete this;
}

void CToasterWindowEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    OnButtonClick(msg.pSender->GetName().GetData());
}

void CToasterWindowEx::OnButtonClick(const wchar_t* name) {
    if (!name) return;
    if (wcscmp(name, L"btn_close") == 0) PostMessage(WM_CLOSE);
    else if (wcscmp(name, L"btn_start_join_meeting") == 0 && kind_ == 7) OnStartJoinClick();
}

void CToasterWindowEx::OnBodyClick() {
    switch (kind_) {
    case 2:
        PostMessage(WM_CLOSE);
        if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager())
            sip->OpenConversation(request_.key.c_str(), 1, L"", L"");
        break;
    case 3: {
        ISessionService* sessions = ChatSessionService();
        if (!sessions) return;
        if (!sessions->IsAvailable()) {
            PostMessage(WM_CLOSE);
            return;
        }
        OpenChatFromToast();
        break;
    }
    case 5:
    case 8: OpenSystemNotifications(); break;
    case 7: break;
    default: OpenChatFromToast(); break;
    }
}

void CToasterWindowEx::OpenChatFromToast() {
    PostMessage(WM_CLOSE);
    // A session the messenger holds back is not opened from its toast.
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (messenger && FindSessionByJid(request_.sessionId) &&
        messenger->SessionRecordSuppressFlag(request_.sessionId) != 0)
        return;
    if (IPTUIChatManager* chat = GetChatUIManager()) {
        if (chat->OpenSession(request_.key, 1)) CNotificationCenter::GetInstance().Send(NotifyCode::SharedCardLeft, 0, 0);
    }
    CNotificationCenter::GetInstance().Post(NotifyCode::SessionListChanged, 0, 0);
    CNotificationCenter::GetInstance().Post(NotifyCode::TrayIconReset, 0, 0);
}

void CToasterWindowEx::OpenSystemNotifications() {
    IPTUIChatManager* chat = GetChatUIManager();
    if (chat && chat->HasSystemNotificationPanel()) {
        if (kind_ != 5) return;
        CNotificationCenter::GetInstance().Post(NotifyCode::ShowMainPage, 5, 0);
        PostMessage(WM_CLOSE);
        return;
    }
    if (chat) chat->OpenSession(L"special_session_system_notification", 1);
    PostMessage(WM_CLOSE);
}

void CToasterWindowEx::OnStartJoinClick() {
    const int64_t number = NumberOf(reminder_.meetingNumber);
    if (number == 0 && reminder_.personalRoom.IsEmpty()) return;
    if (reminder_.joinFlag) {
        IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
        if (!meetings) return;
        if (number != 0) meetings->JoinMeetingFromReminder(number, reminder_.password);
        else meetings->JoinPersonalRoomFromReminder(reminder_.personalRoom, reminder_.password);
        PostMessage(WM_CLOSE);
        return;
    }
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    if (sip && !sip->IsSipCallIdle()) {
        SipPromptRequest request;
        // Confirmed, it starts the meeting by number as below.
        request.kind = SipPromptStartMeeting;
        request.meetingNumber = number;
        CHVWndContainer::GetInstance().ShowStartMeetingInSipPrompt(request);
    } else if (IHVPTAppAPI* host = GetHostAppAPI()) {
        host->StartMeetingByNumber(number);
    }
    PostMessage(WM_CLOSE);
}

void CToasterWindowEx::OnTimerTick(UINT_PTR id) {
    switch (id) {
    case kCloseTimer:
        if (const uint32_t wait = closeRestart_.Remaining(kCloseMs)) {
            SetTimer(kCloseTimer, wait);
            return;
        }
        closeRestart_.Clear();
        KillTimer(kCloseTimer);
        PostMessage(WM_CLOSE);
        break;
    case kMinuteTimer:
        if (std::exchange(shortMinute_, false)) SetTimer(kMinuteTimer, kMinuteMs);
        if (reminder_.minutes > 0) {
            --reminder_.minutes;
            FillReminder(false);
        }
        if (reminder_.minutes <= 0) KillTimer(kMinuteTimer);
        break;
    case kActivityTimer: {
        if (std::exchange(shortActivity_, false)) SetTimer(kActivityTimer, kMinuteMs);
        if (++elapsedMinutes_ > 1439) KillTimer(kActivityTimer);
        ActivityText(false, elapsedMinutes_, request_.text);
        FillContent();
        break;
    }
    default: break;
    }
}

bool CToasterWindowEx::ReadActivityOngoing(const WideText& key) {
    ISessionService* sessions = ChatSessionService();
    return sessions && sessions->IsActivityOngoing(key);
}

bool CToasterWindowEx::ToastsStay() { return PolicyOn(PolicyId::ToastsStay); }

void CToasterWindowEx::ActivityText(bool ongoing, unsigned elapsedMinutes, WideText& text) {
    if (ongoing) text = LoadResString(12007);
    else FormatElapsedTime(elapsedMinutes ? elapsedMinutes : 1, text);
}

void CToasterWindowEx::OnActivityChanged() {
    const bool ongoing = ReadActivityOngoing(request_.key);
    if (ongoing == activityOngoing_) return;
    activityOngoing_ = ongoing;
    KillTimer(kActivityTimer);
    if (ongoing) {
        elapsedMinutes_ = 0;
    } else {
        SetTimer(kActivityTimer, kMinuteMs);
        shortActivity_ = false;
    }
    ActivityText(ongoing, elapsedMinutes_, request_.text);
    FillContent();
}

void CToasterWindowEx::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    // A window kept ready shows nothing yet.
    if (kind_ == 0) return;
    if (code == NotifyCode::BuddyChanged) {
        const WideText* id = ReadData<NotifyCode::BuddyChanged>(data);
        if (kind_ == 3 && id && IsSameTextNoCase(*id, request_.key)) OnActivityChanged();
        return;
    }
    if (NoticeCloses(kind_, request_, code, data, value, this) && IsWindow()) PostMessage(WM_CLOSE);
}

bool CToasterWindowEx::NoticeCloses(int kind, const ToastRequest& request, NotifyCode code, UINT_PTR data,
                                    INT_PTR value, const void* self) {
    const WideText& s5 = request.sessionId;
    switch (code) {
    case NotifyCode::UnreadChanged: {
        IPTUIChatManager* chat = GetChatUIManager();
        const WideText* id = ReadData<NotifyCode::UnreadChanged>(data);
        if (value == 1) return (kind == 5 || kind == 8) && chat && chat->GetSystemNotificationUnreadCount() == 0;
        return id && !id->IsEmpty() && IsSameTextNoCase(*id, s5) && chat && chat->GetSessionUnreadCount(*id) <= 0;
    }
    case NotifyCode::SessionRemoved: {
        const SessionNoticeRecord* r = ReadRecord<NotifyCode::SessionRemoved>(data, value);
        return r && IsSameTextNoCase(r->first, s5);
    }
    case NotifyCode::GroupEnded:
    case NotifyCode::MovedFromGroup:
    case NotifyCode::GroupBanner: {
        const GroupActionRecord* r = code == NotifyCode::GroupEnded     ? ReadRecord<NotifyCode::GroupEnded>(data, value)
                                     : code == NotifyCode::MovedFromGroup ? ReadRecord<NotifyCode::MovedFromGroup>(data, value)
                                                                          : ReadRecord<NotifyCode::GroupBanner>(data, value);
        return r && IsSameTextNoCase(r->first, s5);
    }
    case NotifyCode::HistoryCleared: {
        const WideText* id = ReadData<NotifyCode::HistoryCleared>(data);
        return id && IsSameTextNoCase(*id, s5);
    }
    case NotifyCode::SenderNoticeClosed: {
        // Only another toast of the session's activity closes this one
        // (tips send the same notice for their own ids; a toast that waited
        // without a window sends none as its sender).
        const WideText* id = ReadData<NotifyCode::SenderNoticeClosed>(data);
        const auto* sender = dynamic_cast<const CToasterWindowEx*>(ReadValue<NotifyCode::SenderNoticeClosed>(value));
        return kind == 3 && id && sender && sender != self && IsSameTextNoCase(*id, request.key);
    }
    default: return false;
    }
}
