#pragma once
#include <windows.h>

struct IWbemLocator;
struct IWbemServices;
struct MachineFacts;

// Connection to ROOT\CIMV2 used once at start-up by the machine detection.
class WmiConnection {
public:
    ~WmiConnection() { Close(); }
    // 0 on success, 1 on any failure (everything obtained is released).
    int Connect();
    // Hands each Win32_ComputerSystem object to ReadComputerSystem.
    bool QueryComputerSystem(MachineFacts* facts);
    void Close();

private:
    IWbemLocator* locator_ = nullptr;
    IWbemServices* services_ = nullptr;
    bool initialised_ = false;
};
