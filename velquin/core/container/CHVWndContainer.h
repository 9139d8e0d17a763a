#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>

#include <vector>

#include "container/ChatPopupRequests.h"
#include "container/IMessageCmdEvent.h"
#include "container/MessageBoxParams.h"
#include "container/tagSimpleDlgParams.h"

class CAboutDlgEx;
class CAddContactByEmailWnd;
class CAddContactByJidConfirmWnd;
class CAppTemplateMessageContentEditWnd;
class CAtListWnd;
class IGroupMeetingConfirmSink;
class IScreenCaptureSink;
class CBadExperienceWnd;
struct ForceUpdateInfo;
class CBlockedUserManageWnd;
class CBuddySelectBoxSearchResultWnd;
class CCallSipWnd;
class CChannelMembersActionWindow;
class CChatCreateChannelWnd;
class CChatCreateCustomGroupWnd;
class CChatJoinChannelWnd;
class CCheckTextConflictSink;
class CChatProfileCardWnd;
class CChatSlashCommandWnd;
class CCodeSnippetDownloadWnd;
class CCodeSnippetEditWnd;
class CCodeSnippetPreviewWnd;
class CCommonConnectingWnd;
class CConnectingWnd;
class CContactNotificationSettingsWnd;
class CDirectShareToolbar;
class CDirectShareWnd;
class CEditChannelWindow;
class CEditPMIWndEx;
class CEmojiNotificationWnd;
class CEmojiReactionBuddyListTooltipWnd;
class CEmojiReactionFullBuddyListWnd;
class CEmojiReactionSelectWindow;
class CEmojiSelectWnd;
class IEmojiReactionSelectWindowSink;
class IEmojiSelectWndSink;
class CErrorMessageWnd;
class CExtendedGroupMeetingWnd;
class CFTEWindowEx;
class CFeedbackWnd;
class CFontStyleWnd;
class CForceUpdateWnd;
class CGDPRWnd;
class CGroupMeetingConfirmWnd;
class CGroupNotificationSettingsWnd;
class CInviteToJoinDlgEx;
class CJoinOptionWindow;
class CKeywordNotificationSessingWnd;
class CLeaveChannelConfirmWindow;
class CLoginDisclaimerWnd;
class CMessageDlgEx;
class CNewTooltipWithCloseWnd;
class CNewTooltipWnd;
class ITooltipLinkListener;
class COutdatedMessagesTipsWnd;
class CProxySettingWndEx;
class CReportCrashWnd;
class CReportProblemWnd;
class CSchedulerWaitingWndEx;
class CSchedulerWndEx;
class CScreenCaptureWnd;
class CSessionSharedFilesWindow;
class CShareFileWnd;
struct ChatMessageItem;
class CSimpleMessageDialog;
class CSimpleModifyDialog;
class CSmsWarningWnd;
class CStartMeetingInSIPWnd;
struct SipPromptRequest;
class CUpdateWndEx;
class CWaitingBOAnimationWnd;
class CWaitingPromoteWndEx;
class CleaveMsgWnd;
class CPTAccNotifyWnd;
class ISimpleModifyValidator;
class CPTNotificationAppBarWnd;
namespace DuiLib {
class CPaintManagerUI;
}

// Owner of the module's top-level windows that are not main-frame pages:
// one owning slot per kind of window, created on request, destroyed by
// CloseSessionWindows (the session's windows) and Uninit (all, in a fixed
// order). It also knows which top window is current and carries out the
// host's show and visibility requests. UI thread only.
class CHVWndContainer : public IMessageCmdEvent, public CSimpleDlgNotify {
public:
    // The one container (a function-local static).
    static CHVWndContainer& GetInstance();

