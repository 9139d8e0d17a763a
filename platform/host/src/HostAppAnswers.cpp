// The host application's scripted answers: each records the call and
// answers from the script or the sample data.
#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"

namespace {
std::wstring Num(int64_t v) { return Cmm::Int64ToString(v).c_str(); }
std::wstring Join(std::initializer_list<std::wstring> parts) {
    std::wstring r;
    bool first = true;
    for (const auto& p : parts) {
        r += (first ? L"" : L",") + p;
        first = false;
    }
    return r;
}
}  // namespace

int HostApp::IsInMeeting() {
    Record("IsInMeeting");
    return m_script.inMeeting;
}

int HostApp::StartMeeting(const tagHVStartMeetingParams& params) {
    Record("StartMeeting", params.topic.c_str());
    return 1;
}

int HostApp::RequestLeaveMeeting(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& reason) {
    Record("RequestLeaveMeeting", Join({text.c_str(), reason.c_str()}));
    if (m_script.leaveAgrees) m_script.inMeeting = 0;
    return m_script.leaveAgrees;
}

Cmm::CStringT<wchar_t> HostApp::GetUpdateText(int kind) {
    Record("GetUpdateText", Num(kind));
    return m_data.host.updateText;
}

int HostApp::IsUpdateReady() {
    Record("IsUpdateReady");
    return m_script.updateReady;
}

int HostApp::InstallAndRestart(int reason, const Cmm::CStringT<wchar_t>& text) {
    Record("InstallAndRestart", Join({Num(reason), text.c_str()}));
    return 1;
}

int HostApp::QueryExitCondition() {
    Record("QueryExitCondition");
    return m_script.exitCondition;
}

int HostApp::QueryDialogExitCondition() {
    Record("QueryDialogExitCondition");
    return m_script.dialogExitCondition;
}

int HostApp::IsMessengerEnabled() { return m_script.messengerEnabled; }

int HostApp::OpenWebPage(int kind, const Cmm::CStringT<wchar_t>& address) {
    Record("OpenWebPage", Join({Num(kind), address.c_str()}));
    return 1;
}

void HostApp::TrackEvent(const Cmm::CStringT<wchar_t>& category, const Cmm::CStringT<wchar_t>& action,
                         const Cmm::CStringT<wchar_t>& extra) {
    Record("TrackEvent", Join({category.c_str(), action.c_str(), extra.c_str()}));
}

void HostApp::PrepareSettings() { Record("PrepareSettings"); }

int HostApp::ShowSettingsWindow(HWND parent, int page, int option) {
    Record("ShowSettingsWindow", Join({HostCallLog::PointerText(parent), Num(page), Num(option)}));
    return 1;
}

Cmm::CStringT<wchar_t> HostApp::GetProductText(uint32_t option) {
    Record("GetProductText", Num(option));
    // 0x14 and up: the privacy page (bit 1 clear) or the terms page.
    if ((option & ~3u) == 0x14) {
        const Cmm::CStringT<wchar_t>& page = (option & 2) ? m_data.host.termsUrl : m_data.host.privacyUrl;
        if (!page.IsEmpty()) return page;
    }
    return m_data.host.productText;
}

int HostApp::PostClientData(int kind, const void* data, uint32_t length) {
    std::wstring bytes;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (uint32_t i = 0; p && i < length; ++i) bytes += static_cast<wchar_t>(p[i]);
    Record("PostClientData", Join({Num(kind), Num(length), bytes}));
    return m_script.postClientDataResult;
}

void HostApp::SetLoginState(int state, int flag) {
    Record("SetLoginState", Join({Num(state), Num(flag)}));
    m_script.loginState = state;
}

int HostApp::GetLoginState() { return m_script.loginState; }
int64_t HostApp::GetSipCallState() { return m_script.sipCallState; }
Cmm::CStringT<wchar_t> HostApp::GetSipAccountText() { return m_script.sipAccountText; }
Cmm::CStringT<wchar_t> HostApp::GetClientId() { return m_data.host.clientId; }
Cmm::CStringT<wchar_t> HostApp::GetAvailableVersion() { return m_data.host.availableVersion; }
Cmm::CStringT<wchar_t> HostApp::GetLinkUrl() {
    Record("GetLinkUrl");
    return m_data.host.linkUrl;
}
Cmm::CStringT<wchar_t> HostApp::GetMyDisplayName() { return m_data.user.displayName; }
int HostApp::HasLoginPrompt() { return m_script.hasLoginPrompt; }
int HostApp::GetLoginPromptKind() { return m_script.loginPromptKind; }

int HostApp::ConfirmRequest(int64_t request, int a, int b) {
    Record("ConfirmRequest", Join({Num(request), Num(a), Num(b)}));
    return 1;
}

int HostApp::CancelRequest(int64_t request) {
    Record("CancelRequest", Num(request));
    return 1;
}

int HostApp::ApplyHostTexts(const tagHVHostTexts& texts, int a, int b) {
    std::wstring first = Cmm::UTF82W(texts.texts[0]).c_str();
    Record("ApplyHostTexts", Join({first, Num(a), Num(b)}));
    return 1;
}

