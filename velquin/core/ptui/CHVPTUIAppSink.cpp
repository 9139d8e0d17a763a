// Host application events: each becomes its numbered notification, a window
// request of the container, or a call into a manager.
#include <shellapi.h>

#include <memory>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "Cmm/QumoAppPropData.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "container/CHVWndContainer.h"
#include "entry/URL2A.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/ThreadTimers.h"
#include "managers/IMeetingListUIManager.h"
#include "managers/IPTUIAccountManager.h"
#include "managers/IRecordControlUIManager.h"
#include "notify/CUpdateWndEx.h"
#include "chat/services/ChatPayloads.h"
#include "notification/SinkPayloads.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "services/PolicyIds.h"
#include "sinks/AppEvents.h"
#include "sinks/HostEventObjects.h"
#include "shell/ExternalOpener.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/WindowsVersion.h"

using namespace sinknotify;

namespace {
constexpr UINT kConnectionTimerMs = 15000;
UINT_PTR U(int32_t v) { return static_cast<UINT_PTR>(v); }
}  // namespace

void CHVPTUI::OnAppEvent(int32_t type, INT_PTR, UINT_PTR object) {
    // The notification each plain event type raises; other types raise
    // nothing unless handled below.
    struct Relay {
        int32_t type;
        NotifyCode code;
    };
    static const Relay kRelays[] = {
        {AppEvent::RelayedAppEvent0, NotifyCode::RelayedAppEvent0},
        {AppEvent::ContactListChanged, NotifyCode::ContactListChanged},
        {AppEvent::RoomListChanged, NotifyCode::RoomListChanged},
        {AppEvent::BuddyNameChanged, NotifyCode::BuddyNameChanged},
        {AppEvent::BuddyAvatarChanged, NotifyCode::BuddyAvatarChanged},
        {AppEvent::IncomingCallArrived, NotifyCode::IncomingCallArrived},
        {AppEvent::IncomingCallCancelled, NotifyCode::IncomingCallCancelled},
        {AppEvent::IncomingCallMissed, NotifyCode::IncomingCallMissed},
        {AppEvent::CallEvent, NotifyCode::CallEventRelayed},
        {AppEvent::RelayedAppEvent13, NotifyCode::RelayedAppEvent13},
        {AppEvent::RelayedAppEvent18, NotifyCode::RelayedAppEvent18},
        {AppEvent::RelayedAppEvent19, NotifyCode::RelayedAppEvent19},
        {AppEvent::RelayedAppEvent20, NotifyCode::RelayedAppEvent20},
        {AppEvent::RelayedAppEvent21, NotifyCode::RelayedAppEvent21},
    };
    if (type == AppEvent::IdentityNotice) return SendIdentityNotice(object);
    if (type == AppEvent::ContactListReset) return Send(NotifyCode::ContactListReset);
    // The peer's activity comes as the host's {session id, activity} record,
    // an app notice as the host's notice record.
    if (type == AppEvent::PeerActivity) return SendRecordAt<NotifyCode::PeerActivity>(HostRecord<TextValueRecord>(object));
    if (type == AppEvent::AppNotification)
        return SendRecordAt<NotifyCode::AppNotificationToast>(HostRecord<AppNotice>(object));
    if (type == AppEvent::AppEventCleared) {
        Post(NotifyCode::AppEventCleared);
        return;
    }
    for (const Relay& relay : kRelays) {
        if (relay.type == type) {
            Send(relay.code, object);
            return;
        }
    }
}

void CHVPTUI::SendIdentityNotice(UINT_PTR object) {
    // The host's identity object: two texts and a flag setter.
    auto* identity = reinterpret_cast<IHVIdentityNotice*>(object);
    IHVMyProfile* profile = hostApi_ ? hostApi_->GetMyProfile() : nullptr;
    if (!identity || !profile) return;
    const WideText second = identity->GetSecondText();
    const WideText chosen = second.CompareNoCase(profile->GetId().GetString()) == 0 ? identity->GetFirstText() : second;
    identity->SetFlag(1);
    Send(NotifyCode::IdentityNoticeShown, object);
    SendRecord<NotifyCode::UnreadChanged>(chosen);
}

