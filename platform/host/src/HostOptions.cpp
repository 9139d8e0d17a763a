#include "host/HostOptions.h"

#include "Cmm/CmmCommandLine.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"

bool HostOptions::Parse(const wchar_t* commandLine, std::wstring* error) {
    Cmm::CommandLine cl(commandLine);
    Cmm::CFileName dir;
    dir.GetModuleFilePath(nullptr);
    modulePath = cl.HasSwitch("module") ? cl.GetSwitchValue("module").c_str() : (dir + L"Velquin.dll").c_str();
    if (cl.HasSwitch("data")) {
        dataPath = cl.GetSwitchValue("data").c_str();
    } else {
        Cmm::CFileName sample(dir + L"host-sample.json");
        dataPath = sample.IsExists() ? sample.c_str() : L"";
    }
    exitAfterMs = 0;
    printCalls = cl.HasSwitch("print-calls");
    if (cl.HasSwitch("exit-after")) {
        int ms = 0;
        if (!Cmm::StringToInt(cl.GetSwitchValue("exit-after"), ms) || ms < 0) {
            if (error) *error = L"--exit-after needs a number of milliseconds";
            return false;
        }
        exitAfterMs = static_cast<unsigned>(ms);
    }
    if (modulePath.empty()) {
        if (error) *error = L"--module needs a path";
        return false;
    }
    return true;
}
