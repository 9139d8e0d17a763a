#pragma once
#include <windows.h>

#include <string>

// Runs code as the logged-on user when the host runs as LocalSystem.
class UserImpersonation {
public:
    ~UserImpersonation() { End(); }
    // True when impersonating (only ever as LocalSystem).
    bool Begin();
    void End();
    bool IsImpersonating() const { return impersonating_; }

private:
    bool impersonating_ = false;
};

// A DWORD value of the logged-on user's hive (HKCU when not impersonating).
bool ReadUserRegistryValue(const wchar_t* subKey, const wchar_t* name, DWORD* value);
bool WriteUserRegistryValue(const wchar_t* subKey, const wchar_t* name, DWORD value);
