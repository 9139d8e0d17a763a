#include "container/CHVWndContainer.h"

#include <shellapi.h>

#include <new>

#include "container/WindowFactory.h"
#include "container/WindowSlot.h"
#include "custom/CustomizationHooks.h"
#include "monitor/CMonitorList.h"
#include "ptui/CHVPTUI.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/popups/CAppTemplateMessageContentEditWnd.h"
#include "chat/popups/CAtListWnd.h"
#include "chat/popups/CChannelMembersActionWindow.h"
#include "chat/popups/CChatCreateChannelWnd.h"
#include "chat/popups/CChatCreateCustomGroupWnd.h"
#include "chat/popups/CChatJoinChannelWnd.h"
#include "chat/popups/CChatSlashCommandWnd.h"
#include "chat/popups/CCodeSnippetDownloadWnd.h"
#include "chat/popups/CCodeSnippetEditWnd.h"
#include "chat/popups/CCodeSnippetPreviewWnd.h"
#include "chat/popups/CEditChannelWindow.h"
#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"
#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"
#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/CLeaveChannelConfirmWindow.h"
#include "chat/messages/items/COutdatedMessagesTipsWnd.h"
#include "chat/popups/CScreenCaptureWnd.h"
#include "chat/popups/CSessionSharedFilesWindow.h"
#include "toolkit/windows/CShareFileWnd.h"
#include "notify/CAddContactByEmailWnd.h"
#include "toolkit/dialogs/CAddContactByJidConfirmWnd.h"
#include "notify/CBlockedUserManageWnd.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "mainframe/firstrun/CFTEWindowEx.h"
#include "mainframe/firstrun/CGDPRWnd.h"
#include "toolkit/dialogs/CLoginDisclaimerWnd.h"
#include "toolkit/dialogs/CCallSipWnd.h"
#include "notify/CDirectShareToolbar.h"
#include "notify/CDirectShareWnd.h"
#include "meetings/schedule/CEditPMIWndEx.h"
#include "toolkit/dialogs/CExtendedGroupMeetingWnd.h"
#include "notify/CGroupMeetingConfirmWnd.h"
#include "meetings/schedule/CSchedulerWaitingWndEx.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "notify/CStartMeetingInSIPWnd.h"
#include "notify/CWaitingBOAnimationWnd.h"
#include "notify/CWaitingPromoteWndEx.h"
#include "notify/CAboutDlgEx.h"
#include "notify/CBadExperienceWnd.h"
#include "notify/CContactNotificationSettingsWnd.h"
#include "chat/popups/CEmojiNotificationWnd.h"
#include "notify/CErrorMessageWnd.h"
#include "notify/CFeedbackWnd.h"
#include "notify/CForceUpdateWnd.h"
#include "notify/CGroupNotificationSettingsWnd.h"
#include "notify/CKeywordNotificationSessingWnd.h"
#include "notify/CMessageDlgEx.h"
#include "notify/CPTNotificationAppBarWnd.h"
#include "notify/CProxySettingWndEx.h"
#include "toolkit/dialogs/CReportCrashWnd.h"
#include "notify/CReportProblemWnd.h"
#include "notify/CSmsWarningWnd.h"
#include "notify/CUpdateWndEx.h"
#include "toolkit/dialogs/CleaveMsgWnd.h"
#include "toolkit/dialogs/CJoinOptionWindow.h"
#include "toolkit/dialogs/CSimpleMessageDialog.h"
#include "toolkit/dialogs/CSimpleModifyDialog.h"
#include "chat/popups/CBuddySelectBoxSearchResultWnd.h"
#include "toolkit/windows/CCommonConnectingWnd.h"
#include "notify/CConnectingWnd.h"
#include "toolkit/windows/CFontStyleWnd.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "toolkit/windows/CNewTooltipWithCloseWnd.h"
#include "toolkit/windows/CNewTooltipWnd.h"
#include "toolkit/windows/CPTAccNotifyWnd.h"
#include "toolkit/strings/ResourceStrings.h"

CHVWndContainer& CHVWndContainer::GetInstance() {
    static CHVWndContainer container;
    return container;
}

// Windows are expected to be gone by now (Uninit); only the map's storage
// goes with the container.
CHVWndContainer::~CHVWndContainer() = default;

void CHVWndContainer::Init() {
    closed_ = false;
    // A module started again in the same process begins before sign-in,
    // whatever the last run left.
    topState_ = 0;
    hiddenToTray_ = 0;
    CMonitorList::GetInstance().Refresh();
    if (!firstRun_) RunHook(Hooks::NewFirstRunWindow, &firstRun_);
    // Made hidden; the host's ShowWindow shows it.
    if (firstRun_ && !SlotWindow(firstRun_)) {
        firstRun_->Create(nullptr, LoadResString(8011).c_str(),
                          WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                          WS_EX_WINDOWEDGE, 0, 0, 0, 0);
    }
    // The picker is made ready, hidden, before the first conversation asks
    // for it.
    if (!emojiPicker_ && (emojiPicker_ = NewWindowObject<CEmojiSelectWnd>(static_cast<DuiLib::CPaintManagerUI*>(nullptr)))) {
        emojiPicker_->CreatePicker(nullptr, 0, -1);
        if (SlotWindow(emojiPicker_)) emojiPicker_->ShowWindowCmd(SW_HIDE);
    }
    // The announcer's hidden window is made now; the container closes it.
    if (!accNotify_ && EnsureAnnouncerWindow(GetAnnouncerHolder())) accNotify_ = GetAnnouncerHolder().window;
    CPTNotificationAppBarWnd::Create(appBar_);
}

