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

namespace {

// The key names of a registry path with "." and ".." resolved; false when
// ".." leaves the root.
bool RegistryPathParts(const std::wstring& path, std::vector<std::wstring>* parts) {
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'\\') {
            std::wstring part = path.substr(start, i - start);
            start = i + 1;
            if (part.empty() || part == L".") continue;
            if (part == L"..") {
                if (parts->empty()) return false;
                parts->pop_back();
                continue;
            }
            parts->push_back(part);
        }
    }
    return true;
}

}  // namespace

bool IsRegistryPathUnderSoftware(const std::wstring& path) {
    std::vector<std::wstring> parts;
    return RegistryPathParts(path, &parts) && !parts.empty() && _wcsicmp(parts[0].c_str(), L"software") == 0;
}

namespace {

// Keys whose values start programs at sign-in, bind file types and
// protocols, or set policies.
const std::vector<std::vector<const wchar_t*>>& ProtectedUserKeys() {
    static const std::vector<std::vector<const wchar_t*>> kProtected = {
        {L"Software", L"Classes"},
        {L"Software", L"Policies"},
        {L"Software", L"Microsoft", L"Windows", L"CurrentVersion", L"Run"},
        {L"Software", L"Microsoft", L"Windows", L"CurrentVersion", L"RunOnce"},
        {L"Software", L"Microsoft", L"Windows", L"CurrentVersion", L"Policies"},
        {L"Software", L"Microsoft", L"Windows NT", L"CurrentVersion", L"Windows"},
        {L"Software", L"Microsoft", L"Windows NT", L"CurrentVersion", L"Winlogon"},
        {L"Software", L"Wow6432Node", L"Classes"},
        {L"Software", L"Wow6432Node", L"Microsoft", L"Windows", L"CurrentVersion", L"Run"},
        {L"Software", L"Wow6432Node", L"Microsoft", L"Windows", L"CurrentVersion", L"RunOnce"},
    };
    return kProtected;
}

// The first `n` names of `a` and `b` are the same key names.
bool SameLeadingKeys(const std::vector<std::wstring>& a, const std::vector<const wchar_t*>& b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (_wcsicmp(a[i].c_str(), b[i]) != 0) return false;
    return true;
}

}  // namespace

bool IsProtectedUserKey(const std::wstring& path) {
    std::vector<std::wstring> parts;
    if (!RegistryPathParts(path, &parts)) return true;
    for (const auto& key : ProtectedUserKeys())
        if (parts.size() >= key.size() && SameLeadingKeys(parts, key, key.size())) return true;
    return false;
}

bool HoldsProtectedUserKey(const std::wstring& path) {
    std::vector<std::wstring> parts;
    if (!RegistryPathParts(path, &parts)) return true;
    for (const auto& key : ProtectedUserKeys())
        if (parts.size() <= key.size() && SameLeadingKeys(parts, key, parts.size())) return true;
    return false;
}
