#include "PublisherCheck.h"

#include <softpub.h>
#include <wintrust.h>

#include <cwchar>

#ifndef VQ_PUBLISHER_NAME
#define VQ_PUBLISHER_NAME L"Velquin Test Publisher"
#endif
#ifndef VQ_MAKER_PUBLISHER_NAME
#define VQ_MAKER_PUBLISHER_NAME VQ_PUBLISHER_NAME
#endif

const wchar_t* InstallerPublisherName() { return VQ_PUBLISHER_NAME; }
const wchar_t* DefaultPublisherName() { return VQ_MAKER_PUBLISHER_NAME; }

BOOL VerifyFilePublisher(const wchar_t* path, const wchar_t* expectedName) {
    if (!path || !*path) return FALSE;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    BOOL ok = VerifyTrustAndPublisher(file, path, expectedName ? expectedName : InstallerPublisherName(), nullptr);
    CloseHandle(file);
    return ok;
}

namespace {

LONG RunTrust(WINTRUST_DATA* data, WINTRUST_FILE_INFO* info, DWORD providerFlags) {
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    ZeroMemory(data, sizeof(*data));
    data->cbStruct = sizeof(*data);
    data->dwUIChoice = WTD_UI_NONE;
    data->fdwRevocationChecks = WTD_REVOKE_NONE;
    data->dwUnionChoice = WTD_CHOICE_FILE;
    data->pFile = info;
    data->dwStateAction = WTD_STATEACTION_VERIFY;
    data->dwProvFlags = providerFlags;
    data->dwUIContext = WTD_UICONTEXT_EXECUTE;
    return WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, data);
}

void CloseTrust(WINTRUST_DATA* data) {
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    data->dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, data);
}

}  // namespace

BOOL VerifyTrustAndPublisher(HANDLE file, const wchar_t* path, const wchar_t* expectedName,
                             LONG* trustResult) {
    WINTRUST_FILE_INFO info = {};
    info.cbStruct = sizeof(info);
    info.pcwszFilePath = path;
    info.hFile = file;
    WINTRUST_DATA data;
    LONG result = RunTrust(&data, &info, WTD_REVOCATION_CHECK_NONE);
    if (result == CERT_E_REVOCATION_FAILURE) {
        // An unreachable revocation server must not fail the check: retry
        // from the local cache only.
        CloseTrust(&data);
        result = RunTrust(&data, &info, WTD_REVOCATION_CHECK_NONE | WTD_CACHE_ONLY_URL_RETRIEVAL);
    }
    if (trustResult) *trustResult = result;
    BOOL ok = result == 0 && FindPublisherInSignerChain(data.hWVTStateData, expectedName);
    CloseTrust(&data);
    return ok;
}

BOOL FindPublisherInSignerChain(HANDLE stateData, const wchar_t* expectedName) {
    CRYPT_PROVIDER_DATA* prov = WTHelperProvDataFromStateData(stateData);
    if (!prov) return FALSE;
    const wchar_t* expected = expectedName ? expectedName : DefaultPublisherName();
    for (DWORD i = 0; i < prov->csSigners; ++i) {
        CRYPT_PROVIDER_SGNR* signer = WTHelperGetProvSignerFromChain(prov, i, FALSE, 0);
        if (!signer || signer->csCertChain == 0 || !signer->pasCertChain) continue;
        // Only the signer's own (leaf) certificate names the publisher: any
        // CA may issue to anyone.
        wchar_t* name = GetCertificateDisplayName(signer->pasCertChain[0].pCert);
        bool match = name && wcscmp(name, expected) == 0;
        if (name) HeapFree(GetProcessHeap(), 0, name);
        if (match) return TRUE;
    }
    return FALSE;
}

wchar_t* GetCertificateDisplayName(PCCERT_CONTEXT cert) {
    if (!cert) return nullptr;
    DWORD chars = CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    if (chars == 0) return nullptr;
    auto* name = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, chars * sizeof(wchar_t)));
    if (!name) return nullptr;
    if (CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, chars) == 0) {
        HeapFree(GetProcessHeap(), 0, name);
        return nullptr;
    }
    return name;
}
