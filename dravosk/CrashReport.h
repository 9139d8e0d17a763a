#pragma once

// Installs the crash handler: 0 when installed, -1 when crash reporting is
// switched off for tests or the report folder is unusable, else the crash
// library's own result.
int InstallCrashReport();
void UninstallCrashReport();
// "com.qumo.test.disable_crash_handler" = "yes" in <app data>\Qumo\data\Qumoapp.ini.
bool IsCrashHandlerDisabled();
