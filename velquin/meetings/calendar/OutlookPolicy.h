#pragma once

#include <windows.h>

// The machine policy that lets the Outlook hand-off write MAPI named
// properties: "AllowAccessOutlookProperty" under HKEY_LOCAL_MACHINE
// "SOFTWARE\Qumo\MSI", 64-bit view.
class IOutlookPolicySource {
public:
    virtual ~IOutlookPolicySource() = default;
    // The value as a 4-byte number; false when the key or value cannot be
    // read. Called on the hand-off's worker thread.
    virtual bool ReadAllowAccess(DWORD& value) = 0;
};

// The registry's source, unless a test installed its own.
IOutlookPolicySource& GetOutlookPolicySource();
// Installs `source` (not owned; null restores the registry's) and returns
// the one it replaces (null for the registry's). Not while a hand-off runs.
IOutlookPolicySource* SetOutlookPolicySource(IOutlookPolicySource* source);

// Allowed when the value can be read and is not 0.
bool IsOutlookPropertyAccessAllowed();
