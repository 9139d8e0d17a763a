#pragma once
#include <cstdio>
#include <string>

#include "LogHandlers.h"

// Writes log text to one file or a numbered rotation of files; the current
// number of a rotation lives in the settings file between runs.
class FileHandler : public Handler {
public:
    explicit FileHandler(const LogFileConfig& config);
    ~FileHandler() override;

    void Output(const std::string& text, LogLevel level) override;

    bool IsOpen() const { return file_ != nullptr; }
    int32_t CurrentSize() const { return currentSize_; }
    // File name of rotation `number`; empty when the base name is empty
    // or the name would not fit the 255-character limit.
    std::wstring BuildPath(int number) const;

private:
    bool Open();
    void Close();
    int NextNumber(int number) const;
    FILE* OpenFile(const std::wstring& path, const wchar_t* mode);

    FILE* file_ = nullptr;
    LogFileConfig config_;
    int32_t currentSize_ = 0;
};
