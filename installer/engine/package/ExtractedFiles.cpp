#include "ExtractedFiles.h"

#include <cwctype>

#include "PathSafety.h"

std::wstring CExtractedFiles::Key(const std::wstring& fullPath) {
    std::wstring key = NormalizePath(fullPath);
    for (wchar_t& c : key) c = towlower(c);
    return key;
}

void CExtractedFiles::Add(const std::wstring& fullPath, bool program) { m_files[Key(fullPath)] = program; }

int CExtractedFiles::IsProgram(const std::wstring& fullPath) const {
    auto it = m_files.find(Key(fullPath));
    return it == m_files.end() ? -1 : it->second ? 1 : 0;
}
