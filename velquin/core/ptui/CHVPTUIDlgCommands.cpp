// Decisions taken in dialogs and message boxes, turned into host, messenger
// and window actions; most end with customization hook 1, point 35.
#include <shellapi.h>

#include <memory>
#include <new>

#include "Cmm/CmmConvert.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "notification/SinkPayloads.h"
#include "chat/services/ISessionService.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "window/RestoreAndCenterWindow.h"
#include "utils/UIWindowUtils.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IDirectShareUIManager.h"
#include "managers/IRecordControlUIManager.h"
#include "registry/PTUIAccessors.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "ptui/SinkNotify.h"
#include "shell/ExternalOpener.h"
#include "sinks/SignInCodes.h"
#include "managers/IPTUIAccountManager.h"
#include "strings/ResourceStrings.h"

using namespace sinknotify;

namespace {

// The value of a decimal text; 0 when it is not a number.
int64_t TextToInt64(const WideText& text) {
    int64_t value = 0;
    return Cmm::StringToInt64(text, value) ? value : 0;
}

}  // namespace

void CHVPTUI::OnDlgCommand(int code, UINT_PTR value, const WideText& text, int option) {
    if (!hostApi_) return;
    if (!RunDlgCommand(code, value, text)) return;
    RunHook(Hooks::DialogCommandDone, code, value, text.GetString(), option);
}

bool CHVPTUI::RunDlgCommand(int code, UINT_PTR value, const WideText& text) {
    switch (code) {
    case DlgCmd::ConfirmRequest: hostApi_->ConfirmRequest(static_cast<int64_t>(value), 1, 0); break;
    case DlgCmd::DeclineRequest: hostApi_->ConfirmRequest(static_cast<int64_t>(value), 0, 0); break;
    case DlgCmd::InstallUpdate: InstallUpdateAndExit(); break;
    case DlgCmd::StartUpdate: StartUpdateFlow(); break;
    case DlgCmd::CancelRequest: hostApi_->CancelRequest(static_cast<int64_t>(value)); break;
    case DlgCmd::SetProfileText:
        if (IHVMyProfile* profile = hostApi_->GetMyProfile(); profile && !text.IsEmpty()) profile->SetText(text);
        break;
    case DlgCmd::SetSettingText:
        if (IHVTextSettingTarget* target = hostApi_->GetTextSettingTarget(); target && !text.IsEmpty())
            target->SetText(text);
        break;
    case DlgCmd::ExitNoticeClosed:
    case DlgCmd::CloseNoticeClosed: ExitIfNothingShown(); break;
    case DlgCmd::AcceptMeetingNumber: {
        const int64_t number = TextToInt64(text);
        IHVMeetingService* meetings = hostApi_->GetMeetingService();
        if (number != 0 && meetings && meetings->AcceptMeetingNumber(number)) Post(NotifyCode::MeetingNumberAccepted);
        break;
    }
    case DlgCmd::RemovedFromGroup: {
        auto copy = std::unique_ptr<WideText>(new (std::nothrow) WideText(text));
        if (!copy) return false;
        PostOwnedRecord<NotifyCode::RemovedFromViewedGroup>(std::move(copy));
        break;
    }
    case DlgCmd::LookupFile: return RunFileLookupCommand(text), true;
    case DlgCmd::RemoveSession:
    case DlgCmd::ClearSessionHistory:
    case DlgCmd::FlagSession:
    case DlgCmd::ShareFile:
    case DlgCmd::ResendSession:
    case DlgCmd::AddSession:
    case DlgCmd::JoinPublicRoom:
    case DlgCmd::ReplyMessage:
    case DlgCmd::AnswerMessage: return RunMessengerDlgCommand(code, value, text);
    case DlgCmd::RestartToInstall:
        hostApi_->InstallAndRestart(16, WideText());
        TryExit();
        break;
    case DlgCmd::ApplyHostTexts:
    case DlgCmd::DeclineHostTexts: {
        tagHVHostTexts texts;
        for (int i = 0; i < 8; ++i) texts.texts[i] = hostTexts_[i];
        hostApi_->ApplyHostTexts(texts, code == DlgCmd::ApplyHostTexts ? 1 : 0, 1);
        break;
    }
    case DlgCmd::RestartToUpdate:
        hostApi_->InstallAndRestart(19, WideText());
        PostDeferredExit();
        break;
    case DlgCmd::ApplyUserSetting:
        if (ISessionService* sessions = GetChatSubManager2()) sessions->ToggleThreadsSetting();
        break;
    case DlgCmd::Exit: TryExit(); break;
    case DlgCmd::OpenLinkAndExit:
        // Only web addresses are opened from a message's link.
        OpenWebAddress(text);
        ExitIfNothingShown();
        break;
    case DlgCmd::SignOut: SignOutSilently(); break;
    case DlgCmd::SecondNoticeChoice: hostApi_->OnSecondNoticeChoice(); break;
    case DlgCmd::LetInRoomRequest: {
        SignOutSilently();
        RoomRequestRecord record;
        LoadRoomRequest(record);
        NotifyRoomRequestStatus(record);
        break;
    }
    case DlgCmd::SendPromptTexts:
        if (IPTUIChatDataManager* data = GetChatSubManager3()) {
            const WideText first = data->GetPromptText(0), second = data->GetPromptText(1);
            SendRecords<NotifyCode::JumpToMessage>(first, second);
        }
        break;
    case DlgCmd::StartDirectShare: StartDirectShare(); break;
    case DlgCmd::LaunchTranscoder:
        if (IRecordControlUIManager* recording = GetRecordingControlUIManager())
            recording->LaunchTranscoder(TextToInt64(text), 0);
        break;
    case DlgCmd::ForgetRecording:
        if (IRecordControlUIManager* recording = GetRecordingControlUIManager())
            recording->SetLastRecordItemId(WideText());
        break;
    case DlgCmd::DomainRedirect: RunDomainRedirectCommand(value); break;
    case DlgCmd::DomainRedirectClosed: delete reinterpret_cast<DomainRedirectRecord*>(value); break;
    case DlgCmd::AcceptDisclaimer: hostApi_->AcceptLoginDisclaimer(); break;
    case DlgCmd::ConfirmUpgrade: {
        ns_qumo_messager::IQumoMessenger* messenger = hostApi_->GetMessenger();
        if (messenger && messenger->ConfirmUpgrade(1)) {
            hostApi_->InstallAndRestart(25, WideText());
            PostDeferredExit();
        }
        break;
    }
    default: break;  // nothing of its own, or a subsystem's that is not here
    }
    return true;
}

