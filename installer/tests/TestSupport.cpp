#include "TestSupport.h"

#include <objbase.h>
#include <shlobj.h>

#include <fstream>
#include <sstream>

#include "InstallerLog.h"
#include "ProductPathHelper.h"
#include "TestPaths.h"
#include "TestWaits.h"

namespace insttest {

std::wstring Fixture(const wchar_t* name) { return vqtest::ExeDir() + L"installer-fixtures\\" + name; }

std::wstring TempFolder(const wchar_t* tag) {
    // Built by hand: the folder name must not depend on printf flavours.
    static LONG counter = 0;
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, base);
    for (;;) {
        std::wstring d = std::wstring(base) + L"vqinst-" + tag + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                         std::to_wstring(InterlockedIncrement(&counter));
        if (CreateDirectoryW(d.c_str(), nullptr)) return d;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return std::wstring();
    }
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadText(const std::wstring& path) {
    std::string s;
    vqtest::ReadFileBytes(path, &s);
    return s;
}

void WriteText(const std::wstring& path, const std::string& text) { vqtest::WriteFileBytes(path, text); }

bool MakeFolderLink(const std::wstring& link, const std::wstring& target) {
    typedef char*(CDECL * UnixNameFn)(LPCWSTR);
    auto unixName = reinterpret_cast<UnixNameFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return CreateSymbolicLinkW(link.c_str(), target.c_str(),
                                   SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != FALSE;
    char* from = unixName(target.c_str());
    char* at = unixName(link.c_str());
    bool started = false;
    if (from && at) {
        std::string command = std::string("Z:\\bin\\ln -s \"") + from + "\" \"" + at + "\"";
        std::wstring line(command.begin(), command.end());
        STARTUPINFOW si = {};
        si.cb = sizeof(si);
        PROCESS_INFORMATION pi = {};
        started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != FALSE;
        if (started) {
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    }
    HeapFree(GetProcessHeap(), 0, from);
    HeapFree(GetProcessHeap(), 0, at);
    // The Unix program's end is not a Windows process's: wait for the link.
    const DWORD kLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    return started && vqtest::WaitUntil([&] {
        DWORD a = GetFileAttributesW(link.c_str());
        return a != INVALID_FILE_ATTRIBUTES && (a & kLink) == kLink;
    });
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int CountIn(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

ScopedLog::ScopedLog() : m_path(TempFolder(L"log") + L"\\installer.txt") { LogOpenPath(m_path.c_str()); }
ScopedLog::~ScopedLog() { LogClose(); }
std::vector<std::string> ScopedLog::Lines() const { return SplitLines(ReadText(m_path)); }
bool ScopedLog::Contains(const std::string& text) const { return Count(text) > 0; }
int ScopedLog::Count(const std::string& text) const {
    int n = 0;
    for (const std::string& l : Lines()) n += l.find(text) != std::string::npos;
    return n;
}

FakeClock::FakeClock() {
    time.wYear = 2026;
    time.wMonth = 3;
    time.wDay = 4;
    time.wHour = 9;
    time.wMinute = 5;
    time.wSecond = 7;
    time.wMilliseconds = 4;
    SetInstallerClock(this);
}
FakeClock::~FakeClock() { SetInstallerClock(nullptr); }

FaultyFileIo::FaultyFileIo() { SetFileIo(this); }
FaultyFileIo::~FaultyFileIo() { SetFileIo(nullptr); }

bool FaultyFileIo::NextTransferFails() {
    ++copies;
    if (!failCopyAlways && copies != failCopyAt && (failCopyFrom <= 0 || copies < failCopyFrom)) return false;
    SetLastError(error);
    return true;
}

BOOL FaultyFileIo::Copy(const wchar_t* from, const wchar_t* to, BOOL failIfExists) {
    return !NextTransferFails() && CopyFileW(from, to, failIfExists);
}

BOOL FaultyFileIo::Move(const wchar_t* from, const wchar_t* to) {
    return !NextTransferFails() && MoveFileExW(from, to, 0);
}

BOOL FaultyFileIo::CreateFolder(const wchar_t* path) {
    ++folders;
    if (folders == failCreateFolderAt || (failCreateFolderFrom > 0 && folders >= failCreateFolderFrom)) {
        SetLastError(error);
        return FALSE;
    }
    return CreateDirectoryW(path, nullptr);
}

BOOL FaultyFileIo::Write(HANDLE file, const void* data, DWORD size, DWORD* written) {
    ++writes;
    if (failWrites) {
        *written = 0;
        SetLastError(error);
        return FALSE;
    }
    return WriteFile(file, data, size, written, nullptr);
}

namespace {

void Walk(const std::wstring& root, const std::wstring& rel, std::map<std::wstring, std::string>* out) {
    WIN32_FIND_DATAW fd;
    std::wstring base = rel.empty() ? root : root + L"\\" + rel;
    HANDLE h = FindFirstFileW((base + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..") continue;
        std::wstring r = rel.empty() ? name : rel + L"\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            (*out)[r] = "<dir>";
            Walk(root, r, out);
        } else {
            (*out)[r] = ReadText(root + L"\\" + r);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

void WalkKey(HKEY key, const std::wstring& rel, std::map<std::wstring, std::wstring>* out) {
    (*out)[rel + L"|"] = L"<key>";
    wchar_t name[256];
    BYTE data[2048];
    for (DWORD i = 0;; ++i) {
        DWORD nameLen = 256, dataLen = sizeof(data), type = 0;
        if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS) break;
        std::wstring v = type == REG_DWORD ? std::to_wstring(*reinterpret_cast<DWORD*>(data))
                                           : std::wstring(reinterpret_cast<wchar_t*>(data), dataLen / 2);
        (*out)[rel + L"|" + name] = v;
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameLen = 256;
        if (RegEnumKeyExW(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY sub;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            WalkKey(sub, rel + L"\\" + name, out);
            RegCloseKey(sub);
        }
    }
}

}  // namespace

std::map<std::wstring, std::string> SnapshotFolder(const std::wstring& folder) {
    std::map<std::wstring, std::string> out;
    Walk(folder, L"", &out);
    return out;
}

std::map<std::wstring, std::wstring> SnapshotRegistry(const wchar_t* keyPath) {
    std::map<std::wstring, std::wstring> out;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return out;
    WalkKey(key, L"", &out);
    RegCloseKey(key);
    return out;
}

void DeleteRegistryTree(const wchar_t* key) {
    RegDeleteTreeW(HKEY_CURRENT_USER, key);
    RegDeleteKeyW(HKEY_CURRENT_USER, key);
}

void DeleteRegistryValue(const wchar_t* key, const wchar_t* name) { RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name); }

SavedRegistryValue::SavedRegistryValue(const wchar_t* key, const wchar_t* name) : key_(key), name_(name) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type_, nullptr, &size) != ERROR_SUCCESS)
        return;
    data_.resize(size);
    present_ = RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type_, data_.data(), &size) ==
               ERROR_SUCCESS;
    data_.resize(size);
}

SavedRegistryValue::~SavedRegistryValue() {
    if (!present_) {
        DeleteRegistryValue(key_.c_str(), name_.c_str());
        return;
    }
    RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), name_.c_str(), type_, data_.data(), (DWORD)data_.size());
}

std::wstring ReadRegString(const wchar_t* key, const wchar_t* name, bool* found) {
    wchar_t buf[1024] = {};
    DWORD size = sizeof(buf) - sizeof(wchar_t);
    LONG r = RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, buf, &size);
    if (found) *found = r == ERROR_SUCCESS;
    return r == ERROR_SUCCESS ? buf : L"";
}

