#include "meetings/schedule/DialInCountryTable.h"

#include <json/json.h>

#include "Cmm/CmmConvert.h"
#include "managers/JsonText.h"
#include "meetings/schedule/ModuleResourceData.h"
#include "strings/ResourceStrings.h"

int DialInCountryListIdForLanguage(LANGID language) {
    static const struct {
        LANGID language;
        int id;
    } kLists[] = {{1031, 957}, {1036, 955}, {1041, 954}, {1042, 960}, {1049, 959},
                  {2052, 952}, {2070, 958}, {3076, 953}, {3082, 956}};
    for (const auto& list : kLists)
        if (list.language == language) return list.id;
    return 951;
}

bool ParseDialInCountryNames(const std::string& json, const std::wstring& taiwanName, DialInCountryNames& out) {
    out.nameByCode.clear();
    out.codeByName.clear();
    Json::Value root;
    if (!ParseJsonText(json, root) || !root.isArray()) return false;
    for (const Json::Value& element : root) {
        if (!element.isObject() || element.empty()) continue;
        const auto first = element.begin();
        if (!first->isString()) continue;
        const std::wstring code = Cmm::UTF82W(Cmm::CStringT<char>(first.name().c_str())).c_str();
        const std::wstring name =
            code == L"TW" ? taiwanName : Cmm::UTF82W(Cmm::CStringT<char>(first->asCString())).c_str();
        out.nameByCode[code] = name;
        out.codeByName[name] = code;
    }
    return true;
}

bool LoadDialInCountryNames(HMODULE module, LANGID language, const std::wstring& taiwanName,
                            DialInCountryNames& out) {
    std::string json;
    const int id = DialInCountryListIdForLanguage(language);
    if (!ReadModuleResource(module, id, L"JSON", json) && id != 951) ReadModuleResource(module, 951, L"JSON", json);
    return ParseDialInCountryNames(json, taiwanName, out);
}

std::wstring TaiwanCountryName(bool regionNaming) { return LoadResString(regionNaming ? 2108 : 2107).c_str(); }
