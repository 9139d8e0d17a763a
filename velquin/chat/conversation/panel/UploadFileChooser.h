#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"

// Where a conversation's "upload from the computer" gets its files: the
// system's open-file dialog, or what a test installs in its place.
class IUploadFileChooser {
public:
    virtual ~IUploadFileChooser() = default;
    // Lets the user choose files (owner `owner`, dialog hook `hook`); true
    // with their full paths in `paths`, false when cancelled.
    virtual bool Choose(HWND owner, LPOFNHOOKPROC hook, std::vector<Cmm::CStringT<wchar_t>>& paths) = 0;
};

// The chooser in use: the installed one, else the system dialog's.
IUploadFileChooser& GetUploadFileChooser();
// Installs `chooser` (borrowed; null puts the system dialog back) and
// answers the one it replaces (null for the system dialog).
IUploadFileChooser* SetUploadFileChooser(IUploadFileChooser* chooser);
// The installed chooser, null while the system dialogs serve (a caller with
// a dialog of its own then shows that one).
IUploadFileChooser* GetInstalledUploadFileChooser();

// The system's open-file dialog: explorer style, several files, paths that
// must exist, the read-only box hidden, a buffer of 1300 characters. A
// multiple choice stops at the first path the host already handles.
class SystemUploadFileChooser : public IUploadFileChooser {
public:
    bool Choose(HWND owner, LPOFNHOOKPROC hook, std::vector<Cmm::CStringT<wchar_t>>& paths) override;
};
