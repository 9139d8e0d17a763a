#include "InstallBackup.h"

#include <cwchar>
#include <cwctype>

#include "FolderRoutines.h"
#include "InstallerLog.h"

namespace {

std::wstring WithoutTrailingSlash(std::wstring path) {
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

std::wstring Join(const std::wstring& a, const std::wstring& b) { return b.empty() ? a : a.empty() ? b : a + L"\\" + b; }

bool ReadWhole(const std::wstring& path, std::string* bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart < (1 << 26);  // links and settings, never programs
    if (ok) {
        bytes->resize((size_t)size.QuadPart);
        DWORD got = 0;
        ok = bytes->empty() || (ReadFile(f, &(*bytes)[0], (DWORD)bytes->size(), &got, nullptr) && got == bytes->size());
    }
    CloseHandle(f);
    return ok;
}

bool WriteWhole(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = bytes.empty() || (WriteFile(f, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size());
    return CloseHandle(f) && ok;
}

LONG DeleteUserKey(const std::wstring& path) {
    LONG r = RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    LONG last = RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
    if (r == ERROR_FILE_NOT_FOUND || r == ERROR_SUCCESS) r = last == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : last;
    return r;
}

}  // namespace

bool CInstallBackup::Active() const { return !m_moved.empty() || !m_keys.empty() || !m_values.empty() || !m_files.empty(); }

bool CInstallBackup::Moved(const std::wstring& folder) const {
    std::wstring place = WithoutTrailingSlash(folder);
    for (const auto& m : m_moved)
        if (_wcsicmp(m.first.c_str(), place.c_str()) == 0) return true;
    return false;
}

namespace {

const wchar_t kAsideMark[] = L".vqold-";

std::wstring AsideName(const std::wstring& place) {
    static LONG counter = 0;
    return place + kAsideMark + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(InterlockedIncrement(&counter));
}

// A process of that id runs (or may run: one we cannot look at counts).
bool ProcessRuns(DWORD pid) {
    if (pid == GetCurrentProcessId()) return true;
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    bool runs = !GetExitCodeProcess(h, &code) || code == STILL_ACTIVE;
    CloseHandle(h);
    return runs;
}

}  // namespace

void CInstallBackup::RemoveLeftOvers(const std::wstring& folder) {
    std::wstring place = WithoutTrailingSlash(folder);
    size_t slash = place.find_last_of(L'\\');
    if (place.empty() || slash == std::wstring::npos) return;
    std::wstring prefix = place.substr(slash + 1) + kAsideMark;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((place + kAsideMark + L"*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return;
    std::vector<std::wstring> stale;
    do {
        std::wstring name = fd.cFileName;
        if (name.size() <= prefix.size() || _wcsnicmp(name.c_str(), prefix.c_str(), prefix.size()) != 0) continue;
        // "<pid>-<count>", nothing else.
        const wchar_t* digits = name.c_str() + prefix.size();
        wchar_t* end = nullptr;
        unsigned long pid = wcstoul(digits, &end, 10);
        if (end == digits || *end != L'-' || !iswdigit(end[1])) continue;
        wcstoul(end + 1, &end, 10);
        if (*end == 0 && !ProcessRuns((DWORD)pid)) stale.push_back(place.substr(0, slash + 1) + name);
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    for (const std::wstring& s : stale) {
        LogLine(LOG_INFO) << "[CInstallBackup::RemoveLeftOvers] left by an earlier run:" << s;
        RemoveTreeAt(s.c_str());
    }
}

bool CInstallBackup::MoveAside(const std::wstring& folder) {
    std::wstring place = WithoutTrailingSlash(folder);
    if (place.empty() || Moved(place) || GetFileAttributesW(place.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    std::wstring aside = AsideName(place);
    if (!MoveFileExW(place.c_str(), aside.c_str(), 0)) {
        LogLine(LOG_ERROR) << "[CInstallBackup::MoveAside] cannot move aside:" << place << " error:" << (long long)GetLastError();
        return false;
    }
    LogLine(LOG_INFO) << "[CInstallBackup::MoveAside] kept until the new version is in place:" << place;
    m_moved.emplace_back(place, aside);
    return true;
}

void CInstallBackup::SaveKey(const std::wstring& path) {
    for (const SavedKey& k : m_keys)
        if (_wcsicmp(k.path.c_str(), path.c_str()) == 0) return;
    SavedKey saved;
    saved.path = path;
    std::vector<std::wstring> pending{L""};
    while (!pending.empty()) {
        std::wstring rel = pending.back();
        pending.pop_back();
        HKEY h = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, Join(path, rel).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) continue;
        saved.existed = true;
        Key key;
        key.path = rel;
        wchar_t name[16384];
        for (DWORD i = 0;; ++i) {
            DWORD nameLen = 16384, type = 0, size = 0;
            if (RegEnumValueW(h, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
            Value v;
            v.name.assign(name, nameLen);
            v.type = type;
            v.data.resize(size);
            nameLen = 16384;
            if (RegEnumValueW(h, i, name, &nameLen, nullptr, &type, v.data.empty() ? nullptr : v.data.data(), &size) ==
                ERROR_SUCCESS)
                key.values.push_back(v);
        }
        for (DWORD i = 0;; ++i) {
            DWORD nameLen = 256;
            if (RegEnumKeyExW(h, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
            pending.push_back(Join(rel, std::wstring(name, nameLen)));
        }
        RegCloseKey(h);
        saved.keys.push_back(key);
    }
    m_keys.push_back(saved);
}

void CInstallBackup::SaveValue(const std::wstring& keyPath, const std::wstring& name) {
    SavedValue saved;
    saved.keyPath = keyPath;
    saved.value.name = name;
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &h) == ERROR_SUCCESS) {
        DWORD size = 0;
        if (RegQueryValueExW(h, name.c_str(), nullptr, &saved.value.type, nullptr, &size) == ERROR_SUCCESS) {
            saved.value.data.resize(size);
            saved.existed = RegQueryValueExW(h, name.c_str(), nullptr, &saved.value.type,
                                             saved.value.data.empty() ? nullptr : saved.value.data.data(),
                                             &size) == ERROR_SUCCESS;
        }
        RegCloseKey(h);
    }
    m_values.push_back(saved);
}

void CInstallBackup::SaveFiles(const std::wstring& path) {
    SavedFiles saved;
    saved.path = WithoutTrailingSlash(path);
    DWORD attributes = GetFileAttributesW(saved.path.c_str());
    std::vector<TreeEntry> tree;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        tree.push_back({L"", attributes});
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) ListTree(saved.path, &tree);
    }
    for (const TreeEntry& t : tree) {
        Entry e;
        e.path = t.path;
        e.folder = (t.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (e.folder || ReadWhole(Join(saved.path, t.path), &e.bytes)) saved.entries.push_back(e);
    }
    m_files.push_back(saved);
}

bool CInstallBackup::Restore() {
    bool ok = true;
    for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it) {
        RemoveTreeAt(it->first.c_str());
        if (!MoveFileExW(it->second.c_str(), it->first.c_str(), 0)) {
            ok = false;
            LogLine(LOG_ERROR) << "[CInstallBackup::Restore] cannot move back:" << it->second << " error:" << (long long)GetLastError();
        }
    }
    for (const SavedKey& saved : m_keys) {
        LONG r = DeleteUserKey(saved.path);
        if (r != ERROR_SUCCESS) ok = false;
        if (!saved.existed) continue;
        for (const Key& k : saved.keys) {  // a key comes before those below it
            HKEY h = nullptr;
            if (RegCreateKeyExW(HKEY_CURRENT_USER, Join(saved.path, k.path).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                &h, nullptr) != ERROR_SUCCESS) {
                ok = false;
                continue;
            }
            for (const Value& v : k.values)
                if (RegSetValueExW(h, v.name.c_str(), 0, v.type, v.data.data(), (DWORD)v.data.size()) != ERROR_SUCCESS) ok = false;
            RegCloseKey(h);
        }
    }
    for (const SavedValue& saved : m_values) {
        HKEY h = nullptr;
        if (saved.existed) {
            if (RegCreateKeyExW(HKEY_CURRENT_USER, saved.keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
                    ERROR_SUCCESS ||
                RegSetValueExW(h, saved.value.name.c_str(), 0, saved.value.type, saved.value.data.data(),
                               (DWORD)saved.value.data.size()) != ERROR_SUCCESS)
                ok = false;
        } else if (RegOpenKeyExW(HKEY_CURRENT_USER, saved.keyPath.c_str(), 0, KEY_SET_VALUE, &h) == ERROR_SUCCESS) {
            RegDeleteValueW(h, saved.value.name.c_str());
        }
        if (h) RegCloseKey(h);
    }
    for (const SavedFiles& saved : m_files) {
        if (!RemoveTreeAt(saved.path.c_str())) ok = false;
        for (const Entry& e : saved.entries) {
            std::wstring full = Join(saved.path, e.path);
            if (e.folder ? !CreateDirectoryW(full.c_str(), nullptr) : !WriteWhole(full, e.bytes)) ok = false;
        }
    }
    LogLine(ok ? LOG_INFO : LOG_ERROR) << "[CInstallBackup::Restore] the earlier version is back, complete:" << (ok ? 1 : 0);
    m_moved.clear();
    m_keys.clear();
    m_values.clear();
    m_files.clear();
    return ok;
}

void CInstallBackup::Discard() {
    for (const auto& m : m_moved) RemoveTreeAt(m.second.c_str());
    m_moved.clear();
    m_keys.clear();
    m_values.clear();
    m_files.clear();
}
