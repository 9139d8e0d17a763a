#include "InstallBackup.h"

#include <cwchar>
#include <cwctype>

#include "FolderRoutines.h"
#include "InstallerLog.h"
#include "PathSafety.h"

namespace {

std::wstring WithoutTrailingSlash(std::wstring path) {
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

std::wstring Join(const std::wstring& a, const std::wstring& b) { return b.empty() ? a : a.empty() ? b : a + L"\\" + b; }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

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

bool CInstallBackup::Active() const {
    return !m_moved.empty() || !m_keys.empty() || !m_values.empty() || !m_files.empty() || !m_newFolders.empty();
}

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
    // In the record before it moves: a run that ends right after the move
    // still leaves what is needed to move it back.
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_moved.emplace_back(place, aside);
        m_wholeKeys.push_back(NormalizedPathKey(place));
        WriteRecord();
    }
    if (!MoveFileExW(place.c_str(), aside.c_str(), 0)) {
        LogLine(LOG_ERROR) << "[CInstallBackup::MoveAside] cannot move aside:" << place << " error:" << (long long)GetLastError();
        std::lock_guard<std::mutex> guard(m_lock);
        m_moved.pop_back();
        m_wholeKeys.pop_back();
        WriteRecord();
        return false;
    }
    LogLine(LOG_INFO) << "[CInstallBackup::MoveAside] kept until the new version is in place:" << place;
    return true;
}

void CInstallBackup::NoteNewFolder(const std::wstring& folder) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_newFolders.push_back(WithoutTrailingSlash(folder));
    m_wholeKeys.push_back(NormalizedPathKey(folder));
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
    bool ok = PutBackAll();
    std::wstring record;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        record = m_record;
    }
    if (!record.empty()) KeepOnlyWhatIsAside(record);
    Forget();
    return ok;
}

void CInstallBackup::KeepOnlyWhatIsAside(const std::wstring& record) {
    // A moved folder still aside is put back at the next start: its place
    // holds only what the failed run left. Nothing else is redone then: a
    // folder, file, key or link may by then be what the user made since.
    CInstallBackup rest;
    for (const auto& m : m_moved)
        if (Exists(m.second)) rest.m_moved.push_back(m);
    if (rest.m_moved.empty()) {
        DeleteFileW(record.c_str());
        DeleteFileW((record + L".new").c_str());  // a rewrite a run did not finish
        return;
    }
    LogLine(LOG_ERROR) << "[CInstallBackup] kept for the next start: " << (long long)rest.m_moved.size() << " folders still aside";
    rest.m_record = record;
    rest.WriteRecord();
}

bool CInstallBackup::PutBackAll() {
    bool ok = true;
    std::vector<std::wstring> movedKeys;
    for (const auto& m : m_moved) movedKeys.push_back(NormalizedPathKey(m.first));
    for (const std::wstring& f : m_newFolders) {
        bool moved = false;
        for (const std::wstring& k : movedKeys) moved = moved || k == NormalizedPathKey(f);
        if (!moved && !RemoveTreeAt(f.c_str())) ok = false;
    }
    for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it) {
        // Only a folder that did move: its place may hold the earlier
        // version itself when the run ended just before the move.
        if (!Exists(it->second)) continue;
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
    return ok;
}

void CInstallBackup::Forget() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_moved.clear();
    m_keys.clear();
    m_values.clear();
    m_files.clear();
    m_newFolders.clear();
    m_journal.clear();
    m_wholeKeys.clear();
    m_record.clear();
}

void CInstallBackup::Commit() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_record.empty()) DeleteFileW(m_record.c_str());
    m_record.clear();
    m_journal.clear();
    m_newFolders.clear();
}

void CInstallBackup::Discard() {
    Commit();
    for (const auto& m : m_moved) RemoveTreeAt(m.second.c_str());
    Forget();
}

void CInstallBackup::KeepRecord(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_record = path;
}

bool CInstallBackup::Persist() {
    std::lock_guard<std::mutex> guard(m_lock);
    return WriteRecord();
}

void CInstallBackup::WillCreate(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_journal.push_back({path, std::wstring()});
    WriteRecord();
}

