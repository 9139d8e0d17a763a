#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "host/HostKeys.h"
#include "host/HostRecords.h"

// A host command the program raises through the module's sink once it is
// ready: --host-command=<type>[:<value>]. The value is a number, except for
// type 51 (a text, passed as a pointer to it) and type 33 (a message record
// of that kind, passed as a pointer to it).
class HostCommandArgument {
public:
    // False for a type or value that is not a number where one is needed.
    bool Parse(const std::wstring& text);
    int Type() const { return m_type; }
    // The value as the sink takes it; pointers stay valid while this lives.
    UINT_PTR Value() const;

private:
    int m_type = 0;
    long long m_number = 0;
    std::wstring m_text;
    tagHVHostMessage m_message;
};

// The host program's command line: --module=<dll> (default Velquin.dll next
// to the program), --data=<json> (default host-sample.json next to it, else
// built-in data), --exit-after=<ms> (quit on its own after that long; 0 runs
// until the module or the user ends it), --print-calls (list the module's
// calls on the host at exit), --host-command=<type>[:<value>] (raised once
// the host is ready), --sip-plugin (the host offers a SIP phone and serves
// the plug-in's package), --open-chat=<id> (the conversation the host asks
// the module to open once the main window is up, before it is ready; empty
// for none; default: the sample data's "openChat"), --keys=<text> (keys typed
// into the main window 500 ms after the open-chat request, or after the main
// window shows without one, as HostKeys.h reads them, each step once the one
// before was handled, {Click:<x>,<y>} and {Wait:<ms>} included; "host:
// ready" waits until they are handled), --maximize (the
// main window is maximised once it shows, before the open-chat request),
// --sign-in-delay=<ms> (how long a sign-in and a single-sign-on look-up take
// to be answered; default 300, longer to watch the "Connecting..." step),
// --wait-window=<class> (after the keys, "host: ready" also waits until a
// top-level window of that class exists, of any process: a window the keys
// lead another program to show).
// --incoming-call (once the main window shows, the sample's meeting call
// rings: application event 9), --incoming-message=<id> (a new message
// arrives in conversation <id>: the messenger's new-message event); "host:
// ready" then also waits until the call window and the toast show.
// --in-meeting: the user is in the sample's running meeting; once the main
// window shows, the meeting asks for its invite dialog ("host: ready" waits
// until it shows).
// Other arguments are the module's.
struct HostOptions {
    static constexpr unsigned kDefaultSignInDelayMs = 300;
    std::wstring modulePath;
    std::wstring dataPath;
    unsigned exitAfterMs = 0;
    unsigned signInDelayMs = kDefaultSignInDelayMs;
    bool printCalls = false;
    bool sipPlugin = false;
    bool maximize = false;
    bool hasOpenChat = false;
    std::wstring openChat;
    std::wstring waitWindowClass;
    bool incomingCall = false;
    bool inMeeting = false;
    std::wstring incomingMessage;
    bool hasHostCommand = false;
    // --force-update=<version>: once ready, the host says an update to that
    // version (may be empty) must be installed.
    bool forceUpdate = false;
    std::wstring forceUpdateVersion;
    HostCommandArgument hostCommand;
    // --proxy-request=HOST:PORT: the host asks for the proxy's sign-in once
    // ready (empty: not asked).
    std::wstring proxyRequest;
    // The key presses of --keys, and all its steps.
    std::vector<INPUT> keys;
    std::vector<HostKeyStep> keySteps;

    // Parses the current process's command line, filling defaults from the
    // program's folder. False (with `error` set) for a malformed value.
    bool Parse(const wchar_t* commandLine, std::wstring* error);
};
