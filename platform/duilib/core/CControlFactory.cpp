#include "UIlib.h"

namespace DuiLib {

// Tags are ASCII: lowered without the locale, which towlower asks for every
// character of every control a layout builds.
static std::wstring Key(LPCTSTR tag)
{
    std::wstring k(tag ? tag : L"");
    for (wchar_t& c : k)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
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