void CInstallBackup::WillMoveAside(const std::wstring& path, const std::wstring& aside) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_journal.push_back({path, aside});
    WriteRecord();
}

bool CInstallBackup::Covers(const std::wstring& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_record.empty()) return true;  // no update under way: nothing to note
    std::wstring key = NormalizedPathKey(path);
    for (const std::wstring& whole : m_wholeKeys)
        if (IsNormalizedPathUnder(key, whole)) return true;
    return false;
}

bool CInstallBackup::Replay() {
    bool ok = true;
    for (auto it = m_journal.rbegin(); it != m_journal.rend(); ++it) {
        if (it->aside.empty()) {
            if (!RemoveTreeAt(it->path.c_str())) ok = false;
        } else if (Exists(it->aside)) {  // gone: already back in place
            RemoveTreeAt(it->path.c_str());
            if (!MoveFileExW(it->aside.c_str(), it->path.c_str(), 0)) ok = false;
        }
    }
    return ok;
}

namespace {

const char kRecordMagic[8] = {'V', 'Q', 'U', 'P', 'D', 'R', 'E', 'C'};
const UINT32 kRecordVersion = 1;

// Fixed-width little-endian fields: the record is read by whatever build of
// the installer starts next.
class RecordWriter {
public:
    void U32(UINT32 v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof(v)); }
    void Str(const std::wstring& s) {
        U32((UINT32)s.size());
        bytes.append(reinterpret_cast<const char*>(s.data()), s.size() * sizeof(wchar_t));
    }
    void Blob(const void* data, size_t size) {
        U32((UINT32)size);
        bytes.append(static_cast<const char*>(data), size);
    }
    std::string bytes;
};

class RecordReader {
public:
    explicit RecordReader(const std::string& bytes) : m_bytes(bytes) {}
    bool ok = true;
    UINT32 U32() {
        UINT32 v = 0;
        if (Take(sizeof(v))) memcpy(&v, m_bytes.data() + m_at - sizeof(v), sizeof(v));
        return v;
    }
    std::wstring Str() {
        UINT32 n = U32();
        std::wstring s;
        if (n <= m_bytes.size() / sizeof(wchar_t) && Take((size_t)n * sizeof(wchar_t)))
            s.assign(reinterpret_cast<const wchar_t*>(m_bytes.data() + m_at - n * sizeof(wchar_t)), n);
        return s;
    }
    std::string Blob() {
        UINT32 n = U32();
        return n <= m_bytes.size() && Take(n) ? m_bytes.substr(m_at - n, n) : std::string();
    }
    // A count of items, each at least `itemBytes` long.
    UINT32 Count(size_t itemBytes) {
        UINT32 n = U32();
        if ((size_t)n * itemBytes > m_bytes.size() - m_at) ok = false;
        return ok ? n : 0;
    }
    bool AtEnd() const { return ok && m_at == m_bytes.size(); }

private:
    bool Take(size_t n) {
        if (!ok || n > m_bytes.size() - m_at) return ok = false;
        m_at += n;
        return true;
    }
    const std::string& m_bytes;
    size_t m_at = 0;
};

}  // namespace

std::string CInstallBackup::Serialize() const {
    RecordWriter w;
    auto writeValue = [&w](const Value& v) {
        w.Str(v.name);
        w.U32(v.type);
        w.Blob(v.data.data(), v.data.size());
    };
    w.bytes.assign(kRecordMagic, sizeof(kRecordMagic));
    w.U32(kRecordVersion);
    w.U32((UINT32)m_moved.size());
    for (const auto& m : m_moved) {
        w.Str(m.first);
        w.Str(m.second);
    }
    w.U32((UINT32)m_newFolders.size());
    for (const std::wstring& f : m_newFolders) w.Str(f);
    w.U32((UINT32)m_journal.size());
    for (const Change& c : m_journal) {
        w.Str(c.path);
        w.Str(c.aside);
    }
    w.U32((UINT32)m_keys.size());
    for (const SavedKey& k : m_keys) {
        w.Str(k.path);
        w.U32(k.existed ? 1 : 0);
        w.U32((UINT32)k.keys.size());
        for (const Key& key : k.keys) {
            w.Str(key.path);
            w.U32((UINT32)key.values.size());
            for (const Value& v : key.values) writeValue(v);
        }
    }
    w.U32((UINT32)m_values.size());
    for (const SavedValue& v : m_values) {
        w.Str(v.keyPath);
        w.U32(v.existed ? 1 : 0);
        writeValue(v.value);
    }
    w.U32((UINT32)m_files.size());
    for (const SavedFiles& f : m_files) {
        w.Str(f.path);
        w.U32((UINT32)f.entries.size());
        for (const Entry& e : f.entries) {
            w.Str(e.path);
            w.U32(e.folder ? 1 : 0);
            w.Blob(e.bytes.data(), e.bytes.size());
        }
    }
    return w.bytes;
}

