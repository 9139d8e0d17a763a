#include "CPluginImpHelper.h"

#include <shellapi.h>

#include <cstdio>

#include "CommandLine.h"
#include "SystemHelpers.h"

namespace {
const size_t kNameField = 128;
const size_t kValueField = 2048;

std::string Hex(unsigned char c) {
    char buf[4];
    snprintf(buf, sizeof(buf), "%%%02x", c);
    return buf;
}

// The debugger line carries no secrets: the same values are masked as in the log.
std::string MaskedForDebugger(const std::string& text) {
    wchar_t* wide = MultiByteToWideString(text.c_str());
    std::wstring masked = MaskSecrets(wide ? wide : L"");
    delete[] wide;
    char* narrow = WideToMultiByte(masked.c_str());
    std::string r = narrow ? narrow : "";
    delete[] narrow;
    return r;
}
}  // namespace

std::string UrlEncodeValue(const std::string& value) {
    std::string r;
    for (unsigned char c : value) {
        if (isalnum(c) && c < 0x80) r += (char)c;
        else if (c == '-' || c == '.' || c == '_') r += (char)c;
        else if (c == ' ') r += "%20";
        else r += Hex(c);
    }
    return r;
}

std::string EncodeUserName(const std::string& value) {
    std::string r;
    for (unsigned char c : value) {
        if (c == '&' || c == '#' || c == ' ' || c == '"' || c < 0x20 || c == 0x7f) r += Hex(c);
        else r += (char)c;
    }
    return r;
}

void CPluginImpHelper::SetParameter(const char* value, const char* name) {
    if (!name || !*name) return;
    std::string v = value ? value : "";
    bool fits = v.size() < kValueField;
    for (auto& p : m_params) {
        if (p.first == name) {
            p.second = fits ? v : std::string();
            return;
        }
    }
    if (value && fits && strlen(name) < kNameField) m_params.emplace_back(name, v);
}

std::string CPluginImpHelper::BuildLaunchUrl(bool masked) const {
    std::string url = std::string("zavudozazezo") + "://win.launch?";
    for (const auto& p : m_params) {
        bool secret = IsSecretOptionName(std::wstring(p.first.begin(), p.first.end()));
        std::string v = p.first == "uname" ? EncodeUserName(p.second) : UrlEncodeValue(p.second);
        url += p.first + "=" + (masked && secret ? std::string("*") : v) + "&";
    }
    return url;
}

std::string CPluginImpHelper::BuildParameters(const std::string& program, const char* commandText, bool masked) const {
    std::string params = "\"" + program + "\"";
    if (commandText) params += std::string(" ") + (masked ? MaskedForDebugger(commandText) : std::string(commandText));
    else if (!m_params.empty()) params += "  --url=" + BuildLaunchUrl(masked);
    return params;
}

bool CPluginImpHelper::GetInstallPath(std::string* folder) {
    char location[1024] = {};
    std::vector<ProductRecord> found;
    if (ReadInstallLocation(location, sizeof(location)) && location[0]) {
        std::string loc = location;
        while (!loc.empty() && loc.back() == '\\') loc.pop_back();
        FindProductInFolder(loc, "", &found);
        if (!found.empty()) {
            *folder = loc;
            OutputDebugStringA(("[CPluginImpHelper::GetInstallPath] Get Install Path:" + loc).c_str());
            return true;
        }
    }
    ListProductsForLaunch(&m_paths, &found);
    if (found.empty()) return false;
    *folder = found[0].path;
    while (!folder->empty() && folder->back() == '\\') folder->pop_back();
    return true;
}

int CPluginImpHelper::LaunchPTApp(const char* commandText) {
    std::string folder;
    if (!GetInstallPath(&folder)) {
        OutputDebugStringA("[CPluginImpHelper::LaunchPTApp] Error, failed to get install paht");
        return 1;
    }
    std::string program = folder + "\\" + "Kovrano.exe";
    std::string params = BuildParameters(program, commandText);
    OutputDebugStringA(("[CPluginImpHelper::LaunchPTApp] To call API ShellExecuteA, program:" + program + "cmd line:" +
                        BuildParameters(program, commandText, true)).c_str());
    INT_PTR r = (INT_PTR)ShellExecuteA(nullptr, nullptr, program.c_str(), params.c_str(), nullptr, SW_SHOWNORMAL);
    if (r > 32) {
        OutputDebugStringA("[CPluginImpHelper::LaunchPTApp] success to lauch app");
        return 0;
    }
    if (r == 2 || r == 3) {
        OutputDebugStringA("[CPluginImpHelper::LaunchPTApp] failed, may-be caused you uninstalled the product.");
        return 2;
    }
    char text[256];
    snprintf(text, sizeof(text), "[CPluginImpHelper::LaunchPTApp] failed to lauch app, error: %d", (int)GetLastError());
    OutputDebugStringA(text);
    return 1;
}

CPluginImpHelper* GetPluginImpHelper() {
    static CPluginImpHelper helper;
    return &helper;
}
