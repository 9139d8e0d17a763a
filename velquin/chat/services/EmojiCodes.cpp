#include "chat/services/EmojiCodes.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

const wchar_t* const kSkinTones[kSkinToneCount] = {L"", L"1f3fb", L"1f3fc", L"1f3fd", L"1f3fe", L"1f3ff"};

bool IsHexDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || ((c | 0x20) >= L'a' && (c | 0x20) <= L'f'); }

}  // namespace

Cmm::CStringT<wchar_t> CodeSequenceToText(const Cmm::CStringT<wchar_t>& codes) {
    std::wstring out;
    const wchar_t* p = codes.c_str();
    while (*p) {
        if (!IsHexDigit(*p)) {
            ++p;  // a stray separator: read on
            continue;
        }
        // Read the digits by hand: a run too long for 32 bits is simply out
        // of range, never wrapped back into it.
        unsigned long long cp = 0;
        while (IsHexDigit(*p)) {
            if (cp <= 0x10FFFF) cp = cp * 16 + (*p <= L'9' ? *p - L'0' : (*p | 0x20) - L'a' + 10);
            ++p;
        }
        if (*p) ++p;  // the one separator after the number
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            out += static_cast<wchar_t>((cp >> 10) + 0xD7C0);
            out += static_cast<wchar_t>((cp & 0x3FF) | 0xDC00);
        } else if (cp <= 0xFFFF) {
            out += static_cast<wchar_t>(cp);
        }
    }
    return Cmm::CStringT<wchar_t>(out);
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
