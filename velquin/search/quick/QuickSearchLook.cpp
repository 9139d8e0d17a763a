#include "search/quick/QuickSearchLook.h"

#include "strings/ResourceStrings.h"

namespace quicksearch {

Cmm::CStringT<wchar_t> FormatResText(int stringId, const Cmm::CStringT<wchar_t>& value) {
    Cmm::CStringT<wchar_t> out;
    out.Format(LoadResString(stringId).c_str(), value.GetString());
    return out;
}

Cmm::CStringT<wchar_t> FormatResCount(int stringId, int count) {
    Cmm::CStringT<wchar_t> out;
    out.Format(LoadResString(stringId).c_str(), count);
    return out;
}

}  // namespace quicksearch
