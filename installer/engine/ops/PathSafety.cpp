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
    std::wstring p = NormalizePath(path), f = NormalizePath(folder);
    if (p.empty() || f.empty()) return false;
    if (p.size() == f.size()) return _wcsicmp(p.c_str(), f.c_str()) == 0;
    if (p.size() < f.size()) return false;
    if (_wcsnicmp(p.c_str(), f.c_str(), f.size()) != 0) return false;
    return f.back() == L'\\' || p[f.size()] == L'\\';
}

bool IsRegistryPathUnderSoftware(const std::wstring& path) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'\\') {
            std::wstring part = path.substr(start, i - start);
            start = i + 1;
            if (part.empty() || part == L".") continue;
            if (part == L"..") {
                if (parts.empty()) return false;
                parts.pop_back();
                continue;
            }
            parts.push_back(part);
        }
    }
    return !parts.empty() && _wcsicmp(parts[0].c_str(), L"software") == 0;
}
