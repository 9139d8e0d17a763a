#pragma once
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

namespace Cmm {

// A parsed command line: the program, switches ("--name=value", "--name",
// also with "-" or "/") and the other arguments.
class MORAVIK_API CommandLine {
public:
    // Parses a whole command line as CommandLineToArgvW splits it (the first
    // word is the program).
    explicit CommandLine(const wchar_t* commandLine);

    // The current process's command line, parsed once. Never null.
    static const CommandLine* ForCurrentProcess();
    // Replaces the current process's parsed command line (tests); null
    // re-reads the real one.
    static void ResetForCurrentProcess(const wchar_t* commandLine);

    bool HasSwitch(const char* name) const;
    // The switch's value as narrow text ("" when absent or without value).
    CStringT<char> GetSwitchValueASCII(const char* name) const;
    CStringT<wchar_t> GetSwitchValue(const char* name) const;
    const CStringT<wchar_t>& GetProgram() const { return m_program; }
    // Arguments that are not switches, in order.
    const std::vector<CStringT<wchar_t>>& GetArgs() const { return m_args; }
    // Every argument after the program, as given.
    const std::vector<CStringT<wchar_t>>& GetRawArgs() const { return m_raw; }

private:
    struct Switch {
        CStringT<char> name;
        CStringT<wchar_t> value;
    };
    const Switch* FindSwitch(const char* name) const;

    CStringT<wchar_t> m_program;
    std::vector<Switch> m_switches;
    std::vector<CStringT<wchar_t>> m_args;
    std::vector<CStringT<wchar_t>> m_raw;
};

}  // namespace Cmm