void CHVPTUI::RunFileLookupCommand(const WideText& fileId) {
    IHVFileObjectProvider* files = hostApi_->GetFileObjectProvider();
    if (fileId.IsEmpty() || !files) return;
    WideText found;
    if (!files->LookupFile(fileId, found)) return;
    SendRecords<NotifyCode::ShareItemLookup>(fileId, found);
}

// The module exits only when no top window shows and the host agrees.
void CHVPTUI::ExitIfNothingShown() {
    if (!hostApi_) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (container.IsTopWindowVisible(2) || container.IsTopWindowVisible(1)) return;
    if (hostApi_->QueryDialogExitCondition() && hostApi_->IsMessengerEnabled() == 0) TryExit();
}

void CHVPTUI::PostDeferredExit() {
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CHVPTUI::TryExit));
}

void CHVPTUI::RunDomainRedirectCommand(UINT_PTR value) {
    CHVWndContainer::GetInstance().ClearSimpleDialogCloseCommand();
    auto* record = reinterpret_cast<DomainRedirectRecord*>(value);
    if (!record) return;
    if (!PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CHVPTUI::FinishDomainRedirect, value)))
        delete record;
}

void CHVPTUI::FinishDomainRedirect(UINT_PTR value) {
    std::unique_ptr<DomainRedirectRecord> record(reinterpret_cast<DomainRedirectRecord*>(value));
    if (accountManager_ && accountManager_->IsSignedIn()) accountManager_->SignOut(WideText());
    if (record) RefillFirstRunWindow(*record, 4, 1);
}

void CHVPTUI::RefillFirstRunWindow(const DomainRedirectRecord& record, int otherPage, int flag) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CFTEWindowEx* firstRun = container.GetFirstRunWindow();
    if (!firstRun) return;
    const HWND window = container.GetTopWindowHandle(2);
    RestoreAndCenterWindow(window);
    firstRun->SwitchToPage(record.kind == SignInType::SingleSignOn ? 7 : otherPage);
    firstRun->PrefillSsoRequest(record.b, record.kind, record.c, record.a, flag);
    firstRun->ShowWindowCommand(5);
    ForceForegroundWindow(window, true);
}

void CHVPTUI::SignOutSilently() {
    if (accountManager_) accountManager_->SignOut(WideText());
}

void CHVPTUI::StartDirectShare() {
    IDirectShareUIManager* share = GetDirectShareUIManager();
    if (!share) return;
    share->StopDirectShare();
    if (hostApi_) {
        const int state = hostApi_->IsInMeeting();
        hostApi_->BeforeDirectShare();
        if (state == 1 || state == 2) hostApi_->RequestLeaveMeeting(WideText(), L"0");
    }
    share->ToggleDirectShare(1);
}

namespace {
// The government-cloud sign-in domain, a fixed value of the system.
constexpr wchar_t kGovernmentCloudDomain[] = L"qumogov.com";
}  // namespace

WideText CHVPTUI::RedirectDomain(const DomainRedirectRecord& record) {
    if (!record.c.IsEmpty()) return record.c;
    if (!record.d.IsEmpty()) return record.d[0] == L'.' ? record.d : WideText(L".") + record.d;
    return kGovernmentCloudDomain;
}

void CHVPTUI::OnDomainRedirect(const void* record) {
    if (!record) return;
    if (!accountManager_ || !accountManager_->IsSignedIn()) {
        return RefillFirstRunWindow(*static_cast<const DomainRedirectRecord*>(record), 0, 0);
    }
    auto copy = std::unique_ptr<DomainRedirectRecord>(
        new (std::nothrow) DomainRedirectRecord(*static_cast<const DomainRedirectRecord*>(record)));
    if (!copy) return;
    copy->c = RedirectDomain(*copy);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    tagSimpleDlgParams params;
    params.parent = container.GetCurrentTopWindowHandle();
    params.caption = LoadResString(8015);
    params.description.Format(LoadResString(20270).GetString(), copy->c.GetString());
    params.firstButton = LoadResString(6014);
    params.firstCommand = DlgCmd::DomainRedirect;
    params.secondButton = LoadResString(20271);
    params.closeCommand = DlgCmd::DomainRedirectClosed;
    params.commandValue = reinterpret_cast<UINT_PTR>(copy.get());
    ForceForegroundWindow(container.GetMainFrameHwnd(), true);
    // Once shown, the dialog's DomainRedirect or DomainRedirectClosed frees
    // the record.
    if (container.ShowSimpleDialog(params)) copy.release();
}
