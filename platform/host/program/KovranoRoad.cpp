#include "KovranoRoad.h"

#include <ctime>
#include <memory>

#include "Cmm/CmmPolicy.h"
#include "sinks/AppEvents.h"
#include "sinks/ConfMessages.h"
#include "sinks/SinkRecords.h"
#include "sinks/HostCommands.h"
#include "sinks/IHVPTAppSink.h"
#include "sinks/IQumoMessengerUI.h"

namespace {

double NowMs() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

KovranoRoad::KovranoRoad(HostEnvironment& env) : m_env(env) {
    env.App().ApplySampleSignIn();
    env.App().SignInScript().onSignInStarted = [this](int type) { OnSignInStarted(type); };
    // Single sign-on: the host prepares it without a browser here (the
    // window waits as for any sign-in the host carries out) and answers an
    // e-mail look-up.
    env.App().SignInScript().prepareSsoAnswer = 0;
    env.App().SignInScript().onSsoLookup = [this](const std::wstring& email, const std::wstring& lookupId) {
        OnSsoLookup(email, lookupId);
    };
}

KovranoRoad::~KovranoRoad() {
    m_env.App().SignInScript().onSignInStarted = nullptr;
    m_env.App().SignInScript().onSsoLookup = nullptr;
    for (UINT_PTR id : m_pending) m_env.Events().Cancel(id);
    if (m_meetingWindow) DestroyWindow(m_meetingWindow);
}

void KovranoRoad::Start(Cmm::IHVUIProvider* provider, std::function<void()> onReady,
                        std::function<void(const std::wstring&)> onFailed) {
    m_provider = provider;
    m_onReady = std::move(onReady);
    m_onFailed = std::move(onFailed);
    m_started = true;
    // The first-run window's resume message is queued by ShowWindow; this
    // runs once it and what it caused have been handled.
    if (!m_signInStarted) Then("FirstWindowShown", &KovranoRoad::CheckFirstWindow);
}

void KovranoRoad::Then(const char* name, void (KovranoRoad::*step)(), unsigned delayMs) {
    Later(name, delayMs, [this, step]() { (this->*step)(); });
}

void KovranoRoad::Later(const char* name, unsigned delayMs, std::function<void()> fn) {
    // The id is known only once posted; the event forgets it when it runs.
    auto id = std::make_shared<UINT_PTR>(0);
    *id = m_env.Events().Post(name, delayMs, [this, fn, id]() {
        m_pending.erase(*id);
        fn();
    });
    if (*id) m_pending.insert(*id);
}

void KovranoRoad::Timed(const char* name, const std::function<void()>& call) {
    const double start = NowMs();
    call();
    m_steps.push_back(Step{name, NowMs() - start});
}

bool KovranoRoad::QueueHasMessages() const {
    const UINT kinds = QS_POSTMESSAGE | QS_SENDMESSAGE | (m_keysTyped ? QS_INPUT : 0);
    return HIWORD(GetQueueStatus(kinds)) != 0;
}

// Paints every shown window of this thread that has something to paint, so
// what the user sees is on the screen when the host says it is ready.
void KovranoRoad::PaintThreadWindows() {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            if (IsWindowVisible(window)) UpdateWindow(window);
            return TRUE;
        },
        0);
    GdiFlush();
}

void KovranoRoad::OnSignInStarted(int) {
    // One sign-in at a time; a second start while completing changes nothing.
    // A sign-in the user starts on the first-run window, once it was ready,
    // is completed the same way: only the ready line is not said again.
    if (m_signInStarted) return;
    m_signInStarted = true;
    m_signInByUser = m_ready;
    Then("SignInCompleted", &KovranoRoad::SignedIn, m_signInDelayMs);
}

