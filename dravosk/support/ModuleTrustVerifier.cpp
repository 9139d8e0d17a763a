#include "ModuleTrustVerifier.h"

#include <softpub.h>
#include <wintrust.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "PublisherCheck.h"
#include "support/PeImage.h"
#include "support/Stopwatch.h"
#include "support/SystemUtils.h"

#ifndef CRYPT_E_REVOCATION_OFFLINE
#define CRYPT_E_REVOCATION_OFFLINE ((LONG)0x80092013)
#endif

namespace {
// Upper-case, sorted: the libraries the product installs beside its programs.
const char* const kKnownModules[] = {"CROSTEL.DLL", "MORAVIK.DLL", "PALVERN.DLL",
                                     "SENDREL.DLL", "ULVENT.DLL",  "VELQUIN.DLL"};
const wchar_t* const kPublishers[] = {VQ_PUBLISHER_NAME, L"Hivora Communications Inc."};
const WORD kVersionFloor[4] = {0, 9, 0, 0};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
}  // namespace

const double ModuleTrustVerifier::kSlowCheckMs = 2000.0;

LONG SignatureCheck::Verify(const wchar_t* path, DWORD providerFlags, bool* publisherMatches) {
    *publisherMatches = false;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_FILE_INFO info = {};
    info.cbStruct = sizeof(info);
    info.pcwszFilePath = path;
    WINTRUST_DATA data = {};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &info;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = providerFlags;
    LONG result = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    if (result == 0) {
        for (const wchar_t* name : kPublishers)
            if (FindPublisherInSignerChain(data.hWVTStateData, name)) *publisherMatches = true;
    }
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return result;
}

ModuleTrustVerifier::ModuleTrustVerifier() {
    InitializeCriticalSectionAndSpinCount(&lock_, 4000);
    timerQueue_ = CreateTimerQueue();
}

ModuleTrustVerifier::~ModuleTrustVerifier() {
    if (timerQueue_) DeleteTimerQueueEx(timerQueue_, INVALID_HANDLE_VALUE);
    DeleteCriticalSection(&lock_);
}

ModuleTrustVerifier& GetModuleTrustVerifier() {
    static ModuleTrustVerifier verifier;
    return verifier;
}

const WORD* ModuleTrustVerifier::VersionFloor() {
    return kVersionFloor;
}

bool ModuleTrustVerifier::IsAboveVersionFloor(const WORD version[4]) {
    return std::lexicographical_compare(kVersionFloor, kVersionFloor + 4, version, version + 4);
}

bool ModuleTrustVerifier::IsKnownModule(const std::string& fileName) {
    std::string upper = Upper(fileName);
    return std::binary_search(std::begin(kKnownModules), std::end(kKnownModules), upper,
                              [](const std::string& a, const std::string& b) { return a < b; });
}

bool ModuleTrustVerifier::Check(const wchar_t* path, bool cacheOnly, bool checkVersionFloor) {
    if (!path || !*path) return false;
    std::wstring full(path);
    if (full.size() >= 520) return false;
    bool absolute = (full.size() > 2 && full[1] == L':' && (full[2] == L'\\' || full[2] == L'/')) ||
                    full.compare(0, 2, L"\\\\") == 0;
    if (!absolute) return false;
    if (checkVersionFloor) {
        WORD version[4];
        if (!GetFileVersionNumbers(path, version) || !IsAboveVersionFloor(version)) return false;
    }
    if (!VerifySignature(path, cacheOnly || slow_)) return false;
    size_t slash = full.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return false;
    std::wstring folder = full.substr(0, slash + 1);
    std::wstring name = full.substr(slash + 1);
    char narrow[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, name.c_str(), -1, narrow, sizeof(narrow) - 1, nullptr, nullptr);
    std::set<std::string> visited;
    return CheckImports(narrow, folder, &visited);
}

bool ModuleTrustVerifier::VerifySignature(const wchar_t* path, bool cacheOnly) {
    if (GetOsVersionCode() != 0 && GetOsVersionCode() <= 51) return true;
    EnterCriticalSection(&lock_);
    Stopwatch watch;
    bool matches = false;
    LONG result = check_->Verify(path, cacheOnly ? WTD_CACHE_ONLY_URL_RETRIEVAL : 0, &matches);
    // Only an unreachable revocation source earns a second try without
    // revocation checks; a revoked or otherwise bad signature stays refused.
    if (result == CERT_E_REVOCATION_FAILURE || result == CRYPT_E_REVOCATION_OFFLINE)
        result = check_->Verify(path, WTD_CACHE_ONLY_URL_RETRIEVAL | WTD_REVOCATION_CHECK_NONE, &matches);
    bool trusted = result == 0 && matches;
    if (trusted && watch.ElapsedMs() > kSlowCheckMs) {
        slow_ = true;
        slowPath_ = path;
        ArmRecheckTimer();
    }
    LeaveCriticalSection(&lock_);
    return trusted;
}

void ModuleTrustVerifier::ForceSlow(const wchar_t* path) {
    EnterCriticalSection(&lock_);
    slow_ = true;
    slowPath_ = path ? path : L"";
    LeaveCriticalSection(&lock_);
}

void ModuleTrustVerifier::ArmRecheckTimer() {
    if (timer_ || !timerQueue_) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    // First run at 02:30:00 local time on the next calendar day.
    DWORD msToday = ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 1000 + now.wMilliseconds;
    DWORD due = 86400000 - msToday + (2 * 60 + 30) * 60 * 1000;
    CreateTimerQueueTimer(&timer_, timerQueue_, OnTimer, this, due, 86400000, WT_EXECUTELONGFUNCTION);
}

VOID CALLBACK ModuleTrustVerifier::OnTimer(PVOID self, BOOLEAN) {
    static_cast<ModuleTrustVerifier*>(self)->Recheck();
}

void ModuleTrustVerifier::Recheck() {
    if (!slow_) return;
    slow_ = false;
    std::wstring path = slowPath_;
    VerifySignature(path.c_str(), false);
}

bool ModuleTrustVerifier::CheckImports(const std::string& fileName, const std::wstring& folder,
                                       std::set<std::string>* visited) {
    std::wstring wideName(fileName.begin(), fileName.end());
    PeImage image;
    if (!image.OpenChecked((folder + wideName).c_str())) return false;
    const IMAGE_IMPORT_DESCRIPTOR* d = image.GetImportDescriptors();
    if (!d) return true;
    std::vector<std::string> known;
    for (; image.Contains(d, sizeof(*d)) && d->Name != 0; ++d) {
        const char* name = reinterpret_cast<const char*>(image.RvaToPointer(d->Name));
        size_t room = name ? image.Remaining(name) : 0;
        if (room == 0) return false;  // a name outside the file: not an image we can vouch for
        size_t len = strnlen(name, room < MAX_PATH ? room : MAX_PATH);
        if (len == 0 || len == room || len == MAX_PATH) continue;
        std::string imported(name, len);
        if (!visited->insert(Upper(imported)).second) continue;
        std::wstring path = folder + std::wstring(imported.begin(), imported.end());
        if (IsKnownModule(imported)) {
            if (!FileExists(path) || !VerifySignature(path.c_str(), true)) return false;
            known.push_back(imported);
        } else if (FileExists(path)) {
            return false;  // a foreign library beside a trusted program
        }
    }
    for (const std::string& k : known)
        if (!CheckImports(k, folder, visited)) return false;
    return true;
}
