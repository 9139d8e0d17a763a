#include "ExtractedFiles.h"

#include "PathSafety.h"

std::wstring CExtractedFiles::Key(const std::wstring& fullPath) { return NormalizedPathKey(fullPath); }

void CExtractedFiles::Add(const std::wstring& fullPath, bool program) { m_files[Key(fullPath)] = program; }

int CExtractedFiles::IsProgram(const std::wstring& fullPath) const {
    auto it = m_files.find(Key(fullPath));
    return it == m_files.end() ? -1 : it->second ? 1 : 0;
}
