#pragma once
#include <windows.h>

#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

namespace Cmm {

// A GUID, new on construction.
class MORAVIK_API CmmGUID {
public:
    CmmGUID();
    explicit CmmGUID(const GUID& guid) : m_guid(guid) {}
    // Braced upper-case text, e.g. "{48DD59B7-4DDF-4AF0-B9EF-A36F45261837}";
    // without braces when `braces` is false.
    CStringT<wchar_t> GetStr(bool braces = true) const;
    const GUID& Get() const { return m_guid; }

private:
    GUID m_guid;
};

}  // namespace Cmm
