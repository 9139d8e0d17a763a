#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "Sorvat.h"

// Binds the device-host library ("sorvat.dll" in the host program's folder,
// loaded only through the signature-checked loader) and owns the one
// device-host object made through it. The module never links against the
// library. UI thread only.
class CSorvatHelper : public ISorvatCallback {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    CSorvatHelper() = default;
    CSorvatHelper(const CSorvatHelper&) = delete;
    CSorvatHelper& operator=(const CSorvatHelper&) = delete;

    void OnDeviceEvent(int, INT_PTR) override {}
    void OnOptionChanged(int, const uint8_t*) override {}
    // Destroys the object and frees the library.
    virtual ~CSorvatHelper();
    virtual void Reserved() {}
    // Creates the object (reporting to this), opens it on the audio device
    // and starts it; true when all three went through. A failed open frees
    // the object again.
    virtual bool CreateDevice();
    virtual void SyncState() {}

    // Loads the library when it is not loaded and binds its four exports;
    // true when all four are bound. A missing export frees the library.
    bool LoadDeviceHostLibrary();
    // The Windows error of the last failed load (0 after a good one).
    DWORD LastLoadError() const { return loadError_; }
    bool IsLibraryLoaded() const { return library_ != nullptr; }
    bool HasDevice() const { return device_ != nullptr; }

    // Where the library is looked for; empty: the host program's folder.
    WideText libraryFolder;

protected:
    HMODULE library_ = nullptr;
    SorvatCreateFn create_ = nullptr;
    SorvatDestroyFn destroy_ = nullptr;
    SorvatDeviceListFn deviceList_ = nullptr;
    SorvatAecOptionFn aecOption_ = nullptr;
    ISorvatDevice* device_ = nullptr;
    WideText audioDevice_;

    void DestroyDevice();

private:
    DWORD loadError_ = 0;
};

// The narrow (UTF-8) form of a wide text.
Cmm::CStringT<char> ToUtf8(const Cmm::CStringT<wchar_t>& text);

// Whether a narrow path lies in the 32-bit program files folder: the folder
// itself, or the folder followed by a separator, compared on canonical
// paths without regard to case ("...(x86)Evil\" is outside).
bool IsInProgramFilesX86(const char* path);
// The same test against a given folder (what the first asks the shell for).
bool IsPathInFolder(const char* path, const char* folder);