    // Start-up: refreshes the monitor list and prepares the container.
    void Init();
    // Shutdown: destroys every window the container owns. From then on until
    // the next Init (or Reset) the container opens no window: requests that
    // arrive late, from the host or from deferred calls, show nothing.
    void Uninit();
    // Back to the state before Init (the module was terminated).
    void Reset() { closed_ = false; }
    // True between Uninit and the next Init.
    bool IsClosed() const { return closed_; }
    // Type 1: the main frame's handle; type 2: the first-run window's; else null.
    HWND GetTopWindowHandle(int type);
    // Whether the top-level window of `type` is visible; 0 when there is none.
    int IsTopWindowVisible(int type);
    // Shows (0, 4), hides to the tray (3) or hides the current top window;
    // 0 when it has no window, else 1.
    int ShowTopWindow(int command, int mode);
    // The first-run window's handle in state 0, the main frame's in state 1.
    HWND GetCurrentTopWindowHandle();
    int GetTopWindowState() const { return topState_; }
    void SetTopWindowState(int state) { topState_ = state; }
    int IsHiddenToTray() const { return hiddenToTray_; }
    void SetHiddenToTray(int flag) { hiddenToTray_ = flag; }
    // The window a dialog opened for `source` is parented to.
    HWND GetParentWindowForSource(int source);
    // Closes the windows of the signed-in session.
    void CloseSessionWindows();
    // The main frame's window, null without one.
    HWND GetMainFrameHwnd();
    // Brings the current top window forward.
    void ShowCurrentTopWindow();
    // Switches back to the first-run window.
    void ShowFirstRunWindow(int attachInput);
    void HideFirstRunWindow();
    // Hides the visible first-run window when the host asks it to (at most
    // three tries while it stays visible).
    void HideFirstRunWindowIfHostAsks();
    // Minimizes the main frame and a visible first-run window.
    void MinimizeTopWindows();
    // Restores the main frame, then a visible minimized first-run window
    // (re-centred when it lies off every monitor) and brings it forward.
    void RestoreTopWindows();
    void HideMainFrame();

    // Simple message dialogs: one at a time; a new one replaces the open one.
    // False when no dialog could be shown (its commands will never come).
    bool ShowSimpleDialog(const tagSimpleDlgParams& params);
    // The status dialog of `kind` (0, 1, 2); it raises no commands.
    void ShowStatusDialog(int kind);
    void ShowStatusDialogText(Cmm::CStringT<wchar_t> ignored) { ShowStatusDialog(1); }
    void CloseStatusDialog();
    // One text to change; an accepted text raises command 40. `maxChars`
    // limits the text (0: the edit's own limit).
    void ShowSimpleModifyDialog(const Cmm::CStringT<wchar_t>& caption, HWND parent,
                                const Cmm::CStringT<wchar_t>& titleText, const Cmm::CStringT<wchar_t>& editLabel,
                                const Cmm::CStringT<wchar_t>& value, const Cmm::CStringT<wchar_t>& saveText,
                                const Cmm::CStringT<wchar_t>& cancelText, const Cmm::CStringT<wchar_t>& commandText,
                                ISimpleModifyValidator* validator, int maxChars = 0);
    void ShowJoinOptionWindow(const JoinOptionParams& params);

    // Confirmation flows: each fills a record and shows a simple dialog.
    void ShowSimpleNoticeDialog(HWND parent, const Cmm::CStringT<wchar_t>& text);
    // A notice over the main window that a message could not be sent, with
    // `text` under it and `index` kept in the dialog's record; posted by its
    // callers through the deferred-call window, nothing without the host.
    void ShowDeferredMessage(Cmm::CStringT<wchar_t> text, int index);
    void ShowTopWindowNoticeDialog();
    void ShowMessageNoticeDialog(HWND parent);
    void ShowDlgCmd14Confirm(HWND parent, const Cmm::CStringT<wchar_t>& sessionId);
    void ShowDlgCmd16Confirm(const Cmm::CStringT<wchar_t>& sessionId, HWND parent);
    void ShowDlgCmd18Confirm(HWND parent, const Cmm::CStringT<wchar_t>& fileId, int simple);
    void ShowDlgCmd19Confirm(HWND parent, const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& extra);
    void ShowDlgCmd39Confirm(int count);
    void ShowPolicyNoticeDialog(Cmm::CStringT<wchar_t> text, DLG_CMD_CODE command);
    // A session name as the confirmations show it: at most 32 characters,
    // then "...".
    static Cmm::CStringT<wchar_t> ShortenName(const Cmm::CStringT<wchar_t>& name);

