#pragma once

#include "sinks/ChatHostSinks.h"

// The one receiver of the host's notification-settings callbacks (a
// function-local singleton, registered by the chat UI manager and never
// unregistered). It keeps no state: each change rebuilds the one-line
// settings report for the host, and some changes are passed on to the
// module's views as notifications.
class CNotificationSettingsHelper : public IChatNotificationSettingsSink {
public:
    void OnNotifyModeChanged() override;
    void OnGroupExceptionsChanged() override;
    void OnSoundOptionChanged() override {}
    void OnContactExceptionsChanged() override;
    void OnPreviewOptionChanged() override {}
    void OnGroupLevelsChanged() override;
    void OnKeywordsChanged() override;
    void OnDndScheduleChanged() override;
    void OnUnreadFirstChanged() override;
    void OnUnreadBadgeChanged() override;
    void OnChannelUnreadBadgeChanged() override;
    void OnMessagePositionChanged() override;
    void OnSilentInMeetingChanged() override;
};

// The helper, created on first use.
CNotificationSettingsHelper& GetNotificationSettingsHelper();

// Rebuilds the report of the chat notification settings and hands it to the
// host (client data kind NotificationSettingsReport). Nothing is sent when
// the host's settings object, the messenger, the session service or the
// chat data manager is missing.
void ReportNotificationSettingsSummary();