void KovranoRoad::OnSsoLookup(const std::wstring& email, const std::wstring& lookupId) {
    // The e-mail's domain names the company's sign-on address when it is one
    // of the host's single-sign-on domains; else the look-up finds none
    // (2014: no matching domain).
    const size_t at = email.rfind(L'@');
    const std::wstring domain = at == std::wstring::npos ? std::wstring() : email.substr(at + 1);
    std::wstring address;
    for (const auto& known : m_env.App().SignInScript().ssoDomains)
        if (!domain.empty() && _wcsicmp(known.c_str(), domain.c_str()) == 0) address = L"https://" + domain;
    const int code = address.empty() ? 2014 : 0;
    Later("SsoLookupAnswered", m_signInDelayMs, [this, lookupId, address, code]() {
        Timed("sso look-up answered", [&]() {
            m_env.App().RaiseAppEvent("OnValueTextName", [&](IHVPTAppSink& sink) {
                sink.OnValueTextName(lookupId.c_str(), code, address.c_str());
            });
        });
    });
}

void KovranoRoad::CheckFirstWindow() {
    if (m_ready || m_signInStarted) return;  // the road reports readiness
    if (QueueHasMessages() && ++m_rechecks < kMaxRechecks) {
        Then("FirstWindowShown", &KovranoRoad::CheckFirstWindow);
        return;
    }
    if (AwaitIncomingWindows()) return;
    PaintThreadWindows();
    Ready();
}

bool KovranoRoad::AwaitIncomingWindows() {
    constexpr int kInputSettleMs = 1000;
    const bool wanted = m_incomingCall || !m_incomingMessage.empty();
    if (wanted && !m_incomingRaised && !m_inputSettled) {
        m_inputSettled = true;
        Later("InputSettled", kInputSettleMs, [this]() { CheckMainWindow(); });
        return true;
    }
    if (RaiseIncomingEvents()) {
        m_windowRechecks = 0;
        Then("IncomingEvents", &KovranoRoad::CheckMainWindow);
        return true;
    }
    if (m_incomingRaised && !IncomingWindowsShown()) {
        if (++m_windowRechecks * kWindowRecheckMs >= kWaitWindowMs) {
            Fail(L"the call window or the toast did not show");
            return true;
        }
        Later("IncomingWindows", kWindowRecheckMs, [this]() { CheckMainWindow(); });
        return true;
    }
    if (m_inMeeting && m_incomingRaised && !m_inviteDetailsRaised) {
        // The running meeting's details are there once the dialog shows:
        // the dialog refreshes (its "copy invitation" waits for this).
        m_inviteDetailsRaised = true;
        m_env.App().RaiseAppEvent("OnPTAppEvent.InviteNumberChanged", [](IHVPTAppSink& sink) {
            sink.OnPTAppEvent(HostEvent::InviteNumberChanged, 0, 0);
        });
        Then("InviteDetails", &KovranoRoad::CheckMainWindow);
        return true;
    }
    return false;
}

