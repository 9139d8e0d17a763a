#pragma once
#include <string>
#include <vector>

// Every call the module makes on the host stand-in, in order, so tests can
// check what was called, with what and in which order.
class HostCallLog {
public:
    struct Call {
        std::string name;   // operation, e.g. "SetUILanguage"
        std::wstring args;  // its arguments as text, e.g. "en-US"
    };

    void Record(const char* name, const std::wstring& args = std::wstring());
    void Clear();
    // Recording can be paused (benchmarks); Record does nothing meanwhile.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled; }

    const std::vector<Call>& Calls() const { return m_calls; }
    // Position of the first call of `name` (-1 when never called).
    int IndexOf(const char* name) const;
    int Count(const char* name) const;
    bool WasCalled(const char* name) const { return IndexOf(name) >= 0; }
    // Arguments of the nth call of `name` (empty when there is none).
    std::wstring ArgsOf(const char* name, int nth = 0) const;
    // Names of all calls, in order.
    std::vector<std::string> Names() const;
    // A call as "name(args)" in UTF-8, as the host program prints it: every
    // character of the arguments stays, whatever the console's code page,
    // and a NUL among them shows as a backslash and a 0.
    static std::string Line(const Call& call);
    // A pointer as recorded in call arguments.
    static std::wstring PointerText(const void* p);

private:
    std::vector<Call> m_calls;
    bool m_enabled = true;
};