void CHVWndContainer::Uninit() {
    closed_ = true;
    CloseSlot(waitingPromote_);
    CloseSlot(waitingBreakout_);
    CloseSlot(screenCapture_);
    CloseSlot(addContactByEmail_);
    CloseSlot(addContactConfirm_);
    CloseSlot(sipCall_);
    CloseSlot(editPmi_);
    RunHook(Hooks::ContainerBuilt, this);
    CloseAllFields();
    CNewTipXWndMgr::GetInstance().ClearAll();
}

void CHVWndContainer::CloseAllFields() {
    CloseSlot(inviteDialog_);
    CloseSlot(aboutDialog_);
    CloseSlot(messageBox_);
    CloseSlot(simpleDialog_);
    CloseSlot(modifyDialog_);
    CloseJoinOptionWindow();
    CloseSlot(statusDialog_);
    CloseSlot(scheduler_);
    CloseSlot(proxySettings_);
    CloseSlot(updateWindow_);
    CloseSlot(emojiPicker_);
    CloseSlot(mentionList_);
    CloseSlot(slashCommands_);
    CloseSlot(reportProblem_);
    CloseSlot(reportCrash_);
    // The first-run window deletes itself on its final message; without a
    // window there is no final message, so the object goes here.
    if (firstRun_) {
        const HWND window = SlotWindow(firstRun_);
        if (window && IsWindow(window)) DestroyWindow(window);
        else delete firstRun_;
        firstRun_ = nullptr;
    }
    CloseSlot(loginDisclaimer_);
    CloseSlot(groupMeetingConfirm_);
    CloseSlot(forceUpdate_);
    CloseSlot(contactSearchResults_);
    CloseSlot(shareFile_);
    CloseSlot(feedback_);
    CloseSlot(badExperience_);
    CloseSlot(leaveMessage_);
    CloseSlot(errorMessage_);
    CloseSlot(directShare_);
    CloseSlot(directShareToolbar_);
    CloseSlot(connecting_);
    CloseSlot(blockedUsers_);
    CloseSlot(emojiNotification_);
    CloseSlot(startMeetingInSip_);
    CloseConversationSettingsFields();
    CloseModuleWindows();
    CloseSlot(extendedGroupMeeting_);
    CloseSlot(consent_);
    CloseChatPopupFields();
    CloseSlot(schedulerWaiting_);
    CloseCardFields();
    CloseSlot(smsWarning_);
    CloseSlot(commonConnecting_);
}

// The announcement window and the app bar (unregistered as a desktop
// toolbar first).
void CHVWndContainer::CloseModuleWindows() {
    CloseSlot(accNotify_);
    if (appBar_) appBar_->RemoveAppBar();
    CloseSlot(appBar_);
}

void CHVWndContainer::CloseProfileCards() {
    for (auto& card : profileCards_) CloseSlot(card.second);
    profileCards_.clear();
}

void CHVWndContainer::CloseSessionWindows() {
    CloseSlot(screenCapture_);
    CloseSlot(addContactByEmail_);
    CloseSlot(addContactConfirm_);
    CloseSlot(messageBox_);
    CloseSlot(simpleDialog_);
    CloseSlot(modifyDialog_);
    CloseJoinOptionWindow();
    DestroySlotWindow(emojiPicker_);
    CloseSessionFields();
    CNewTipXWndMgr::GetInstance().ClearAll();
}

void CHVWndContainer::CloseSessionFields() {
    CloseSlot(mentionList_);
    CloseSlot(slashCommands_);
    CloseSlot(reportProblem_);
    CloseSlot(groupMeetingConfirm_);
    CloseSlot(contactSearchResults_);
    CloseSlot(shareFile_);
    CloseSlot(errorMessage_);
    CloseSlot(blockedUsers_);
    CloseSlot(emojiNotification_);
    CloseConversationSettingsFields();
    CloseChatPopupFields();
    CloseCardFields();
    CloseSlot(smsWarning_);
}

// The windows of a conversation's settings: code snippets, notification
// settings and the outdated-messages tip.
void CHVWndContainer::CloseConversationSettingsFields() {
    CloseSlot(groupNotificationSettings_);
    CloseSlot(codeSnippetEdit_);
    CloseSlot(codeSnippetPreview_);
    CloseSlot(codeSnippetDownload_);
    CloseSlot(contactNotificationSettings_);
    CloseSlot(keywordNotificationSettings_);
    CloseSlot(outdatedMessagesTip_);
}

// Channel and group windows, tooltips, the template editor and the hover
// profile card.
void CHVWndContainer::CloseChatPopupFields() {
    CloseSlot(editChannel_);
    CloseSlot(channelMembersAction_);
    CloseSlot(leaveChannelConfirm_);
    CloseSlot(sharedFiles_);
    CloseSlot(darkTooltip_);
    CloseSlot(closableTooltip_);
    CloseSlot(plainTooltip_);
    CloseSlot(appTemplateEdit_);
    CloseSlot(createGroup_);
    CloseSlot(createChannel_);
    CloseSlot(joinChannel_);
    CloseSlot(hoverProfileCard_);
}

// Profile cards, the reaction windows and the font style window.
void CHVWndContainer::CloseCardFields() {
    CloseSlot(sharedProfileCard_);
    CloseProfileCards();
    CloseSlot(reactionPicker_);
    CloseSlot(reactionBuddyTooltip_);
    CloseSlot(reactionFullList_);
    CloseSlot(fontStyle_);
}

void CHVWndContainer::OnMessageCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text,
                                       int32_t option) {
    if (CHVPTUI* ui = GetHVPTUI()) ui->OnDlgCommand(code, value, text, option);
}

void CHVWndContainer::OnSimpleDlgCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text) {
    if (CHVPTUI* ui = GetHVPTUI()) ui->OnDlgCommand(code, value, text, 0);
}
