#include "entry/SafeLoadLibrary.h"

#include "PublisherCheck.h"

HMODULE SafeLoadLibrary(const wchar_t* path) {
    return SafeLoadLibraryFrom(path, VQ_PUBLISHER_NAME);
}

HMODULE SafeLoadLibraryFrom(const wchar_t* path, const wchar_t* publisher) {
    if (!path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Every Windows version is checked: the loader never loads a file it did
    // not verify, and it loads the absolute path it verified, not a name the
    // search order could resolve elsewhere.
    return LoadCheckedLibrary(path, publisher);
}
