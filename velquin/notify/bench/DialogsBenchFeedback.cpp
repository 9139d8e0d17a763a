#include "DialogsBench.h"

#include <cstdio>

#include "chat/services/bench/BenchSupport.h"

#include "container/CHVWndContainer.h"
#include "host/FeedbackRecords.h"
#include "notify/CBadExperienceWnd.h"
#include "notify/CErrorMessageWnd.h"
#include "notify/CFeedbackWnd.h"
#include "notify/CForceUpdateWnd.h"
#include "notify/CReportProblemWnd.h"

namespace dialogsbench {
namespace {

// What Wine takes to make a bare top-level popup of a dialog's size, show
// it and bring it forward, with nothing in it: the floor under every
// opening above, which the layout alone does not pay.
void BareTopLevelFloor() {
    const double ms = chatbench::MedianMs(9, [] {
        HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP, 100, 100, 400,
                                        300, nullptr, nullptr, nullptr, nullptr);
        ::ShowWindow(window, SW_SHOW);
        ::SetForegroundWindow(window);
        ::UpdateWindow(window);
        ::DestroyWindow(window);
    });
    printf("dialogs: feedback group, a bare top-level popup made and shown  %.2f ms\n", ms);
}

}  // namespace

void BenchFeedbackDialogs() {
    BareTopLevelFloor();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    MeasureDialog(
        "error message", CErrorMessageWnd::kLayout,
        [&] {
            container.ShowErrorMessageWindow(L"File too large", L"Files up to 512 MB can be sent.");
            return FoundDialog(L"QPErrorMessageWndClass");
        },
        [] { DestroyFound(L"QPErrorMessageWndClass"); });
    MeasureDialog(
        "meeting rating", CFeedbackWnd::kLayout,
        [&] {
            container.ShowFeedbackWindow(L"meeting=81234567890");
            return FoundDialog(L"qFeedbackWndClass");
        },
        [] { DestroyFound(L"qFeedbackWndClass"); });
    MeasureDialog(
        "bad experience", CBadExperienceWnd::kLayout,
        [&] {
            container.ShowBadExperienceWindow(POINT{100, 100}, L"meeting=81234567890", nullptr);
            return FoundDialog(L"qBadExperienceWndClass");
        },
        [] { DestroyFound(L"qBadExperienceWndClass"); });
    MeasureDialog(
        "forced update", CForceUpdateWnd::kLayout,
        [&] {
            ForceUpdateInfo info;
            info.version = L"6.1.0";
            container.ShowForceUpdateWindow(info);
            return FoundDialog(L"QPForceUpdateWnd");
        },
        [] { DestroyFound(L"QPForceUpdateWnd"); });
    MeasureDialog(
        "report problem", CReportProblemWnd::kLayout,
        [&] {
            container.ShowReportProblemWindow(PROBLEM_REPORT_FROM_MENU, L"bench");
            return FoundDialog(L"QPWndReportProblemClass");
        },
        [] { DestroyFound(L"QPWndReportProblemClass"); });
}

}  // namespace dialogsbench
