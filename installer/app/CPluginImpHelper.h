#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ProductPathHelper.h"

// Finds the installed client and starts it with the caller's parameters:
// the named parameters become a launch URL, or a command text is passed on.
class CPluginImpHelper {
public:
    // Sets `name` to the UTF-8 `value` (appended in first-set order; a value
    // too long empties an existing entry and adds no new one).
    void SetParameter(const char* value, const char* name);
    // Starts the client with the command text (or none): 0 success, 2 not
    // found, 1 any other failure.
    int LaunchPTApp(const char* commandText);
    // The installed client's folder (ANSI, no trailing backslash); false
    // when none is found.
    bool GetInstallPath(std::string* folder);
    // The launch URL of the parameters set so far; `masked`: secret values
    // shown as "*" (for the debugger line).
    std::string BuildLaunchUrl(bool masked = false) const;
    // The shell parameters for the client at `program`.
    std::string BuildParameters(const std::string& program, const char* commandText, bool masked = false) const;
    void ClearParameters() { m_params.clear(); }

private:
    CQumoProductPathHelper m_paths;
    std::vector<std::pair<std::string, std::string>> m_params;
};

// The process-wide helper.
CPluginImpHelper* GetPluginImpHelper();

// Percent-encoding of a launch-URL value: letters, digits, "-", "." and "_"
// stay, a blank is "%20", every other byte "%xx" (lower-case hex).
std::string UrlEncodeValue(const std::string& value);
// The user name's encoding: only what would end or add a parameter ("&",
// "#", blank, double quote, "%" is kept) and control characters.
std::string EncodeUserName(const std::string& value);