int HostApp::OnSecondNoticeChoice() {
    Record("OnSecondNoticeChoice");
    return 1;
}

int HostApp::AcceptLoginDisclaimer() {
    Record("AcceptLoginDisclaimer");
    return 1;
}

int HostApp::BeforeDirectShare() {
    Record("BeforeDirectShare");
    return 1;
}

int HostApp::AllowsStartDuringActivity() { return m_script.allowsStartDuringActivity; }
int HostApp::GetGroupMeetingLimitState() { return m_script.groupMeetingLimitState; }
int HostApp::GetScheduleForCount() { return static_cast<int>(m_scheduleFor.size()); }

bool HostApp::GetScheduleForUser(int index, tagHVScheduleForUser& out) {
    if (index < 0 || index >= GetScheduleForCount()) return false;
    out = m_scheduleFor[index];
    return true;
}

void HostApp::ReportUiAction(int action, const Cmm::CStringT<wchar_t>& text) {
    Record("ReportUiAction", Join({Num(action), text.c_str()}));
}

int HostApp::ReturnToMeeting(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& text) {
    Record("ReturnToMeeting", Join({a.c_str(), text.c_str()}));
    return 1;
}

int HostApp::HostShowConditionA() { return m_script.showConditionA; }
int HostApp::ShouldRemoveTrayIconA() { return m_script.removeTrayIconA; }
int HostApp::ShouldRemoveTrayIconB() { return m_script.removeTrayIconB; }
int HostApp::ShouldHideFirstRunWindow() { return m_script.hideFirstRunWindow; }
int HostApp::GetDirectSharePermission() { return m_script.directSharePermission; }

Cmm::CStringT<wchar_t> HostApp::GetSpecialContactId() {
    Record("GetSpecialContactId");
    return m_script.specialContactId;
}

int HostApp::QueryUpgradeOffer() {
    Record("QueryUpgradeOffer");
    return m_script.upgradeOffer;
}

int HostApp::QueryOtherCalendarsHidden() {
    Record("QueryOtherCalendarsHidden");
    return m_script.otherCalendarsHidden;
}

Cmm::CStringT<wchar_t> HostApp::GetSsoDomain() {
    Record("GetSsoDomain");
    return m_script.ssoDomain;
}

int HostApp::IsReady() {
    Record("IsReady");
    return m_script.ready;
}

IHVFilePathQuery* HostApp::GetFilePathQuery() {
    Record("GetFilePathQuery");
    return Available<IHVFilePathQuery>(HostService::ChatServices, &m_chatServices);
}

IHVChatContentService* HostApp::GetChatContentService() {
    Record("GetChatContentService");
    return Available<IHVChatContentService>(HostService::ChatServices, &m_chatServices);
}

IHVChatObject* HostApp::GetChatObject() {
    Record("GetChatObject");
    return Available<IHVChatObject>(HostService::ChatServices, &m_chatServices);
}

IHVAppTemplateService* HostApp::GetAppTemplateService() {
    Record("GetAppTemplateService");
    return Available<IHVAppTemplateService>(HostService::ChatServices, &m_chatServices);
}

IHVPresenceService* HostApp::GetPresenceService() {
    Record("GetPresenceService");
    return Available<IHVPresenceService>(HostService::ChatServices, &m_chatServices);
}

int HostApp::QueryPendingUpdate(int& out, int a, int b) {
    Record("QueryPendingUpdate", Join({Num(a), Num(b)}));
    if (m_script.pendingUpdateAnswer) out = m_script.pendingUpdateState;
    return m_script.pendingUpdateAnswer;
}

int HostApp::IsFileTypeShareable(const Cmm::CStringT<wchar_t>& type) {
    Record("IsFileTypeShareable", type.c_str());
    Cmm::CStringT<wchar_t> lower = type;
    lower.MakeLower();
    for (const std::wstring& refused : m_script.refusedFileTypes) {
        if (refused == lower.c_str()) return 0;
    }
    return 1;
}

int HostApp::GetHostConsentKind() {
    Record("GetHostConsentKind");
    return m_script.consentKind;
}

void HostApp::NotifyHostOfCallSipWindow(int shown) { Record("NotifyHostOfCallSipWindow", Num(shown)); }

void HostApp::NotifySystemSuspend() { Record("NotifySystemSuspend"); }

int HostApp::GetShareSoundOption(bool& locked) {
    locked = m_shareSoundLocked;
    return m_shareSound;
}

int HostApp::SetShareSoundOption(int state) {
    Record("MeetingOptions.SetShareSoundOption", Num(state));
    if (m_shareSoundLocked) return 0;
    m_shareSound = state ? 1 : 0;
    return 1;
}

int HostApp::SetUsePMIOption(int value) {
    Record("MeetingOptions.SetUsePMIOption", Num(value));
    m_data.user.details.meetingOptions.usePersonalMeetingIdByDefault = value ? 1 : 0;
    return 1;
}
