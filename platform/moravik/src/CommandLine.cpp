#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "Cmm/CmmCommandLine.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmCritical.h"

namespace Cmm {
namespace {

CCritical& Lock() {
    static CCritical* lock = new CCritical;
    return *lock;
}

std::unique_ptr<CommandLine>& Current() {
    static std::unique_ptr<CommandLine>* current = new std::unique_ptr<CommandLine>;
    return *current;
}

// "--name=value", "-name", "/name:value" -> name and value; false for a plain
// argument. A lone "-" or "--" is a plain argument.
bool SplitSwitch(const CStringT<wchar_t>& arg, CStringT<wchar_t>& name, CStringT<wchar_t>& value) {
    const wchar_t* p = arg.c_str();
    if (p[0] == L'-' && p[1] == L'-') p += 2;
    else if (p[0] == L'-' || p[0] == L'/') p += 1;
    else return false;
    if (!*p) return false;
    const wchar_t* sep = p;
    while (*sep && *sep != L'=' && (*sep != L':' || arg.GetAt(0) != L'/')) ++sep;
    name = CStringT<wchar_t>(p, static_cast<int>(sep - p));
    value = *sep ? CStringT<wchar_t>(sep + 1) : CStringT<wchar_t>();
    return !name.IsEmpty();
}

}  // namespace

CommandLine::CommandLine(const wchar_t* commandLine) {
    if (!commandLine || !*commandLine) return;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(commandLine, &argc);
    if (!argv) return;
    for (int i = 0; i < argc; ++i) {
        CStringT<wchar_t> arg(argv[i]);
        if (i == 0) {
            m_program = arg;
            continue;
        }
        m_raw.push_back(arg);
        CStringT<wchar_t> name, value;
        if (SplitSwitch(arg, name, value)) {
            m_switches.push_back(Switch{W2UTF8(name.MakeLower()), value});
        } else {
            m_args.push_back(arg);
        }
    }
    LocalFree(argv);
}

const CommandLine* CommandLine::ForCurrentProcess() {
    CAutoLock l(Lock());
    if (!Current()) Current().reset(new CommandLine(GetCommandLineW()));
    return Current().get();
}

void CommandLine::ResetForCurrentProcess(const wchar_t* commandLine) {
    CAutoLock l(Lock());
    Current().reset(new CommandLine(commandLine ? commandLine : GetCommandLineW()));
}

const CommandLine::Switch* CommandLine::FindSwitch(const char* name) const {
    if (!name) return nullptr;
    CStringT<char> wanted(name);
    wanted.MakeLower();
    // The last occurrence wins, as with repeated options elsewhere.
    for (auto it = m_switches.rbegin(); it != m_switches.rend(); ++it)
        if (it->name == wanted) return &*it;
    return nullptr;
}

bool CommandLine::HasSwitch(const char* name) const { return FindSwitch(name) != nullptr; }

CStringT<char> CommandLine::GetSwitchValueASCII(const char* name) const {
    const Switch* s = FindSwitch(name);
    return s ? W2UTF8(s->value) : CStringT<char>();
}

CStringT<wchar_t> CommandLine::GetSwitchValue(const char* name) const {
    const Switch* s = FindSwitch(name);
    return s ? s->value : CStringT<wchar_t>();
}

}  // namespace Cmm
