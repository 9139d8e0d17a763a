#include "ProductPathHelper.h"

#include <shlobj.h>

#include <cstdio>
#include <cstring>

#include "FolderRoutines.h"
#include "InstallerClock.h"
#include "SystemHelpers.h"

namespace {

const char* const kMarkers[] = {"Kovrano.exe", "qChatApp.dll", "qVideoApp.dll", "Moravik.dll"};
const char* const kBinNames[] = {"bin", "bin_00", "bin_01", "bin_02", "bin_03", "bin_04", "bin_05"};

bool FolderExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string EnsureSlash(std::string s) {
    if (!s.empty() && s.back() != '\\') s += '\\';
    return s;
}

bool SystemBase(int slot, std::string* out) {
    char buf[MAX_PATH + 1] = {};
    static const int kCsidl[] = {CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_PROGRAM_FILES, -1, CSIDL_INTERNET_CACHE,
                                 -1, CSIDL_PROGRAM_FILESX86};
    if (slot == 3) {
        if (!GetTempPathA(MAX_PATH, buf)) return false;
    } else if (slot == 5) {
        char module[MAX_PATH + 1] = {};
        if (!GetModuleFileNameA(nullptr, module, MAX_PATH)) return false;
        char* slash = strrchr(module, '\\');
        if (slash) slash[1] = 0;
        strcpy(buf, module);
    } else if (FAILED(SHGetFolderPathA(nullptr, kCsidl[slot] | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buf))) {
        return false;
    }
    *out = EnsureSlash(buf);
    return true;
}

}  // namespace

int CQumoProductPathHelper::GetBaseFolder(int slot, bool create, std::string* path) {
    if (slot < 0 || slot >= kSlots) return kNoSlot;
    if (m_slots[slot].empty()) {
        std::string base;
        if (!SystemBase(slot, &base)) return kNoFolder;
        m_slots[slot] = base + "Kovrano\\";
    }
    if (create) CreateDirectoryA(m_slots[slot].c_str(), nullptr);
    *path = m_slots[slot];
    return kOk;
}

void CQumoProductPathHelper::SetBasePath(int slot, const std::string& path) {
    if (slot >= 0 && slot < kSlots) m_slots[slot] = EnsureSlash(path);
}

bool CQumoProductPathHelper::RecursiveRemoveDirA(const wchar_t* path) {
    if (!path || !*path) return false;
    OutputDebugStringW((std::wstring(L"[CQumoProductPathHelper::RecursiveRemoveDirA] Path is: ") + path).c_str());
    // Our own walk, not the shell's: the shell's copy of a long path could be
    // cut into another folder's path, and its walk follows no rule of ours.
    return RemoveTreeAt(path);
}

bool ProductPathHelper::RecursiveRemoveDirA(const char* path) {
    if (!path || !*path) return false;
    OutputDebugStringA((std::string("[ProductPathHelper::RecursiveRemoveDirA] Path is: ") + path + "\n").c_str());
    wchar_t* wide = MultiByteToWideString(path);
    bool ok = wide && CQumoProductPathHelper::RecursiveRemoveDirA(wide);
    delete[] wide;
    return ok;
}

int FindProductInFolder(const std::string& base, const std::string& name, std::vector<ProductRecord>* list) {
    std::string folder = name.empty() ? base : EnsureSlash(base) + name;
    if (folder.size() >= 259) return 0;
    if (!FolderExists(folder)) return 1;
    for (const char* m : kMarkers)
        if (!FileExists(EnsureSlash(folder) + m)) return 1;
    ProductRecord r;
    r.path = folder;
    list->push_back(r);
    return 1;
}

int FindProductsUnderBase(const std::string& base, std::vector<ProductRecord>* list) {
    int result = 1;
    for (const char* n : kBinNames)
        if (FindProductInFolder(base, n, list) == 0) result = 0;
    return result;
}

namespace {

int ListInOrder(CQumoProductPathHelper* table, const int* order, std::vector<ProductRecord>* list) {
    int result = 1;
    for (int i = 0; i < CQumoProductPathHelper::kSlots; ++i) {
        std::string base;
        if (table->GetBaseFolder(order[i], false, &base) != 0 || FindProductsUnderBase(base, list) == 0) result = 0;
    }
    return result;
}

}  // namespace

int ListProducts(CQumoProductPathHelper* table, std::vector<ProductRecord>* list) {
    static const int kOrder[] = {0, 1, 2, 3, 4, 5, 6};
    return ListInOrder(table, kOrder, list);
}

