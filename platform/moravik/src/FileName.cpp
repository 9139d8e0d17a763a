#include <windows.h>
#include <shlobj.h>

#include "Cmm/CmmFileName.h"

#include <cwchar>
#include <cwctype>
#include <string>

namespace Cmm {

bool CFileName::GetModuleFilePath(HMODULE module) {
    Empty();
    wchar_t path[MAX_PATH * 4] = {};
    DWORD n = GetModuleFileNameW(module, path, ARRAYSIZE(path));
    if (n == 0 || n >= ARRAYSIZE(path)) return false;
    wchar_t* slash = wcsrchr(path, L'\\');
    if (!slash) return false;
    slash[1] = 0;
    *this = path;
    return true;
}

CFileName& CFileName::MakeSlash() {
    if (!IsEmpty() && GetAt(GetLength() - 1) != L'\\' && GetAt(GetLength() - 1) != L'/') *this += L'\\';
    return *this;
}

CFileName& CFileName::Append(const wchar_t* name) {
    if (!name || !*name) return *this;
    MakeSlash();
    *this += (*name == L'\\') ? name + 1 : name;
    return *this;
}

bool CFileName::GetSpecialDirectory(int folder, bool create) {
    Empty();
    wchar_t path[MAX_PATH] = {};
    int flags = folder | (create ? CSIDL_FLAG_CREATE : 0);
    if (FAILED(SHGetFolderPathW(nullptr, flags, nullptr, SHGFP_TYPE_CURRENT, path))) return false;
    *this = path;
    MakeSlash();
    return true;
}

bool CFileName::MakeTemp(const wchar_t* prefix, const wchar_t* dir) {
    wchar_t folder[MAX_PATH] = {};
    if (dir && *dir) {
        lstrcpynW(folder, dir, MAX_PATH);
    } else if (!GetTempPathW(MAX_PATH, folder)) {
        return false;
    }
    wchar_t file[MAX_PATH] = {};
    if (!GetTempFileNameW(folder, prefix ? prefix : L"cmm", 0, file)) return false;
    *this = file;
    return true;
}

CStringT<wchar_t> CFileName::GetFileName() const {
    int slash = ReverseFind(L'\\');
    int other = ReverseFind(L'/');
    if (other > slash) slash = other;
    return Mid(slash + 1);
}

CStringT<wchar_t> CFileName::GetExt() const {
    CStringT<wchar_t> name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? CStringT<wchar_t>() : name.Mid(dot + 1);
}

bool CFileName::IsExists() const {
    return !IsEmpty() && GetFileAttributesW(c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// A part of a path that names what Windows would take for something else: a
// device ("CON", "com1.txt"), or a name it trims (a trailing dot or blank).
bool IsPlainName(const std::wstring& part) {
    if (part.empty() || part == L"." || part == L"..") return false;
    const wchar_t last = part.back();
    if (last == L'.' || last == L' ') return false;
    std::wstring base = part.substr(0, part.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.pop_back();
    for (wchar_t& c : base) c = static_cast<wchar_t>(towupper(c));
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : kDevices)
        if (base == device) return false;
    if (base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
        base[3] >= L'0' && base[3] <= L'9')
        return false;
    return true;
}

}  // namespace

bool IsSafePath(const wchar_t* path) {
    if (!path) return false;
    const std::wstring text(path);
    // "X:\" and at least one name after it.
    if (text.size() < 4 || !iswalpha(text[0]) || text[1] != L':' || (text[2] != L'\\' && text[2] != L'/')) return false;
    for (size_t i = 2; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < 32 || wcschr(L":*?\"<>|", c)) return false;
    }
    size_t start = 3;
    while (start <= text.size()) {
        size_t end = text.find_first_of(L"\\/", start);
        if (end == std::wstring::npos) end = text.size();
        if (!IsPlainName(text.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace Cmm

namespace Cmm {

CStringT<wchar_t> GetVCardFileName(const CStringT<wchar_t>& id, int loginState) {
    if (id.IsEmpty()) return CStringT<wchar_t>();
    CFileName path;
    if (!path.GetSpecialDirectory(5, false)) return CStringT<wchar_t>();
    CStringT<wchar_t> name;
    for (int i = 0; i < id.GetLength(); ++i) {
        const wchar_t c = id[i];
        const bool plain = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                           c == L'-' || c == L'_' || c == L'@' || (c == L'.' && i > 0);
        name += plain ? c : L'_';
    }
    wchar_t state[16] = {};
    swprintf(state, 16, L"%d", loginState);
    path.Append(L"vcard").Append(state).Append((name + L".jpg").c_str());
    return path;
}

}  // namespace Cmm
