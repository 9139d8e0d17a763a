#pragma once

// Notification settings (a function-local singleton); nothing is read yet.
class CNotificationSettingsHelper {
public:
    // Reads the settings again and reports their summary (comes with the
    // notification settings windows).
    void ReloadAndReport() {}
};

// The helper, created on first use.
CNotificationSettingsHelper& GetNotificationSettingsHelper();
