#include "host/HostOptions.h"

#include "host/HostKeys.h"

#include "Cmm/CmmCommandLine.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"
#include "sinks/HostCommands.h"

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
    sipPlugin = cl.HasSwitch("sip-plugin");
    maximize = cl.HasSwitch("maximize");
    if (cl.HasSwitch("exit-after")) {
        int ms = 0;
        if (!Cmm::StringToInt(cl.GetSwitchValue("exit-after"), ms) || ms < 0) {
            if (error) *error = L"--exit-after needs a number of milliseconds";
            return false;
        }
        exitAfterMs = static_cast<unsigned>(ms);
    }
    signInDelayMs = kDefaultSignInDelayMs;
    if (cl.HasSwitch("sign-in-delay")) {
        int ms = 0;
        if (!Cmm::StringToInt(cl.GetSwitchValue("sign-in-delay"), ms) || ms < 0) {
            if (error) *error = L"--sign-in-delay needs a number of milliseconds";
            return false;
        }
        signInDelayMs = static_cast<unsigned>(ms);
    }
    hasOpenChat = cl.HasSwitch("open-chat");
    openChat = hasOpenChat ? cl.GetSwitchValue("open-chat").c_str() : L"";
    waitWindowClass = cl.HasSwitch("wait-window") ? cl.GetSwitchValue("wait-window").c_str() : L"";
    if (cl.HasSwitch("wait-window") && waitWindowClass.empty()) {
        if (error) *error = L"--wait-window needs a window class";
        return false;
    }
    incomingCall = cl.HasSwitch("incoming-call");
    inMeeting = cl.HasSwitch("in-meeting");
    incomingMessage = cl.HasSwitch("incoming-message") ? cl.GetSwitchValue("incoming-message").c_str() : L"";
    if (cl.HasSwitch("incoming-message") && incomingMessage.empty()) {
        if (error) *error = L"--incoming-message needs a conversation id";
        return false;
    }
    hasHostCommand = cl.HasSwitch("host-command");
    if (hasHostCommand && !hostCommand.Parse(cl.GetSwitchValue("host-command").c_str())) {
        if (error) *error = L"--host-command needs <type>[:<value>], numbers except the text of type 51";
        return false;
    }
    forceUpdate = cl.HasSwitch("force-update");
    forceUpdateVersion = forceUpdate ? cl.GetSwitchValue("force-update").c_str() : L"";
    proxyRequest = cl.HasSwitch("proxy-request") ? cl.GetSwitchValue("proxy-request").c_str() : L"";
    keys.clear();
    keySteps.clear();
    std::wstring keysError;
    if (cl.HasSwitch("keys") && !ParseHostKeySteps(cl.GetSwitchValue("keys").c_str(), keySteps, &keysError)) {
        if (error) *error = L"--keys: " + keysError;
        return false;
    }
    for (const HostKeyStep& step : keySteps) keys.insert(keys.end(), step.inputs.begin(), step.inputs.end());
    if (modulePath.empty()) {
        if (error) *error = L"--module needs a path";
        return false;
    }
    return true;
}

bool HostCommandArgument::Parse(const std::wstring& text) {
    const size_t colon = text.find(L':');
    const std::wstring type = text.substr(0, colon);
    m_text = colon == std::wstring::npos ? std::wstring() : text.substr(colon + 1);
    if (!Cmm::StringToInt(Cmm::CStringT<wchar_t>(type.c_str()), m_type)) return false;
    m_number = 0;
    if (m_type != HostCommand::SignInErrorText && !m_text.empty()) {
        int64_t number = 0;
        if (!Cmm::StringToInt64(Cmm::CStringT<wchar_t>(m_text.c_str()), number)) return false;
        m_number = number;
    }
    m_message.text = L"";
    m_message.kind = static_cast<int32_t>(m_number);
    return true;
}

UINT_PTR HostCommandArgument::Value() const {
    if (m_type == HostCommand::SignInErrorText) return reinterpret_cast<UINT_PTR>(m_text.c_str());
    if (m_type == HostCommand::ShowHostMessage) return reinterpret_cast<UINT_PTR>(&m_message);
    return static_cast<UINT_PTR>(m_number);
}
