#include "mainframe/phone/CSorvatHelper.h"

#include <shlobj.h>
#include <shlwapi.h>

#include <string>

#include "Cmm/CmmFileName.h"
#include "entry/SafeLoadLibrary.h"

using WideText = Cmm::CStringT<wchar_t>;

CSorvatHelper::~CSorvatHelper() {
    DestroyDevice();
    if (library_) ::FreeLibrary(library_);
}

bool CSorvatHelper::LoadDeviceHostLibrary() {
    if (!library_) {
        Cmm::CFileName path;
        if (libraryFolder.IsEmpty()) path.GetModuleFilePath(nullptr);
        else path = libraryFolder;
        path.MakeSlash();
        path += L"sorvat.dll";
        library_ = SafeLoadLibrary(path.GetString());
        loadError_ = library_ ? 0 : ::GetLastError();
    }
    if (!library_) return false;
    // Bound in this order, stopping at the first that is missing.
    create_ = reinterpret_cast<SorvatCreateFn>(::GetProcAddress(library_, "CreateSorvat"));
    if (create_) destroy_ = reinterpret_cast<SorvatDestroyFn>(::GetProcAddress(library_, "DestroySorvat"));
    if (destroy_)
        deviceList_ = reinterpret_cast<SorvatDeviceListFn>(::GetProcAddress(library_, "Sorvat_GetSupportHidDeviceList"));
    if (deviceList_)
        aecOption_ = reinterpret_cast<SorvatAecOptionFn>(::GetProcAddress(library_, "Sorvat_GetRecommendAecOption"));
    if (create_ && destroy_ && deviceList_ && aecOption_) return true;
    create_ = nullptr, destroy_ = nullptr, deviceList_ = nullptr, aecOption_ = nullptr;
    ::FreeLibrary(library_);
    library_ = nullptr;
    return false;
}

bool CSorvatHelper::CreateDevice() {
    if (!create_) return false;
    device_ = create_(this);
    if (!device_) return false;
    const Cmm::CStringT<char> name = ToUtf8(audioDevice_);
    if (device_->Open(name.GetString(), name.GetLength())) return device_->Start();
    DestroyDevice();
    return false;
}

void CSorvatHelper::DestroyDevice() {
    if (device_ && destroy_) destroy_(device_);
    device_ = nullptr;
}

Cmm::CStringT<char> ToUtf8(const WideText& text) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), &out[0], n, nullptr, nullptr);
    return Cmm::CStringT<char>(out.c_str());
}

namespace {

// The full path with "." and ".." resolved and "/" taken as "\"; empty when
// it cannot be made.
std::string Canonical(const char* path) {
    std::string text(path);
    for (char& c : text) c = c == '/' ? '\\' : c;
    char full[MAX_PATH * 4] = {};
    const DWORD n = ::GetFullPathNameA(text.c_str(), sizeof(full), full, nullptr);
    if (n == 0 || n >= sizeof(full)) return std::string();
    return full;
}

}  // namespace

bool IsPathInFolder(const char* path, const char* folder) {
    if (!path || !folder || !*path || !*folder) return false;
    std::string base = Canonical(folder);
    const std::string full = Canonical(path);
    if (base.empty() || full.empty()) return false;
    if (base.size() > 3 && base.back() == '\\') base.pop_back();
    if (full.size() < base.size() || _strnicmp(full.c_str(), base.c_str(), base.size()) != 0) return false;
    // The folder itself, or something inside it; not a sibling that only
    // begins with the folder's name.
    return full.size() == base.size() || full[base.size()] == '\\' || base.back() == '\\';
}

bool IsInProgramFilesX86(const char* path) {
    if (!path) return false;
    char folder[1024] = {};
    if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, SHGFP_TYPE_CURRENT, folder)) || !folder[0])
        return false;
    return IsPathInFolder(path, folder);
}
