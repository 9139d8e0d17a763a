#include "custom/UILanguage.h"

#include <locale.h>
#include <time.h>
#include <wchar.h>

#include <map>

#include "Cmm/CmmAppContext.h"
#include "Sendrel.h"
#include "ptui/CHVPTUI.h"

namespace {

const uint16_t kSupportedUILanguages[] = {1033, 2052, 3076};

struct LocaleRow {
    int32_t language;
    const char* name;
};
const LocaleRow kUILanguageLocaleTable[] = {
    {1033, "english"}, {2052, "chinese-simplified"}, {3076, "chinese-traditional"},
    {1040, "italian"}, {1036, "french"},             {1031, "german"},
    {3082, "spanish"}, {1045, "polish"},             {3084, "french-canadian"},
};

const std::map<int32_t, const char*>& LocaleMap() {
    static const std::map<int32_t, const char*> map = [] {
        std::map<int32_t, const char*> m;
        for (const LocaleRow& row : kUILanguageLocaleTable) m[row.language] = row.name;
        return m;
    }();
    return map;
}

int CurrentUILanguage() {
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetUILanguage() : 1033;
}

}  // namespace

UILanguageChoice PickUILanguage(int stored, int systemLanguage) {
    int candidate = stored;
    if (candidate == 0) candidate = (systemLanguage == 1028 || systemLanguage == 3076) ? 3076 : systemLanguage;
    bool supported = false;
    for (uint16_t id : kSupportedUILanguages) supported = supported || (candidate & 0xFFFF) == id;
    if (!supported) candidate = 2052;
    switch (candidate) {
    case 2052: return {2052, 179};
    case 3076: return {3076, 254};
    case 1033: return {1033, 178};
    default: return {1033, 178};  // high bits set on a supported low word
    }
}

void ChooseUILanguage() {
    int stored = 0;
    if (Cmm::ISHVAppContext* context = Cmm::GetAppContext()) {
        context->ReadInt(L"com.client.langid", stored, L"KovranoChat");
    }
    const UILanguageChoice choice = PickUILanguage(stored, stored ? 0 : GetUserDefaultUILanguage());
    LoadResXml(choice.resourceSet);  // a set that fails to load leaves the current one
    CHVPTUI* ui = GetHVPTUI();
    if (!ui) return;
    ui->SetUILanguage(choice.language);
    ui->Init();
}

void AdjustLanguageMenu(HMENU menu) {
    if (!menu) return;
    for (UINT id : {40103u, 40105u, 40104u}) DeleteMenu(menu, id, MF_BYCOMMAND);
    const int language = CurrentUILanguage();
    const struct {
        UINT command;
        int language;
    } items[] = {{40073, 1033}, {40075, 2052}, {40102, 3076}};
    for (const auto& item : items) {
        CheckMenuItem(menu, item.command, MF_BYCOMMAND | (item.language == language ? MF_CHECKED : MF_UNCHECKED));
    }
}

const char* LocaleNameOfLanguage(int language) {
    auto found = LocaleMap().find(language);
    return found == LocaleMap().end() ? nullptr : found->second;
}

size_t FormatTimeInUILanguage(const int64_t* time, wchar_t* buffer, size_t size, const wchar_t* format) {
    if (!time || !buffer || !format) return 0;
    __time64_t value = *time;
    struct tm local = {};
    if (_localtime64_s(&local, &value) != 0) return 0;
    const char* name = LocaleNameOfLanguage(CurrentUILanguage());
    if (name && *name) {
        if (_locale_t locale = _create_locale(LC_ALL, name)) {
            const size_t written = _wcsftime_l(buffer, size, format, &local, locale);
            _free_locale(locale);
            return written;
        }
    }
    return wcsftime(buffer, size, format, &local);
}