void CHVPTUI::OnAppRequestDone(int32_t kind, UINT_PTR data, INT_PTR) {
    if (kind == AppRequestKind::AppRequestDone) Post(NotifyCode::AppRequestDone, data);
    else if (kind == AppRequestKind::AppRequestAnswered) Post(NotifyCode::AppRequestAnswered, data);
}

void CHVPTUI::OnRoomRequestEvent(int32_t kind, const RoomRequestRecord& record) {
    CHVWndContainer::GetInstance().ShowCurrentTopWindow();
    switch (kind) {
    case RoomRequestKind::Open: SendRecords<NotifyCode::OpenSessionRequest>(record.key, record); break;
    case RoomRequestKind::Status:
        NotifyRoomRequestStatus(record);
        StoreRoomRequest(record);
        break;
    case RoomRequestKind::JoinAsked:
        if (!record.name.IsEmpty()) {
            tagSimpleDlgParams params;
            params.caption = LoadResString(8015);
            params.title = LoadResString(39000);
            params.description.Format(LoadResString(39001).GetString(), record.name.GetString());
            params.firstButton = LoadResString(39004);
            params.firstCommand = DlgCmd::LetInRoomRequest;
            params.secondButton = LoadResString(6017);
            CHVWndContainer::GetInstance().ShowSimpleDialog(params);
        }
        StoreRoomRequest(record);
        break;
    case RoomRequestKind::Declined: CHVWndContainer::GetInstance().ShowMessageBox39002(); break;
    default: break;
    }
}

void CHVPTUI::OnPTAppEvent(int32_t type, UINT_PTR data, UINT_PTR object) {
    switch (type) {
    case HostEvent::MeetingScheduled: Send(NotifyCode::MeetingScheduled, data, object); break;
    case HostEvent::MeetingEdited: Send(NotifyCode::MeetingEdited, data, object); break;
    case HostEvent::MeetingOperationResult: Send(NotifyCode::MeetingOperationResult, data, object); break;
    case HostEvent::MeetingsChanged:
        if (IMeetingListUIManager* list = GetMeetingListUIManager()) list->RefreshUpcomingMeetings();
        Post(NotifyCode::UpcomingMeetingsChanged, data);
        break;
    case HostEvent::RecordingsChanged: Post(NotifyCode::RecordingsChanged, data); break;
    case HostEvent::ErrorCode:
        CHVWndContainer::GetInstance().ShowMessageBox1032(CHVWndContainer::GetInstance().GetMainFrameHwnd(),
                                                          static_cast<int>(data));
        break;
    case HostEvent::CalloutProgress: Send(NotifyCode::RoomCalloutProgress, data, object); break;
    case HostEvent::GoogleCalendarReady:
    case HostEvent::OutlookCalendarReady:
        if (IMeetingListUIManager* list = GetMeetingListUIManager()) list->ForwardCalendarEvent(type, data, object);
        break;
    case HostEvent::MeetingOptionsSaved: Send(NotifyCode::MeetingOptionsSaved, data, object); break;
    case HostEvent::PersonalMeetingIdChanged: Send(NotifyCode::PersonalMeetingNumberChanged, data, object); break;
    case HostEvent::CalendarError: Send(NotifyCode::CalendarErrorChanged, data, object); break;
    case HostEvent::RoomConnected: Send(NotifyCode::RoomConnected, data, object); break;
    case HostEvent::ShowInvite:
        if (const auto* invite = reinterpret_cast<const InviteDialogEventRecord*>(object)) {
            CHVWndContainer::GetInstance().ShowInviteDialog(reinterpret_cast<HWND>(invite->parent), invite->text,
                                                            invite->meetingA, invite->meetingB, 6);
            SendRecord<NotifyCode::CalloutDeviceOpened>(invite->trailing, static_cast<INT_PTR>(data));
        }
        break;
    case HostEvent::MeetingDetails: Send(NotifyCode::MeetingDetailsAnswer, data, object); break;
    case HostEvent::MeetingInvitation: Send(NotifyCode::MeetingDetailsQuietAnswer, data, object); break;
    case HostEvent::SingleSignOnPage: OpenSingleSignOnPage(reinterpret_cast<const wchar_t*>(object)); break;
    case HostEvent::SignInAgain:
        if (accountManager_ && accountManager_->IsSignedIn()) accountManager_->SignOut(WideText());
        CHVWndContainer::GetInstance().ShowFirstRunWindow(1);
        break;
    case HostEvent::InviteNumberChanged: Send(NotifyCode::HostAppEventObject, data, object); break;
    default: break;
    }
}

