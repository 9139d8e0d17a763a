// The proxy sign-in window, opened the way the host asks for it (its sink
// event, notification 86, the container) and driven with typed text, real
// clicks and keys: the request shown, the OK button's rule, every way of
// closing answering the host once with the typed credentials (the log
// showing only the password's length), staying on top, and bad input.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CRichEditUI.h"
#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "notify/CProxySettingWndEx.h"
#include "strings/ResourceStrings.h"

namespace proxysignintest {

using namespace drivenwnd;
using W = Cmm::CStringT<wchar_t>;

constexpr wchar_t kProxyClass[] = L"QPProxySettingWndCls";

std::string N(const W& text) { return Cmm::W2UTF8(text).c_str(); }
std::string N(const std::wstring& text) { return N(W(text.c_str())); }
std::string N(const DuiLib::CDuiString& text) { return N(W(text.GetData())); }
std::string S(int id) { return N(LoadResString(id)); }

class ProxySignInWindow : public ModuleWindows {
protected:
    // The host's request, as its sink event; the window opens once the
    // posted notification is delivered.
    void Request(const wchar_t* host, int port, const wchar_t* message) {
        ASSERT_TRUE(env.App().RaiseAppEvent("ProxySettingsRequest", [&](IHVPTAppSink& sink) {
            EXPECT_EQ(sink.OnProxyAuthRequest(host, port, message), 1);
        }));
    }
    CProxySettingWndEx* Open(const wchar_t* host = L"proxy.kovrano.test", int port = 8080,
                             const wchar_t* message = L"The proxy wants a sign-in.") {
        Request(host, port, message);
        Pump();
        window = WindowObject<CProxySettingWndEx>(kProxyClass);
        if (window) LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    std::string TextOf(const wchar_t* name) { return C(name) ? N(C(name)->GetText()) : "<none>"; }
    void ClickNamed(const wchar_t* name) {
        LayOut(window->GetHWND(), window->GetPaintManager());
        Click(window->GetHWND(), C(name));
        Pump();
    }
    void TypeInto(const wchar_t* box, const wchar_t* text) {
        ClickNamed(box);
        Type(window->GetHWND(), text);
        Pump();
    }
    bool OkEnabled() { return C(L"btn_ok") && C(L"btn_ok")->IsEnabled(); }
    bool Closed() { return ::FindWindowW(kProxyClass, nullptr) == nullptr; }

    CProxySettingWndEx* window = nullptr;
};

TEST_F(ProxySignInWindow, ShowsTheRequestAtEitherScale) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        RestartContainerAt(scale);
        ASSERT_NE(Open(), nullptr);
        RECT r = {};
        window->GetWindowRect(&r);
        EXPECT_TRUE(window->IsWindowVisible());
        EXPECT_EQ(window->GetExStyle() & WS_EX_TOPMOST, static_cast<DWORD>(WS_EX_TOPMOST));
        EXPECT_EQ(r.right - r.left, MulDiv(420, static_cast<int>(scale), 100));
        wchar_t caption[64] = {};
        ::GetWindowTextW(window->GetHWND(), caption, 64);
        EXPECT_EQ(N(W(caption)), S(2553));
        EXPECT_EQ(TextOf(L"lb_hostinfo"), "Proxy server: proxy.kovrano.test:8080");
        EXPECT_EQ(TextOf(L"lb_settinginfo"), "The proxy wants a sign-in.");
        EXPECT_EQ(TextOf(L"lb_username"), S(2554));
        EXPECT_EQ(TextOf(L"lb_password"), S(2555));
        EXPECT_EQ(TextOf(L"btn_ok"), S(6016));
        EXPECT_EQ(TextOf(L"btn_cancel"), S(6017));
        EXPECT_EQ(window->GetPaintManager()->GetFocus(), C(L"edit_username"));
        EXPECT_FALSE(OkEnabled());
        // A second request while it is open changes what it shows in place.
        Request(L"other.proxy.test", 3128, L"Again");
        Pump();
        EXPECT_EQ(WindowObject<CProxySettingWndEx>(kProxyClass), window);
        EXPECT_EQ(TextOf(L"lb_hostinfo"), "Proxy server: other.proxy.test:3128");
        EXPECT_EQ(TextOf(L"lb_settinginfo"), "Again");
        window->DestroyWindow();
        Pump();
    }
}

