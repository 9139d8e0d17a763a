#include "chat/services/EmojiCodes.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

const wchar_t* const kSkinTones[kSkinToneCount] = {L"", L"1f3fb", L"1f3fc", L"1f3fd", L"1f3fe", L"1f3ff"};

template <typename C>
bool IsHexDigit(C c) {
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Code points of the hexadecimal numbers in [p, end), one separator after
// each, appended to `out` as UTF-16.
template <typename C>
void AppendCodeSequence(const C* p, const C* end, std::wstring& out) {
    while (p < end) {
        if (!IsHexDigit(*p)) {
            ++p;  // a stray separator: read on
            continue;
        }
        // Read the digits by hand: a run too long for 32 bits is simply out
        // of range, never wrapped back into it.
        unsigned long long cp = 0;
        for (; p < end && IsHexDigit(*p); ++p) {
            if (cp <= 0x10FFFF) cp = cp * 16 + (*p <= '9' ? *p - '0' : (*p | 0x20) - 'a' + 10);
        }
        if (p < end) ++p;  // the one separator after the number
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            out += static_cast<wchar_t>((cp >> 10) + 0xD7C0);
            out += static_cast<wchar_t>((cp & 0x3FF) | 0xDC00);
        } else if (cp <= 0xFFFF) {
            out += static_cast<wchar_t>(cp);
        }
    }
}

}  // namespace

Cmm::CStringT<wchar_t> CodeSequenceToText(const Cmm::CStringT<wchar_t>& codes) {
    Cmm::CStringT<wchar_t> result;
    AppendCodeSequence(codes.c_str(), codes.c_str() + codes.GetLength(), result.str());
    return result;
}

Cmm::CStringT<wchar_t> CodeSequenceToText(const char* begin, const char* end) {
    Cmm::CStringT<wchar_t> result;
    if (begin && end) AppendCodeSequence(begin, end, result.str());
    return result;
}

void StripEmojiJoiners(Cmm::CStringT<wchar_t>& text) {
    std::wstring& s = text.str();
    s.erase(std::remove_if(s.begin(), s.end(), [](wchar_t c) { return c == 0xFE0F || c == 0x200D; }), s.end());
}

const wchar_t* EmojiSkinToneModifier(int index) {
    return index >= 0 && index < kSkinToneCount ? kSkinTones[index] : L"";
}

int FindSkinToneIndex(const Cmm::CStringT<wchar_t>& tone) {
    for (int i = 0; i < kSkinToneCount; ++i) {
        if (_wcsicmp(tone.c_str(), kSkinTones[i]) == 0) return i;
    }
    return -1;
}

Cmm::CStringT<wchar_t> SkinToneFromPolicy(int value) {
    return Cmm::CStringT<wchar_t>(value >= 1 && value <= kSkinToneCount ? kSkinTones[value - 1] : L"");
}
