#pragma once

// Notification settings (a function-local singleton); nothing is read yet.
class CNotificationSettingsHelper {};

// The helper, created on first use.
CNotificationSettingsHelper& GetNotificationSettingsHelper();