bool KovranoRoad::RaiseIncomingEvents() {
    if (m_incomingRaised || (!m_incomingCall && m_incomingMessage.empty() && !m_inMeeting)) return false;
    m_incomingRaised = true;
    HostApp& app = m_env.App();
    if (m_inMeeting) {
        // The meeting's own window, centred on the screen, asks for the
        // invite dialog of the running meeting.
        const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
        m_meetingWindow = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Kovrano meeting", WS_POPUP, cx / 2 - 200,
                                          cy / 2 - 150, 400, 300, nullptr, nullptr, nullptr, nullptr);
        const int64_t number = app.Invite().meetingNumber;
        ConfInvitationRecord invite;
        invite.text = std::to_wstring(number).c_str();
        invite.first = static_cast<int32_t>(number & 0xFFFFFFFF);
        invite.second = static_cast<int32_t>(number >> 32);
        invite.kind = 0;
        HWND parent = m_meetingWindow;
        app.RaiseAppEvent("OnConfProcessMessage", [&invite, parent](IHVPTAppSink& sink) {
            sink.OnConfProcessMessage(ConfMessage::Invitation, reinterpret_cast<UINT_PTR>(parent), &invite);
        });
    }
    if (!m_incomingMessage.empty()) {
        // The message's toast shows its text (policy 231: previews on).
        constexpr int kToastPreviewPolicy = 231;
        Cmm::SetBooleanPolicyValueInMemory(kToastPreviewPolicy, true);
        const Cmm::CStringT<wchar_t> session(m_incomingMessage.c_str());
        ns_qumo_messager::qMessageInfo message;
        message.id = L"incoming-message-1";
        message.sessionId = session;
        message.senderJid = session;
        message.body = L"Are you joining the design review? The slides are in the channel.";
        message.time = static_cast<int64_t>(time(nullptr));
        app.Messenger().AddIncomingMessage(message);
        app.RaiseMessengerEvent("NewMessage", [&](ns_qumo_messager::IQumoMessengerUI& ui) {
            ui.OnMessageTriple(session, L"", message.id);
        });
    }
    if (m_incomingCall) {
        const IncomingCallRecord call = app.Data().incomingCall;
        app.RaiseAppEvent("OnAppEvent", [&call](IHVPTAppSink& sink) {
            sink.OnAppEvent(AppEvent::IncomingCallArrived, 0, reinterpret_cast<UINT_PTR>(&call));
        });
    }
    return true;
}