WideText CHVPTUI::BuildSingleSignOnAddress(const WideText& base, const WideText& clientId) {
    if (base.IsEmpty()) return WideText();
    WideText address = base + L"/sso/login?client=desktop";
    if (!address.Find(L"https://")) address = WideText(L"https://") + address;
    if (!clientId.IsEmpty()) address += WideText(L"&qm-cid=") + clientId;
    return address;
}

void CHVPTUI::OpenSingleSignOnPage(const wchar_t* base) {
    if (!base || !hostApi_) return;
    const WideText address = BuildSingleSignOnAddress(base, hostApi_->GetClientId());
    if (!address.IsEmpty()) hostApi_->OpenWebPage(5, address);
}

void CHVPTUI::OnFileRecordsArrived(INT_PTR, UINT_PTR data, int32_t value, const std::vector<FileRecord>& records) {
    fileRecords_ = records;
    Post(NotifyCode::FileRecordsArrived, data, value);
}

void CHVPTUI::OnAppStateValue(int32_t value) { Send(NotifyCode::AppStateReported, U(value)); }

void CHVPTUI::OnRecordingIdChanged(int64_t id) {
    IRecordControlUIManager* recording = GetRecordingControlUIManager();
    if (id <= 0 || !recording) return;
    WideText text;
    text.Format(L"%lld", static_cast<long long>(id));
    recording->SetLastRecordItemId(text);
}

void CHVPTUI::OnShareConvertedRecording(const Cmm::CStringT<char>& path, int64_t userFlag) {
    const WideText widePath = Cmm::UTF82W(Cmm::URL2A(path.GetString()));
    LaunchConverter(BuildConverterParameters(ShareAfterConvert(hostApi_) ? L" --share" : L"", GetCurrentUserId(),
                                             userFlag != 0, widePath));
}

INT_PTR CHVPTUI::LaunchConverter(const WideText& parameters) {
    return StartClientProgram(GetExeDirectory() + L"Corvane.exe", parameters);
}

bool CHVPTUI::ShareAfterConvert(IHVPTAppAPI* host) {
    if (host && host->IsMessengerEnabled() == 0) return true;
    return Cmm::GetQumoAppPropData()->ReadInt(L"com.qumo.record.shareafterconvert", 0, L"PT") != 0;
}

WideText CHVPTUI::BuildConverterParameters(const wchar_t* leadingSwitch, const WideText& userId, bool withUserId,
                                           const WideText& path) {
    WideText params(leadingSwitch ? leadingSwitch : L"");
    if (!userId.IsEmpty() && withUserId) params += WideText(L" --userid=") + userId;
    // Quoted so a path with spaces or quotes stays one argument; a quote
    // cannot be part of a Windows path, so dropping any keeps it whole.
    WideText clean;
    for (int i = 0; i < path.GetLength(); ++i) {
        if (path[i] != L'"') clean += path[i];
    }
    if (!clean.IsEmpty() && clean[clean.GetLength() - 1] == L'\\') clean += L'\\';
    params += WideText(L" --path=\"") + clean + L"\"";
    return params;
}

// Only an existing folder or a file of a type that runs no code is opened.
void CHVPTUI::OnOpenFile(const WideText& path) { OpenLocalPath(path); }

void CHVPTUI::OnValueWithData(const void* record) {
    if (!record) return;
    const auto* value = static_cast<const int32_t*>(record);
    SendRecordAt<NotifyCode::CallEventWithRecord>(value + 1, *value);
}

