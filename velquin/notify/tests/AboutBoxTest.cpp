// The about box, opened through the window container in the started module
// at 100% and 150%: its width from the copyright line, its place over the
// main window, the version line, Ctrl+C of a selection and of the whole
// line, links that open nothing, and the keys that close it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "RecordingShell.h"
#include "ToolkitTestSupport.h"
#include "notify/CAboutDlgEx.h"
#include "strings/ResourceStrings.h"

namespace abouttest {

using namespace drivenwnd;
using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }
std::string N(const DuiLib::CDuiString& text) { return N(Text(text.GetData())); }

std::wstring VersionText() {
    Text line;
    line.Format(LoadResString(3014).GetString(), Cmm::GetDisplayVersion().GetString());
    return line.GetString();
}

class AboutBox : public ModuleWindows {
protected:
    CAboutDlgEx* Open() {
        container.ShowAboutDialog(frame.GetHWND());
        Pump();
        about = WindowObject<CAboutDlgEx>(L"QPAboutWndCls");
        if (about) LayOut(about->GetHWND(), about->GetPaintManager());
        return about;
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(about->GetPaintManager(), name);
    }
    DuiLib::CRichEditUI* Version() { return C<DuiLib::CRichEditUI>(L"re_version"); }
    void FocusVersion() {
        Click(about->GetHWND(), Version());
        Pump();
    }
    // Ctrl+C as the keyboard delivers it to the window: the key, then the
    // control character.
    void CtrlC() {
        ::SendMessageW(about->GetHWND(), WM_CHAR, 3, 1);
        Pump();
    }
    void PutOnClipboard(const wchar_t* text) {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        memcpy(::GlobalLock(memory), text, bytes);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
        ::CloseClipboard();
    }

    CAboutDlgEx* about = nullptr;
};

class AboutBoxScales : public AboutBox, public ::testing::WithParamInterface<UINT> {};

TEST_P(AboutBoxScales, OpensCentredOnTheMainWindowAsWideAsItsCopyrightLineWithTheVersion) {
    Scale(GetParam());
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(::GetParent(about->GetHWND()), frame.GetHWND());
    EXPECT_TRUE(about->IsWindowVisible());
    EXPECT_EQ(N(Version()->GetText()), N(Text(VersionText().c_str())));
    EXPECT_EQ(N(C(L"lb_copyright")->GetText()), N(LoadResString(3016)));
    EXPECT_EQ(N(C(L"lb_rightreserved")->GetText()), N(LoadResString(3017)));
    EXPECT_FALSE(C(L"panel_companyinfo")->IsVisible());
    wchar_t title[128] = {};
    ::GetWindowTextW(about->GetHWND(), title, 128);
    EXPECT_EQ(N(Text(title)), N(LoadResString(6033)));

    // The layout sizes the window 380 x 232; then its outer rectangle takes
    // the client height it had and the larger of the client width and the
    // copyright line's width, plus 50. The frame is the same before and after.
    const int copyright = about->GetLabelTextWidth(C<DuiLib::CLabelUI>(L"lb_copyright"));
    EXPECT_GT(copyright, 0);
    RECT window = {}, client = {};
    about->GetWindowRectHdpi(&window);
    about->GetClientRectHdpi(&client);
    const int frameW = (window.right - window.left) - (client.right - client.left);
    const int frameH = (window.bottom - window.top) - (client.bottom - client.top);
    EXPECT_NEAR(window.right - window.left, std::max(380 - frameW, copyright) + 50, 1);
    EXPECT_NEAR(window.bottom - window.top, 232 - frameH, 1);
    // Centred over the main window (within rounding).
    RECT main = {};
    ::GetWindowRect(frame.GetHWND(), &main);
    ::GetWindowRect(about->GetHWND(), &window);
    EXPECT_NEAR((window.left + window.right) / 2, (main.left + main.right) / 2, 2);
    EXPECT_NEAR((window.top + window.bottom) / 2, (main.top + main.bottom) / 2, 2);

    // Asked again: the same box comes forward.
    const HWND first = about->GetHWND();
    container.ShowAboutDialog(frame.GetHWND());
    Pump();
    EXPECT_EQ(WindowObject<CAboutDlgEx>(L"QPAboutWndCls")->GetHWND(), first);
}

INSTANTIATE_TEST_SUITE_P(Scales, AboutBoxScales, ::testing::Values(100u, 150u));

TEST_F(AboutBox, CtrlCCopiesTheSelectionOrTheWholeVersionOnlyFromTheVersionBox) {
    ASSERT_NE(Open(), nullptr);
    const std::wstring version = VersionText();
    ASSERT_GT(version.size(), 3u);
    struct Case {
        const char* label;
        bool focus;
        long start, end;  // the selection
        std::wstring copied;
    };
    const Case cases[] = {
        {"part selected", true, 1, 4, version.substr(1, 3)},
        {"nothing selected", true, 2, 2, version},
        {"all selected", true, 0, -1, version},
        {"focus elsewhere", false, 1, 4, L"untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PutOnClipboard(L"untouched");
        if (c.focus) {
            FocusVersion();
        } else {
            about->GetPaintManager()->SetFocus(nullptr);
        }
        Version()->SetSel(c.start, c.end);
        CtrlC();
        EXPECT_EQ(tktest::ClipboardText(), c.copied);
    }
}

TEST_F(AboutBox, LinksOpenNothingEnterStaysAndEscapeCloses) {
    RecordingShell shell;
    ASSERT_NE(Open(), nullptr);
    for (const wchar_t* name : {L"link_policy", L"link_terms"})
        ::SendMessageW(about->GetHWND(), WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(C(name)), 0);
    Pump();
    EXPECT_TRUE(shell.calls.empty());
    Key(about->GetHWND(), VK_RETURN);
    Pump();
    EXPECT_TRUE(about->IsWindow());
    Key(about->GetHWND(), VK_ESCAPE);
    Pump();
    EXPECT_FALSE(about->IsWindow());
    EXPECT_EQ(::FindWindowW(L"QPAboutWndCls", nullptr), nullptr);
    // Opened again after the close: a new window.
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(about->IsWindowVisible());
}

}  // namespace abouttest
