#pragma once
#include <windows.h>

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

// The folders an install may touch; given to every operation for its check.
// Paths without a trailing backslash.
struct InstallScope {
    const wchar_t* binFolder = L"";
    const wchar_t* uninstallFolder = L"";
    const wchar_t* dataFolder = L"";
    const wchar_t* desktopFolder = L"";
    const wchar_t* programsFolder = L"";
    // What the package's extraction wrote (outlives the operations); null:
    // files are looked at on disk.
    const CExtractedFiles* extracted = nullptr;
};
