#include "meetings/schedule/ScheduleTimeZone.h"

#include <windows.h>

#include <ctime>

#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "UIlib.h"

std::wstring FallbackTimeZoneKey(int standardOffset) {
    switch (standardOffset) {
    case 0: return L"Europe/London";
    case 60: return L"Europe/Paris";
    case 330: return L"Asia/Kolkata";
    case 480: return L"Asia/Shanghai";
    case 540: return L"Asia/Tokyo";
    case -480: return L"America/Los_Angeles";
    case -420: return L"America/Denver";
    case -360: return L"America/Chicago";
    case -300: return L"America/New_York";
    default: return std::wstring();
    }
}

int FindTimeZoneIndexIn(const std::vector<TimeZoneEntry>& zones, const std::wstring& key, bool sameOffset,
                        int computerOffset, int standardOffset) {
    for (size_t i = 0; i < zones.size(); ++i)
        if (zones[i].key == key && (!sameOffset || zones[i].currentOffset == computerOffset)) return static_cast<int>(i);
    const std::wstring fallback = FallbackTimeZoneKey(standardOffset);
    for (size_t i = 0; i < zones.size(); ++i) {
        if (fallback.empty() ? zones[i].currentOffset == computerOffset : zones[i].key == fallback)
            return static_cast<int>(i);
    }
    return 0;
}

void ComputerUtcOffsets(int& current, int& standard) {
    TIME_ZONE_INFORMATION info = {};
    const DWORD state = ::GetTimeZoneInformation(&info);
    standard = -static_cast<int>(info.Bias + info.StandardBias);
    current = state == TIME_ZONE_ID_DAYLIGHT ? -static_cast<int>(info.Bias + info.DaylightBias) : standard;
}

std::wstring DefaultScheduleTimeZoneKey() {
    Cmm::CStringT<wchar_t> key = Cmm::GetCurrentTimeZoneOfQUMO();
    if (key.IsEmpty())
        if (IQumoAppPropData* props = Cmm::GetQumoAppPropData())
            props->ReadValue(L"schedule.timezone.default", key, L"PT");
    std::vector<TimeZoneEntry> zones;
    BuildTimeZoneList(GetTimeZoneRuleMap(), zones,
                      TimeZoneListIdForLanguage(static_cast<LANGID>(DuiLib::CUIlibApp::GetLangID())));
    if (zones.empty()) return std::wstring(key.c_str());
    int current = 0, standard = 0;
    ComputerUtcOffsets(current, standard);
    return zones[static_cast<size_t>(FindTimeZoneIndexIn(zones, key.c_str(), true, current, standard))].key;
}
