#pragma once

#include "sinks/ChatHostSinks.h"

// Notification settings (a function-local singleton): the sink of the
// host's notification-settings service. Nothing is read yet.
class CNotificationSettingsHelper : public IChatNotificationSettingsSink {
public:
    // Reads the settings again and reports their summary (comes with the
    // notification settings windows).
    void ReloadAndReport() {}
};

// The helper, created on first use.
CNotificationSettingsHelper& GetNotificationSettingsHelper();

// Rebuilds the summary of the chat notification settings and reports it to
// the host.
inline void ReportNotificationSettingsSummary(CNotificationSettingsHelper& helper) { helper.ReloadAndReport(); }
