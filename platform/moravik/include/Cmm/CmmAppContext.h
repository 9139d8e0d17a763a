#pragma once
#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

namespace Cmm {

// Process-wide integers by section and key (the application context).
class ISHVAppContext {
public:
    virtual ~ISHVAppContext() {}
    // Reads a value; returns false and leaves `value` unchanged when the key
    // is missing.
    virtual bool ReadInt(const CStringT<wchar_t>& key, int& value, const CStringT<wchar_t>& section) = 0;
    virtual void WriteInt(const CStringT<wchar_t>& key, int value, const CStringT<wchar_t>& section) = 0;
    virtual bool RemoveKey(const CStringT<wchar_t>& key, const CStringT<wchar_t>& section) = 0;
    // Drops every value (tests, sign-out).
    virtual void Clear() = 0;
};

// The process's application context, or null when it is switched off
// (SetAppContextEnabled(false), for tests of callers that must cope).
MORAVIK_API ISHVAppContext* GetAppContext();
MORAVIK_API void SetAppContextEnabled(bool enabled);

}  // namespace Cmm
