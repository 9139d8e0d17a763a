#pragma once

#include <string>

// The SIP-call plug-in's files and its package, beside the host executable.

// The six files in the order they are tested.
constexpr int kSipcallFileCount = 6;
extern const wchar_t* const kSipcallFiles[kSipcallFileCount];
// The plug-in's UI library, one of the six.
extern const wchar_t* const kSipcallUILibrary;

// The one presence test: the file exists with more than 500 bytes (a
// 64-bit size).
bool IsSipcallFilePresent(const std::wstring& path);
// Whether all six are present in `folder` (with its trailing separator),
// testing in order and stopping at the first missing one.
bool AreSipcallFilesPresent(const std::wstring& folder);
// Whether `exePath` lies under the 32-bit program-files folder (case
// ignored); an install there is never patched by download.
bool IsUnderProgramFilesX86(const std::wstring& exePath);

// Installs the plug-in from `cabinet` into `folder` (with its trailing
// separator). Only the six named entries are extracted, into a fresh
// staging folder inside `folder`; each must be present and signed by
// `publisher` before anything is replaced. The old files are renamed aside,
// the new ones moved in; on any failure the old ones are put back. The
// staging folder and `cabinet` are deleted in every case.
bool InstallSipcallPackage(const std::wstring& cabinet, const std::wstring& folder, const wchar_t* publisher);