TEST_F(ProxySignInWindow, OkNeedsBothBoxesAndHandsTheHostTheTypedCredentials) {
    ASSERT_NE(Open(), nullptr);
    TypeInto(L"edit_password", L"s3cret!");
    EXPECT_FALSE(OkEnabled());
    TypeInto(L"edit_username", L"kai");
    EXPECT_TRUE(OkEnabled());
    C<DuiLib::CRichEditUI>(L"edit_password")->SetText(L"");
    Pump();
    EXPECT_FALSE(OkEnabled());
    TypeInto(L"edit_password", L"s3cret!");
    EXPECT_TRUE(OkEnabled());
    env.Log().Clear();
    ClickNamed(L"btn_ok");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Calls("SetProxyCredentials"), 1);
    EXPECT_EQ(N(env.Log().ArgsOf("SetProxyCredentials")), "proxy.kovrano.test,8080,kai,<7 chars>,0");
    EXPECT_EQ(N(env.App().lastProxyPassword), "s3cret!");
    for (const auto& call : env.Log().Calls()) EXPECT_EQ(call.args.find(L"s3cret"), std::wstring::npos);
}

TEST_F(ProxySignInWindow, EveryOtherCloseAnswersCancelledWithWhatWasTyped) {
    const char* ways[] = {"cancel", "escape", "caption", "alt+f4"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ASSERT_NE(Open(), nullptr);
        TypeInto(L"edit_username", L"kai");
        TypeInto(L"edit_password", L"pw");
        env.Log().Clear();
        const std::string how = way;
        if (how == "cancel") ClickNamed(L"btn_cancel");
        else if (how == "escape") Key(window->GetHWND(), VK_ESCAPE);
        else if (how == "caption") ::SendMessageW(window->GetHWND(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else ::SendMessageW(window->GetHWND(), WM_SYSKEYDOWN, VK_F4, 0x20000000);
        Pump();
        EXPECT_TRUE(Closed());
        EXPECT_EQ(Calls("SetProxyCredentials"), 1);
        EXPECT_EQ(N(env.Log().ArgsOf("SetProxyCredentials")), "proxy.kovrano.test,8080,kai,<2 chars>,1");
    }
}

TEST_F(ProxySignInWindow, CoversATopMostWindowOverItsCentreAgain) {
    ASSERT_NE(Open(), nullptr);
    RECT r = {};
    window->GetWindowRect(&r);
    const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // A plain window (a static control lets the point through).
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ProxyTestCover";
    ::RegisterClassW(&wc);
    HWND cover = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"ProxyTestCover", L"cover", WS_POPUP | WS_VISIBLE,
                                   centre.x - 40, centre.y - 40, 80, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(cover, nullptr);
    Pump();
    wchar_t coverClass[64] = {};
    ::GetClassNameW(::WindowFromPoint(centre), coverClass, 64);
    ASSERT_EQ(::WindowFromPoint(centre), cover) << N(W(coverClass));
    ::SendMessageW(window->GetHWND(), WM_TIMER, CProxySettingWndEx::kKeepOnTopTimer, 0);
    Pump();
    const HWND top = ::WindowFromPoint(centre);
    wchar_t cls[64] = {};
    ::GetClassNameW(top, cls, 64);
    EXPECT_EQ(::GetAncestor(top, GA_ROOT), window->GetHWND()) << N(W(cls));
    ::DestroyWindow(cover);
}

TEST_F(ProxySignInWindow, TwoRequestsBeforeTheNotificationShowTheSecond) {
    Request(L"first.proxy.test", 1, L"first");
    ASSERT_NE(Open(L"second.proxy.test", 2, L"second"), nullptr);
    EXPECT_EQ(TextOf(L"lb_hostinfo"), "Proxy server: second.proxy.test:2");
    EXPECT_EQ(TextOf(L"lb_settinginfo"), "second");
}

TEST_F(ProxySignInWindow, BadInputHasADefinedResult) {
    // Port 0: the host alone, and the answer carries port 0.
    ASSERT_NE(Open(L"proxy.test", 0, L""), nullptr);
    EXPECT_EQ(TextOf(L"lb_hostinfo"), "Proxy server: proxy.test");
    ::SendMessageW(window->GetHWND(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(N(env.Log().ArgsOf("SetProxyCredentials")), "proxy.test,0,,<0 chars>,1");

    // A 10,000-character host and message are shown as given.
    const std::wstring longText(10000, L'x');
    ASSERT_NE(Open(longText.c_str(), 80, longText.c_str()), nullptr);
    EXPECT_EQ(TextOf(L"lb_hostinfo").size(), std::string("Proxy server: ").size() + 10000 + 3);
    window->DestroyWindow();
    Pump();

    // Closed twice: the host is answered once.
    env.Log().Clear();
    ASSERT_NE(Open(), nullptr);
    ::SendMessageW(window->GetHWND(), WM_CLOSE, 1, 0);
    ::SendMessageW(window->GetHWND(), WM_CLOSE, 1, 0);
    Pump();
    EXPECT_EQ(Calls("SetProxyCredentials"), 1);

    // After the container is torn down a request opens nothing.
    container.Uninit();
    Request(L"late.proxy.test", 1, L"late");
    Pump();
    EXPECT_TRUE(Closed());
}

}  // namespace proxysignintest
