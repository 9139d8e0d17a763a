// How the module tells the user why a meeting ended, and whether it exits.
#include "Cmm/CmmConvert.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "ptui/EndReportFields.h"
#include "ptui/MeetingEndReasons.h"
#include "sinks/SinkRecords.h"

namespace {
constexpr DLG_CMD_CODE kExit = DlgCmd::ExitNoticeClosed;
constexpr DLG_CMD_CODE kClose = DlgCmd::CloseNoticeClosed;

// The reason code of a report; false when there is none.
bool Reason(const ConfEndReport& report, int& code) {
    const WideText first = EndReportField(report.report, 0);
    return !first.IsEmpty() && Cmm::StringToInt(first, code);
}

// The update window's message of a reason; 0 for reasons it does not show.
int UpdateMessageId(int reason, int value, int second) {
    switch (reason) {
    case MeetingEndReason::Ended: case MeetingEndReason::EndedB: return 174;
    case MeetingEndReason::MeetingEnded: return 1006;
    case MeetingEndReason::EndedUnexpectedly:
    case MeetingEndReason::EndedUnexpectedlyB: return value ? 160 : 1008;
    case MeetingEndReason::Message1011: case MeetingEndReason::Message1011B: return 1011;
    case MeetingEndReason::LeftMeeting: case MeetingEndReason::LeftMeetingB: return 1016;
    case MeetingEndReason::Message1010: return 1010;
    case MeetingEndReason::Message1000: return 1000;
    case MeetingEndReason::EndedByHost: return 1012;
    case MeetingEndReason::Message1015: return 1015;
    case MeetingEndReason::Message2738: return 2738;
    case MeetingEndReason::Message2739: return 2739;
    case MeetingEndReason::MeetingLocked: return 2742;
    case MeetingEndReason::Message2743: return 2743;
    case MeetingEndReason::Message2892: return 2892;
    case MeetingEndReason::Message2748: return 2748;
    case MeetingEndReason::SignedInElsewhere: return 2941;
    case MeetingEndReason::MeetingError: return second == MeetingEndReason::ErrorWithLink ? 1060 : 1009;
    case MeetingEndReason::EndedForEveryone: return 179;
    case MeetingEndReason::Message1017: return 1017;
    case MeetingEndReason::Message1020: return 1020;
    case MeetingEndReason::Message1021: return 1021;
    case MeetingEndReason::Message1022: return 1022;
    case MeetingEndReason::Message1028: return 1028;
    case MeetingEndReason::TimeLimitReached: return 147;
    default: return 0;
    }
}
}  // namespace

bool CHVPTUI::ShowEndReportWithUpdate(const ConfEndReport& report) {
    int reason = 0;
    if (!Reason(report, reason)) return true;
    switch (reason) {
    case MeetingEndReason::None:
    case MeetingEndReason::ExitRequested:
    case MeetingEndReason::UpdateAndRestart:
    case MeetingEndReason::NoNotice:
    case MeetingEndReason::NoNoticeB:
    case MeetingEndReason::UpdateAndRestartB: return false;
    case MeetingEndReason::RemovedFromMeeting: CHVWndContainer::GetInstance().ShowExitMessage2027(); return true;
    case MeetingEndReason::EmptyNotice:
        CHVWndContainer::GetInstance().ShowMessageBox(nullptr, 8015, 0, 6016, 0, -1, -1, 0, 1, 0);
        return true;
    default: break;
    }
    if (reason == MeetingEndReason::SignedInElsewhere && hostApi_) hostApi_->OnSecondNoticeChoice();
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
    case MeetingEndReason::Ended: case MeetingEndReason::EndedWithoutNotice: case MeetingEndReason::EndedB:
        if (groupLimit) c.ShowExtendedGroupMeetingWindow(groupState);
        ExitIfNothingShown();
        break;
    case MeetingEndReason::ExitRequested: TryExit(); break;
    case MeetingEndReason::UpdateAndRestart: case MeetingEndReason::UpdateAndRestartB:
        if (hostApi_) hostApi_->InstallAndRestart(0, WideText());
        TryExit();
        break;
    case MeetingEndReason::MeetingEnded: c.ShowExitMessage1006(report.value); break;
    case MeetingEndReason::EndedUnexpectedly:
    case MeetingEndReason::EndedUnexpectedlyB: c.ShowExitMessage160(report.value); break;
    case MeetingEndReason::Message1011:
    case MeetingEndReason::Message1011B: box(5009, 1011, 6013, kExit, 1, 0); break;
    case MeetingEndReason::LeftMeeting: box(5009, 1016, 6013, kExit, 1, 0); break;
    case MeetingEndReason::Message1010: box(5009, 1010, 6013, kExit, 1, 0); break;
    case MeetingEndReason::Message1000: box(5009, 1000, 6013, kExit, 1, 0); break;
    case MeetingEndReason::EndedByHost: c.ShowExitMessage1012(); break;
    case MeetingEndReason::Message1015: box(5009, 1015, 6013, kExit, 1, 0); break;
    case MeetingEndReason::Message2738: box(5009, 2738, 6013, kExit, 1, 0); break;
    case MeetingEndReason::Message2739:
    case MeetingEndReason::MeetingLocked:
    case MeetingEndReason::Message2743:
    case MeetingEndReason::Message2892:
    case MeetingEndReason::Message2748: c.ShowExitMessageByType(reason); break;
    case MeetingEndReason::EmptyNotice: c.ShowMessageBox(nullptr, 8015, 0, 6016, 0, -1, -1, 0, 1, 0); break;
    case MeetingEndReason::SignedInElsewhere: c.ShowMessageBox2940(); break;
    case MeetingEndReason::TopWindowNotice: c.ShowTopWindowNoticeDialog(); break;
    case MeetingEndReason::MeetingError: ShowEndReportError(report); break;
    case MeetingEndReason::LeftMeetingB:
        if (groupLimit) c.ShowExtendedGroupMeetingWindow(groupState);
        else PostMethodInvoke(GetMethodInvokeWnd(),
                              NewMethodInvoke<void*>(&c, &CHVWndContainer::ShowExitNoticeUnlessFeedbackOpen, nullptr));
        break;
    case MeetingEndReason::EndedForEveryone: box(5009, 179, 6016, kClose, 1, 6); break;
    case MeetingEndReason::Message1017: box(5009, 1017, 6016, kClose, 1, 6); break;
    case MeetingEndReason::Message1020:
        if (!c.IsFeedbackOrBadExperienceVisible()) box(5009, 1020, 6016, kClose, 1, 6);
        break;
    case MeetingEndReason::Message1021:
        if (groupLimit) c.ShowExtendedGroupMeetingWindow(groupState);
        break;
    case MeetingEndReason::Message1022: box(5009, 1022, 6016, kClose, 1, 0); break;
    case MeetingEndReason::Message1028: box(5009, 1028, 6016, kClose, 1, 0); break;
    case MeetingEndReason::TimeLimitReached: box(5009, 147, 6016, kClose, 1, 0); break;
    case MeetingEndReason::RemovedFromMeeting: c.ShowExitMessage2027(); break;
    default: break;
    }
}

void CHVPTUI::ShowEndReportError(const ConfEndReport& report) {
    int second = 0;
    Cmm::StringToInt(EndReportField(report.report, 1), second);
    if (second == MeetingEndReason::ErrorWithLink)
        CHVWndContainer::GetInstance().ShowExitMessageWithLink(EndReportField(report.report, 2));
    else CHVWndContainer::GetInstance().ShowExitErrorMessage(second);
}
