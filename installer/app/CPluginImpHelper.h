#pragma once

// Finds the installed client and starts it with the caller's parameters.
// Until the client launch helper is built this is a seam: SetParameter
// keeps nothing and LaunchPTApp starts nothing and answers 1 (failure).
class CPluginImpHelper {
public:
    // Sets `name` to the UTF-8 `value` in the parameter list.
    void SetParameter(const char* value, const char* name);
    // Starts the client with the command text (or none): 0 success, 2 not
    // found, 1 any other failure.
    int LaunchPTApp(const char* commandText);
};

// The process-wide helper.
CPluginImpHelper* GetPluginImpHelper();
