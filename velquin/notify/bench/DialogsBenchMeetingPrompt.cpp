// The meeting prompts: the start-meeting-in-SIP prompt, the group meeting
// confirmation and the waiting-for-promotion window through their container
// operations, and the breakout card from its show to its first pushed
// bitmap (it has no layout: the figure has the 50 ms goal alone).
#include "DialogsBench.h"

#include <cstdio>
#include <cwchar>
#include <vector>

#include "chat/services/bench/BenchSupport.h"
#include "container/CHVWndContainer.h"
#include "container/SipPromptRequest.h"
#include "controls/AnimateButtonUI.h"
#include "managers/IGroupMeetingConfirmSink.h"
#include "utils/LayeredWindowPush.h"
#include "window/CQUIWindowBaseImpl.h"
#include "registry/PTUIAccessors.h"

namespace dialogsbench {
namespace {

class QuietSink : public IGroupMeetingConfirmSink {
public:
    void OnAcceptGroupMeeting(int) override {}
    void OnDeclineGroupMeeting() override {}
};

// The promotion window's layout alone needs its spinning button made.
class SpinnerBuilder : public DuiLib::IDialogBuilderCallback {
public:
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        return className && wcscmp(className, L"AnimateButton") == 0 ? new AnimateButtonUI() : nullptr;
    }
};

void BenchBreakoutCard() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    double start = 0, firstPush = -1;
    SetLayeredPushObserver([&](const LayeredPush&) {
        if (firstPush < 0) firstPush = chatbench::NowMs() - start;
    });
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        firstPush = -1;
        start = chatbench::NowMs();
        container.ShowBOAnimationWindow(i % 2 == 0);
        if (firstPush < 0) {
            printf("dialogs: breakout card did not paint\n");
            break;
        }
        times.push_back(firstPush);
        container.HideBOAnimationWindow();
        chatbench::DrainMessages();
    }
    SetLayeredPushObserver(nullptr);
    if (!times.empty()) printf("dialogs: breakout card shown to its first pushed bitmap  %.2f ms\n", chatbench::Median(times));
}

// What any window opened under this system costs before its content: a
// bare captioned popup of the prompts' size made and shown (no goal; it
// tells how much of the figures above is the window itself).
void BenchBareWindowFloor() {
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        const double start = chatbench::NowMs();
        HWND window = ::CreateWindowExW(WS_EX_WINDOWEDGE, L"STATIC", L"", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100,
                                        420, 170, GetMainFrameHwnd(), nullptr, nullptr, nullptr);
        ::ShowWindow(window, SW_SHOW);
        times.push_back(chatbench::NowMs() - start);
        ::DestroyWindow(window);
        chatbench::DrainMessages();
    }
    printf("dialogs: a bare captioned popup made and shown  %.2f ms\n", chatbench::Median(times));
}

}  // namespace

void BenchMeetingPromptDialogs() {
    BenchBareWindowFloor();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    MeasureDialog(
        "start-meeting-in-SIP prompt", 546,
        [&] {
            SipPromptRequest request;
            request.kind = SipPromptStartMeeting;
            request.meetingNumber = 123456789;
            container.ShowStartMeetingInSipPrompt(request);
            return FoundDialog(L"qStartMeetingInSIPWndClass");
        },
        [] { DestroyFound(L"qStartMeetingInSIPWndClass"); });
    QuietSink sink;
    MeasureDialog(
        "group meeting confirmation", 374,
        [&] {
            container.ShowGroupMeetingConfirm(nullptr, &sink, 0, 1);
            return FoundDialog(L"QPGroupMeetingConfirmWnd");
        },
        [] { DestroyFound(L"QPGroupMeetingConfirmWnd"); });
    SpinnerBuilder spinner;
    MeasureDialog(
        "waiting-for-promotion window", 265,
        [&] {
            container.ShowWaitingPromoteWindow();
            return FoundDialog(L"qWaitPromoteWndClass");
        },
        [&] { container.HideWaitingPromoteWindow(); }, &spinner);
    BenchBreakoutCard();
}

}  // namespace dialogsbench

