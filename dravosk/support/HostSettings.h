#pragma once
#include <memory>
#include <string>

class dvk_logger;

// Process-wide settings of the capture host: where the client's ini file
// lives, the "AS" keys read at start-up, and the logger it (re)starts.
class HostSettings {
public:
    HostSettings();
    ~HostSettings();

    // Called once by start-up (and by tests): stores the executable's name
    // and path, resolves the user folder (empty: roaming app data\Kovrano),
    // reads section "AS" and restarts the logger.
    void Init(const std::wstring& exeName, const std::wstring& exePath, const std::wstring& userFolder);

    int GetMouseRate() const { return mouseRate_ < 0 ? 50 : mouseRate_; }
    // left, top, width, height of the last shared rectangle
    void GetLastShareRect(int* left, int* top, int* width, int* height) const;
    void SaveLastShareRect(int left, int top, int width, int height);
    void RefreshTimestamp();
    bool IsDumpImageOn() const { return dumpImage_; }
    // Frame dumps are written only with the switch on and a folder to put
    // them in (an empty folder would name the drive's root).
    bool DumpsWanted() const { return dumpImage_ && !dumpFolder_.empty(); }

    // The rotation number of log `name` ("<name>_logIndex"); 0 when absent,
    // negative or the name is empty.
    int ReadLogIndex(const std::wstring& name) const;
    void WriteLogIndex(const std::wstring& name, int index) const;

    const std::wstring& IniPath() const { return iniPath_; }
    const std::wstring& ExeName() const { return exeName_; }
    const std::wstring& ExePath() const { return exePath_; }
    const std::wstring& UserFolder() const { return userFolder_; }
    const std::wstring& DumpFolder() const { return dumpFolder_; }
    const std::wstring& Timestamp() const { return timestamp_; }
    dvk_logger* Logger() const { return logger_.get(); }

private:
    void ReadSection();
    void StartLogger();

    std::wstring iniPath_, exeName_, exePath_, userFolder_, timestamp_, dumpFolder_;
    int mouseRate_ = 0;
    int rect_[4] = {0, 0, 0, 0};  // left, top, right, bottom
    bool dumpImage_ = false;
    std::unique_ptr<dvk_logger> logger_;
};

// The one settings object of the process, built on first use.
HostSettings& GetHostSettings();
