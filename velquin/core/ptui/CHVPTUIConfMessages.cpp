// Messages of the meeting process, forwarded by the host: invitations,
// meeting ends and named messages with a text.
#include "Cmm/CmmConvert.h"
#include "container/CHVWndContainer.h"
#include "container/SipPromptRequest.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IOutlookPluginUIManager.h"
#include "managers/IPTUIAccountManager.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "ptui/EndReportFields.h"
#include "ptui/MeetingEndReasons.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "sinks/ConfMessages.h"
#include "sinks/SinkRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UIFileUtils.h"

using namespace sinknotify;

void CHVPTUI::OnConfProcessMessage(int32_t type, UINT_PTR value, const void* record) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    switch (type) {
    case ConfMessage::Invitation: return OnConfInvitation(value, static_cast<const ConfInvitationRecord*>(record));
    case ConfMessage::InviteClosed:
        Post(NotifyCode::MeetingWindowsClosed);
        container.CloseInviteDialog();
        break;
    case ConfMessage::LeaveToShareAsk:
        container.ShowMessageBox(nullptr, 5023, 4018, 6014, 6015, DlgCmd::ConfirmRequest, DlgCmd::DeclineRequest,
                                 reinterpret_cast<UINT_PTR>(record), 1, 0);
        break;
    case ConfMessage::StartMeetingInSip: {
        SipPromptRequest request;
        request.kind = SipPromptMeetingRequest;
        request.option = 3;
        request.request = record;
        container.ShowStartMeetingInSipPrompt(request);
        break;
    }
    case ConfMessage::MeetingEndReport: {
        const auto* report = static_cast<const ConfEndReport*>(record);
        if (report && report->present) OnMeetingEndReport(*report);
        break;
    }
    case ConfMessage::NamedMessage:
        if (record) OnConfNamedMessage(*static_cast<const ConfNamedMessage*>(record));
        break;
    case ConfMessage::SignOutQuietly:
    case ConfMessage::SignOutQuietlyB:
        if (accountManager_ && accountManager_->ShowFirstRunWindow() == 0) accountManager_->SignOutQuietly();
        break;
    case ConfMessage::ShowUpdate: ShowUpdateWindowFromHost(); break;
    case ConfMessage::BringInviteToFront: container.BringInviteDialogToFront(); break;
    case ConfMessage::OutlookScheduleRequest:
    case ConfMessage::OutlookScheduleParameters:
        if (accountManager_ && accountManager_->ShowFirstRunWindow() == 0) {
            if (IOutlookPluginUIManager* outlook = GetOutlookPluginUIManager()) {
                if (type == ConfMessage::OutlookScheduleRequest) outlook->HandleScheduleRequest();
                else outlook->SendScheduleParameters();
            }
        }
        break;
    case ConfMessage::OutlookStoredSchedule:
        if (accountManager_ && accountManager_->IsSignedIn()) {
            if (IOutlookPluginUIManager* outlook = GetOutlookPluginUIManager()) outlook->ApplyStoredScheduleRequest();
        }
        break;
    case ConfMessage::PhoneCalloutProgress: Post(NotifyCode::PhoneCalloutProgress, value); break;
    case ConfMessage::ConfSettingsChanged: Post(NotifyCode::ConfSettingsChanged); break;
    case ConfMessage::LoginNotice: {
        tagSimpleDlgParams params;
        params.parent = container.GetMainFrameHwnd();
        params.caption = LoadResString(8015);
        params.description = LoadResString(70294);
        params.firstButton = LoadResString(10685);
        container.ShowSimpleDialog(params);
        break;
    }
    case ConfMessage::ShowMessage:
        if (record) {
            const WideText text = *static_cast<const WideText*>(record);
            PostMethodInvoke(GetMethodInvokeWnd(),
                             NewMethodInvoke<void*, int32_t, WideText>(&container,
                                                                       &CHVWndContainer::ShowMeetingProcessMessage,
                                                                       nullptr, static_cast<int32_t>(value), text));
        }
        break;
    default: break;  // 1-3, 5, 6, 10, 13, 15-17, 20, 26 and above 28 mean nothing here
    }
}

void CHVPTUI::OnConfInvitation(UINT_PTR value, const ConfInvitationRecord* record) {
    if (!record) return;
    if (record->kind != 99 && !::IsWindow(reinterpret_cast<HWND>(value))) return;
    pendingInvite_ = *record;
    Post(NotifyCode::InvitationArrived, value);
}

namespace {
// The reasons whose end report opens the report's web page.
bool WithWebReport(int reason) {
    switch (reason) {
    case MeetingEndReason::Ended:
    case MeetingEndReason::EndedWithoutNotice:
    case MeetingEndReason::ExitRequested:
    case MeetingEndReason::LeftMeetingB:
    case MeetingEndReason::EndedForEveryone: return true;
    default: return false;
    }
}
}  // namespace

// Why the meeting ended: a web report for some codes, then the update
// window's message when an update waits, else a message box.
void CHVPTUI::OnMeetingEndReport(const ConfEndReport& report) {
    int code = MeetingEndReason::NoReport;
    const WideText first = EndReportField(report.report, 0);
    if (first.IsEmpty() || !Cmm::StringToInt(first, code)) code = MeetingEndReason::NoReport;
    // The address comes from outside: like every other opener, only a web
    // address is opened.
    if (WithWebReport(code) && IsWebAddress(report.webAddress) && hostApi_) {
        const WideText address = report.webAddress + L"&plugin=" + (GetOutlookExePath().IsEmpty() ? L"0" : L"1");
        hostApi_->OpenWebPage(5, address);
    }
    const WideText version = hostApi_ ? hostApi_->GetAvailableVersion() : WideText();
    if (!version.IsEmpty() && Cmm::IsNewerVersion(version, WideText()) && ShowEndReportWithUpdate(report)) return;
    ShowEndReport(report);
}
