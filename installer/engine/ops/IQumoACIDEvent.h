#pragma once
#include <windows.h>

#include <string>

// One operation of the job tree: executed, undone, possibly forgiven, and
// checked against the places it may touch before it runs.
class IQumoACIDEvent {
public:
    virtual ~IQumoACIDEvent() = default;
    // Performs the operation; *error is its failure's code, or 0.
    virtual bool Execute(int* error) = 0;
    // Undoes what the class can undo; failures are recorded, never returned.
    virtual void Rollback() = 0;
    // A failure of this operation does not fail the tree.
    virtual bool IsOptional() = 0;
    // False (and *error) when the operation would touch a place it may not.
    virtual bool CheckSafety(int* error) = 0;
};

class CExtractedFiles;

// Hears, before a file operation acts, what it is about to change outside
// the folders a failed update removes whole, so that a run that ends
// half-way (killed, a crash) can be undone at the next start. Called on the
// install thread.
class IFileJournal {
public:
    virtual ~IFileJournal() = default;
    // `path` (a file or folder) is about to be made; nothing stands there.
    virtual void WillCreate(const std::wstring& path) = 0;
    // What stands at `path` is about to move to `aside`.
    virtual void WillMoveAside(const std::wstring& path, const std::wstring& aside) = 0;
    // `path` lies in a folder that a failed update removes whole: changes
    // there need no note.
    virtual bool Covers(const std::wstring& path) = 0;
};

// The folders an install may touch; given to every operation for its check.
// Paths without a trailing backslash.
struct InstallScope {
    const wchar_t* binFolder = L"";
    const wchar_t* uninstallFolder = L"";
    const wchar_t* dataFolder = L"";
    const wchar_t* desktopFolder = L"";
    const wchar_t* programsFolder = L"";
    // Where the package was extracted: the only place file jobs copy from.
    const wchar_t* sourceFolder = L"";
    // What the package's extraction wrote (outlives the operations); null:
    // files are looked at on disk.
    const CExtractedFiles* extracted = nullptr;
    // Where the operations note their changes; null: nowhere.
    IFileJournal* journal = nullptr;
};
