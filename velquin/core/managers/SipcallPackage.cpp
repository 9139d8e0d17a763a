#include "managers/SipcallPackage.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>
#include <vector>

#include "CabExtract.h"
#include "PublisherCheck.h"

const wchar_t* const kSipcallFiles[kSipcallFileCount] = {L"qSIPSDK.dll",     L"qSipCallApp.dll", L"qAssistant.dll",
                                                         L"qSipcallRes.dll", L"qSipcallUI.dll",  L"libmpg123.dll"};
const wchar_t* const kSipcallUILibrary = kSipcallFiles[4];

namespace {

const wchar_t kStagingFolder[] = L"qSipcallStaging";
const wchar_t kAsideSuffix[] = L".old";

bool IsPluginFileName(const wchar_t* name) {
    for (const wchar_t* file : kSipcallFiles)
        if (_wcsicmp(name, file) == 0) return true;
    return false;
}

// Lets only the six plug-in files out of the cabinet, none in a sub-folder.
class PluginFilesOnly : public Cabinet::CExtract::Callbacks {
public:
    bool OnBeforeCopyFile(const wchar_t* relativeName, void*) override { return IsPluginFileName(relativeName); }
};

void RemoveFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) continue;
            std::wstring path = folder + L"\\" + found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveFolder(path);
            else DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &found));
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}

bool ExtractToStaging(const std::wstring& cabinet, const std::wstring& staging) {
    PluginFilesOnly filter;
    Cabinet::CExtract extract(&filter);
    return extract.CreateFDIContext() && extract.IsCabinet(cabinet.c_str()) &&
           extract.ExtractFile(cabinet.c_str(), staging.c_str(), nullptr);
}

bool StagedFilesPass(const std::wstring& staging, const wchar_t* publisher) {
    for (const wchar_t* file : kSipcallFiles) {
        std::wstring path = staging + L"\\" + file;
        if (!IsSipcallFilePresent(path) || !VerifyFilePublisher(path.c_str(), publisher)) return false;
    }
    return true;
}

// Swaps the staged files in. Each old file is renamed aside first (a loaded
// library may be renamed, not deleted); any failure undoes every step.
bool SwapIn(const std::wstring& staging, const std::wstring& folder) {
    struct Step {
        std::wstring target, aside;
        bool hadOld = false, movedIn = false;
    };
    std::vector<Step> steps;
    bool ok = true;
    for (const wchar_t* file : kSipcallFiles) {
        Step step{folder + file, folder + file + kAsideSuffix};
        DeleteFileW(step.aside.c_str());
        if (GetFileAttributesW(step.target.c_str()) != INVALID_FILE_ATTRIBUTES) {
            if (!MoveFileExW(step.target.c_str(), step.aside.c_str(), 0)) ok = false;
            else step.hadOld = true;
        }
        if (ok) {
            step.movedIn = MoveFileExW((staging + L"\\" + file).c_str(), step.target.c_str(), 0) != FALSE;
            ok = step.movedIn;
        }
        steps.push_back(step);
        if (!ok) break;
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (!ok) {
            if (it->movedIn) DeleteFileW(it->target.c_str());
            if (it->hadOld) MoveFileExW(it->aside.c_str(), it->target.c_str(), MOVEFILE_REPLACE_EXISTING);
        } else if (it->hadOld) {
            // A library still loaded stays aside until the next install.
            DeleteFileW(it->aside.c_str());
        }
    }
    return ok;
}

}  // namespace

bool IsSipcallFilePresent(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    const unsigned long long size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return size > 500;
}

bool AreSipcallFilesPresent(const std::wstring& folder) {
    for (const wchar_t* file : kSipcallFiles)
        if (!IsSipcallFilePresent(folder + file)) return false;
    return true;
}

bool IsUnderProgramFilesX86(const std::wstring& exePath) {
    char narrow[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, SHGFP_TYPE_CURRENT, narrow))) return false;
    wchar_t wide[MAX_PATH] = {};
    if (!MultiByteToWideChar(CP_ACP, 0, narrow, -1, wide, MAX_PATH)) return false;
    std::wstring root = wide;
    while (!root.empty() && root.back() == L'\\') root.pop_back();
    return !root.empty() && exePath.size() >= root.size() && _wcsnicmp(exePath.c_str(), root.c_str(), root.size()) == 0;
}

bool InstallSipcallPackage(const std::wstring& cabinet, const std::wstring& folder, const wchar_t* publisher) {
    const std::wstring staging = folder + kStagingFolder;
    RemoveFolder(staging);
    bool ok = CreateDirectoryW(staging.c_str(), nullptr) && ExtractToStaging(cabinet, staging) &&
              StagedFilesPass(staging, publisher) && SwapIn(staging, folder);
    RemoveFolder(staging);
    DeleteFileW(cabinet.c_str());
    return ok;
}