bool KovranoRoad::IncomingWindowsShown() const {
    // The call window and the toasts share one window class.
    int shown = 0;
    const int wanted = (m_incomingCall ? 1 : 0) + (m_incomingMessage.empty() ? 0 : 1);
    for (HWND w = FindWindowExW(nullptr, nullptr, L"QPToasterWndHelper", nullptr); w;
         w = FindWindowExW(nullptr, w, L"QPToasterWndHelper", nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(w)) ++shown;
    }
    if (m_inMeeting) {
        HWND invite = FindWindowExW(nullptr, nullptr, L"InviteToJoinWndCls", nullptr);
        DWORD process = 0;
        if (invite) GetWindowThreadProcessId(invite, &process);
        if (!invite || process != GetCurrentProcessId() || !IsWindowVisible(invite)) return false;
    }
    if (shown < wanted) return false;
    // Wine's notification area is a window of its own, under the maximised
    // main window: brought forward, the client's icon shows beside the call.
    HWND tray = wanted > 0 ? FindWindowW(nullptr, L"Wine System Tray") : nullptr;
    if (tray)
        SetWindowPos(tray, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

void KovranoRoad::SignedIn() {
    m_env.App().Script().signedIn = 1;
    Timed("host command 0", [this]() {
        m_env.App().RaiseAppEvent("OnHostCommand",
                                  [](IHVPTAppSink& sink) { sink.OnHostCommand(HostCommand::SignStateChanged, 0); });
    });
    Then("UserDataLoaded", &KovranoRoad::UserDataLoaded);
}

void KovranoRoad::UserDataLoaded() {
    const double start = NowMs();
    Timed("host command 7", [this]() {
        m_env.App().RaiseAppEvent("OnHostCommand",
                                  [](IHVPTAppSink& sink) { sink.OnHostCommand(HostCommand::UserDataLoaded, 0); });
    });
    // The main window's first paint, with its Home page.
    HWND main = m_provider ? m_provider->GetMainWindow() : nullptr;
    if (main && IsWindowVisible(main)) {
        UpdateWindow(main);
        GdiFlush();
        m_command7ToPaintMs = NowMs() - start;
    }
    Then("AccountData", &KovranoRoad::AccountData);
}

void KovranoRoad::AccountData() {
    Timed("host command 9", [this]() {
        m_env.App().RaiseAppEvent("OnHostCommand",
                                  [](IHVPTAppSink& sink) { sink.OnHostCommand(HostCommand::AccountData, 0); });
    });
    Then("MessengerConnected", &KovranoRoad::MessengerConnected);
}

void KovranoRoad::MessengerConnected() {
    Timed("messenger connect state 0", [this]() {
        m_env.App().RaiseMessengerEvent("OnMessengerConnectState",
                                        [](ns_qumo_messager::IQumoMessengerUI& sink) { sink.OnMessengerConnectState(0); });
    });
    Then("MeetingsChanged", &KovranoRoad::MeetingsChanged);
}

void KovranoRoad::MeetingsChanged() {
    Timed("meetings changed", [this]() {
        m_env.App().RaiseAppEvent("OnPTAppEvent",
                                  [](IHVPTAppSink& sink) { sink.OnPTAppEvent(HostEvent::MeetingsChanged, 0, 0); });
    });
    // The main window's wait has its own count of rechecks: those spent
    // while the first-run window showed do not shorten it.
    m_rechecks = 0;
    Then("MainWindowShown", &KovranoRoad::CheckMainWindow);
}

void KovranoRoad::CheckMainWindow() {
    if (m_ready && !m_signInByUser) return;
    if (QueueHasMessages() && ++m_rechecks < kMaxRechecks) {
        Then("MainWindowShown", &KovranoRoad::CheckMainWindow);
        return;
    }
    HWND main = m_provider ? m_provider->GetMainWindow() : nullptr;
    if (!main || !IsWindowVisible(main)) {
        Fail(L"the main window did not show after sign-in");
        return;
    }
    if (m_maximize) {
        // Maximised as the user would, once, before the conversation opens,
        // so it lays out at the window's final size.
        m_maximize = false;
        if (!IsZoomed(main)) ShowWindow(main, SW_MAXIMIZE);
        m_rechecks = 0;
        Then("MainWindowShown", &KovranoRoad::CheckMainWindow);
        return;
    }
    if (!m_openChat.empty() && !m_openChatRaised) {
        // As a chat link would: the module switches to the chat tab and opens
        // the conversation; ready follows once what that posted has run.
        m_openChatRaised = true;
        RoomRequestRecord record;
        record.id = m_openChat.c_str();
        Timed("room request 0", [this, &record]() {
            m_env.App().RaiseAppEvent("OnRoomRequestEvent", [&record](IHVPTAppSink& sink) {
                sink.OnRoomRequestEvent(RoomRequestKind::Open, record);
            });
        });
        if (!m_signInByUser) ScheduleKeys();
        m_rechecks = 0;
        Then("MainWindowShown", &KovranoRoad::CheckMainWindow);
        return;
    }
    // A conversation the messenger knows shows once its first page is in the
    // list; an unknown one has no page to wait for.
    HostMessenger& messenger = m_env.App().Messenger();
    const Cmm::CStringT<wchar_t> openChat(m_openChat.c_str());
    if (!m_openChat.empty() && messenger.FindSession(openChat) && messenger.AnsweredThreadPages(openChat) == 0 &&
        ++m_rechecks < kMaxRechecks) {
        Then("MainWindowShown", &KovranoRoad::CheckMainWindow);
        return;
    }
    // What the keys asked the messenger (a profile, a directory) or the
    // meeting service (the meeting list) is answered on its timer: ready
    // waits for those answers.
    const bool answersPending = messenger.PendingPageAnswers() > 0 || m_env.App().Meetings().PendingAnswers() > 0;
    if (m_keysTyped && answersPending && ++m_rechecks < kMaxRechecks) {
        Later("MainWindowShown", kAnswerRecheckMs, [this]() { CheckMainWindow(); });
        return;
    }
    // Typing the keys starts this check again once they are sent; the user
    // who signed in by hand types for themselves.
    if (!m_keys.empty() && !m_keysTyped && !m_signInByUser) {
        ScheduleKeys();
        return;
    }
    // The window the keys lead to may belong to another program that takes
    // its time to start.
    if (!m_waitWindow.empty() && !FindWindowW(m_waitWindow.c_str(), nullptr)) {
        if (++m_windowRechecks * kWindowRecheckMs >= kWaitWindowMs) {
            Fail(L"no window of class " + m_waitWindow + L" showed");
            return;
        }
        Later("WaitWindow", kWindowRecheckMs, [this]() { CheckMainWindow(); });
        return;
    }
    // The call and the message the options ask for come once the keys were
    // handled; ready waits for their windows.
    if (AwaitIncomingWindows()) return;
    PaintThreadWindows();
    Ready();
}

void KovranoRoad::ScheduleKeys() {
    if (m_keys.empty() || m_keysScheduled) return;
    m_keysScheduled = true;
    m_keysScheduledAt = NowMs();
    Then("KeysTyped", &KovranoRoad::TypeKeys, kKeysDelayMs);
}

void KovranoRoad::TypeKeys() {
    m_keysDelayMs = NowMs() - m_keysScheduledAt;
    HWND main = m_provider ? m_provider->GetMainWindow() : nullptr;
    if (main) SetForegroundWindow(main);
    m_keysTyped = true;  // the queue's input counts from here on
    m_nextStep = 0;
    m_rechecks = 0;
    SendNextStep();
}

std::vector<INPUT> KovranoRoad::StepInputs(const HostKeyStep& step) {
    if (step.kind != HostKeyStep::Click) return step.inputs;
    HWND window = GetForegroundWindow();
    if (!window) return {};
    // Logical pixels of the client area, at the window's scale.
    HDC dc = GetDC(window);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc) ReleaseDC(window, dc);
    POINT at = {MulDiv(step.point.x, dpi, 96), MulDiv(step.point.y, dpi, 96)};
    ClientToScreen(window, &at);
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> inputs(3);
    for (INPUT& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dx = cx > 1 ? MulDiv(at.x, 65535, cx - 1) : 0;
    inputs[0].mi.dy = cy > 1 ? MulDiv(at.y, 65535, cy - 1) : 0;
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return inputs;
}

void KovranoRoad::SendNextStep() {
    // Each step waits until what the one before caused was handled.
    if (QueueHasMessages() && ++m_rechecks < kMaxRechecks) {
        Then("KeyStepDue", &KovranoRoad::SendNextStep);
        return;
    }
    if (m_nextStep >= m_keys.size()) {
        m_rechecks = 0;
        Then("MainWindowShown", &KovranoRoad::CheckMainWindow);
        return;
    }
    // What the step before changed is laid out and painted, so a click
    // meets the controls where the user sees them.
    PaintThreadWindows();
    const HostKeyStep& step = m_keys[m_nextStep++];
    m_rechecks = 0;
    if (step.kind == HostKeyStep::Wait) {
        Then("KeyStepDue", &KovranoRoad::SendNextStep, step.ms);
        return;
    }
    const std::vector<INPUT> inputs = StepInputs(step);
    UINT sent = 0;
    Timed(step.kind == HostKeyStep::Click ? "click sent" : "keys typed", [&]() {
        if (!inputs.empty())
            sent = SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT));
    });
    if (sent != inputs.size() || (inputs.empty() && step.kind == HostKeyStep::Click)) {
        Fail(L"the keys could not all be typed");
        return;
    }
    Then("KeyStepDue", &KovranoRoad::SendNextStep);
}

void KovranoRoad::Ready() {
    if (m_signInByUser) {
        if (m_signedInMainShown) return;
        m_signedInMainShown = true;
        if (m_onSignedIn) m_onSignedIn();
        return;
    }
    if (m_ready) return;
    m_ready = true;
    if (m_onReady) m_onReady();
}

void KovranoRoad::Fail(const std::wstring& reason) {
    if (m_failed) return;
    m_failed = true;
    if (m_onFailed) m_onFailed(reason);
}
