#pragma once
#include <windows.h>

#include <string>

// The per-user notification service whose restart makes a changed toast
// setting take effect, reached through the service control manager.

// Name of the first active shared-process service whose name begins with
// "WpnUserService" (found once per process and kept); false when none.
bool FindNotificationServiceName(std::string* name);
// Name of the first active shared-process service whose name begins with
// `prefix` (case-sensitive); false when none or the manager cannot list.
bool FindActiveSharedService(const char* prefix, std::string* name);
// Stops the service (when it runs) and starts it again; true when both
// happened. A service that does not stop within the bound fails.
bool RestartService(const char* name);
