#include "meetings/calendar/OutlookProperties.h"

#include <cwchar>
#include <limits>

#include "Cmm/CmmConvert.h"
#include "managers/JsonText.h"

const wchar_t kPublicStringsSet[] = L"{00020329-0000-0000-C000-000000000046}";
const wchar_t kMakerPropertySet[] = L"{5D3E2A71-8C4B-4F06-9A1E-7B2C64D0E915}";

namespace {

std::string Utf8(const std::wstring& text) {
    return Cmm::W2UTF8(Cmm::CStringT<wchar_t>(text.c_str())).c_str();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void RemoveBackslashes(std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (c != '\\') kept += c;
    }
    text.swap(kept);
}

// A plain decimal number, non-zero.
bool ParseNumberText(const std::string& text, int64_t& number) {
    int64_t parsed = 0;
    if (!Cmm::StringToInt64(Cmm::UTF82W(Cmm::CStringT<char>(text.c_str())), parsed) || parsed == 0) return false;
    number = parsed;
    return true;
}

}  // namespace

bool ParseMeetingNumberProperty(int kind, const std::wstring& text, int64_t& number) {
    std::string narrow = Utf8(text);
    switch (kind) {
    case 1:
    case 2:
        return ParseNumberText(narrow, number);
    case 3: {
        RemoveBackslashes(narrow);
        Json::Value root;
        if (!ParseJsonText(narrow, root) || !root.isObject()) return false;
        const Json::Value& key = root["meetingKey"];
        return key.isString() && ParseNumberText(key.asString(), number);
    }
    case 4: {
        // The embedded object arrives quoted: ":"{" and "}"}" unquote it.
        ReplaceAll(narrow, ":\"{", ":{");
        ReplaceAll(narrow, "}\"}", "}}");
        RemoveBackslashes(narrow);
        Json::Value root;
        if (!ParseJsonText(narrow, root) || !root.isObject()) return false;
        const Json::Value& info = root["extMeetingInfo"];
        if (!info.isObject()) return false;
        const Json::Value& key = info["meetingKey"];
        if (!key.isNumeric() || !key.isInt64()) return false;
        number = key.asInt64();
        return true;
    }
    default:
        return false;
    }
}

std::wstring BuildTodayRestriction(const std::tm& now) {
    std::tm midnight = {};
    midnight.tm_year = now.tm_year;
    midnight.tm_mon = now.tm_mon;
    midnight.tm_mday = now.tm_mday;
    midnight.tm_isdst = -1;
    // The next day by the calendar, so a day with a clock change still ends
    // at the next midnight.
    std::tm next = midnight;
    next.tm_mday += 1;
    std::mktime(&midnight);
    std::mktime(&next);
    auto text = [](const std::tm& t) {
        wchar_t buffer[32];
        std::swprintf(buffer, 32, L"%02d/%02d/%04d %02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900, t.tm_hour,
                      t.tm_min);
        return std::wstring(buffer);
    };
    return L"[Start] < '" + text(next) + L"' AND [End] >= '" + text(midnight) + L"'";
}

std::string BuildLinkPatternJson(const std::wstring& invitation, const std::wstring& joinLink) {
    Json::Value entry(Json::objectValue);
    entry["matchType"] = "charByChar";
    entry["pattern"] = Utf8(joinLink);
    Json::Value root(Json::objectValue);
    root["txt"] = Utf8(invitation);
    root["pattern"] = Json::Value(Json::arrayValue);
    root["pattern"].append(entry);
    return WriteCompactJson(root);
}

std::wstring NamedPropertySchema(const wchar_t* propertySet, const wchar_t* name) {
    return std::wstring(L"http://schemas.microsoft.com/mapi/string/") + propertySet + L"/" + name;
}

bool IsQumoAddInDescription(const std::wstring& description) {
    return _wcsicmp(description.c_str(), L"Qumo Outlook Plugin") == 0;
}
