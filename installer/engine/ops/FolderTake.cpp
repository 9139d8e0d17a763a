#include "FolderTake.h"

#include <windows.h>

#include <map>
#include <set>
#include <unordered_map>

#include "CQumoFileOpEvent.h"
#include "ErrorRecords.h"
#include "FileIo.h"
#include "InstallerLog.h"
#include "PathSafety.h"

namespace {

const DWORD kPlainFolder = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// A folder without reparse point, read-only, hidden or system marks.
bool IsPlainFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & ~kPlainFolder);
}

// The folder holding `path` ("" for a root).
std::wstring ParentOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos || slash < 3 ? std::wstring() : path.substr(0, slash);
}

}  // namespace

CFolderTake::CFolderTake(const std::wstring& source, const std::wstring& target) : m_source(source), m_target(target) {}

void CFolderTake::Add(CQumoFileOpEvent* member, const std::wstring& name) { m_members.emplace_back(member, name); }

bool CFolderTake::Take() {
    if (m_state == kPending) m_state = TryTake() ? kTaken : kDeclined;
    return m_state == kTaken;
}

bool CFolderTake::TryTake() {
    // Every member passed its check when the package was checked.
    for (const auto& m : m_members)
        if (!m.first->PassedSafetyCheck()) return false;
    // Files that a failed update's clean-up would not find: one by one.
    IFileJournal* journal = m_members.front().first->Journal();
    if (journal && !journal->Covers(m_target)) return false;
    if (!IsPlainFolder(GetFileAttributesW(m_source.c_str()))) return false;
    // The source holds exactly the members' files, nothing else.
    std::set<std::wstring> names;
    for (const auto& m : m_members) names.insert(m.second);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileExW((m_source + L"\\*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return false;
    size_t seen = 0;
    bool exact = true;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        exact = !(fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) && names.count(fd.cFileName);
        ++seen;
    } while (exact && FindNextFileW(find, &fd));
    FindClose(find);
    if (!exact || seen != names.size()) return false;
    // The target is an empty plain folder (its addDir ran): it gives way to
    // the source, under the name it had.
    HANDLE target = FindFirstFileW(m_target.c_str(), &fd);
    if (target == INVALID_HANDLE_VALUE) return false;
    FindClose(target);
    std::wstring parent = ParentOf(m_target);
    if (parent.empty() || !IsPlainFolder(fd.dwFileAttributes)) return false;
    m_placed = parent + L"\\" + fd.cFileName;
    if (!RemoveDirectoryW(m_placed.c_str())) return false;  // not empty, or in use
    if (FileIo()->Move(m_source.c_str(), m_placed.c_str())) return true;
    DWORD err = GetLastError();
    LogLine(LOG_INFO) << "[CFolderTake] folder moved file by file:" << m_source << " error:" << (long long)err;
    if (!CreateDirectoryW(m_placed.c_str(), nullptr))
        ErrorOccur(m_placed.c_str(), kErrCreateFolder, 6, "CreateDirectory Failed", GetLastError());
    return false;
}

void CFolderTake::PutBack() {
    if (m_state != kTaken) return;
    m_state = kPending;
    if (!MoveFileExW(m_placed.c_str(), m_source.c_str(), 0)) {
        ErrorOccur(m_placed.c_str(), kErrDeleteFile, 12, "Restore of a moved folder failed", GetLastError());
        return;
    }
    if (!CreateDirectoryW(m_placed.c_str(), nullptr))
        ErrorOccur(m_placed.c_str(), kErrCreateFolder, 12, "CreateDirectory Failed", GetLastError());
}

void PlanFolderTakes(const std::vector<FolderTakeJob>& jobs) {
    struct Group {
        std::wstring targetKey;
        std::vector<size_t> members;
        bool usable = true;
    };
    std::map<std::wstring, Group> groups;  // by lower-case source folder
    std::vector<Group*> groupOf(jobs.size(), nullptr);
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!jobs[i].candidate) continue;
        Group& g = groups[LowerCase(jobs[i].sourceFolder)];
        std::wstring target = LowerCase(jobs[i].targetFolder);
        if (g.members.empty()) g.targetKey = target;
        else if (g.targetKey != target) g.usable = false;
        g.members.push_back(i);
        groupOf[i] = &g;
    }
    if (groups.empty()) return;
    // Another reader of a file in a source folder.
    for (const FolderTakeJob& j : jobs) {
        if (j.candidate || j.sourceKey.empty()) continue;
        auto it = groups.find(ParentOf(j.sourceKey));
        if (it != groups.end()) it->second.usable = false;
    }
    // Another job in or above a target folder, or two sources for one.
    std::unordered_map<std::wstring, Group*> byTarget;
    for (auto& g : groups) {
        auto placed = byTarget.emplace(g.second.targetKey, &g.second);
        if (!placed.second) placed.first->second->usable = g.second.usable = false;
    }
    std::set<std::wstring> changed;  // places that jobs other than addDir write or remove
    for (size_t i = 0; i < jobs.size(); ++i) {
        const FolderTakeJob& j = jobs[i];
        if (j.placeKey.empty()) continue;
        if (j.fileOp != FILE_OP_ADD_DIR) changed.insert(j.placeKey);
        for (std::wstring up = j.placeKey; !up.empty(); up = ParentOf(up)) {
            auto it = byTarget.find(up);
            if (it == byTarget.end()) continue;
            bool addsTheTarget = j.fileOp == FILE_OP_ADD_DIR && up == j.placeKey;
            if (groupOf[i] != it->second && !addsTheTarget) it->second->usable = false;
        }
    }
    for (auto& t : byTarget)
        for (std::wstring up = ParentOf(t.first); !up.empty(); up = ParentOf(up))
            if (changed.count(up)) t.second->usable = false;
    for (auto& entry : groups) {
        Group& g = entry.second;
        if (!g.usable || g.members.size() < CFolderTake::kMinFiles) continue;
        const FolderTakeJob& first = jobs[g.members[0]];
        auto take = std::make_shared<CFolderTake>(first.sourceFolder, first.targetFolder);
        for (size_t i : g.members) take->Add(jobs[i].op, jobs[i].name);
        for (size_t i : g.members) jobs[i].op->JoinFolderTake(take);
    }
}
