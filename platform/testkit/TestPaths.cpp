#include "TestPaths.h"

#include <windows.h>

namespace vqtest {

std::wstring ExeDir() {
    wchar_t buf[MAX_PATH * 4] = {};
    DWORD n = GetModuleFileNameW(nullptr, buf, static_cast<DWORD>(sizeof(buf) / sizeof(buf[0])));
    std::wstring path(buf, n);
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring MakeTempDir(const wchar_t* tag) {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    static LONG counter = 0;
    for (;;) {
        // Built by concatenation: the printf family's %s/%ls meaning differs
        // between the runtimes this code may be built against.
        std::wstring name = std::wstring(base) + L"vq-" + (tag ? tag : L"t") + L"-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(InterlockedIncrement(&counter)) + L"\\";
        if (CreateDirectoryW(name.c_str(), nullptr)) return name;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return std::wstring();
    }
}

std::wstring UseFreshSettingsRoot(const wchar_t* tag) {
    std::wstring previous;
    wchar_t buf[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"VQ_USER_SETTINGS_ROOT", buf, MAX_PATH) < MAX_PATH) previous = buf;
    SetEnvironmentVariableW(L"VQ_USER_SETTINGS_ROOT", MakeTempDir(tag).c_str());
    return previous;
}

void RestoreSettingsRoot(const std::wstring& previous) {
    SetEnvironmentVariableW(L"VQ_USER_SETTINGS_ROOT", previous.empty() ? nullptr : previous.c_str());
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size();
}

bool ReadFileBytes(const std::wstring& path, std::string* bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bytes->clear();
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got > 0) bytes->append(buf, got);
    CloseHandle(h);
    return true;
}

}  // namespace vqtest