    // Message boxes: one at a time; a new one replaces the open one.
    void ShowMessageBox(HWND parent, int captionId, int messageId, int firstButtonId, int cancelButtonId,
                        int firstCommand, int cancelCommand, UINT_PTR value, int topmost, int countdownSeconds);
    void ShowTextMessageBox(const MessageBoxTextParams& params, HWND parent);
    void ShowHtmlMessageBox(const MessageBoxHtmlParams& params);
    void ShowMessageBox1008(HWND parent);
    void ShowMessageBoxById(HWND parent, int messageId, UINT_PTR value);
    void ShowExitMessage1006(int number);
    void ShowExitMessage2027();
    void ShowExitErrorMessage(int code);
    void ShowExitMessage160(int code);
    void ShowExitMessage1012();
    void ShowMessageBox2940();
    void ShowExitMessageWithLink(const Cmm::CStringT<wchar_t>& address);
    void ShowExitMessageByType(int type);
    void ShowExitNoticeUnlessFeedbackOpen(void* parent);
    void ShowMessageBox2021(HWND parent, int number);
    void ShowMessageBox1032(HWND parent, int number);
    void ShowDlgCmd12Prompt(const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& text, HWND parent,
                            int64_t meetingNumber);
    void ShowMeetingProcessMessage(void* parent, int32_t flag, Cmm::CStringT<wchar_t> text);
    void ShowMessageBox39002();
    // The host texts prompt: one button raising 25 with policy 62 on, else
    // two raising 24 and 25.
    void ShowDlgCmd24Prompt(const Cmm::CStringT<wchar_t>& fifthText, bool policyOn);

    // Standalone dialogs and meeting windows. Requests that need a window
    // the container cannot create show nothing.
    void ShowAboutDialog(HWND parent);
    // The update window: mode 1 the result of a check (topmost, caption
    // 5009), else the background update (caption 8008). `forced` passes the
    // policy that hides checks; `detail` may be null.
    void ShowUpdateWindow(const Cmm::CStringT<wchar_t>& text, int forced, int mode, const Cmm::CStringT<wchar_t>& notes,
                          int notesHtml, const wchar_t* detail);
    // The module-wide update progress (the percent when active, else 0),
    // passed to the update window when it has one.
    void SetUpdateProgress(int percent, int active);
    static void SetUpdateProgressValue(int percent);
    static int GetUpdateProgressValue();
    bool IsUpdateWindowVisible();
    bool IsUpdateWindowBusy();
    // The update window's result page with message `messageId` (formatted
    // with `value`) and the host's update text.
    void ShowUpdateResultMessage(int messageId, int value);
    void ShowForceUpdateWindow(const ForceUpdateInfo& info);
    bool IsForceUpdateWindowVisible();
    void BringForceUpdateWindowToFront();
    void ShowReportProblemWindow(int source, const Cmm::CStringT<wchar_t>& text);
    void ShowReportCrashWindow();
    // Opens (or refreshes) the invite dialog on `tab` (100: keep the tab);
    // the hooks are asked for the dialog object first, and without one
    // nothing is shown.
    void ShowInviteDialog(HWND parent, const Cmm::CStringT<wchar_t>& text, int32_t meetingA, int32_t meetingB,
                          int tab);
    void CloseInviteDialog();
    // The invite dialog object, or null.
    CInviteToJoinDlgEx* GetInviteDialog() const { return inviteDialog_; }
    // The invite dialog's window, or null.
    HWND GetInviteDialogHwnd() const;
    // Brings the invite dialog to the front when it has a window.
    void BringInviteDialogToFront();
    // The schedule-meeting window, new or for editing a meeting.
    void ShowScheduler(HWND parent);
    void ShowSchedulerForEdit(HWND parent, int64_t meetingA, int64_t meetingB);
    CSchedulerWndEx* GetScheduler() const { return scheduler_; }
    void ShowEditPMIWindow(HWND parent, int64_t valueA, int64_t valueB);
    CEditPMIWndEx* GetEditPMIWindow() const { return editPmi_; }
    // True when the window was brought to the foreground.
    bool ShowProxySettingsWindow(HWND parent, const Cmm::CStringT<wchar_t>& host, int32_t port,
                                 const Cmm::CStringT<wchar_t>& message);
    void ShowAddContactByEmail();
    void ShowAddContactConfirm(const Cmm::CStringT<wchar_t>& contactId);
    void StartScreenCapture(int mode);
    // A capture whose result goes to `sink` (borrowed until it reports or
    // is released); a later start replaces the sink.
    void StartScreenCapture(IScreenCaptureSink* sink);
    IScreenCaptureSink* GetScreenCaptureSink() const { return screenCaptureSink_; }
    // The sink is going: when the capture reports to it, it hears an empty
    // result (null, "") at once, is forgotten and the capture window closes.
    void ReleaseScreenCaptureSink(IScreenCaptureSink* sink);
    void ShowFeedbackWindow(const Cmm::CStringT<wchar_t>& text);
    void ShowBadExperienceWindow(POINT position, const Cmm::CStringT<wchar_t>& text, HWND window);
    // Whether the feedback or the bad-experience window is visible.
    bool IsFeedbackOrBadExperienceVisible();
    void ShowLeaveMessageWindow(const Cmm::CStringT<wchar_t>& text);
    bool IsLeaveMessageWindowVisible();
    // The main window was activated: its open feedback window (also while
    // only the bad-experience window shows), else its leave-message window,
    // comes to the front.
    void BringFeedbackOrLeaveMessageForward();
    void ShowErrorMessageWindow(const Cmm::CStringT<wchar_t>& title, const Cmm::CStringT<wchar_t>& message);
    void ShowBlockedUsersWindow();
    void ShowGroupNotificationSettings();
    void ShowContactNotificationSettings();
    void ShowKeywordNotificationSettings();
    // The prompt shown when a meeting starts during a SIP call.
    // Each replaces the prompt (a meeting-process request it still held is
    // declined) and shows the new one centred on the main window.
    void ShowStartMeetingInSipPrompt(const SipPromptRequest& request);
    // The SIP-call plug-in's own requests: an id, a text and a flag (kind 6),
    // or two texts (kind 7).
    void ShowSipPluginPrompt(const Cmm::CStringT<char>& pluginId, const Cmm::CStringT<wchar_t>& text, int flag);
    void ShowSipPluginPromptEx(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second);
    void ShowExtendedGroupMeetingWindow(int value);
    // Replaces the group-meeting confirmation with one that answers `sink`
    // (`infoFlag` chooses its information line, `passFlag` goes back on
    // accept), centred over `owner` (null: the main window; nothing when it
    // is not a window) and brought to the front.
    void ShowGroupMeetingConfirm(HWND owner, IGroupMeetingConfirmSink* sink, int infoFlag, int passFlag);
    // Hides the confirmation when `sink` is null or the one it answers.
    void HideGroupMeetingConfirm(const IGroupMeetingConfirmSink* sink);
    void ShowConsentWindow(const Cmm::CStringT<wchar_t>& textA, const Cmm::CStringT<wchar_t>& textB);
    void ShowCallSipWindow();
    void ShowSmsWarning(int valueA, int valueB);
    // The disclaimer's texts: five wide strings, of which the second and
    // third are shown.
    void ShowLoginDisclaimer(const void* texts);
    // Sign-in completed: the join-option window is closed by the module (its
    // closed-by-system flag set first, so it reports no choice).
    void DestroyJoinOptionWindow();
    // Closes the join option window as the module (never taken for the
    // user's close).
    void CloseJoinOptionWindow();

