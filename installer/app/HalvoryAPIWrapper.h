#pragma once
#include <windows.h>

#include <string>

#include "HalvoryApi.h"

// The capture-share library for one operation: loaded (publisher-checked)
// from a folder, or from copies in a folder of its own; unloaded by the
// destructor, which also deletes the copies.
class HalvoryAPIWrapper {
public:
    // `folder`: the client's program folder (with or without a trailing
    // backslash). `useCopies`: work from copies in a folder that only
    // administrators can write (the elevated helper).
    HalvoryAPIWrapper(const wchar_t* folder, bool useCopies);
    ~HalvoryAPIWrapper();
    HalvoryAPIWrapper(const HalvoryAPIWrapper&) = delete;
    HalvoryAPIWrapper& operator=(const HalvoryAPIWrapper&) = delete;

    bool IsLoaded() const { return m_library && m_helper; }
    // 0 success, 1 failure, 2 not loaded; *serviceCode gets the service's code.
    int InstallCaptureService(int* serviceCode = nullptr);
    int UninstallCaptureService();
    // 0 success with *canInstall, 1 failure, 2 not loaded.
    int QueryCaptureService(bool* canInstall);
    // The folder the copies were made in (empty without copies).
    const std::wstring& CopyFolder() const { return m_copyFolder; }

private:
    bool Load(const wchar_t* folder, bool useCopies);
    bool MakeCopies(const std::wstring& from);
    void Unload();
    IDvkCaptureService* Service();

    HMODULE m_library = nullptr;
    IDvkHelper* m_helper = nullptr;
    std::wstring m_copyFolder;
    std::wstring m_copies[3];
};

// The access list of such a folder (free with LocalFree); null on failure.
PSECURITY_DESCRIPTOR BuildAdminOnlyDescriptor();
// Creates `path` as a new folder whose access list lets only administrators
// and the system write; false when it exists already or the list cannot be
// made sure (a folder made here is then removed again).
bool CreateAdminOnlyFolder(const std::wstring& path);
// `prefix` followed by 24 random hexadecimal digits.
std::wstring RandomName(const wchar_t* prefix);
