#pragma once
#include <string>
#include <unordered_map>

// What an extraction wrote: for each file whether it is a Windows program
// image, read from its bytes as they were written. The install's checks use
// it instead of opening every file again.
class CExtractedFiles {
public:
    void Add(const std::wstring& fullPath, bool program);
    // 1 a program image, 0 not, -1 not written by the extraction.
    int IsProgram(const std::wstring& fullPath) const;
    void Clear() { m_files.clear(); }

private:
    static std::wstring Key(const std::wstring& fullPath);
    std::unordered_map<std::wstring, bool> m_files;
};
