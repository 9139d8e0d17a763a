#include "UIlib.h"
#include <algorithm>
#include <cwctype>

namespace DuiLib {

static std::wstring Key(LPCTSTR tag)
{
    std::wstring k(tag ? tag : L"");
    std::transform(k.begin(), k.end(), k.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
    return k;
}

CControlFactory& CControlFactory::Instance()
{
    static CControlFactory instance;
    return instance;
}

void CControlFactory::RegisterControl(LPCTSTR tag, PFNCREATECONTROL pfn)
{
    if (tag && pfn) m_map[Key(tag)] = pfn;
}

CControlUI* CControlFactory::CreateControl(LPCTSTR tag) const
{
    auto it = m_map.find(Key(tag));
    return it == m_map.end() ? nullptr : it->second();
}

bool CControlFactory::IsRegistered(LPCTSTR tag) const
{
    return m_map.count(Key(tag)) > 0;
}

} // namespace DuiLib
