#include <objbase.h>

#include "Cmm/CmmGUID.h"

namespace Cmm {

CmmGUID::CmmGUID() : m_guid(GUID_NULL) {
    if (FAILED(CoCreateGuid(&m_guid))) m_guid = GUID_NULL;
}

CStringT<wchar_t> CmmGUID::GetStr(bool braces) const {
    CStringT<wchar_t> r;
    r.Format(braces ? L"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}"
                    : L"%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
             static_cast<unsigned long>(m_guid.Data1), m_guid.Data2, m_guid.Data3, m_guid.Data4[0],
             m_guid.Data4[1], m_guid.Data4[2], m_guid.Data4[3], m_guid.Data4[4], m_guid.Data4[5],
             m_guid.Data4[6], m_guid.Data4[7]);
    return r;
}

}  // namespace Cmm
