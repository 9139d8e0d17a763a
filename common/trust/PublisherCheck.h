#pragma once
#include <windows.h>
#include <wincrypt.h>

// mingw's headers lack it; Windows gives 577 for a file failing its signature.
#ifndef ERROR_INVALID_IMAGE_HASH
#define ERROR_INVALID_IMAGE_HASH 577L
#endif

// Authenticode publisher check and the library loaders built on it. Any
// thread may call these; nothing is logged, the caller decides what a
// failure means.
//
// A file passes when WinVerifyTrust accepts its signature and the leaf
// certificate of one of its signers has exactly the expected simple display
// name. Wine checks presence and digest but not the root, so the leaf name is
// what carries the identity: a CA or intermediate whose name merely contains
// the expected text does not make a file pass.

// Signer of the installer's own files (the build setting VQ_PUBLISHER_NAME).
const wchar_t* InstallerPublisherName();
// Signer used when a check is given no name.
const wchar_t* DefaultPublisherName();

// Opens `path` (must exist; shares read, write and delete) and checks it
// against `expectedName` (null: InstallerPublisherName()). False when there
// is no path, the file cannot be opened or the check fails.
BOOL VerifyFilePublisher(const wchar_t* path, const wchar_t* expectedName = nullptr);

// Checks the signature of the open file `file` (its path is given too) and
// then the signer name (null: DefaultPublisherName()). The trust result (0
// or the verification error) is stored in *trustResult when given.
BOOL VerifyTrustAndPublisher(HANDLE file, const wchar_t* path, const wchar_t* expectedName,
                             LONG* trustResult);

// True when a signer's own certificate in the verified trust state carries
// exactly `expectedName` (null: DefaultPublisherName()).
BOOL FindPublisherInSignerChain(HANDLE stateData, const wchar_t* expectedName);

// The certificate's simple display name on the process heap (free it with
// HeapFree(GetProcessHeap(), 0, p)), or null.
wchar_t* GetCertificateDisplayName(PCCERT_CONTEXT cert);

// Loads the library at `path` after the check (LoadLibraryW). A relative path
// is taken relative to the running program's folder, and exactly the absolute
// path that was checked is loaded; the file is held open without write or
// delete sharing from the check until the load returns. Last error: 87 no
// path, 120 no loading function, 577 the file failed the check, 0 on
// success, else the loader's own error. `expectedName` null: the installer's.
HMODULE LoadCheckedLibrary(const wchar_t* path, const wchar_t* expectedName = nullptr);
// The same with LOAD_WITH_ALTERED_SEARCH_PATH (the library's folder is
// searched for its dependencies).
HMODULE LoadCheckedLibraryEx(const wchar_t* path, const wchar_t* expectedName = nullptr);
