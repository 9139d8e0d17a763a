#include "HostSettings.h"

#include <windows.h>
#include <shlobj.h>

#include <cwchar>

#include "support/IniFile.h"
#include "support/LoggerWrapper.h"

namespace {
const wchar_t kSection[] = L"AS";
}

HostSettings::HostSettings() = default;

HostSettings::~HostSettings() {
    if (logger_) logger_->Uninit();
}

HostSettings& GetHostSettings() {
    static HostSettings settings;
    return settings;
}

void HostSettings::Init(const std::wstring& exeName, const std::wstring& exePath, const std::wstring& userFolder) {
    if (logger_) {
        logger_->Uninit();
        logger_.reset();
    }
    exeName_ = exeName;
    exePath_ = exePath;
    userFolder_ = userFolder;
    if (userFolder_.empty()) {
        wchar_t appData[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData)) && appData[0])
            userFolder_ = std::wstring(appData) + L"\\Kovrano";
    }
    iniPath_ = userFolder_ + L"\\data\\Kovrano.ini";
    ReadSection();
    RefreshTimestamp();
    StartLogger();
}

void HostSettings::ReadSection() {
    IniFile ini(iniPath_);
    mouseRate_ = ini.ReadInt(kSection, L"mouserate", 0);
    std::wstring rect = ini.ReadString(kSection, L"lastsharerect", L"");
    for (int& v : rect_) v = 0;
    size_t c1 = rect.find(L','), c2 = std::wstring::npos, c3 = std::wstring::npos;
    if (c1 != std::wstring::npos) c2 = rect.find(L',', c1 + 1);
    if (c2 != std::wstring::npos) c3 = rect.find(L',', c2 + 1);
    if (c3 != std::wstring::npos) {
        int left = _wtoi(rect.substr(0, c1).c_str());
        int top = _wtoi(rect.substr(c1 + 1, c2 - c1 - 1).c_str());
        int width = _wtoi(rect.substr(c2 + 1, c3 - c2 - 1).c_str());
        int height = _wtoi(rect.substr(c3 + 1).c_str());
        rect_[0] = left;
        rect_[1] = top;
        rect_[2] = left + width;
        rect_[3] = top + height;
    }
    dumpImage_ = ini.ReadInt(kSection, L"dumpimg", 0) > 0;
}

void HostSettings::StartLogger() {
    if (!logger_) logger_.reset(new dvk_logger());
    logger_->Uninit();
    if (!logger_->IsInitialized()) logger_->Init();
}

void HostSettings::GetLastShareRect(int* left, int* top, int* width, int* height) const {
    if (left) *left = rect_[0];
    if (top) *top = rect_[1];
    if (width) *width = rect_[2] - rect_[0];
    if (height) *height = rect_[3] - rect_[1];
}

void HostSettings::SaveLastShareRect(int left, int top, int width, int height) {
    rect_[0] = left;
    rect_[1] = top;
    rect_[2] = left + width;
    rect_[3] = top + height;
    wchar_t buf[128];
    swprintf(buf, 128, L"%d,%d,%d,%d", left, top, width, height);
    IniFile(iniPath_).WriteString(kSection, L"lastsharerect", buf);
}

void HostSettings::RefreshTimestamp() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    wchar_t buf[64];
    swprintf(buf, 64, L"[%04d%02d%02d-%02d%02d%02d]", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    timestamp_ = buf;
}

int HostSettings::ReadLogIndex(const std::wstring& name) const {
    if (name.empty()) return 0;
    int v = IniFile(iniPath_).ReadInt(kSection, (name + L"_logIndex").c_str(), 0);
    return v < 0 ? 0 : v;
}

void HostSettings::WriteLogIndex(const std::wstring& name, int index) const {
    if (name.empty() || index < 0) return;
    IniFile(iniPath_).WriteInt(kSection, (name + L"_logIndex").c_str(), index);
}
