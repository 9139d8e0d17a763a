#include "FileHandler.h"

#include <share.h>

#include "support/HostSettings.h"

FileHandler::FileHandler(const LogFileConfig& config) : config_(config) {
    Open();
}

FileHandler::~FileHandler() {
    Close();
}

std::wstring FileHandler::BuildPath(int number) const {
    if (config_.baseName.empty()) return std::wstring();
    std::wstring path = config_.directory + L"\\" + config_.baseName;
    wchar_t buf[256];
    int n;
    if (number == 0 || config_.fileCount == 1)
        n = swprintf(buf, 256, L"%ls.%ls", path.c_str(), config_.extension.c_str());
    else
        n = swprintf(buf, 256, L"%ls-%d.%ls", path.c_str(), number, config_.extension.c_str());
    // A name cut to the buffer would point at another file: refuse it.
    if (n < 0 || n >= 256) return std::wstring();
    return std::wstring(buf, n);
}

int FileHandler::NextNumber(int number) const {
    return number < config_.fileCount - 1 ? number + 1 : 0;
}

FILE* FileHandler::OpenFile(const std::wstring& path, const wchar_t* mode) {
    return _wfsopen(path.c_str(), mode, _SH_DENYNO);
}

bool FileHandler::Open() {
    if (file_) return false;
    int number = 0;
    if (config_.rotate) {
        number = GetHostSettings().ReadLogIndex(config_.baseName);
        if (!config_.append) number = NextNumber(number);
    }
    std::wstring path = BuildPath(number);
    if (!path.empty()) {
        file_ = OpenFile(path, config_.append ? L"r+b" : L"wb");
        if (config_.append) {
            if (!file_) file_ = OpenFile(path, L"wb");
            if (file_) {
                fseek(file_, 0, SEEK_END);
                if (config_.rotate && ftell(file_) >= config_.maxSize) {
                    fclose(file_);
                    file_ = nullptr;
                    number = NextNumber(number);
                    path = BuildPath(number);
                    if (!path.empty()) file_ = OpenFile(path, L"wb");
                    if (file_) fseek(file_, 0, SEEK_END);
                }
            }
        }
        if (file_) {
            long pos = ftell(file_);
            if (pos < 0 || pos > config_.maxSize) {
                fclose(file_);
                currentSize_ = 0;
                file_ = OpenFile(path, L"wb");
            }
        }
        if (file_) currentSize_ = static_cast<int32_t>(ftell(file_));
    }
    if (config_.rotate && file_ && config_.fileCount > 1) GetHostSettings().WriteLogIndex(config_.baseName, number);
    return file_ != nullptr;
}

void FileHandler::Close() {
    if (file_) fclose(file_);
    file_ = nullptr;
    currentSize_ = 0;
}

void FileHandler::Output(const std::string& text, LogLevel) {
    if (!file_) return;
    int64_t length = static_cast<int64_t>(text.size());
    if (config_.rotate && currentSize_ + length > config_.maxSize) {
        if (config_.fileCount == 1) {
            // Pad to the limit and start over at the beginning; never pad by
            // a negative amount when a text was longer than the file.
            for (int32_t i = currentSize_; i < config_.maxSize; ++i) fputc(' ', file_);
            fflush(file_);
            fseek(file_, 0, SEEK_SET);
            currentSize_ = 0;
        } else if (config_.fileCount > 1) {
            Close();
            Open();
            if (!file_) return;  // the next file could not be opened: drop the text
        }
    }
    fwrite(text.data(), 1, text.size(), file_);
    fflush(file_);
    currentSize_ += static_cast<int32_t>(length);
}
