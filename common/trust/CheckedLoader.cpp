// The loaders of PublisherCheck.h: check a file, then load that same file.
#include "PublisherCheck.h"

#include <string>

#include "SystemHelpers.h"

namespace {

typedef HMODULE(WINAPI* LoadLibraryWFn)(LPCWSTR);
typedef HMODULE(WINAPI* LoadLibraryExWFn)(LPCWSTR, HANDLE, DWORD);

// The system library handles are looked up once and kept.
FARPROC FindLoader(const char* name) {
    static HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    static HMODULE kernelBase = GetModuleHandleW(L"kernelbase.dll");
    FARPROC fn = kernel ? GetProcAddress(kernel, name) : nullptr;
    if (!fn && kernelBase) fn = GetProcAddress(kernelBase, name);
    return fn;
}

bool PathIsRelativeLike(const wchar_t* path) {
    if (path[0] == L'\\' || path[0] == L'/') return false;
    return !(path[0] && path[1] == L':');
}

// Relative paths are relative to the running program's folder.
std::wstring AbsolutePath(const wchar_t* path) {
    std::wstring joined = path;
    if (PathIsRelativeLike(path)) {
        wchar_t module[2048] = {};
        DWORD n = GetModuleFileNameW(nullptr, module, 2048);
        std::wstring folder(module, n);
        size_t slash = folder.find_last_of(L"\\/");
        folder = slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash + 1);
        joined = folder + path;
    }
    DWORD need = GetFullPathNameW(joined.c_str(), 0, nullptr, nullptr);
    if (need == 0) return joined;
    std::wstring full(need, L'\0');
    DWORD got = GetFullPathNameW(joined.c_str(), need, &full[0], nullptr);
    full.resize(got < need ? got : 0);
    return full.empty() ? joined : full;
}

HMODULE LoadChecked(const wchar_t* path, const wchar_t* expectedName, bool altered) {
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    FARPROC fn = FindLoader(altered ? "LoadLibraryExW" : "LoadLibraryW");
    if (!fn) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return nullptr;
    }
    auto load = [&](const wchar_t* p) {
        return altered ? reinterpret_cast<LoadLibraryExWFn>(reinterpret_cast<void*>(fn))(
                             p, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)
                       : reinterpret_cast<LoadLibraryWFn>(reinterpret_cast<void*>(fn))(p);
    };
    if (IsOlderThanVista()) return load(path);

    std::wstring full = AbsolutePath(path);
    // Held without write or delete sharing, so the file that loads is the
    // file that was checked.
    HANDLE file = CreateFileW(full.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    bool passed = file != INVALID_HANDLE_VALUE &&
                  VerifyTrustAndPublisher(file, full.c_str(),
                                          expectedName ? expectedName : InstallerPublisherName(), nullptr);
    HMODULE module = nullptr;
    DWORD outcome = ERROR_INVALID_IMAGE_HASH;
    if (passed) {
        module = load(full.c_str());
        outcome = module ? 0 : GetLastError();
    }
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    SetLastError(outcome);
    return module;
}

}  // namespace

HMODULE LoadCheckedLibrary(const wchar_t* path, const wchar_t* expectedName) {
    return LoadChecked(path, expectedName, false);
}

HMODULE LoadCheckedLibraryEx(const wchar_t* path, const wchar_t* expectedName) {
    return LoadChecked(path, expectedName, true);
}