DWORD ReadRegDword(const wchar_t* key, const wchar_t* name, bool* found) {
    DWORD v = 0, size = sizeof(v);
    LONG r = RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &v, &size);
    if (found) *found = r == ERROR_SUCCESS;
    return v;
}

std::wstring LinkTarget(const std::wstring& linkFile) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring target;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(linkFile.c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0)))
                target = path;
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kovrano";

std::wstring ShellFolder(int csidl) {
    wchar_t buf[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buf);
    return buf;
}
std::wstring Product() { return ShellFolder(CSIDL_APPDATA) + L"\\Kovrano"; }
std::wstring Bin() { return Product() + L"\\bin"; }
std::wstring DesktopLink() { return ShellFolder(CSIDL_DESKTOPDIRECTORY) + L"\\Kovrano Meetings.lnk"; }

void RemoveTree(const std::wstring& path) { CQumoProductPathHelper::RecursiveRemoveDirA(path.c_str()); }

void ForgetClientInstall() {
    RemoveTree(Product());
    DeleteFileW(DesktopLink().c_str());
    RemoveTree(ShellFolder(CSIDL_PROGRAMS) + L"\\Kovrano Meetings");
    DeleteRegistryTree(kUninstallKey);
    DeleteRegistryTree(L"Software\\Kovrano");
    DeleteRegistryTree(L"Software\\HalvoryStandIn");
}

std::wstring PackageFolder(const wchar_t* package, const wchar_t* asName) {
    std::wstring folder = TempFolder(L"instpkg");
    if (package)
        CopyFileW((vqtest::ExeDir() + L"installer-clients\\" + package).c_str(), (folder + L"\\" + asName).c_str(), FALSE);
    return folder;
}

}  // namespace insttest
