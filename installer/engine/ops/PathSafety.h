#pragma once
#include <string>

// Path tests of the operations' safety checks.

// `path` made absolute with "." and ".." resolved; empty when it cannot be.
std::wstring NormalizePath(const std::wstring& path);
// `path` lies in or under `folder` (both normalised first). The prefix ends
// at a separator, so "...\bin" does not admit "...\bin_01".
bool IsPathUnder(const std::wstring& path, const std::wstring& folder);
// A registry path under HKCU: true when, with ".." resolved, it is
// "Software" or lies below it (case-insensitive).
bool IsRegistryPathUnderSoftware(const std::wstring& path);