    // Connecting and waiting windows: each shown centred, its window
    // destroyed when the state ends (the object stays until Uninit).
    void ShowWaitingPromoteWindow();
    void HideWaitingPromoteWindow();
    // The breakout card for joining (else leaving) a breakout room; the same
    // mode again keeps it, the other mode replaces it.
    void ShowBOAnimationWindow(bool joining);
    void HideBOAnimationWindow();
    void ShowConnectingWindow();
    void CloseConnectingWindow();
    bool IsConnectingWindowVisible();
    // Caption string 8015 for an empty caption; its Close item is greyed.
    void ShowCommonConnectingWindow(const Cmm::CStringT<wchar_t>& caption);
    void CloseCommonConnectingWindow();
    // State 0: the text as progress, -1: as an error, else no text.
    void ShowSchedulerWaiting(const Cmm::CStringT<wchar_t>& caption, const Cmm::CStringT<wchar_t>& text, int state);
    void CloseSchedulerWaiting();
    void ShowDirectShareWindow();
    void CloseDirectShareWindow();
    bool IsDirectShareWindowVisible();
    void ShowDirectShareToolbar();
    void CloseDirectShareToolbar();
    bool IsDirectShareToolbarVisible();
    // Hides the direct-share window when it has one (it stays for reuse).
    void HideDirectShareWindow();
    // The direct-share toolbar object, or null.
    CDirectShareToolbar* GetDirectShareToolbar() const { return directShareToolbar_; }

