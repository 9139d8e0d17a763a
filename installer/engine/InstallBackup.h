#pragma once
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "IQumoACIDEvent.h"

// What an update record may name. The record lies in a folder the user (or
// anything the user runs) can write to: one that names any other place is
// not acted on.
struct RecordBounds {
    std::vector<std::wstring> folders;  // files and folders below these
    std::vector<std::wstring> paths;    // and these exactly (links, menu folders)
    std::vector<std::wstring> keys;     // HKCU key trees the installer keeps
    std::vector<std::pair<std::wstring, std::wstring>> values;  // HKCU values it keeps: key, name
};

// What an install or upgrade replaces, kept until the new version is in
// place so that a failed run puts everything back as it was: folders are
// moved aside whole (a rename beside them), registry trees and values of the
// current user and small files such as shortcuts are kept in memory.
//
// With a record (KeepRecord), all of it is also written to a file in the
// program folder before anything is moved or removed, together with what
// the install's file operations change outside the folders a failure
// removes whole (as their journal): a run that ends half-way leaves the
// record, and Recover at the next start puts the earlier version back from
// it. Main thread only, except the journal calls from the install thread.
class CInstallBackup : public IFileJournal {
public:
    CInstallBackup() = default;
    CInstallBackup(const CInstallBackup&) = delete;
    CInstallBackup& operator=(const CInstallBackup&) = delete;

    // Something is kept.
    bool Active() const;
    // Renames `folder` to a fresh name beside it. True when it was moved, is
    // missing, or was moved already; false when it cannot be moved (nothing
    // of it is then moved).
    bool MoveAside(const std::wstring& folder);
    bool Moved(const std::wstring& folder) const;
    // Keeps the HKCU key tree at `path`, or that it is missing; once per path.
    void SaveKey(const std::wstring& path);
    // Keeps one value of an HKCU key, or that it is missing.
    void SaveValue(const std::wstring& keyPath, const std::wstring& name);
    // Keeps a file or a folder with everything in it, or that it is missing.
    void SaveFiles(const std::wstring& path);
    // `folder` did not exist before this run: Restore removes it (a folder
    // that was moved aside comes back in its place instead).
    void NoteNewFolder(const std::wstring& folder);

    // From now on what is kept is written to the record at `path` before a
    // folder moves aside, before a journalled change and at Persist().
    void KeepRecord(const std::wstring& path);
    // Writes the record now (before what was saved is removed). False when
    // it could not be written.
    bool Persist();
    // The new version is in place: the record goes and what the run made
    // stays; the moved folders wait for Discard.
    void Commit();
    // Puts back what a run that ended half-way kept, as its record at
    // `record` says. Nothing when there is no record, when another process
    // holds `lock` without sharing (an installer is at work there), or when
    // the record cannot be read or names anything outside `bounds`. Once it
    // has done what it could, the record keeps only the moved folders and
    // files that could not go back (retried at the next start), or goes.
    // True when something was put back.
    static bool Recover(const std::wstring& record, const std::wstring& lock, const RecordBounds& bounds);

    // IFileJournal (install thread).
    void WillCreate(const std::wstring& path) override;
    void WillMoveAside(const std::wstring& path, const std::wstring& aside) override;
    bool Covers(const std::wstring& path) override;

    // Puts everything back: the new folders go; what now stands at a moved
    // folder's place (the failed run's) is removed and the folder returns;
    // keys, values and files are written back as kept. The journal is left
    // alone: the operations undo their own changes (Recover replays it). True
    // when everything went back. The record then keeps only what is still
    // aside (a folder or file that could not move back), or goes: the rest
    // is never redone later over what the user has made since. Forgets what
    // it kept.
    bool Restore();
    // The new version is in place: commits, removes the moved folders with
    // the folder walk and forgets the rest.
    void Discard();
    // Removes what earlier runs that ended before they could put back or
    // throw away moved `folder` left beside it (its ".vqold-" names of
    // processes that no longer run). For after a successful install only:
    // until then such a copy may be the last working version.
    static void RemoveLeftOvers(const std::wstring& folder);

private:
    struct Value {
        std::wstring name;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    struct Key {
        std::wstring path;       // relative to the saved key ("" for itself)
        std::vector<Value> values;
    };
    struct SavedKey {
        std::wstring path;
        bool existed = false;
        std::vector<Key> keys;   // the key and everything below it
    };
    struct SavedValue {
        std::wstring keyPath;
        bool existed = false;
        Value value;
    };
    struct Entry {
        std::wstring path;
        bool folder = false;
        std::string bytes;
    };
    struct SavedFiles {
        std::wstring path;
        std::vector<Entry> entries;  // empty: nothing was there
    };
    struct Change {
        std::wstring path;
        std::wstring aside;  // empty: `path` was made
    };

    std::string Serialize() const;
    bool Deserialize(const std::string& bytes);
    // Every place the record names lies within `bounds`.
    bool WithinBounds(const RecordBounds& bounds) const;
    // After a roll-back: the record keeps only the moved folders and files
    // still aside, or goes when there are none. m_lock not held.
    void KeepOnlyWhatIsAside(const std::wstring& record);
    bool WriteRecord();  // m_lock held
    // Restore without forgetting or removing the record.
    bool PutBackAll();
    // Undoes the journalled changes, last first; true when all were undone.
    bool Replay();
    void Forget();

    std::vector<std::pair<std::wstring, std::wstring>> m_moved;  // place, aside
    std::vector<SavedKey> m_keys;
    std::vector<SavedValue> m_values;
    std::vector<SavedFiles> m_files;
    std::vector<std::wstring> m_newFolders;
    std::vector<Change> m_journal;
    std::vector<std::wstring> m_wholeKeys;  // lower case: new and moved folders
    std::wstring m_record;
    std::mutex m_lock;  // the journal and the record file
};
