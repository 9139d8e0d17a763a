#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The pure text rules of the Outlook bridge: the meeting-number properties
// an appointment may carry, the restriction that picks today's appointments,
// the add-in's link-pattern text and the MAPI schema names.

// The kinds of named property a meeting number is read from: 1 the plain
// number ("qmMeetingNum"), 2 the meeting key, 3 the in-band JSON
// ("meetingKey" as a string), 4 the cecp JSON ("extMeetingInfo.meetingKey"
// as a number).
bool ParseMeetingNumberProperty(int kind, const std::wstring& text, int64_t& number);

// "[Start] < '<midnight + 24 h>' AND [End] >= '<midnight>'" for the local
// day of `now`, both as "MM/DD/YYYY HH:MM".
std::wstring BuildTodayRestriction(const std::tm& now);

// The add-in's link-pattern JSON: {"pattern":[{"matchType":"charByChar",
// "pattern":<link>}],"txt":<invitation>} followed by a newline.
std::string BuildLinkPatternJson(const std::wstring& invitation, const std::wstring& joinLink);

// The property sets of the named properties.
extern const wchar_t kPublicStringsSet[];
extern const wchar_t kMakerPropertySet[];
// "http://schemas.microsoft.com/mapi/string/{set}/name".
std::wstring NamedPropertySchema(const wchar_t* propertySet, const wchar_t* name);

// The add-in whose connection decides the add-in properties, by its
// description (letter case ignored).
bool IsQumoAddInDescription(const std::wstring& description);
