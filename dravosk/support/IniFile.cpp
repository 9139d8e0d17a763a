#include "IniFile.h"

#include <windows.h>

#include <cwchar>

int IniFile::ReadInt(const wchar_t* section, const wchar_t* key, int def) const {
    return static_cast<int>(GetPrivateProfileIntW(section, key, def, path_.c_str()));
}

std::wstring IniFile::ReadString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const {
    wchar_t buf[256] = {};
    const wchar_t* fallback = def ? def : L"";
    DWORD n = GetPrivateProfileStringW(section, key, fallback, buf, 256, path_.c_str());
    std::wstring text = (static_cast<int>(n) <= 0) ? std::wstring(fallback) : std::wstring(buf, n);
    size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return text;
    size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

bool IniFile::WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
    return WritePrivateProfileStringW(section, key, value, path_.c_str()) != FALSE;
}

bool IniFile::WriteInt(const wchar_t* section, const wchar_t* key, int value) const {
    wchar_t buf[256];
    swprintf(buf, 256, L"%d", value);
    return WriteString(section, key, buf);
}
