// How the module tells the user why a meeting ended, and whether it exits.
#include "Cmm/CmmConvert.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "ptui/CHVPTUI.h"
#include "ptui/EndReportFields.h"
#include "sinks/SinkRecords.h"

namespace {
constexpr int kExit = 10;
constexpr int kClose = 11;

// The reason code of a report; false when there is none.
bool Reason(const ConfEndReport& report, int& code) {
    const WideText first = EndReportField(report.report, 0);
    return !first.IsEmpty() && Cmm::StringToInt(first, code);
}

// The update window's message of a reason; 0 for reasons it does not show.
int UpdateMessageId(int reason, int value, int second) {
    switch (reason) {
    case 1: case 40: return 174;
    case 10: return 1006;
    case 11: case 42: return value ? 160 : 1008;
    case 12: case 13: return 1011;
    case 14: case 33: return 1016;
    case 15: return 1010;
    case 16: return 1000;
    case 19: return 1012;
    case 20: return 1015;
    case 21: return 2738;
    case 22: return 2739;
    case 23: return 2742;
    case 24: return 2743;
    case 25: return 2892;
    case 28: return 2748;
    case 30: return 2941;
    case 32: return second == 104203 ? 1060 : 1009;
    case 34: return 179;
    case 35: return 1017;
    case 36: return 1020;
    case 37: return 1021;
    case 38: return 1022;
    case 39: return 1028;
    case 41: return 147;
    default: return 0;
    }
}
}  // namespace

bool CHVPTUI::ShowEndReportWithUpdate(const ConfEndReport& report) {
    int reason = 0;
    if (!Reason(report, reason)) return true;
    switch (reason) {
    case 0: case 3: case 4: case 7: case 8: case 44: return false;
    case 46: CHVWndContainer::GetInstance().ShowExitMessage2027(); return true;
    case 27: CHVWndContainer::GetInstance().ShowMessageBox(nullptr, 8015, 0, 6016, 0, -1, -1, 0, 1, 0); return true;
    default: break;
    }
    if (reason == 30 && hostApi_) hostApi_->OnSecondNoticeChoice();
    int second = 0;
    Cmm::StringToInt(EndReportField(report.report, 1), second);
    if (const int id = UpdateMessageId(reason, report.value, second)) {
        CHVWndContainer::GetInstance().ShowUpdateResultMessage(id, report.value);
    }
    return true;
}

void CHVPTUI::ShowEndReport(const ConfEndReport& report) {
    int reason = -1;
    if (!Reason(report, reason)) return;
    CHVWndContainer& c = CHVWndContainer::GetInstance();
    const int groupState = hostApi_ ? hostApi_->GetGroupMeetingLimitState() : 0;
    const bool groupLimit = groupState == 1 || groupState == 2;
    auto box = [&c](int caption, int message, int button, int command, int topmost, int countdown) {
        c.ShowMessageBox(nullptr, caption, message, button, 0, command, command, 0, topmost, countdown);
    };
    switch (reason) {
    case 1: case 2: case 40:
        if (groupLimit) c.ShowExtendedGroupMeetingWindow(groupState);
        ExitIfNothingShown();
        break;
    case 3: TryExit(); break;
    case 4: case 44:
        if (hostApi_) hostApi_->InstallAndRestart(0, WideText());
        TryExit();
        break;
    case 10: c.ShowExitMessage1006(report.value); break;
    case 11: case 42: c.ShowExitMessage160(report.value); break;
    case 12: case 13: box(5009, 1011, 6013, kExit, 1, 0); break;
    case 14: box(5009, 1016, 6013, kExit, 1, 0); break;
    case 15: box(5009, 1010, 6013, kExit, 1, 0); break;
    case 16: box(5009, 1000, 6013, kExit, 1, 0); break;
    case 19: c.ShowExitMessage1012(); break;
    case 20: box(5009, 1015, 6013, kExit, 1, 0); break;
    case 21: box(5009, 2738, 6013, kExit, 1, 0); break;
    case 22: case 23: case 24: case 25: case 28: c.ShowExitMessageByType(reason); break;
    case 27: c.ShowMessageBox(nullptr, 8015, 0, 6016, 0, -1, -1, 0, 1, 0); break;
    case 30: c.ShowMessageBox2940(); break;
    case 31: c.ShowTopWindowNoticeDialog(); break;
    case 32: ShowEndReportError(report); break;
    case 33:
        if (groupLimit) c.ShowExtendedGroupMeetingWindow(groupState);
        else PostMethodInvoke(GetMethodInvokeWnd(),
                              NewMethodInvoke<void*>(&c, &CHVWndContainer::ShowExitNoticeUnlessFeedbackOpen, nullptr));
        break;
    case 34: box(5009, 179, 6016, kClose, 1, 6); break;
    case 35: box(5009, 1017, 6016, kClose, 1, 6); break;
    case 36:
        if (!c.IsFeedbackOrBadExperienceVisible()) box(5009, 1020, 6016, kClose, 1, 6);
        break;
    case 37:
        if (groupLimit) c.ShowExtendedGroupMeetingWindow(groupState);
        break;
    case 38: box(5009, 1022, 6016, kClose, 1, 0); break;
    case 39: box(5009, 1028, 6016, kClose, 1, 0); break;
    case 41: box(5009, 147, 6016, kClose, 1, 0); break;
    case 46: c.ShowExitMessage2027(); break;
    default: break;
    }
}

void CHVPTUI::ShowEndReportError(const ConfEndReport& report) {
    int second = 0;
    Cmm::StringToInt(EndReportField(report.report, 1), second);
    if (second == 104203) CHVWndContainer::GetInstance().ShowExitMessageWithLink(EndReportField(report.report, 2));
    else CHVWndContainer::GetInstance().ShowExitErrorMessage(second);
}
