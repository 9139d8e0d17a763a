#pragma once
#include <string>

// Path tests of the operations' safety checks.

// `path` made absolute with "." and ".." resolved; empty when it cannot be.
std::wstring NormalizePath(const std::wstring& path);
// NormalizePath in lower case: one key for the paths that name one place.
std::wstring NormalizedPathKey(const std::wstring& path);
// `text` in lower case.
std::wstring LowerCase(std::wstring text);
// `path` lies in or under `folder` (both normalised first). The prefix ends
// at a separator, so "...\bin" does not admit "...\bin_01".
bool IsPathUnder(const std::wstring& path, const std::wstring& folder);
// The same test on paths NormalizePath has made already.
bool IsNormalizedPathUnder(const std::wstring& path, const std::wstring& folder);
// A registry path under HKCU: true when, with ".." resolved, it is
// "Software" or lies below it (case-insensitive).
bool IsRegistryPathUnderSoftware(const std::wstring& path);
// A path (".." resolved) at or below a key whose values start programs or
// bind file types and protocols, or that holds policies: the autostart keys
// Run and RunOnce (also the policies' own Run list under
// CurrentVersion\\Policies and the sign-in's Windows and Winlogon values),
// Software\\Classes and Software\\Policies (also under Wow6432Node). A path
// whose ".." leaves the root counts as protected.
bool IsProtectedUserKey(const std::wstring& path);
// A path (".." resolved) at or above such a key: removing it would take the
// key with it ("Software" itself, "Software\\Microsoft", ...).
bool HoldsProtectedUserKey(const std::wstring& path);
