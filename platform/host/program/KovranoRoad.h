#pragma once
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Cmm/IHVUIProvider.h"
#include "host/HostEnvironment.h"
#include "host/HostKeys.h"

// What the host program does from showing the module's first window to the
// signed-in client: with a sign-in to resume, the first-run window asks the
// host to start it; the host then completes it on its event timer through
// the module's sinks (host command 0: signed in; 7: the user's data is
// loaded, the main window opens; 9: account data; the messenger connects;
// the meeting list changes). `onReady` runs once what the user will see is
// up and painted: the main window after that road, or the first-run window
// when no sign-in started.
//
// Each step runs on its own timer event, so the module's posted
// notifications of one step are handled before the next; the ready check
// waits until no posted or sent message is left in the thread's queue.
class KovranoRoad {
public:
    struct Step {
        std::string name;
        double ms = 0;  // time spent in the host's call into the module
    };

    // Sets the host's sign-in answers from the sample data (before the
    // module starts) and listens for the module starting a sign-in.
    explicit KovranoRoad(HostEnvironment& env);
    ~KovranoRoad();
    KovranoRoad(const KovranoRoad&) = delete;
    KovranoRoad& operator=(const KovranoRoad&) = delete;

    // After the provider's ShowWindow: watches the road and calls `onReady`
    // once. `onFailed` (with the reason) when the main window does not show
    // after a completed sign-in.
    void Start(Cmm::IHVUIProvider* provider, std::function<void()> onReady,
               std::function<void(const std::wstring&)> onFailed = nullptr);

    // The conversation the host asks the module to open once the main window
    // is up (its room-request event of kind 0 with the id in the record's id
    // field); "host: ready" waits for it. Empty: none.
    void SetOpenChat(const std::wstring& sessionId) { m_openChat = sessionId; }
    void SetMaximize(bool maximize) { m_maximize = maximize; }
    // How long a sign-in and a single-sign-on look-up take to be answered.
    void SetSignInDelay(unsigned ms) { m_signInDelayMs = ms; }
    bool OpenChatRaised() const { return m_openChatRaised; }
    // Keys and clicks the host sends to the main window (SendInput, after
    // bringing it to the foreground once) kKeysDelayMs after the open-chat
    // request, or after the main window shows when there is no conversation
    // to open: each step once the message loop has handled the one before
    // (a wait step pauses), a click at its logical point of the foreground
    // window's client area. "host: ready" then waits until the last is
    // handled and the messenger's answers to what they asked have come. The
    // module sees only real input. Empty: none.
    void SetKeySteps(std::vector<HostKeyStep> steps) { m_keys = std::move(steps); }
    // A window class whose window (of any process) "host: ready" waits for
    // once the keys were handled, at most kWaitWindowMs. Empty: none.
    void SetWaitWindow(const std::wstring& className) { m_waitWindow = className; }
    // Once the main window is up (after the keys): rings the sample's
    // meeting call (application event 9) and delivers a new message to
    // conversation `messageSession` (empty: none); "host: ready" then waits
    // until the module shows the call window and the toast, at most
    // kWaitWindowMs.
    void SetIncomingEvents(bool call, const std::wstring& messageSession) {
        m_incomingCall = call;
        m_incomingMessage = messageSession;
    }
    // Once the main window is up: a window of the host's own (the meeting's)
    // asks for the invite dialog of the running meeting; "host: ready" then
    // waits until the dialog shows, at most kWaitWindowMs.
    void SetInMeeting(bool inMeeting) { m_inMeeting = inMeeting; }
    static constexpr unsigned kWaitWindowMs = 20000;
    // Key presses sent as one step.
    void SetKeys(std::vector<INPUT> keys) {
        m_keys.clear();
        if (keys.empty()) return;
        m_keys.emplace_back();
        m_keys.back().inputs = std::move(keys);
    }
    bool KeysTyped() const { return m_keysTyped; }
    // From the open-chat request (or the main window shown) to the typing.
    double KeysDelayMs() const { return m_keysDelayMs; }
    static constexpr unsigned kKeysDelayMs = 500;

