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
// The product's own settings key under HKCU, where its job files keep what
// the client reads.
extern const wchar_t kProductRegistryKey[];
// A registry path under HKCU that job files may write or remove: the product
// key or a key below it (case-insensitive). A path with a "." or ".." key
// name is refused outright: the product's job files name keys plainly.
bool IsProductRegistryPath(const std::wstring& path);
