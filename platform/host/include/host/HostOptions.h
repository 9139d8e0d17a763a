#pragma once
#include <string>

// The host program's command line: --module=<dll> (default Velquin.dll next
// to the program), --data=<json> (default host-sample.json next to it, else
// built-in data), --exit-after=<ms> (quit on its own after that long; 0 runs
// until the module or the user ends it), --print-calls (list the module's
// calls on the host at exit). Other arguments are the module's.
struct HostOptions {
    std::wstring modulePath;
    std::wstring dataPath;
    unsigned exitAfterMs = 0;
    bool printCalls = false;

    // Parses the current process's command line, filling defaults from the
    // program's folder. False (with `error` set) for a malformed value.
    bool Parse(const wchar_t* commandLine, std::wstring* error);
};
