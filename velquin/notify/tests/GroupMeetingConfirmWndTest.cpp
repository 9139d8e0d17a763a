// The group meeting confirmation, opened through the window container in the
// started module and driven with real clicks and keys: its texts, the sink's
// answers (only while shown), and replacement by the next opening.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "managers/IGroupMeetingConfirmSink.h"
#include "notify/CGroupMeetingConfirmWnd.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace drivenwnd;
using Text = Cmm::CStringT<wchar_t>;

constexpr wchar_t kConfirmClass[] = L"QPGroupMeetingConfirmWnd";

class HeardSink : public IGroupMeetingConfirmSink {
public:
    void OnAcceptGroupMeeting(int flag) override {
        heard.push_back("accept " + std::to_string(flag));
        if (onAnswer) onAnswer();
    }
    void OnDeclineGroupMeeting() override {
        heard.push_back("decline");
        if (onAnswer) onAnswer();
    }
    std::vector<std::string> heard;
    std::function<void()> onAnswer;
};

class GroupMeetingConfirm : public ModuleWindows, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override {
        Scale(GetParam());
        ModuleWindows::SetUp();
    }
    CGroupMeetingConfirmWnd* Window() { return WindowObject<CGroupMeetingConfirmWnd>(kConfirmClass); }
    CGroupMeetingConfirmWnd* Open(HeardSink& sink, int infoFlag, int passFlag, HWND owner = nullptr) {
        container.ShowGroupMeetingConfirm(owner, &sink, infoFlag, passFlag);
        Pump();
        CGroupMeetingConfirmWnd* window = Window();
        if (window) LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    void Press(const wchar_t* name) {
        CGroupMeetingConfirmWnd* window = Window();
        ASSERT_NE(window, nullptr);
        Click(window->GetHWND(), Named<DuiLib::CButtonUI>(window->GetPaintManager(), name));
        Pump();
    }
    std::string TextOf(const wchar_t* name) {
        DuiLib::CControlUI* control = Named<DuiLib::CControlUI>(Window()->GetPaintManager(), name);
        return control ? Cmm::W2UTF8(Text(control->GetText().GetData())).c_str() : "<none>";
    }
    static std::string S(int id) { return Cmm::W2UTF8(LoadResString(id)).c_str(); }
};

TEST_P(GroupMeetingConfirm, OpensCentredOverItsOwnerWithTheTextsOfItsInfoFlag) {
    for (int info : {0, 1}) {
        SCOPED_TRACE(info);
        HeardSink sink;
        CGroupMeetingConfirmWnd* window = Open(sink, info, 0);
        ASSERT_NE(window, nullptr);
        const HWND hwnd = window->GetHWND();
        EXPECT_TRUE(::IsWindowVisible(hwnd));
        EXPECT_EQ(::GetParent(hwnd), frame.GetHWND());
        EXPECT_TRUE(::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_EQ(TextOf(L"lb_title"), S(2851));
        EXPECT_EQ(TextOf(L"lb_info"), S(info ? 2867 : 2852));
        EXPECT_EQ(TextOf(L"btn_accept"), S(6014));
        EXPECT_EQ(TextOf(L"btn_decline"), S(6015));
        RECT owner = {}, placed = {};
        ::GetWindowRect(frame.GetHWND(), &owner);
        ::GetWindowRect(hwnd, &placed);
        EXPECT_NEAR((placed.left + placed.right) / 2, (owner.left + owner.right) / 2, 2);
        // Nothing is cut: the buttons lie inside the window.
        RECT client = {};
        ::GetClientRect(hwnd, &client);
        for (const wchar_t* name : {L"btn_accept", L"btn_decline", L"lb_info"}) {
            DuiLib::CControlUI* control = Named<DuiLib::CControlUI>(window->GetPaintManager(), name);
            ASSERT_NE(control, nullptr) << name;
            const RECT r = control->GetPos();
            EXPECT_LE(r.right, client.right) << name;
            EXPECT_LE(r.bottom, client.bottom) << name;
        }
    }
}

TEST_P(GroupMeetingConfirm, TheSinkHearsAcceptWithItsFlagAndDeclineFromTheButtonOrEscape) {
    HeardSink sink;
    ASSERT_NE(Open(sink, 0, 1), nullptr);
    Press(L"btn_accept");
    Press(L"btn_decline");
    Key(Window()->GetHWND(), VK_ESCAPE);
    Pump();
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"accept 1", "decline", "decline"}));
    EXPECT_NE(Window(), nullptr) << "the window never closes itself";
}

TEST_P(GroupMeetingConfirm, AHiddenWindowReportsNothing) {
    HeardSink sink;
    ASSERT_NE(Open(sink, 0, 0), nullptr);
    container.HideGroupMeetingConfirm(&sink);
    ASSERT_FALSE(::IsWindowVisible(Window()->GetHWND()));
    Press(L"btn_accept");
    Key(Window()->GetHWND(), VK_ESCAPE);
    Pump();
    EXPECT_TRUE(sink.heard.empty());
}

TEST_P(GroupMeetingConfirm, TheNextOpeningReplacesTheWindowWithoutAWordToTheFirstSink) {
    HeardSink first, second;
    CGroupMeetingConfirmWnd* window = Open(first, 0, 0);
    ASSERT_NE(window, nullptr);
    const HWND old = window->GetHWND();
    ASSERT_NE(Open(second, 1, 0), nullptr);
    EXPECT_FALSE(::IsWindow(old));
    EXPECT_TRUE(first.heard.empty());
    Press(L"btn_decline");
    EXPECT_EQ(second.heard, std::vector<std::string>{"decline"});
}

TEST_P(GroupMeetingConfirm, ASinkMayReplaceOrHideTheWindowFromItsAnswer) {
    HeardSink sink, next;
    sink.onAnswer = [&] { container.ShowGroupMeetingConfirm(nullptr, &next, 0, 0); };
    ASSERT_NE(Open(sink, 0, 1), nullptr);
    Press(L"btn_accept");
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(sink.heard, std::vector<std::string>{"accept 1"});
    next.onAnswer = [&] { container.HideGroupMeetingConfirm(&next); };
    LayOut(Window()->GetHWND(), Window()->GetPaintManager());
    Press(L"btn_decline");
    EXPECT_FALSE(::IsWindowVisible(Window()->GetHWND()));
}

TEST_P(GroupMeetingConfirm, NothingOpensForAnOwnerThatIsNoWindow) {
    HeardSink sink;
    HWND gone = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ::DestroyWindow(gone);
    EXPECT_EQ(Open(sink, 0, 0, gone), nullptr);
    GetMainFrameController()->SetMainFrameWindow(nullptr);
    EXPECT_EQ(Open(sink, 0, 0), nullptr);
    GetMainFrameController()->SetMainFrameWindow(&frame);
}

INSTANTIATE_TEST_SUITE_P(Scales, GroupMeetingConfirm, ::testing::Values(100u, 150u),
                         [](const ::testing::TestParamInfo<UINT>& info) { return "At" + std::to_string(info.param); });

}  // namespace
