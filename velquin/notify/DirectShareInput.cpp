#include "notify/DirectShareInput.h"

namespace {

using ShareText = Cmm::CStringT<wchar_t>;

bool IsShareDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsShareLower(wchar_t c) { return c >= L'a' && c <= L'z'; }
bool IsShareUpper(wchar_t c) { return c >= L'A' && c <= L'Z'; }

ShareText CleanedShareInput(const ShareText& text) {
    ShareText cleaned = RemoveShareSeparators(text);
    cleaned.Trim();
    return cleaned;
}

}  // namespace

ShareText RemoveShareSeparators(const ShareText& text) {
    ShareText out;
    for (const wchar_t* p = text.c_str(); p && *p; ++p) {
        if (*p != L' ' && *p != L'-') out += *p;
    }
    return out;
}

bool IsValidSharingKey(const ShareText& text) {
    const ShareText key = CleanedShareInput(text);
    int count = 0;
    for (const wchar_t* p = key.c_str(); *p; ++p) {
        if (IsShareDigit(*p) || IsShareLower(*p) || IsShareUpper(*p)) ++count;
    }
    return count == 6;
}

bool IsValidMeetingNumber(const ShareText& text, bool letters) {
    const ShareText number = CleanedShareInput(text);
    const wchar_t* p = number.c_str();
    int count = 0;
    if (!letters) {
        for (; *p; ++p) {
            if (!IsShareDigit(*p)) return false;
            ++count;
        }
        return count > 8;
    }
    if (*p == L'.') return false;
    for (; *p; ++p) {
        if (*p == L'.' || IsShareDigit(*p) || IsShareLower(*p)) ++count;
    }
    return count > 4;
}
