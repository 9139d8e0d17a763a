#pragma once
// The chat list pane in a real window, with the module started against the
// host stand-in's shipped sample (fifteen conversations), signed in, a
// clock and timers moved by hand, a recording event handler in the list
// controller's place, and a chat UI manager that records what is opened.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/IHVUIProvider.h"
#include "UIlib.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/services/IPTUIChatManager.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "ptui/CHVPTUI.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"
#include "windows/CPTAccNotifyWnd.h"

namespace listtest {

using Text = Cmm::CStringT<wchar_t>;

inline std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// One view event as the panel reported it.
struct ViewEvent {
    int event;
    int code;
    INT_PTR data;
};

// Stands in for the list controller's event handler.
class RecordingHandler : public CPTUIEventHandlerBase {
public:
    void OnViewEvent(int event, int32_t code, INT_PTR data, BOOL* handled) override {
        events.push_back({event, static_cast<int>(code), data});
        if (event == 6 && code == 1 && data) previousIds.push_back(N(*reinterpret_cast<const Text*>(data)));
        if (handled) *handled = consume ? TRUE : FALSE;
        if (then) then(event, static_cast<int>(code));
    }
    int Count(int event, int code) const {
        int n = 0;
        for (const ViewEvent& e : events) n += e.event == event && e.code == code;
        return n;
    }
    std::vector<ViewEvent> events;
    std::vector<std::string> previousIds;
    bool consume = false;
    // Runs after each event is recorded (what the controller would do).
    std::function<void(int event, int code)> then;
};

// The chat UI manager as the panel sees it: the module's services, a current
// session the test sets, and the sessions it was asked to open.
class RecordingChatManager : public IPTUIChatManager {
public:
    explicit RecordingChatManager(IPTUIChatManager* real) : real_(real) {}
    ISessionService* GetSessionService() override { return real_ ? real_->GetSessionService() : nullptr; }
    IPTUIChatDataManager* GetDataManager() override { return real_ ? real_->GetDataManager() : nullptr; }
    CIMPresenceUIManager* GetPresenceManager() override { return real_ ? real_->GetPresenceManager() : nullptr; }
    ISessionHost* OpenSession(const WideText& id, int activate) override {
        opened.push_back(N(id) + "," + std::to_string(activate));
        return nullptr;
    }
    WideText GetCurrentSessionId() override { return current; }
    int GetAccountChatSetting() override { return knownServerIdsCount; }
    std::vector<std::string> opened;
    WideText current;
    int knownServerIdsCount = 0;

private:
    IPTUIChatManager* real_;
};

// Notifications of the given codes, in order.
class HeardCodes : public INotifcationHandler {
public:
    explicit HeardCodes(std::initializer_list<NotifyCode> codes) {
        for (NotifyCode code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    ~HeardCodes() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR, INT_PTR) override { heard.push_back(code); }
    int Count(NotifyCode code) const {
        int n = 0;
        for (NotifyCode c : heard) n += c == code;
        return n;
    }
    std::vector<NotifyCode> heard;
};

// A window whose root is the panel.
class PanelWindow : public DuiLib::CWindowWnd {
public:
    // Shown without activation: lists select only rows that are really on
    // the screen.
    explicit PanelWindow(int width = 280) : width_(width) {
        Create(nullptr, L"chat list test", WS_POPUP, 0, 0, 0, width, 600);
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
    ~PanelWindow() override {
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }
    // Makes the panel, binds `handler` and attaches it as the window's root.
    // The panel sits in a layout, as on the chat page (a root is never
    // initialised).
    CChatListPanel* MakePanel(CPTUIEventHandlerBase* handler) {
        panel = new CChatListPanel(&pm, nullptr);
        panel->Bind(nullptr, handler, nullptr);
        auto* root = new DuiLib::CVerticalLayoutUI();
        root->Add(panel);
        pm.AttachDialog(root);
        panel->InitControls();
        Layout();
        return panel;
    }
    // The panel `list` makes, in a pane beside the rest of the page as the
    // chat page holds it: 240 wide, a 3-pixel separator on its right edge,
    // 220 to 560 wide. The controller sets the panel up when it is made.
    CChatListPanel* MakeControllerPanel(CChatListController& list) {
        panel = static_cast<CChatListPanel*>(static_cast<DuiLib::CControlUI*>(list.CreateView(&pm)));
        pane = new DuiLib::CHorizontalLayoutUI();
        pane->SetFixedWidth(240);
        pane->SetMinWidth(220);
        pane->SetMaxWidth(560);
        pane->SetSepWidth(3);
        pane->Add(panel);
        auto* root = new DuiLib::CHorizontalLayoutUI();
        root->Add(pane);
        root->Add(new DuiLib::CControlUI());
        pm.AttachDialog(root);
        Layout();
        return panel;
    }
    void Layout() {
        RECT rc = {0, 0, width_, 600};
        pm.GetRoot()->SetPos(rc);
        pm.UpdateLayout();
    }
    void Key(UINT vk) {
        ::SendMessageW(m_hWnd, WM_KEYDOWN, vk, 1);
        ::SendMessageW(m_hWnd, WM_KEYUP, vk, 0xC0000001);
    }
    void Type(const std::wstring& text) {
        for (wchar_t ch : text) {
            const SHORT vk = ::VkKeyScanW(ch);
            ::SendMessageW(m_hWnd, WM_KEYDOWN, vk == -1 ? 0 : LOBYTE(vk), 1);
            ::SendMessageW(m_hWnd, WM_CHAR, ch, 1);
            ::SendMessageW(m_hWnd, WM_KEYUP, vk == -1 ? 0 : LOBYTE(vk), 0xC0000001);
        }
    }
    // A press at `from`, moves to each of `to` and a release (client pixels).
    void Drag(POINT from, std::initializer_list<POINT> to) {
        ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
        ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        POINT last = from;
        for (POINT p : to) {
            ::SendMessageW(m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            last = p;
        }
        ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
    }
    void Click(DuiLib::CControlUI* control) {
        const RECT rc = control->GetPos();
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ::SendMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(m_hWnd, WM_LBUTTONUP, 0, at);
    }

    DuiLib::CPaintManagerUI pm;
    CChatListPanel* panel = nullptr;  // owned by the paint manager once attached
    DuiLib::CHorizontalLayoutUI* pane = nullptr;  // MakeControllerPanel's pane

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPChatListTestWndClass"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_CREATE) {
            pm.Init(m_hWnd);
            return 0;
        }
        LRESULT result = 0;
        if (pm.MessageHandler(uMsg, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }

private:
    int width_;
};

// Starts the module against `env` as the host starts it and signs in (the
// messenger answers from then on); `client` is set as soon as the module
// exists, so the caller's TearDown ends it even when a step fails.
inline void StartSignedInModule(HostEnvironment& env, Cmm::ICmmMessageQueueClient*& client) {
    ASSERT_TRUE(env.Registered());
    client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    ASSERT_NE(client, nullptr);
    ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
    ASSERT_TRUE(env.App().RaiseAppEvent(
        "SignStateChanged", [](IHVPTAppSink& sink) { dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0); }));
}

class ChatListPanelTest : public ::testing::Test {
protected:
    ChatListPanelTest() : env(HostSampleData::ShippedFile(L"host-sample.json", Now())) {}
    static int64_t Now() { return 1700000000; }

