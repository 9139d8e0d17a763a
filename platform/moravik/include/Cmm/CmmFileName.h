#pragma once
#include <windows.h>

#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

namespace Cmm {

// A path string with the file-system helpers the module needs.
class MORAVIK_API CFileName : public CStringT<wchar_t> {
public:
    CFileName() {}
    CFileName(const wchar_t* path) : CStringT<wchar_t>(path) {}
    CFileName(const CStringT<wchar_t>& path) : CStringT<wchar_t>(path) {}

    // Directory of `module` (of the executable when null), ending in a
    // backslash. Returns false and leaves the string empty on failure.
    bool GetModuleFilePath(HMODULE module = nullptr);
    // Appends a backslash unless the path already ends in one (or is empty).
    CFileName& MakeSlash();
    // Path of a shell special folder (CSIDL value), created when `create`.
    // Folder 5 (documents) is the per-user data folder. False on failure.
    bool GetSpecialDirectory(int folder, bool create);
    // A new, empty temporary file in `dir` (the temp folder when null) whose
    // name starts with `prefix`; false on failure.
    bool MakeTemp(const wchar_t* prefix, const wchar_t* dir = nullptr);
    // Extension after the last dot of the file name, without the dot.
    CStringT<wchar_t> GetExt() const;
    // Name after the last backslash.
    CStringT<wchar_t> GetFileName() const;
    // Whether a file or folder exists at this path.
    bool IsExists() const;
    // Appends `name`, adding a backslash between when needed.
    CFileName& Append(const wchar_t* name);
};

// Whether `path` may be given to an operation that changes or removes what it
// names: a full local path ("X:\..."), each part a plain name (no "." or "..",
// no trailing dot or blank, no device name such as "NUL" or "COM1"), with no
// wildcard, stream, device-namespace or network form. False for null.
MORAVIK_API bool IsSafePath(const wchar_t* path);

// The contact picture ("vCard") file of contact `id` as the host caches it:
// <per-user data folder>\vcard\<login state>\<id>.jpg, where every
// character of the id outside A-Z a-z 0-9 "-" "_" "." "@" becomes "_" and a
// leading dot does too, so no id leaves the folder. Empty for an empty id or
// without the data folder.
MORAVIK_API CStringT<wchar_t> GetVCardFileName(const CStringT<wchar_t>& id, int loginState);

}  // namespace Cmm
