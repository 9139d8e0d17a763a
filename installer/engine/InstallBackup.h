#pragma once
#include <windows.h>

#include <string>
#include <vector>

// What an install or upgrade replaces, kept until the new version is in
// place so that a failed run puts everything back as it was: folders are
// moved aside whole (a rename beside them), registry trees and values of the
// current user and small files such as shortcuts are kept in memory. Main
// thread only.
class CInstallBackup {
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

    // Puts everything back: what now stands at a moved folder's place (the
    // failed run's) is removed, the folder returns; keys, values and files
    // are written back as kept. True when everything went back. Forgets
    // what it kept.
    bool Restore();
    // The new version is in place: removes the moved folders with the
    // folder walk and forgets the rest.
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

    std::vector<std::pair<std::wstring, std::wstring>> m_moved;  // place, aside
    std::vector<SavedKey> m_keys;
    std::vector<SavedValue> m_values;
    std::vector<SavedFiles> m_files;
};