// The update window, when it shows, is refreshed with the new text, its own
// request flag and notice: in mode 0 while idle, and in its own mode while
// busy, so that the update flow's window stays the flow's (a new-version
// prompt would close differently and may end the application).
void CHVPTUI::OnUpdateAvailable(INT_PTR, const WideText& text) {
    updateText_ = text;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const CUpdateWndEx* window = container.GetUpdateWindow();
    if (!window) return;
    WideText notes, detail;
    int notesHtml = 0;
    window->GetNotice(notes, notesHtml, detail);
    const int option = window->GetRequestFlag();
    if (window->GetMode() == 0 && container.IsUpdateWindowVisible())
        container.ShowUpdateWindow(text, option, 0, notes, notesHtml, detail.GetString());
    if (container.IsUpdateWindowBusy())
        container.ShowUpdateWindow(text, option, window->GetMode(), notes, notesHtml, detail.GetString());
}

int CHVPTUI::OnProxyAuthRequest(const WideText& text, int32_t value, const WideText& detail) {
    pendingProxy_ = ProxyRequestRecord{text, value, detail};
    Post(NotifyCode::ProxySettingsRequested);
    return 1;
}

void CHVPTUI::OnShowReportProblem(int32_t source, const WideText& text) {
    CHVWndContainer::GetInstance().ShowReportProblemWindow(source, text);
}

void CHVPTUI::OnShowCrashReport() { CHVWndContainer::GetInstance().ShowReportCrashWindow(); }

void CHVPTUI::OnValueTextName(const WideText& name, int32_t value, const WideText& text) {
    auto rec = std::unique_ptr<ValueTextRecord>(new (std::nothrow) ValueTextRecord{value, text, name});
    if (rec) PostOwnedRecord<NotifyCode::SsoLookupResult>(std::move(rec));
}

void CHVPTUI::OnAppStateCode(int32_t state) {
    Send(NotifyCode::DirectShareStatus, U(state));
    if (state != 50 || !hostApi_) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!container.IsTopWindowVisible(2) && !container.IsTopWindowVisible(1) && hostApi_->QueryExitCondition() &&
        hostApi_->IsMessengerEnabled() == 0) {
        TryExit();
    }
}

int64_t CHVPTUI::QuerySipCallState() {
    const int state = GetSipPluginState();
    if (state != 0 && hostApi_) return hostApi_->GetSipCallState();
    return state;
}

void CHVPTUI::OnNoticeQuad(const WideText& id, const WideText& text, int32_t value, const WideText& detail) {
    NoticeQuad rec{id, text, value, detail};
    SendRecord<NotifyCode::GoogleSignInCodeAnswer>(rec);
}
void CHVPTUI::OnNoticeTriple(const WideText& text, int32_t value, const WideText& detail) {
    NoticeTriple rec{text, value, detail};
    SendRecord<NotifyCode::GoogleSignInAnswer>(rec);
}
void CHVPTUI::OnNoticeTwoValues(const WideText& id, int32_t first, int32_t second, const WideText& text) {
    NoticeWithTwoValues rec{id, first, second, text};
    SendRecord<NotifyCode::FacebookSignInAnswer>(rec);
}

void CHVPTUI::OnFeatureChange(const FeatureChangeRecord& record) {
    auto rec = std::unique_ptr<FeatureChangeRecord>(new (std::nothrow) FeatureChangeRecord(record));
    if (rec) PostOwnedRecord<NotifyCode::ProviderSignInResult>(std::move(rec));
}

void CHVPTUI::OnStringNotice(const WideText& text) {
    auto rec = std::unique_ptr<StringNoticeRecord>(new (std::nothrow) StringNoticeRecord{text});
    if (rec) PostOwnedRecord<NotifyCode::SsoCompletion>(std::move(rec));
}

void CHVPTUI::OnStringNoticeTriple(const WideText& a, const WideText& b, const WideText& c) {
    auto rec = std::unique_ptr<StringNoticeRecord>(new (std::nothrow) StringNoticeRecord{L"", a, b, c});
    if (rec) PostOwnedRecord<NotifyCode::SsoCompletion>(std::move(rec));
}