bool CInstallBackup::Deserialize(const std::string& bytes) {
    if (bytes.size() < sizeof(kRecordMagic) || bytes.compare(0, sizeof(kRecordMagic), kRecordMagic, sizeof(kRecordMagic)) != 0)
        return false;
    std::string body = bytes.substr(sizeof(kRecordMagic));
    RecordReader r(body);
    if (r.U32() != kRecordVersion) return false;
    auto readValue = [&r] {
        Value v;
        v.name = r.Str();
        v.type = r.U32();
        std::string data = r.Blob();
        v.data.assign(data.begin(), data.end());
        return v;
    };
    for (UINT32 n = r.Count(8); n > 0; --n) {
        std::wstring place = r.Str();
        m_moved.emplace_back(place, r.Str());
    }
    for (UINT32 n = r.Count(4); n > 0; --n) m_newFolders.push_back(r.Str());
    for (UINT32 n = r.Count(8); n > 0; --n) {
        Change c;
        c.path = r.Str();
        c.aside = r.Str();
        m_journal.push_back(c);
    }
    for (UINT32 n = r.Count(12); n > 0; --n) {
        SavedKey k;
        k.path = r.Str();
        k.existed = r.U32() != 0;
        for (UINT32 m = r.Count(8); m > 0; --m) {
            Key key;
            key.path = r.Str();
            for (UINT32 c = r.Count(12); c > 0; --c) key.values.push_back(readValue());
            k.keys.push_back(key);
        }
        m_keys.push_back(k);
    }
    for (UINT32 n = r.Count(20); n > 0; --n) {
        SavedValue v;
        v.keyPath = r.Str();
        v.existed = r.U32() != 0;
        v.value = readValue();
        m_values.push_back(v);
    }
    for (UINT32 n = r.Count(8); n > 0; --n) {
        SavedFiles f;
        f.path = r.Str();
        for (UINT32 m = r.Count(12); m > 0; --m) {
            Entry e;
            e.path = r.Str();
            e.folder = r.U32() != 0;
            e.bytes = r.Blob();
            f.entries.push_back(e);
        }
        m_files.push_back(f);
    }
    return r.AtEnd();
}

bool CInstallBackup::WriteRecord() {
    if (m_record.empty()) return true;
    // Written beside and renamed over the record: a run that ends while it
    // writes leaves the earlier record whole.
    std::wstring part = m_record + L".new";
    std::string bytes = Serialize();
    HANDLE f = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = f != INVALID_HANDLE_VALUE;
    if (ok) {
        DWORD written = 0;
        ok = WriteFile(f, bytes.data(), (DWORD)bytes.size(), &written, nullptr) && written == bytes.size() && FlushFileBuffers(f);
        ok = CloseHandle(f) && ok;
    }
    ok = ok && MoveFileExW(part.c_str(), m_record.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) LogLine(LOG_ERROR) << "[CInstallBackup] cannot write the update record:" << m_record << " error:" << (long long)GetLastError();
    return ok;
}