    // After the first-run window was reported ready, the user may still sign
    // in there: the host completes that sign-in on the same road (opening
    // the conversation to open, without typing keys) and calls `onSignedIn`
    // once the main window is up and painted.
    void SetOnSignedIn(std::function<void()> onSignedIn) { m_onSignedIn = std::move(onSignedIn); }
    bool SignedInMainShown() const { return m_signedInMainShown; }

    bool IsReady() const { return m_ready; }
    bool SignInStarted() const { return m_signInStarted; }
    bool Failed() const { return m_failed; }
    // The host's calls of the road, in order, with their times.
    const std::vector<Step>& Steps() const { return m_steps; }
    // Host command 7 up to the main window painted (0 before it ran).
    double Command7ToPaintMs() const { return m_command7ToPaintMs; }

private:
    void OnSignInStarted(int type);
    void OnSsoLookup(const std::wstring& email, const std::wstring& lookupId);
    void Then(const char* name, void (KovranoRoad::*step)(), unsigned delayMs = 0);
    void Later(const char* name, unsigned delayMs, std::function<void()> fn);
    void Timed(const char* name, const std::function<void()>& call);
    void CheckFirstWindow();
    void SignedIn();
    void UserDataLoaded();
    void AccountData();
    void MessengerConnected();
    void MeetingsChanged();
    void CheckMainWindow();
    void Ready();
    void Fail(const std::wstring& reason);
    void ScheduleKeys();
    // Raises the incoming events; false when there were none to raise.
    bool RaiseIncomingEvents();
    // Whether the module's call and toast windows show.
    bool IncomingWindowsShown() const;
    // Raises the incoming call and message once, then waits for their
    // windows; true while it scheduled a step of its own.
    bool AwaitIncomingWindows();
    void TypeKeys();
    void SendNextStep();
    // The step's input records; a click's mouse records (empty without a
    // foreground window).
    static std::vector<INPUT> StepInputs(const HostKeyStep& step);
    // Posted or sent messages wait, and input too once keys were typed.
    bool QueueHasMessages() const;
    static void PaintThreadWindows();

    HostEnvironment& m_env;
    Cmm::IHVUIProvider* m_provider = nullptr;
    std::function<void()> m_onReady;
    std::function<void(const std::wstring&)> m_onFailed;
    std::set<UINT_PTR> m_pending;  // posted events not yet run
    std::vector<Step> m_steps;
    bool m_started = false;
    bool m_signInStarted = false;
    bool m_signInByUser = false;  // started on the first-run window once ready
    bool m_signedInMainShown = false;
    std::function<void()> m_onSignedIn;
    bool m_ready = false;
    bool m_failed = false;
    double m_command7ToPaintMs = 0;
    // A window that keeps posting itself messages must not hold the ready
    // line back for ever: the check gives up waiting for an empty queue.
    static constexpr int kMaxRechecks = 200;
    static constexpr unsigned kAnswerRecheckMs = 10;
    static constexpr unsigned kWindowRecheckMs = 50;
    int m_rechecks = 0;
    std::wstring m_openChat;
    bool m_openChatRaised = false;
    bool m_maximize = false;
    // How long the waiting page shows before the host completes a sign-in.
    unsigned m_signInDelayMs = 300;
    std::vector<HostKeyStep> m_keys;
    size_t m_nextStep = 0;
    bool m_keysScheduled = false;
    bool m_keysTyped = false;
    std::wstring m_waitWindow;
    int m_windowRechecks = 0;
    bool m_incomingCall = false;
    std::wstring m_incomingMessage;
    bool m_incomingRaised = false;
    bool m_inMeeting = false;
    bool m_inviteDetailsRaised = false;
    HWND m_meetingWindow = nullptr;
    // The keys' last input has had its time to land before the call and
    // the message come (a click activating the main window afterwards
    // would raise it over them on Wine's display).
    bool m_inputSettled = false;
    double m_keysScheduledAt = 0;
    double m_keysDelayMs = 0;
};
