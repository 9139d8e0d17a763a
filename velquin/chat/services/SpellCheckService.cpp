#include "chat/services/SpellCheckService.h"

#include <windows.h>
#include <spellcheck.h>

#include "utils/WindowsVersion.h"

namespace {

const CLSID kSpellCheckerFactory = {0x7AB36653, 0x1796, 0x484B, {0xBD, 0xFA, 0xE7, 0x4F, 0x1D, 0xB7, 0xC1, 0xDC}};
const IID kISpellCheckerFactory = {0x8E018A9D, 0x2415, 0x4677, {0xBF, 0x08, 0x79, 0x4E, 0xA6, 0x1F, 0x94, 0xBB}};

// A checker for the user's language (or "en-US"); null when none can be
// made. The caller releases it.
ISpellChecker* CreateChecker() {
    ISpellCheckerFactory* factory = nullptr;
    if (FAILED(::CoCreateInstance(kSpellCheckerFactory, nullptr, CLSCTX_INPROC_SERVER, kISpellCheckerFactory,
                                  reinterpret_cast<void**>(&factory))) ||
        !factory)
        return nullptr;
    ISpellChecker* checker = nullptr;
    using LcidToName = int(WINAPI*)(LCID, LPWSTR, int, DWORD);
    auto toName = reinterpret_cast<LcidToName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"KERNEL32.dll"), "LCIDToLocaleName")));
    if (toName) {
        wchar_t name[85] = {};
        toName(::GetUserDefaultLangID(), name, 85, 0);
        const Cmm::CStringT<wchar_t> language = ChooseSpellCheckLanguage(name, [factory](const wchar_t* candidate) {
            BOOL supported = FALSE;
            return SUCCEEDED(factory->IsSupported(candidate, &supported)) && supported;
        });
        if (!language.IsEmpty()) factory->CreateSpellChecker(language.c_str(), &checker);
    }
    factory->Release();
    return checker;
}

class SystemSpellCheckService : public ISpellCheckService {
public:
    bool IsAvailable() override { return IsWindows8OrGreater(); }

    std::vector<Text> Suggest(const Text& word, size_t limit) override {
        std::vector<Text> suggestions;
        if (word.IsEmpty() || !IsAvailable()) return suggestions;
        ISpellChecker* checker = CreateChecker();
        if (!checker) return suggestions;
        IEnumSpellingError* errors = nullptr;
        if (SUCCEEDED(checker->Check(word.c_str(), &errors)) && errors) {
            ISpellingError* error = nullptr;
            if (errors->Next(&error) == S_OK && error) {
                error->Release();
                IEnumString* strings = nullptr;
                if (SUCCEEDED(checker->Suggest(word.c_str(), &strings)) && strings) {
                    while (suggestions.size() < limit) {
                        LPOLESTR text = nullptr;
                        if (strings->Next(1, &text, nullptr) != S_OK || !text) break;
                        suggestions.push_back(Text(text));
                        ::CoTaskMemFree(text);
                    }
                    strings->Release();
                }
            }
            errors->Release();
        }
        checker->Release();
        return suggestions;
    }

    bool Ignore(const Text& word) override {
        if (!IsAvailable()) return false;
        ISpellChecker* checker = CreateChecker();
        if (!checker) return false;
        const bool ignored = SUCCEEDED(checker->Ignore(word.c_str()));
        checker->Release();
        return ignored;
    }
};

}  // namespace

Cmm::CStringT<wchar_t> ChooseSpellCheckLanguage(const Cmm::CStringT<wchar_t>& userLanguage,
                                                const std::function<bool(const wchar_t*)>& isSupported) {
    if (isSupported(userLanguage.c_str())) return userLanguage;
    const wchar_t* fallback = L"en-US";
    return isSupported(fallback) ? Cmm::CStringT<wchar_t>(fallback) : Cmm::CStringT<wchar_t>();
}

ISpellCheckService& GetSystemSpellCheckService() {
    static SystemSpellCheckService service;
    return service;
}