    // Chat popups: one of each kind module-wide, created against the asking
    // conversation's paint manager or window.
    void ShowEmojiPicker(DuiLib::CPaintManagerUI* paintManager, int valueA, int valueB, int valueC, int valueD,
                         int flag);
    void ShowAtList(HWND parent, const AtListRequest& request);
    void HideAtList();
    bool IsAtListVisible();
    // The mention list window, or null (the conversation moves it).
    CAtListWnd* GetAtList() { return mentionList_; }
    void ShowSlashCommandList(HWND parent, const SlashCommandRequest& request);
    bool IsSlashCommandListVisible();
    // The main window lost the activation to `active`: the slash-command
    // list goes unless that window owns it.
    void HideSlashListOnDeactivate(HWND active);
    void HideInputPopups();
    void ShowFontStyleWindow(const FontStyleRequest& request, DuiLib::CPaintManagerUI* paintManager);
    void FocusFontStyleWindow();
    bool IsFontStyleWindowVisible();
    void UpdateFontStyleButtons(int stateA, int stateB, int stateC, int stateD);
    void ShowEmojiNotification(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& anchorText);
    // Hides the emoji notification when it is up (the chat page was left).
    void HideEmojiNotification();
    void ShowReactionPicker(DuiLib::CPaintManagerUI* paintManager, const ReactionRequest& request, const RECT& anchor);
    // Who reacted (`ids`, in order) to the request's message with its emoji.
    void ShowReactionBuddyListTooltip(DuiLib::CPaintManagerUI* paintManager, const RECT& anchor,
                                      const ReactionRequest& requestA, const ReactionRequest& requestB,
                                      const std::vector<Cmm::CStringT<wchar_t>>& ids);
    void ShowReactionFullBuddyList(DuiLib::CPaintManagerUI* paintManager, const ReactionRequest& request, int value);
    // The emoji picker for a sink (not owned) at an anchor in screen pixels:
    // created, or re-created under the asking paint window, then shown in
    // `mode` (2: the reaction presentation); with `noHover` it does not hide
    // itself when the pointer leaves; `skinned` draws its skin background.
    void ShowEmojiSelectWnd(DuiLib::CPaintManagerUI* paintManager, IEmojiSelectWndSink* sink, const RECT& anchor,
                            int mode, int noHover, int skinned);
    // The reaction picker for a sink (not owned) at an anchor in screen pixels.
    void ShowReactionSelectWindow(DuiLib::CPaintManagerUI* paintManager, IEmojiReactionSelectWindowSink* sink,
                                  const RECT& anchor);
    // The reaction picker, the reactor tooltip and the full reactor list, or
    // null before their first showing.
    CEmojiReactionSelectWindow* GetReactionPicker() const { return reactionPicker_; }
    CEmojiReactionBuddyListTooltipWnd* GetReactionTooltip() const { return reactionBuddyTooltip_; }
    CEmojiReactionFullBuddyListWnd* GetReactionFullList() const { return reactionFullList_; }
    void ShowContactSearchResults(const ContactSearchRequest& request, DuiLib::CControlUI* owner);
    // Visible, and when an owner is given, owned by it.
    bool IsContactSearchResultsVisible(DuiLib::CControlUI* owner);
    void HideBuddySelectResults();
    void ShowCodeSnippetEditor(HWND parent, int mode, const Cmm::CStringT<wchar_t>& sessionId,
                               const Cmm::CStringT<wchar_t>& title, const Cmm::CStringT<wchar_t>& extraText,
                               const Cmm::CStringT<wchar_t>& displayText, const Cmm::CStringT<wchar_t>& language,
                               const Cmm::CStringT<wchar_t>& code);
    void ShowCodeSnippetPreview(HWND parent, Cmm::CStringT<wchar_t> path, Cmm::CStringT<wchar_t> text);
    void ShowCodeSnippetDownload(HWND parent, const Cmm::CStringT<wchar_t>& title, const Cmm::CStringT<wchar_t>& file,
                                 const Cmm::CStringT<wchar_t>& sessionId);
    void ShowAppTemplateContentEditor(HWND parent, int kind, const Cmm::CStringT<wchar_t> (&texts)[5]);
    void CloseAppTemplateContentEditWnd();
    bool IsAppTemplateContentEditWndVisible();
    void ShowEditChannelWindow(HWND parent, const Cmm::CStringT<wchar_t>& channelId);
    void ShowChannelMembersActionWindow(HWND parent, const Cmm::CStringT<wchar_t>& channelId, int action);
    void ShowLeaveChannelConfirm(HWND parent, const Cmm::CStringT<wchar_t>& channelId, int option);
    void ShowSessionSharedFiles(HWND parent, const Cmm::CStringT<wchar_t>& sessionId, int filter);
    // Opens the create-custom-group dialog over `owner` with the contacts it
    // starts with and the personal group they come from (may be empty);
    // `checker` (borrowed, may be null) answers whether a name is taken.
    void ShowCreateCustomGroupWindow(HWND owner, CCheckTextConflictSink* checker,
                                     const std::vector<Cmm::CStringT<wchar_t>>& contacts,
                                     const Cmm::CStringT<wchar_t>& sourceGroupId);
    // The create-channel and join-channel windows over `parent` (the paint
    // window of the page that asks): one object each, kept for the
    // container's life, with a new window at each opening.
    void ShowCreateChannelWindow(HWND parent);
    void ShowJoinChannelWindow(HWND parent);
    void ShowOutdatedMessagesTip(POINT position, HWND owner, int flag, DuiLib::IScalable* dpiSource);
    void RestartOutdatedMessagesTipTimer();
    void KillOutdatedMessagesTipTimer();
    // Stops the outdated-messages tip's show timer: a tip not shown yet stays
    // hidden.
    void KillOutdatedMessagesTipShowTimer();
    // Shares files to sessions; refused (with a tip) when the host does not
    // let one of their types be shared. An id is a plain file id or three
    // parts joined by U+0000 (the file's key first).
    void ShowShareFileWindow(const std::vector<Cmm::CStringT<wchar_t>>& fileIds, HWND parent);
    // Shares one message (a copy is taken) to another session.
    void ShowShareFileWindowForMessage(HWND parent, const ChatMessageItem& message);

