#pragma once
#include <windows.h>

// Process ids allowed to call the host's endpoint. Filled before the
// endpoint is registered and emptied after it is unregistered, so lookups
// during calls need no lock.
void AddAllowedClientPid(DWORD pid);
bool IsAllowedClientPid(DWORD pid);
void ClearAllowedClientPids();
