#include "bases/CPTUIDataModelBase.h"

#include <cwchar>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"
#include "registry/ClientConfigUser.h"

namespace {
const wchar_t kSection[] = L"qumo_new_im";
}

Cmm::CStringT<wchar_t> CPTUIDataModelBase::GetClientConfigPath() {
    const Cmm::CStringT<wchar_t> user = GetClientConfigUserName();
    if (user.IsEmpty()) return Cmm::CStringT<wchar_t>();
    Cmm::CFileName base;
    // Test runs name a folder of their own ("VQ_USER_SETTINGS_ROOT"), so
    // they never write the settings of a user the client really runs as.
    wchar_t root[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"VQ_USER_SETTINGS_ROOT", root, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        base = Cmm::CFileName(root);
    } else if (!base.GetSpecialDirectory(5, true)) {
        return Cmm::CStringT<wchar_t>();
    }
    base.MakeSlash();
    base += user;
    CreateDirectoryW(base.c_str(), nullptr);  // a failure shows up as a failing read or write
    base.MakeSlash();
    base += L"client.config";
    return base;
}

BOOL CPTUIDataModelBase::WriteValueAt(const Cmm::CStringT<wchar_t>& path, const wchar_t* key,
                                      const Cmm::CStringT<wchar_t>& text) {
    if (path.IsEmpty() || !key) return FALSE;
    return WritePrivateProfileStringW(kSection, key, text.IsEmpty() ? nullptr : text.c_str(), path.c_str());
}

bool CPTUIDataModelBase::ReadValueAt(const Cmm::CStringT<wchar_t>& path, const wchar_t* key,
                                     Cmm::CStringT<wchar_t>& text) {
    if (path.IsEmpty() || !key) return false;
    wchar_t buffer[1024] = {};
    GetPrivateProfileStringW(kSection, key, L"", buffer, 1024, path.c_str());
    if (!buffer[0]) return false;
    text = buffer;
    return true;
}

bool CPTUIDataModelBase::ReadIntValueAt(const Cmm::CStringT<wchar_t>& path, const wchar_t* key, int& value) {
    Cmm::CStringT<wchar_t> text;
    if (!ReadValueAt(path, key, text)) return false;
    value = _wtoi(text.c_str());
    return text == Cmm::CStringT<wchar_t>(L"0") || value != 0;
}

BOOL CPTUIDataModelBase::WriteValue(const wchar_t* key, const Cmm::CStringT<wchar_t>& text) {
    return WriteValueAt(GetClientConfigPath(), key, text);
}

BOOL CPTUIDataModelBase::WriteIntValue(const wchar_t* key, int value) {
    Cmm::CStringT<wchar_t> text;
    text.Format(L"%d", value);
    return WriteValue(key, text);
}

bool CPTUIDataModelBase::ReadValue(const wchar_t* key, Cmm::CStringT<wchar_t>& text) {
    return ReadValueAt(GetClientConfigPath(), key, text);
}

bool CPTUIDataModelBase::ReadIntValue(const wchar_t* key, int& value) {
    return ReadIntValueAt(GetClientConfigPath(), key, value);
}

Cmm::CStringT<wchar_t> CPTUIDataModelBase::FormatIntList(const std::vector<int>& values) {
    Cmm::CStringT<wchar_t> result;
    for (size_t i = 0; i < values.size(); ++i) {
        Cmm::CStringT<wchar_t> number;
        number.Format(L"%d", values[i]);
        if (i) result += L",";
        result += number;
    }
    return result;
}

bool CPTUIDataModelBase::ParseIntList(const Cmm::CStringT<wchar_t>& text, std::vector<int>& values) {
    values.clear();
    const std::wstring& s = text.str();
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(L',', start);
        if (comma == std::wstring::npos) comma = s.size();
        Cmm::CStringT<wchar_t> piece(s.substr(start, comma - start));
        piece.Trim();
        if (!piece.IsEmpty()) {
            int number = 0;
            Cmm::StringToInt(piece, number);
            values.push_back(number);
        }
        start = comma + 1;
    }
    return !values.empty();
}
