#include "PathSafety.h"

#include <windows.h>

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

bool IsProtectedUserKey(const std::wstring& path) {
    static const std::vector<std::vector<const wchar_t*>> kProtected = {
        {L"Software", L"Classes"},
        {L"Software", L"Policies"},
        {L"Software", L"Microsoft", L"Windows", L"CurrentVersion", L"Run"},
        {L"Software", L"Microsoft", L"Windows", L"CurrentVersion", L"RunOnce"},
        {L"Software", L"Wow6432Node", L"Classes"},
        {L"Software", L"Wow6432Node", L"Microsoft", L"Windows", L"CurrentVersion", L"Run"},
        {L"Software", L"Wow6432Node", L"Microsoft", L"Windows", L"CurrentVersion", L"RunOnce"},
    };
    std::vector<std::wstring> parts;
    if (!RegistryPathParts(path, &parts)) return true;
    for (const auto& key : kProtected) {
        if (parts.size() < key.size()) continue;
        bool under = true;
        for (size_t i = 0; i < key.size() && under; ++i) under = _wcsicmp(parts[i].c_str(), key[i]) == 0;
        if (under) return true;
    }
    return false;
}