    // Tooltips, stacked tips and profile cards.
    void ShowDarkTooltip(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text);
    void CloseDarkTooltip();
    void ShowTooltipWithClose(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text, int value);
    void CloseTooltipWithClose();
    bool IsTooltipWithCloseVisible();
    // `listener` (not owned, may be null) hears about a link-mode tooltip's
    // link and its losing the focus.
    void ShowTooltip(DuiLib::CControlUI* control, const Cmm::CStringT<wchar_t>& text, int width, int positionKind,
                     int flag, const Cmm::CStringT<wchar_t>& extra, int option,
                     ITooltipLinkListener* listener = nullptr);
    void CloseTooltip();
    bool IsTooltipVisible();
    // The shared tooltip's window, null when it has none.
    HWND GetTooltipHwnd();
    // A closable stacked tip under the main frame: `text` its message,
    // `extra` the link text under it, `secondText` its id (the key it is
    // closed by; empty for a tip nobody closes).
    void ShowMainFrameTipX(const Cmm::CStringT<wchar_t>& text, int kind, int durationMs,
                           const Cmm::CStringT<wchar_t>& extra, int option, void* sink,
                           const Cmm::CStringT<wchar_t>& secondText, int closable, INT_PTR value);
    // Closes the tip shown under the id `key`; nothing for an empty key.
    void CloseMainFrameTipX(const Cmm::CStringT<wchar_t>& key);
    CChatProfileCardWnd* GetHoverProfileCard();
    void ShowHoverProfileCard(const Cmm::CStringT<wchar_t>& contactId, HWND owner, const RECT& anchor, INT_PTR value,
                              int flag);
    void DelayHideHoverProfileCard();
    void CancelHideHoverProfileCard();
    void CancelHoverProfileCardShow();
    void CloseHoverProfileCard();
    void CloseHoverProfileCardFor(const Cmm::CStringT<wchar_t>& contactId);
    bool IsHoverProfileCardVisible();
    bool IsCursorOverHoverProfileCard();
    CChatProfileCardWnd* FindOrCreateProfileCard(const Cmm::CStringT<wchar_t>& key, bool shared);
    // True when the shared card was used.
    bool ShowProfileCard(const Cmm::CStringT<wchar_t>& key, HWND owner, const Cmm::CStringT<wchar_t>& contactId,
                         const RECT& anchor, bool shared);
    void RepositionProfileCard(const Cmm::CStringT<wchar_t>& key, bool shared);
    CChatProfileCardWnd* GetProfileCard(const Cmm::CStringT<wchar_t>& key, bool shared);
    void CloseProfileCard(const Cmm::CStringT<wchar_t>& key);
    void CloseSharedProfileCard();

