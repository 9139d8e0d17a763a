#include "PathSafety.h"

#include <windows.h>

#include <cwctype>
#include <vector>

std::wstring NormalizePath(const std::wstring& path) {
    if (path.empty()) return std::wstring();
    DWORD need = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (need == 0) return std::wstring();
    std::wstring full(need, L'\0');
    DWORD got = GetFullPathNameW(path.c_str(), need, &full[0], nullptr);
    if (got == 0 || got >= need) return std::wstring();
    full.resize(got);
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    return full;
}

std::wstring LowerCase(std::wstring text) {
    for (wchar_t& c : text) c = (wchar_t)towlower(c);
    return text;
}

std::wstring NormalizedPathKey(const std::wstring& path) { return LowerCase(NormalizePath(path)); }

bool IsPathUnder(const std::wstring& path, const std::wstring& folder) {
    return IsNormalizedPathUnder(NormalizePath(path), NormalizePath(folder));
}

bool IsNormalizedPathUnder(const std::wstring& p, const std::wstring& f) {
    if (p.empty() || f.empty()) return false;
    if (p.size() == f.size()) return _wcsicmp(p.c_str(), f.c_str()) == 0;
    if (p.size() < f.size()) return false;
    if (_wcsnicmp(p.c_str(), f.c_str(), f.size()) != 0) return false;
    return f.back() == L'\\' || p[f.size()] == L'\\';
}

const wchar_t kProductRegistryKey[] = L"Software\\Kovrano";

namespace {

// The key names of a registry path; false when one of them is "." or "..".
bool RegistryPathParts(const std::wstring& path, std::vector<std::wstring>* parts) {
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'\\') {
            std::wstring part = path.substr(start, i - start);
            start = i + 1;
            if (part == L"." || part == L"..") return false;
            if (!part.empty()) parts->push_back(part);
        }
    }
    return true;
}

}  // namespace

bool IsProductRegistryPath(const std::wstring& path) {
    // Everything else under the user's hive may start code later or steer
    // the system or another program (sign-in and start-up lists, shell
    // folders, command processors, proxy and settings addresses, classes,
    // policies, browsers' plug-in and helper lists): an unsigned job file
    // never writes there.
    std::vector<std::wstring> parts, product;
    if (!RegistryPathParts(path, &parts) || !RegistryPathParts(kProductRegistryKey, &product)) return false;
    if (parts.size() < product.size()) return false;
    for (size_t i = 0; i < product.size(); ++i)
        if (_wcsicmp(parts[i].c_str(), product[i].c_str()) != 0) return false;
    return true;
}