    void SetUp() override {
        clock.SetLocalTime(SYSTEMTIME{2023, 11, 2, 14, 22, 13, 20, 0});
        StartSignedInModule(env, client);
        if (HasFatalFailure()) return;
        manager = MakeManager(g_ptuiManager->GetChatUIManager());
        real = g_ptuiManager->ReplaceChatUIManager(manager.get());
        MakePane();
    }
    // The chat UI manager the panel sees in place of `real`.
    virtual std::unique_ptr<RecordingChatManager> MakeManager(IPTUIChatManager* real) {
        return std::make_unique<RecordingChatManager>(real);
    }
    // The panel with the recording handler in the controller's place.
    virtual void MakePane() {
        window = std::make_unique<PanelWindow>();
        panel = window->MakePanel(&handler);
    }
    void TearDown() override {
        window.reset();
        list.reset();
        if (real) g_ptuiManager->ReplaceChatUIManager(real);
        if (client) TermModule(client);
        client = nullptr;
    }

    // A row of the session list, added.
    CChatListItem* Add(int kind, int category, const wchar_t* id, const wchar_t* title = L"") {
        CChatListItem* row = panel->CreateRow(kind);
        row->SetCategory(category);
        row->SetSessionId(id);
        row->SetTitle(title);
        row->SetEventHandler(&handler);
        panel->AddRow(row);
        return row;
    }
    // The ids (titles for rows without id) of the list, in order.
    std::vector<std::string> Order() {
        std::vector<std::string> out;
        for (int i = 0; i < panel->GetRowCount(); ++i) {
            CChatListItem* row = panel->GetRowAt(i);
            out.push_back(row->GetSessionId().IsEmpty() ? "[" + N(row->GetTitle()) + "]" : N(row->GetSessionId()));
        }
        return out;
    }
    void Later(uint32_t ms) { timers.Advance(ms); }

    Cmm::ManualClock clock;
    Cmm::ScopedClock scopedClock{&clock};
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    std::unique_ptr<RecordingChatManager> manager;
    IPTUIChatManager* real = nullptr;
    RecordingHandler handler;
    std::unique_ptr<PanelWindow> window;
    std::unique_ptr<CChatListController> list;  // ChatListPaneTest's
    CChatListPanel* panel = nullptr;
};

// The panel with screen-reader support on: controls have accessibility
// proxies and announcements reach the module's announcer window.
class ChatListAccessibleTest : public ChatListPanelTest {
protected:
    void MakePane() override {
        DuiLib::CAccProxy::EnableAccessibility(true);
        ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
        ChatListPanelTest::MakePane();
    }
    void TearDown() override {
        ChatListPanelTest::TearDown();
        if (GetAnnouncerHolder().window) CloseAnnouncerWindow(GetAnnouncerHolder());
        DuiLib::CAccProxy::EnableAccessibility(false);
    }
    static std::wstring Announced() {
        AnnouncerHolder& holder = GetAnnouncerHolder();
        return holder.window ? holder.window->GetAlertLabel()->GetText().GetData() : L"";
    }
    static std::wstring Prefix(DuiLib::CControlUI* c) { return c->GetAccProxyObject()->GetAccPrefixName(); }
    static std::wstring Suffix(DuiLib::CControlUI* c) { return c->GetAccProxyObject()->GetAccSuffixName(); }
    static std::wstring Name(DuiLib::CControlUI* c) { return c->GetAccProxyObject()->GetAccDisplayName(); }
};

// The panel of a real list controller, in its pane of a window wide enough
// to drag the pane's separator: what the list's notifications and the
// window's messages reach.
class ChatListPaneTest : public ChatListPanelTest {
protected:
    void MakePane() override {
        window = std::make_unique<PanelWindow>(800);
        list = std::make_unique<CChatListController>(nullptr);
        panel = window->MakeControllerPanel(*list);
    }
    // Lists the host's sessions at once and lets the re-sort run.
    void Reload() {
        list->ScheduleReload(false, true);
        Later(1000);
    }
};

}  // namespace listtest