    void OnMessageCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text,
                          int32_t option) override;
    void OnSimpleDlgCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text) override;

    // When a simple message dialog is open, its closing raises nothing more.
    void ClearSimpleDialogCloseCommand();
    // The open simple message dialog, or null.
    CSimpleMessageDialog* GetSimpleDialog() const { return simpleDialog_; }
    CMessageDlgEx* GetMessageBox() const { return messageBox_; }
    CSimpleModifyDialog* GetModifyDialog() const { return modifyDialog_; }
    CEmojiSelectWnd* GetEmojiPicker() const { return emojiPicker_; }
    // The contact search results popup, or null before its first showing.
    CBuddySelectBoxSearchResultWnd* GetContactSearchResults() const { return contactSearchResults_; }
    CFTEWindowEx* GetFirstRunWindow() const { return firstRun_; }
    // The first-run window deletes itself with its window: the slot forgets it.
    void ForgetFirstRunWindow(const CFTEWindowEx* window) {
        if (firstRun_ == window) firstRun_ = nullptr;
    }
    CUpdateWndEx* GetUpdateWindow() const { return updateWindow_; }
    CWaitingBOAnimationWnd* GetBOAnimationWindow() const { return waitingBreakout_; }
    // As ShowFirstRunWindow (input attached), then the first-run window shows
    // `text` as its message and is brought forward without attaching input.
    void ShowFirstRunWindowWithText(const Cmm::CStringT<wchar_t>& text);
    // Hides the consent window when it is visible.
    void HideConsentWindow();

