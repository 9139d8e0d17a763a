#pragma once
#include <string>

// Reads and writes one ini file through the Windows profile functions.
// Nothing is cached: every call goes to the file.
class IniFile {
public:
    explicit IniFile(const std::wstring& path) : path_(path) {}

    // The key's integer value, or `def` when the key is absent.
    int ReadInt(const wchar_t* section, const wchar_t* key, int def) const;
    // The key's text (at most 255 characters), `def` when absent or empty;
    // spaces (not tabs) are trimmed from both ends unless the text is only spaces.
    std::wstring ReadString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const;
    // True only when the profile function reports success.
    bool WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;
    bool WriteInt(const wchar_t* section, const wchar_t* key, int value) const;

    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};
