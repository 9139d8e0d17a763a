// The time texts of the meeting-list manager: time ranges, day names and
// the "starts in" texts of the home page and the menus.
#include "managers/CMeetingListUIManager.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

// Whole minutes since 1970, rounded down also before 1970.
int64_t Minutes(int64_t seconds) { return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60); }

WideText Formatted(int id, int64_t value) {
    WideText text;
    text.Format(LoadResString(id).GetString(), static_cast<int>(value));
    return text;
}

}  // namespace

int CMeetingListUIManager::FormatTimeRange(const Cmm::CTime& start, const Cmm::CTime& end, WideText& text) {
    const wchar_t* format = IsLocale24HourClock() ? L"%#H:%M" : L"%#I:%M %p";
    text = start.Format(format) + L" - " + end.Format(format);
    return 1;
}

WideText CMeetingListUIManager::FormatDayText(const Cmm::CTime& time) {
    const Cmm::CTime today = Cmm::CTime::GetTickCount();
    if (time.GetYear() == today.GetYear() && time.GetMonth() == today.GetMonth() && time.GetDay() == today.GetDay())
        return LoadResString(20063);
    return time.Format(L"%a, %b %d");
}

int CMeetingListUIManager::GetStartsInText(const Cmm::CTime& start, const Cmm::CTime& end, int count, WideText& text,
                                           int& shown) {
    const int64_t now = Minutes(Cmm::Time::Now().ToTimeT());
    const int64_t m = Minutes(start.GetTime()) - now;
    const int64_t e = Minutes(end.GetTime()) - now;
    shown = 0;
    if (m > 30 || (m < 1 && e < 0)) {
        if (count > 1) text = Formatted(20029, count);
        return m > 30 ? 0 : 3;
    }
    shown = 1;
    if (m < 1) {
        text = count == 1 ? LoadResString(20380) : Formatted(20029, count) + L" " + LoadResString(20380);
        return 2;
    }
    if (count == 1) {
        text = m == 1 ? LoadResString(20021) : Formatted(20022, m);
    } else if (m == 1) {
        text = Formatted(20020, count);
    } else {
        text = LoadResString(20028);
        text.Replace(L"%1", std::to_wstring(count).c_str());
        text.Replace(L"%2", std::to_wstring(m).c_str());
    }
    return 1;
}
