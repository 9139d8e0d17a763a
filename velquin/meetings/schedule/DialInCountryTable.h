#pragma once

#include <windows.h>

#include <map>
#include <string>

// The names of the dial-in countries, from the "JSON" resource of the UI
// language (951-960): an array of objects whose first member's name is the
// country code and whose value is the country's name.
struct DialInCountryNames {
    std::map<std::wstring, std::wstring> nameByCode;
    std::map<std::wstring, std::wstring> codeByName;
};

// The resource of a UI language (951 for any language without one).
int DialInCountryListIdForLanguage(LANGID language);

// Fills both maps from the list's JSON text (a later entry overwrites an
// earlier one); "TW" is named `taiwanName`. Elements that are not an object
// with a text value are skipped. False, with both maps emptied, when the text
// does not parse to an array.
bool ParseDialInCountryNames(const std::string& json, const std::wstring& taiwanName, DialInCountryNames& out);

// The names of `language`'s list in `module`; a language whose list is
// missing gets 951's. False (maps emptied) when neither can be read.
bool LoadDialInCountryNames(HMODULE module, LANGID language, const std::wstring& taiwanName,
                            DialInCountryNames& out);

// The name the module shows for "TW": string 2108 under the host's region
// naming, else string 2107.
std::wstring TaiwanCountryName(bool regionNaming);
