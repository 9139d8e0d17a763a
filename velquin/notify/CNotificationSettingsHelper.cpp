#include "notify/CNotificationSettingsHelper.h"

#include <vector>

#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "Cmm/CmmConvert.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notify/NotificationSettingsRules.h"
#include "services/MainUIServices.h"
#include "sinks/ClientDataKinds.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

int CountGroups(IHostChatSettings& settings, IHostMessenger& messenger) {
    std::vector<SessionNotifyEntry> entries;
    if (!settings.GetLeveledSessions(entries)) return 0;
    int count = 0;
    for (const SessionNotifyEntry& e : entries)
        if (messenger.GetGroup(e.sessionId)) ++count;
    return count;
}

int CountContacts(IHostChatSettings& settings, IHostMessenger& messenger) {
    std::vector<WideText> ids;
    if (!settings.GetContactExceptions(ids)) return 0;
    int count = 0;
    for (const WideText& id : ids)
        if (IsCountedContactException(messenger, id)) ++count;
    return count;
}

WideText BuildReport(IHostChatSettings& settings, IHostMessenger& messenger, CChatSessionService& service,
                     CChatDataManager& data) {
    const int level = service.GetNotifyMode();
    std::vector<WideText> keywords;
    const int keywordCount = settings.GetKeywords(keywords) ? static_cast<int>(keywords.size()) : 0;
    // A failed query leaves the record zeroed: the schedule reads as on,
    // from 0:0 to 0:0.
    DndSchedule schedule;
    settings.GetDndSchedule(schedule, 0);
    bool reportFlag = false;
    settings.GetReportFlag(reportFlag);
    const WideText sep = L";";
    WideText report = Cmm::IntToString(level == 0 || level == 1 ? level : 2);
    report += sep + Cmm::IntToString(CountGroups(settings, messenger));
    report += sep + Cmm::IntToString(CountContacts(settings, messenger));
    report += sep + Cmm::IntToString(keywordCount);
    report += sep + Cmm::BoolToString(schedule.off == 0);
    report += sep + Cmm::IntToString(schedule.fromHour) + L":" + Cmm::IntToString(schedule.fromMinute);
    report += L"to" + Cmm::IntToString(schedule.toHour) + L":" + Cmm::IntToString(schedule.toMinute);
    report += sep + Cmm::BoolToString(service.IsSilentInMeeting());
    report += sep + Cmm::BoolToString(service.GetChatOptionA() != 0);
    report += sep + Cmm::BoolToString(service.GetChatOptionB() != 0);
    report += sep + Cmm::BoolToString(data.IsHostSlot26StateOne());
    report += sep + Cmm::BoolToString(reportFlag);
    return report;
}

void ReportAndPost(NotifyCode code, int (CChatSessionService::*value)()) {
    ReportNotificationSettingsSummary();
    // The session service is asked again: the report may run without it.
    if (CChatSessionService* service = GetChatSessionService())
        CNotificationCenter::GetInstance().Post(code, static_cast<UINT_PTR>((service->*value)()), 0);
}

}  // namespace

CNotificationSettingsHelper& GetNotificationSettingsHelper() {
    static CNotificationSettingsHelper helper;
    return helper;
}

void ReportNotificationSettingsSummary() {
    IHostChatSettings* settings = GetHostAppAPISlot26FromUI();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* service = GetChatSessionService();
    CChatDataManager* data = GetChatDataManager();
    if (!settings || !messenger || !service || !data) return;
    const WideText report = BuildReport(*settings, *messenger, *service, *data);
    IHVPTAppAPI* app = GetHostAppAPIFromUI();
    if (!app) return;
    const Cmm::CStringT<char> narrow = Cmm::W2UTF8(report);
    app->PostClientData(ClientDataKind::NotificationSettingsReport, narrow.c_str(),
                        static_cast<uint32_t>(narrow.GetLength()));
}

void CNotificationSettingsHelper::OnNotifyModeChanged() { ReportNotificationSettingsSummary(); }
void CNotificationSettingsHelper::OnGroupExceptionsChanged() { ReportNotificationSettingsSummary(); }
void CNotificationSettingsHelper::OnContactExceptionsChanged() { ReportNotificationSettingsSummary(); }

void CNotificationSettingsHelper::OnGroupLevelsChanged() {
    ReportNotificationSettingsSummary();
    CNotificationCenter::GetInstance().Post(NotifyCode::SessionListRefresh, 0, 0);
}

void CNotificationSettingsHelper::OnKeywordsChanged() { ReportNotificationSettingsSummary(); }
void CNotificationSettingsHelper::OnDndScheduleChanged() { ReportNotificationSettingsSummary(); }

void CNotificationSettingsHelper::OnUnreadFirstChanged() {
    ReportAndPost(NotifyCode::UnreadFirstChanged, &CChatSessionService::GetChatOptionA);
}

void CNotificationSettingsHelper::OnUnreadBadgeChanged() {
    ReportAndPost(NotifyCode::UnreadBadgeSettingChanged, &CChatSessionService::GetChatOptionB);
}

void CNotificationSettingsHelper::OnChannelUnreadBadgeChanged() { OnUnreadBadgeChanged(); }

void CNotificationSettingsHelper::OnMessagePositionChanged() {
    CChatDataManager* data = GetChatDataManager();
    if (!data) return;
    data->MigrateViewMessagePos();
    ReportNotificationSettingsSummary();
}

void CNotificationSettingsHelper::OnSilentInMeetingChanged() { ReportNotificationSettingsSummary(); }
