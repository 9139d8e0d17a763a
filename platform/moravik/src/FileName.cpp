#include <windows.h>
#include <shlobj.h>

#include "Cmm/CmmFileName.h"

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

}  // namespace Cmm
