#pragma once
#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

// Application properties: texts by section and key, kept in memory for the
// life of the process.
class IQumoAppPropData {
public:
    virtual ~IQumoAppPropData() {}
    // Reads a value; false (value unchanged) when the key is missing.
    virtual bool ReadValue(const Cmm::CStringT<wchar_t>& key, Cmm::CStringT<wchar_t>& value,
                           const Cmm::CStringT<wchar_t>& section) = 0;
    // Stores a value; `flags` is reserved (0). Returns true.
    virtual bool WriteValue(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& value,
                            const Cmm::CStringT<wchar_t>& section, int flags) = 0;
    // Reads a value as an integer; `fallback` when missing or not a number.
    virtual int ReadInt(const Cmm::CStringT<wchar_t>& key, int fallback, const Cmm::CStringT<wchar_t>& section) = 0;
    virtual bool RemoveValue(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section) = 0;
    virtual void Clear() = 0;
};

namespace Cmm {
// The process's property store (never null).
MORAVIK_API IQumoAppPropData* GetQumoAppPropData();
}  // namespace Cmm
