#include "HalvoryAPIWrapper.h"

#include <aclapi.h>
#include <sddl.h>
#include <wincrypt.h>

#include <cstring>

#include "InstallerLog.h"
#include "PublisherCheck.h"

namespace {
const wchar_t* const kCopied[] = {L"Halvory.dll", L"Crostel.dll", L"Vesmark.exe"};

std::wstring WithSlash(std::wstring s) {
    if (!s.empty() && s.back() != L'\\') s += L'\\';
    return s;
}

void DeleteOrDefer(const std::wstring& path) {
    if (path.empty() || DeleteFileW(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
    wchar_t temp[MAX_PATH] = {}, moved[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    if (GetTempFileNameW(temp, L"hvy", 0, moved) && MoveFileExW(path.c_str(), moved, MOVEFILE_REPLACE_EXISTING) &&
        DeleteFileW(moved))
        return;
    MoveFileExW(moved[0] ? moved : path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}
}  // namespace

PSECURITY_DESCRIPTOR BuildAdminOnlyDescriptor() {
    // Protected list: full control for administrators and the system, read
    // and execute for everyone else.
    const wchar_t sddl[] = L"D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;GRGX;;;WD)";
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr)) return nullptr;
    return sd;
}

bool CreateAdminOnlyFolder(const std::wstring& path) {
    PSECURITY_DESCRIPTOR sd = BuildAdminOnlyDescriptor();
    if (!sd) return false;
    SECURITY_ATTRIBUTES sa = {sizeof(sa), sd, FALSE};
    // Only a folder made here, with the list from its first moment, is
    // trusted: one that already exists may hold anybody's files.
    bool ok = CreateDirectoryW(path.c_str(), &sa) != FALSE;
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    DWORD r = ERROR_INVALID_DATA;
    if (ok && GetSecurityDescriptorDacl(sd, &present, &dacl, &defaulted))
        r = SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                                  DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  dacl, nullptr);
    LocalFree(sd);
    if (ok && r != ERROR_SUCCESS) {
        LogLine(LOG_ERROR) << "[HalvoryAPIWrapper::Init] cannot protect the copy folder: " << (long long)r;
        RemoveDirectoryW(path.c_str());
    }
    return ok && r == ERROR_SUCCESS;
}

std::wstring RandomName(const wchar_t* prefix) {
    BYTE bytes[12] = {};
    HCRYPTPROV provider = 0;
    bool random = CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT) &&
                  CryptGenRandom(provider, sizeof(bytes), bytes);
    if (provider) CryptReleaseContext(provider, 0);
    if (!random) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        DWORD mix[3] = {GetCurrentProcessId(), (DWORD)now.LowPart, (DWORD)now.HighPart ^ GetTickCount()};
        memcpy(bytes, mix, sizeof(bytes));
    }
    std::wstring name = prefix;
    const wchar_t digits[] = L"0123456789abcdef";
    for (BYTE b : bytes) {
        name += digits[b >> 4];
        name += digits[b & 15];
    }
    return name;
}

HalvoryAPIWrapper::HalvoryAPIWrapper(const wchar_t* folder, bool useCopies) { Load(folder, useCopies); }

HalvoryAPIWrapper::~HalvoryAPIWrapper() { Unload(); }

bool HalvoryAPIWrapper::MakeCopies(const std::wstring& from) {
    wchar_t temp[MAX_PATH] = {};
    if (!GetTempPathW(MAX_PATH, temp)) return false;
    // A new folder of a name nobody can guess beforehand.
    for (int attempt = 0; attempt < 4 && m_copyFolder.empty(); ++attempt) {
        std::wstring folder = std::wstring(temp) + RandomName(L"KovranoCapture-") + L"\\";
        if (CreateAdminOnlyFolder(folder)) m_copyFolder = folder;
    }
    if (m_copyFolder.empty()) return false;
    for (int i = 0; i < 3; ++i) {
        m_copies[i] = m_copyFolder + kCopied[i];
        if (!CopyFileW((from + kCopied[i]).c_str(), m_copies[i].c_str(), FALSE)) return false;
    }
    return true;
}

bool HalvoryAPIWrapper::Load(const wchar_t* folder, bool useCopies) {
    if (IsLoaded()) return true;
    if (!folder || !*folder) return false;
    std::wstring libraryFolder = WithSlash(folder);
    if (useCopies) {
        if (!MakeCopies(libraryFolder)) return false;
        libraryFolder = m_copyFolder;
    }
    if (!SetDllDirectoryW(libraryFolder.c_str()))
        OutputDebugStringW((L"[HalvoryAPIWrapper::Init] Failed to call SetDllDirectory to: " + libraryFolder).c_str());
    m_library = LoadCheckedLibrary((libraryFolder + L"Halvory.dll").c_str());
    if (!m_library) return false;
    auto create = reinterpret_cast<DvkCreateHelperFn>(GetProcAddress(m_library, "dvk_create_helper"));
    if (!create || create(&m_helper) != 0) m_helper = nullptr;
    return IsLoaded();
}

void HalvoryAPIWrapper::Unload() {
    m_helper = nullptr;
    if (m_library) FreeLibrary(m_library);
    m_library = nullptr;
    SetDllDirectoryW(nullptr);
    DeleteOrDefer(m_copies[0]);
    DeleteOrDefer(m_copies[1]);
}

IDvkCaptureService* HalvoryAPIWrapper::Service() {
    IDvkCaptureService* service = nullptr;
    if (!m_helper || m_helper->GetServiceInstaller(&service) != 0) return nullptr;
    return service;
}

int HalvoryAPIWrapper::InstallCaptureService(int* serviceCode) {
    if (!IsLoaded()) return 2;
    IDvkCaptureService* service = Service();
    if (!service) return 1;
    int code = service->InstallService();
    if (serviceCode) *serviceCode = code;
    return code == 0 ? 0 : 1;
}

int HalvoryAPIWrapper::UninstallCaptureService() {
    if (!IsLoaded()) return 2;
    IDvkCaptureService* service = Service();
    if (!service) return 1;
    return service->UninstallService() == 0 ? 0 : 1;
}

int HalvoryAPIWrapper::QueryCaptureService(bool* canInstall) {
    if (!IsLoaded()) return 2;
    IDvkCaptureService* service = Service();
    int flags = 0;
    if (!service || service->CheckState(&flags) != 0) return 1;
    if (canInstall) *canInstall = (flags & 2) && (flags & 4);
    return 0;
}
