#include "utils/UITextUtils.h"

#include <windows.h>

#include <cwctype>

#include "Cmm/CmmAppContext.h"
#include "Cmm/CmmConvert.h"
#include "UIlib.h"
#include "utils/WindowsVersion.h"

namespace {

bool IsAsciiLetterOrDigit(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

Cmm::CStringT<wchar_t> GroupDigits(const std::wstring& digits, const Cmm::CStringT<wchar_t>& separator) {
    const size_t n = digits.size();
    const size_t second = (n == 9 || n == 10) ? 6 : 7;
    Cmm::CStringT<wchar_t> result;
    for (size_t i = 0; i < n; ++i) {
        if (i == 3 || i == second) result += separator;
        result += digits[i];
    }
    return result;
}

const wchar_t* const kKnownExtensions[] = {
    L"java", L"xml", L"json", L"conf", L"jsp",  L"phps", L"asp",  L"txt", L"log",  L"ini",
    L"pdf",  L"xls", L"xlsx", L"doc",  L"docx", L"ppt",  L"bmp",  L"gif", L"jpg",  L"jpeg",
    L"tif",  L"png", L"mid",  L"wav",  L"mp3",  L"wma",  L"rm",   L"rmvb", L"mpg", L"mpeg",
    L"avi",  L"mov", L"wmv",  L"h",    L"cpp",  L"rtf",  L"pptx", L"mp4", L"c",    L"hpp",
};

}  // namespace

bool IsValidEmailAddress(const Cmm::CStringT<wchar_t>& text) {
    const std::wstring& s = text.str();
    if (s.size() < 5) return false;
    if (!IsAsciiLetterOrDigit(s[0]) && s[0] != L'_') return false;
    int at = 0, dotsAfterAt = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (i > 0 && !IsAsciiLetterOrDigit(c) && !wcschr(L"_-.@+'/&", c)) return false;
        if (c == L'@') ++at;
        else if (c == L'.' && at > 0) ++dotsAfterAt;
    }
    return s.back() != L'.' && at == 1 && dotsAfterAt > 0 && s.find(L"@.") == std::wstring::npos &&
           s.find(L".@") == std::wstring::npos;
}

Cmm::CStringT<wchar_t> FormatMeetingNumber(int64_t number, const Cmm::CStringT<wchar_t>& separator) {
    if (number == 0) return Cmm::CStringT<wchar_t>();
    std::wstring digits = Cmm::Int64ToString(number).str();
    if (digits.size() < 9) digits.insert(0, 9 - digits.size(), L'0');
    return GroupDigits(digits, separator);
}

Cmm::CStringT<wchar_t> FormatMeetingNumberText(const Cmm::CStringT<wchar_t>& text,
                                               const Cmm::CStringT<wchar_t>& separator) {
    std::wstring digits;
    for (wchar_t c : text.str()) {
        if (c >= L'0' && c <= L'9') digits += c;
    }
    return digits.empty() ? Cmm::CStringT<wchar_t>() : GroupDigits(digits, separator);
}

uint32_t GetColorForName(const Cmm::CStringT<wchar_t>& name) {
    static const uint32_t kColors[8] = {0xFF27AE60, 0xFF16A085, 0xFF2980B9, 0xFF8E44AD,
                                        0xFF34495E, 0xFFF39C12, 0xFFD35400, 0xFFC0392B};
    unsigned index = 0;
    for (wchar_t c : name.str()) index = (index + static_cast<unsigned>(c)) % 8;
    return kColors[index];
}

bool IsTimeFormat24Hour(const Cmm::CStringT<wchar_t>& format) {
    Cmm::CStringT<wchar_t> lower(format);
    lower.MakeLower();
    return lower.Find(L"t") == nullptr;  // "tt" contains "t"
}

bool IsLocale24HourClock() {
    wchar_t format[256] = {};
    if (!GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format, 255)) return false;
    return IsTimeFormat24Hour(format);
}

bool IsSameTextNoCase(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b) {
    return a.CompareNoCase(b.c_str()) == 0;
}

bool IsSameDay(const Cmm::CTime& a, const Cmm::CTime& b) {
    Cmm::CTime::ResetTimeZone();
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

bool IsKnownFileExtension(const Cmm::CStringT<wchar_t>& path) {
    const std::wstring& s = path.str();
    const size_t slash = s.find_last_of(L"\\/");
    const size_t dot = s.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return false;
    const std::wstring ext = s.substr(dot + 1);
    if (ext.empty()) return false;
    for (const wchar_t* known : kKnownExtensions) {
        if (lstrcmpiW(ext.c_str(), known) == 0) return true;
    }
    return false;
}

Cmm::CStringT<wchar_t> NameForDisplay(const Cmm::CStringT<wchar_t>& name) {
    Cmm::CStringT<wchar_t> shown;
    for (wchar_t c : name.str()) {
        // Marks, embeddings, overrides and isolates: what could make
        // "report.pdf" + RLO + "gnp.exe" read as a picture.
        const bool control = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
                             (c >= 0x2066 && c <= 0x2069);
        if (!control) shown.str() += c;
    }
    return shown;
}

bool FormatAccessibleDateTime(const SYSTEMTIME& date, const SYSTEMTIME& time, Cmm::CStringT<wchar_t>& out) {
    int language = 0;
    if (Cmm::ISHVAppContext* context = Cmm::GetAppContext())
        context->ReadInt(L"com.client.langid", language, L"KovranoChat");
    const LCID locale = language ? MAKELCID(language, SORT_DEFAULT) : ::GetUserDefaultLCID();
    wchar_t day[128] = {};
    wchar_t clock[64] = {};
    if (!::GetDateFormatW(locale, DATE_LONGDATE, &date, nullptr, day, 128)) return false;
    if (!::GetTimeFormatW(locale, TIME_NOSECONDS, &time, nullptr, clock, 64)) return false;
    out = Cmm::CStringT<wchar_t>(day) + L"," + clock;
    return true;
}

void ApplyCalendarWeekFont(DuiLib::CCalendarUI* calendar, const wchar_t* chineseFont) {
    if (!calendar || IsWindowsVistaOrGreater()) return;
    calendar->SetAttribute(L"week_font", (::GetUserDefaultLCID() & 0xF) == 4 ? chineseFont : L"0");
}