void CHVPTUI::OnValuePair(int32_t a, int32_t b) { Send(NotifyCode::SignInRefused, U(a), b); }


int CHVPTUI::IsSipPluginIdleForward() { return IsSipPluginIdle(); }

void CHVPTUI::OnShowConsent(const WideText& title, const WideText& text) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.HideFirstRunWindow();
    container.HideMainFrame();
    container.ShowConsentWindow(text, title);
}

void CHVPTUI::OnLoginDisclaimer(const void* record) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.HideFirstRunWindow();
    container.HideMainFrame();
    const auto* texts = static_cast<const WideText*>(record);
    bool any = false;
    for (int i = 0; texts && i < 5; ++i) any = any || !texts[i].IsEmpty();
    if (any) return container.ShowLoginDisclaimer(record);
    tagSimpleDlgParams params;
    params.caption = LoadResString(8015);
    params.description = LoadResString(6591);
    params.firstButton = LoadResString(6016);
    params.firstCommand = DlgCmd::AcceptDisclaimer;
    container.ShowSimpleDialog(params);
}

int CHVPTUI::OnSettingsPrompt(const tagHVHostTexts& texts) {
    bool on = false, locked = false, recommended = false;
    Cmm::QueryBooleanPolicyValueFromMemory(PolicyId::HostTextsLocked, on, locked, recommended);
    for (int i = 0; i < 8; ++i) hostTexts_[i] = texts.texts[i];
    CHVWndContainer::GetInstance().ShowDlgCmd24Prompt(Cmm::UTF82W(texts.texts[4]), on);
    return 0;
}

void CHVPTUI::OnAppStateCount(int32_t value) { Send(NotifyCode::SessionError, U(value)); }

void CHVPTUI::OnForceUpdate(const ForceUpdateInfo* info) {
    if (info) CHVWndContainer::GetInstance().ShowForceUpdateWindow(*info);
}

int CHVPTUI::GetHostMeetingState() { return hostApi_ ? hostApi_->IsInMeeting() : 0; }

void CHVPTUI::OnSessionValue(int32_t value) { Send(NotifyCode::SignInKindNotice, U(value)); }

void CHVPTUI::OnConnectionLost(int32_t value) {
    KillTimerOf(connectionTimer_);
    SetTimerOn(connectionTimer_, kConnectionTimerMs, this);
    SendRecord<NotifyCode::ConnectionLost>(value);
}

void CHVPTUI::OnConnectionValue(int32_t value) { SendRecord<NotifyCode::ConnectionValue>(value); }
void CHVPTUI::OnConnectionData(UINT_PTR data) { Post(NotifyCode::AccountInfoChanged, data); }

// The stored room request lives in the chat data manager; without it there
// is nothing to store or load.
void CHVPTUI::StoreRoomRequest(const RoomRequestRecord& record) {
    if (IPTUIChatDataManager* data = GetChatSubManager3()) data->StoreRoomRequest(record);
}
void CHVPTUI::LoadRoomRequest(RoomRequestRecord& record) {
    if (IPTUIChatDataManager* data = GetChatSubManager3()) data->LoadRoomRequest(record);
}

void CHVPTUI::NotifyRoomRequestStatus(const RoomRequestRecord& record) {
    if (!record.name.IsEmpty() && record.status != 102) SendRecord<NotifyCode::RoomRequestStatus>(record.name, record.status);
}

void CHVPTUI::OnSipCallRecord(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, const WideText& s1,
                              const WideText& s2, const WideText& s3, const WideText& s4, const WideText& s5,
                              const WideText& s6, int32_t f, int32_t g, int32_t h) {
    IHVSipCallService* service = hostApi_ ? hostApi_->GetSipCallService() : nullptr;
    if (!service) return;
    IHVSipCallService::CallRecord record{{b, a, c, d, e}, {s1, s2, s3, s4, s5, s6}, {g, f, h}};
    service->AddCallRecord(record);
}