namespace {

// `aside` is the name MoveAside or a file operation gives what stood at
// `place`: "<place>.vqold-<pid>-<count>".
bool IsAsideOf(const std::wstring& aside, const std::wstring& place) {
    std::wstring prefix = place + kAsideMark;
    if (aside.size() <= prefix.size() || _wcsnicmp(aside.c_str(), prefix.c_str(), prefix.size()) != 0) return false;
    size_t at = prefix.size(), digits = 0, dashes = 0;
    for (; at < aside.size(); ++at) {
        if (iswdigit(aside[at])) {
            ++digits;
        } else if (aside[at] == L'-' && digits > 0 && dashes == 0) {
            ++dashes;
            digits = 0;
        } else {
            return false;
        }
    }
    return dashes == 1 && digits > 0;
}

}  // namespace

bool CInstallBackup::WithinBounds(const RecordBounds& bounds) const {
    std::vector<std::wstring> folders, paths;
    for (const std::wstring& f : bounds.folders)
        if (!NormalizePath(f).empty()) folders.push_back(NormalizePath(f));
    for (const std::wstring& p : bounds.paths)
        if (!NormalizePath(p).empty()) paths.push_back(NormalizePath(p));
    // Below one of the folders (never a folder itself), or one of the paths.
    auto allowed = [&](const std::wstring& path, bool exactPaths) {
        std::wstring p = NormalizePath(path);
        if (p.empty()) return false;
        for (const std::wstring& f : folders)
            if (p.size() > f.size() && IsNormalizedPathUnder(p, f)) return true;
        if (exactPaths)
            for (const std::wstring& e : paths)
                if (_wcsicmp(p.c_str(), e.c_str()) == 0) return true;
        return false;
    };
    for (const auto& m : m_moved)
        if (!allowed(m.first, false) || !IsAsideOf(m.second, m.first)) return false;
    for (const std::wstring& f : m_newFolders)
        if (!allowed(f, false)) return false;
    for (const Change& c : m_journal)
        if (!allowed(c.path, false) || (!c.aside.empty() && !IsAsideOf(c.aside, c.path))) return false;
    for (const SavedFiles& f : m_files) {
        if (!allowed(f.path, true)) return false;
        std::wstring top = NormalizePath(f.path);
        for (const Entry& e : f.entries) {
            std::wstring full = NormalizePath(Join(f.path, e.path));
            if (e.path.empty() ? full != top : (full.size() <= top.size() || !IsNormalizedPathUnder(full, top))) return false;
        }
    }
    auto isKey = [&](const std::wstring& key) {
        for (const std::wstring& k : bounds.keys)
            if (_wcsicmp(k.c_str(), key.c_str()) == 0) return true;
        return false;
    };
    for (const SavedKey& k : m_keys)
        if (!isKey(k.path)) return false;
    for (const SavedValue& v : m_values) {
        bool known = false;
        for (const auto& b : bounds.values)
            known = known || (_wcsicmp(b.first.c_str(), v.keyPath.c_str()) == 0 && _wcsicmp(b.second.c_str(), v.value.name.c_str()) == 0);
        if (!known) return false;
    }
    return true;
}

bool CInstallBackup::Recover(const std::wstring& record, const std::wstring& lock, const RecordBounds& bounds) {
    if (!Exists(record)) return false;
    // The installer at work in that folder holds this lock for as long as it
    // runs: its record is no left-over.
    HANDLE held = CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        LogLine(LOG_INFO) << "[CInstallBackup::Recover] another installer works there:" << record;
        return false;
    }
    std::string bytes;
    CInstallBackup backup;
    if (!ReadWhole(record, &bytes) || !backup.Deserialize(bytes)) {
        LogLine(LOG_ERROR) << "[CInstallBackup::Recover] unreadable update record:" << record;
        CloseHandle(held);
        return false;
    }
    if (!backup.WithinBounds(bounds)) {
        LogLine(LOG_ERROR) << "[CInstallBackup::Recover] the update record names places that are not the installer's, left alone:"
                           << record;
        CloseHandle(held);
        return false;
    }
    LogLine(LOG_WARNING) << "[CInstallBackup::Recover] an update ended half-way, putting the earlier version back:" << record;
    bool ok = backup.Replay();
    ok = backup.PutBackAll() && ok;
    backup.KeepOnlyWhatIsAside(record);
    LogLine(ok ? LOG_INFO : LOG_ERROR) << "[CInstallBackup::Recover] rolled back, complete:" << (ok ? 1 : 0);
    CloseHandle(held);
    return true;
}