private:
    CHVWndContainer() = default;
    ~CHVWndContainer();
    void CloseAllFields();
    void CloseSessionFields();
    // Groups that both of the above close, in this order.
    void CloseConversationSettingsFields();
    void CloseChatPopupFields();
    void CloseCardFields();
    void CloseProfileCards();
    void CloseModuleWindows();
    CMessageDlgEx* NewMessageBox();
    // The update window built and created for mode 1 or another mode; null
    // when it has no window.
    CUpdateWndEx* EnsureUpdateWindow(int mode);
    // ShowUpdateWindow's guards: false while the update must not be shown.
    bool MayShowUpdateWindow(int mode, int forced);
    void ShowSipPrompt(const std::function<void(CStartMeetingInSIPWnd&)>& fill);
    // The emoji picker made ready for the asking paint window (created, or
    // its window re-created under that window); false when it cannot be.
    bool PrepareEmojiPicker(DuiLib::CPaintManagerUI* paintManager);
    template <class T>
    void ShowReactionWindow(T*& slot, DuiLib::CPaintManagerUI* paintManager, const std::function<void(T&)>& show);
    void PlaceMessageBox(HWND parent, bool centreOnParent, int topmost);

    CFTEWindowEx* firstRun_ = nullptr;
    CInviteToJoinDlgEx* inviteDialog_ = nullptr;
    CLoginDisclaimerWnd* loginDisclaimer_ = nullptr;
    CAboutDlgEx* aboutDialog_ = nullptr;
    CMessageDlgEx* messageBox_ = nullptr;
    CSimpleMessageDialog* statusDialog_ = nullptr;
    CSimpleMessageDialog* simpleDialog_ = nullptr;
    CSimpleModifyDialog* modifyDialog_ = nullptr;
    CJoinOptionWindow* joinOption_ = nullptr;
    CSchedulerWndEx* scheduler_ = nullptr;
    CProxySettingWndEx* proxySettings_ = nullptr;
    CUpdateWndEx* updateWindow_ = nullptr;
    int32_t topState_ = 0;  // 0: the first-run window is the top window, 1: the main frame
    CEditPMIWndEx* editPmi_ = nullptr;
    CAddContactByEmailWnd* addContactByEmail_ = nullptr;
    CAddContactByJidConfirmWnd* addContactConfirm_ = nullptr;
    CScreenCaptureWnd* screenCapture_ = nullptr;
    IScreenCaptureSink* screenCaptureSink_ = nullptr;  // borrowed; see StartScreenCapture
    CWaitingPromoteWndEx* waitingPromote_ = nullptr;
    CWaitingBOAnimationWnd* waitingBreakout_ = nullptr;
    CDirectShareWnd* directShare_ = nullptr;
    CDirectShareToolbar* directShareToolbar_ = nullptr;
    CConnectingWnd* connecting_ = nullptr;
    CEmojiSelectWnd* emojiPicker_ = nullptr;
    CAtListWnd* mentionList_ = nullptr;
    CChatSlashCommandWnd* slashCommands_ = nullptr;
    CReportProblemWnd* reportProblem_ = nullptr;
    CReportCrashWnd* reportCrash_ = nullptr;
    CGroupMeetingConfirmWnd* groupMeetingConfirm_ = nullptr;
    CForceUpdateWnd* forceUpdate_ = nullptr;
    CBuddySelectBoxSearchResultWnd* contactSearchResults_ = nullptr;
    CShareFileWnd* shareFile_ = nullptr;
    CFeedbackWnd* feedback_ = nullptr;
    CBadExperienceWnd* badExperience_ = nullptr;
    CleaveMsgWnd* leaveMessage_ = nullptr;
    CErrorMessageWnd* errorMessage_ = nullptr;
    int32_t hiddenToTray_ = 0;
    CBlockedUserManageWnd* blockedUsers_ = nullptr;
    CEmojiNotificationWnd* emojiNotification_ = nullptr;
    CStartMeetingInSIPWnd* startMeetingInSip_ = nullptr;
    CGroupNotificationSettingsWnd* groupNotificationSettings_ = nullptr;
    CExtendedGroupMeetingWnd* extendedGroupMeeting_ = nullptr;
    CCodeSnippetEditWnd* codeSnippetEdit_ = nullptr;
    CCodeSnippetPreviewWnd* codeSnippetPreview_ = nullptr;
    CCodeSnippetDownloadWnd* codeSnippetDownload_ = nullptr;
    CContactNotificationSettingsWnd* contactNotificationSettings_ = nullptr;
    CKeywordNotificationSessingWnd* keywordNotificationSettings_ = nullptr;
    COutdatedMessagesTipsWnd* outdatedMessagesTip_ = nullptr;
    CGDPRWnd* consent_ = nullptr;
    CEditChannelWindow* editChannel_ = nullptr;
    CChannelMembersActionWindow* channelMembersAction_ = nullptr;
    CNewTooltipWnd* darkTooltip_ = nullptr;
    CNewTooltipWithCloseWnd* closableTooltip_ = nullptr;
    CNewTooltipWnd* plainTooltip_ = nullptr;
    CChatCreateCustomGroupWnd* createGroup_ = nullptr;
    CChatCreateChannelWnd* createChannel_ = nullptr;
    CChatJoinChannelWnd* joinChannel_ = nullptr;
    CLeaveChannelConfirmWindow* leaveChannelConfirm_ = nullptr;
    CChatProfileCardWnd* hoverProfileCard_ = nullptr;
    CSessionSharedFilesWindow* sharedFiles_ = nullptr;
    CSchedulerWaitingWndEx* schedulerWaiting_ = nullptr;
    CCallSipWnd* sipCall_ = nullptr;
    CAppTemplateMessageContentEditWnd* appTemplateEdit_ = nullptr;
    CChatProfileCardWnd* sharedProfileCard_ = nullptr;
    std::map<Cmm::CStringT<wchar_t>, CChatProfileCardWnd*> profileCards_;
    CEmojiReactionSelectWindow* reactionPicker_ = nullptr;
    CEmojiReactionBuddyListTooltipWnd* reactionBuddyTooltip_ = nullptr;
    CEmojiReactionFullBuddyListWnd* reactionFullList_ = nullptr;
    CFontStyleWnd* fontStyle_ = nullptr;
    CSmsWarningWnd* smsWarning_ = nullptr;
    CCommonConnectingWnd* commonConnecting_ = nullptr;
    CPTAccNotifyWnd* accNotify_ = nullptr;
    CPTNotificationAppBarWnd* appBar_ = nullptr;
    bool closed_ = false;
};
