#include <tinyxml.h>

#include <map>
#include <mutex>
#include <string>

#include "Sendrel.h"

namespace {

struct State {
    std::mutex lock;
    HMODULE module = nullptr;
    int currentSet = 0;
    std::map<UINT, std::wstring> overrides;
    std::map<UINT, std::wstring> longIds;  // strings numbered above 65535
};

State& S() {
    static State* s = new State;  // outlives every caller at unload
    return *s;
}

std::wstring Utf8ToWide(const char* text) {
    if (!text || !*text) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (n <= 1) return std::wstring();
    std::wstring w(n - 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, &w[0], n);
    return w;
}

const void* FindXml(HMODULE module, const wchar_t* name, DWORD* size) {
    if (size) *size = 0;
    if (!module) return nullptr;
    HRSRC res = FindResourceW(module, name, L"xml");
    if (!res) return nullptr;
    HGLOBAL mem = LoadResource(module, res);
    const void* data = mem ? LockResource(mem) : nullptr;
    if (data && size) *size = SizeofResource(module, res);
    return data;
}

// Reads <StringSet><String id="n">text</String>...</StringSet>.
bool ParseStringSet(const char* data, DWORD size, std::map<UINT, std::wstring>& out) {
    std::string text(data, size);
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = doc.Error() ? nullptr : doc.RootElement();
    if (!root || std::string(root->Value()) != "StringSet") return false;
    for (const TiXmlElement* e = root->FirstChildElement("String"); e; e = e->NextSiblingElement("String")) {
        int id = 0;
        if (e->QueryIntAttribute("id", &id) != TIXML_SUCCESS || id < 0) continue;
        out[static_cast<UINT>(id)] = Utf8ToWide(e->GetText());
    }
    return true;
}

// The string from the module's string table; empty when absent. A table
// keeps 16-bit numbers (the system would look a larger one up by its low
// word, another string's number): those come from the module's "LONGIDS"
// string set, read at start.
std::wstring TableString(HMODULE module, UINT id) {
    if (id > 0xFFFF) {
        const auto it = S().longIds.find(id);
        return it != S().longIds.end() ? it->second : std::wstring();
    }
    const wchar_t* p = nullptr;
    int n = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&p), 0);
    return (n > 0 && p) ? std::wstring(p, n) : std::wstring();
}

}  // namespace

extern "C" {

int SendrelStartup(HMODULE resourceModule, int) {
    std::lock_guard<std::mutex> l(S().lock);
    S().module = resourceModule;
    S().currentSet = 0;
    S().overrides.clear();
    S().longIds.clear();
    DWORD size = 0;
    if (const void* data = FindXml(resourceModule, L"LONGIDS", &size))
        ParseStringSet(static_cast<const char*>(data), size, S().longIds);
    return resourceModule ? 1 : 0;
}

void SendrelShutdown() {
    std::lock_guard<std::mutex> l(S().lock);
    S().module = nullptr;
    S().currentSet = 0;
    S().overrides.clear();
    S().longIds.clear();
}

HMODULE SendrelGetResourceModule() {
    std::lock_guard<std::mutex> l(S().lock);
    return S().module;
}

int LoadResXml(int setNumber) {
    std::lock_guard<std::mutex> l(S().lock);
    if (setNumber <= 0) return 0;
    DWORD size = 0;
    const void* data = FindXml(S().module, MAKEINTRESOURCEW(setNumber), &size);
    std::map<UINT, std::wstring> table;
    if (!data || !ParseStringSet(static_cast<const char*>(data), size, table)) return 0;
    S().overrides.swap(table);
    S().currentSet = setNumber;
    return 1;
}

int SendrelGetCurrentSet() {
    std::lock_guard<std::mutex> l(S().lock);
    return S().currentSet;
}

int LoadStringFromRes(UINT id, wchar_t* buffer, int size) {
    std::wstring text;
    {
        std::lock_guard<std::mutex> l(S().lock);
        if (!S().module) return 0;
        auto it = S().overrides.find(id);
        text = (it != S().overrides.end()) ? it->second : TableString(S().module, id);
    }
    if (!buffer || size <= 0) return static_cast<int>(text.size());
    int n = static_cast<int>(text.size()) < size - 1 ? static_cast<int>(text.size()) : size - 1;
    if (n > 0) wmemcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return n;
}

const void* SendrelFindXml(UINT id, DWORD* size) {
    std::lock_guard<std::mutex> l(S().lock);
    return FindXml(S().module, MAKEINTRESOURCEW(id), size);
}

HMENU SendrelLoadMenuW(UINT id) {
    std::lock_guard<std::mutex> l(S().lock);
    return S().module ? ::LoadMenuW(S().module, MAKEINTRESOURCEW(id)) : nullptr;
}

}  // extern "C"