int ListProductsForLaunch(CQumoProductPathHelper* table, std::vector<ProductRecord>* list) {
    static const int kOrder[] = {6, 2, 0, 1, 3, 4, 5};
    return ListInOrder(table, kOrder, list);
}

bool ReadInstallLocation(char* buffer, DWORD size) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kovrano", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, bytes = size;
    LONG r = RegQueryValueExA(key, "InstallLocation", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    RegCloseKey(key);
    if (r != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    if (bytes < size) buffer[bytes] = 0;
    buffer[size - 1] = 0;
    return true;
}

namespace {

// A name no earlier run or other instance uses: process, time and a count.
std::string ProbeName() {
    static LONG counter = 0;
    char name[64];
    snprintf(name, sizeof(name), "probe-%lx-%lx-%lx", (unsigned long)GetCurrentProcessId(), (unsigned long)GetTickCount(),
             (unsigned long)InterlockedIncrement(&counter));
    return name;
}

// `name` can serve in `base` without touching anything there: it is free,
// or already a folder (a file of that name cannot become one).
bool NameCanServe(const std::string& base, const std::string& name) {
    DWORD a = GetFileAttributesA((EnsureSlash(base) + name).c_str());
    return a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool CanWriteIn(const std::string& base) {
    CreateDirectoryA(base.c_str(), nullptr);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string probe = EnsureSlash(base) + ProbeName();
        // Only a folder this call made is removed again.
        if (CreateDirectoryA(probe.c_str(), nullptr)) return RemoveDirectoryA(probe.c_str()) != FALSE;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

bool CanCreateFolderIn(const std::string& name, const std::string& base) {
    return NameCanServe(base, name) && CanWriteIn(base);
}

bool FindWritableFolder(CQumoProductPathHelper* table, const char* const* names, int count, std::string* out) {
    for (int slot = 0; slot < CQumoProductPathHelper::kSlots; ++slot) {
        std::string base;
        if (table->GetBaseFolder(slot, true, &base) != 0 || !CanWriteIn(base)) continue;
        for (int i = 0; i < count; ++i) {
            if (NameCanServe(base, names[i])) {
                *out = base + names[i];
                return true;
            }
        }
    }
    return false;
}

bool FindWritableBase(CQumoProductPathHelper* table, std::string* out, const char* name1, const char* name2) {
    for (int slot = 0; slot < CQumoProductPathHelper::kSlots; ++slot) {
        std::string base;
        if (table->GetBaseFolder(slot, true, &base) != 0) continue;
        bool names = !name1 || (NameCanServe(base, name1) && (!name2 || NameCanServe(base, name2)));
        if (names && CanWriteIn(base)) {
            *out = base;
            return true;
        }
    }
    return false;
}

bool IsUnderProgramFilesX86(const char* path) {
    char buf[MAX_PATH + 1] = {};
    if (!path || FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, SHGFP_TYPE_CURRENT, buf))) return false;
    size_t n = strlen(buf);
    while (n && buf[n - 1] == '\\') buf[--n] = 0;
    return n && _strnicmp(path, buf, n) == 0;
}

bool DeleteFileOrDefer(const wchar_t* path, bool isFolder) {
    if (!path) return true;
    OutputDebugStringW(path);
    if (isFolder) {
        RemoveDirectoryW(path);
        return true;
    }
    if (DeleteFileW(path)) return true;
    SYSTEMTIME t;
    InstallerClock()->LocalTime(&t);
    wchar_t suffix[64];
    wsprintfW(suffix, L"_%d%d%d%d%d%d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wMilliseconds);
    std::wstring renamed = std::wstring(path) + suffix;
    if (MoveFileExW(path, renamed.c_str(), MOVEFILE_REPLACE_EXISTING))
        MoveFileExW(renamed.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
}

void CWindowIterator::Enumerate() {
    m_count = m_pos = 0;
    EnumWindows(&CWindowIterator::EnumProc, reinterpret_cast<LPARAM>(this));
}

HWND CWindowIterator::Next() { return m_pos < m_count ? m_windows[m_pos++] : nullptr; }

bool CWindowIterator::OnWindow(HWND hwnd) {
    if (m_count < 1024 && Accept(hwnd)) m_windows[m_count++] = hwnd;
    return true;
}

BOOL CALLBACK CWindowIterator::EnumProc(HWND hwnd, LPARAM self) {
    return reinterpret_cast<CWindowIterator*>(self)->OnWindow(hwnd);
}

bool CMainWindowIterator::Accept(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid == m_pid && IsWindowVisible(hwnd);
}
