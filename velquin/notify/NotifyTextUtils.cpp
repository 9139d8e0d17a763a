#include "notify/NotifyTextUtils.h"

#include <string>

int SplitNextToken(const wchar_t* delimiter, int position, const Cmm::CStringT<wchar_t>& text,
                   Cmm::CStringT<wchar_t>& token) {
    const std::wstring& s = text.str();
    if (!delimiter || !*delimiter || position < 0 || static_cast<size_t>(position) >= s.size()) return 0;
    const size_t at = s.find(delimiter, static_cast<size_t>(position));
    if (at == std::wstring::npos) {
        token = Cmm::CStringT<wchar_t>(s.substr(static_cast<size_t>(position)).c_str());
        return static_cast<int>(s.size());
    }
    token = Cmm::CStringT<wchar_t>(s.substr(static_cast<size_t>(position), at - static_cast<size_t>(position)).c_str());
    return static_cast<int>(at + wcslen(delimiter));
}
