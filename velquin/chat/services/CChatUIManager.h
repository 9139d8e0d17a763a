#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "chat/services/IPTUIChatManager.h"
#include "toolkit/windows/INewTipXWndActionSink.h"

class CChatSessionService;
class CChatDataManager;
class CChatCallbackManager;
class CEmojiHelper;
class ChatWorkerThread;
class CAppTemplateMessageCallbackHelper;
class CUnsupportMessagesHelper;
class CNewAvatarHelper;
class PendingThreadTable;
class UnsupportedRequestTable;
class CChatDockoutWindow;
class CChatPageController;
class SessionThreadUnreadCounter;
class IHostBuddy;
class PendingEmojiRainMap;
struct AppNotice;
struct GiphyDownloadEvent;
class IHVPresenceService;
class IHVAppTemplateService;
class IHVFileTransferService;
class IHVChatViewSettings;
namespace ns_im_crawler {
class ILinkCrawler;
}

// The chat UI manager: owns the chat services' objects, starts and stops
// them with sign-in and sign-out, and knows the current conversation, the
// open conversation views (at most 100) and the docked-out windows. One
// instance, held by the UI-manager registry. UI thread only.
class CChatUIManager : public IPTUIChatManager, public Cmm::CTimerProc, public INewTipXWndActionSink {
public:
    CChatUIManager();
    ~CChatUIManager() override;
    CChatUIManager(const CChatUIManager&) = delete;
    CChatUIManager& operator=(const CChatUIManager&) = delete;

    // IPTUIChatManager
    CIMPresenceUIManager* GetPresenceManager() override { return presenceManager; }
    ISessionService* GetSessionService() override;
    IPTUIChatDataManager* GetDataManager() override;
    CChatFileTransferManager* GetFileTransferManager() override { return fileTransferManager; }
    IPTUIChatCallbackManager* GetCallbackManager() override;
    bool IsCurrentSession(const WideText& sessionId) override;
    bool IsDockedOut(const WideText& sessionId) override;
    bool IsSessionOpen(const WideText& sessionId) override;
    bool IsSessionListed(const WideText& sessionId) override;
    bool RevealSession(const WideText& sessionId, int select) override;
    ISessionHost* GetSessionHost(const WideText& sessionId) override;
    ISessionHost* OpenSessionActivated(const WideText& sessionId) override;
    ISessionHost* OpenSession(const WideText& sessionId, int activate) override;
    ISessionHost* GetActiveSessionHost() override;
    WideText GetCurrentSessionId() override { return currentSessionId; }
    void GetOpenSessionIds(std::vector<WideText>& out) override;
    void GetListedSessionIds(std::vector<WideText>& out) override;
    bool UpdateSession(const WideText& sessionId, int kind) override;
    bool IsSystemNotificationSession(const WideText& sessionId) override;
    bool UpdateListedSession(const WideText& sessionId, int kind) override;
    int UpdateAllSessions(int kind) override;
    bool CloseSession(const WideText& sessionId) override;
    bool RemoveSession(const WideText& sessionId, int listFlag, int value) override;
    bool DockOutSession(const WideText& sessionId) override;
    bool DockInSession(const WideText& sessionId) override;
    bool HasChatPage() override;
    bool FlashSessionWindow(const WideText& sessionId) override;
    ISessionHost* GetFocusedSessionHost() override;
    int GetTotalUnreadCount(int kind, int skipDockedOut) override;
    int GetUnreadCount(const WideText& sessionId, int kind) override;
    int FormatBadgeCount(int count, WideText& out) override;
    int GetSystemNotificationBadgeCount(int fromEntries) override;
    // What the toasts ask (see IPTUIChatManager).
    int GetSessionUnreadCount(const WideText& sessionId) override;
    int GetSystemNotificationUnreadCount() override { return GetSystemNotificationBadgeCount(0); }
    bool HasSystemNotificationPanel() override;
    bool IsAppSender(const WideText& id) override;
    bool RecordCallInChat(int meetingState, int64_t meetingNumber, const WideText& callerId) override;
    bool ShowNewChat(int activate) override;
    bool CloseNewChat() override;
    bool ShowStarredMessages(int activate) override;
    bool ShowAllFiles(int activate) override;
    bool ShowSystemNotifications(int activate) override;
    bool CloseSystemNotifications() override;
    int RemoveSystemNotificationView() override;
    bool RefreshSystemNotificationEntry() override;
    int ClearPendingChatNotice() override;
    bool IsSessionVisibleToUser(const WideText& sessionId) override;
    bool IsChatUnavailable() override;
    int GetUnreadRequestCount(int kind) override;
    int GetChatAvailability() override;
    int GetAvatarMode() override;
    bool OpenSessionForMessage(const ChatMessageItem& item) override;
    int PlayVoiceMessage(const WideText& sessionId, const WideText& messageId) override;
    bool StopVoiceMessage(const WideText& sessionId, const WideText& messageId) override;
    bool OnVoicePlaybackEvent(int error, int state, int playId) override;
    bool PlayIncomingMessageSound() override;
    int GetAccountChatSetting() override;
    void OpenChatSession(const WideText& sessionId) override;

    // Cmm::CTimerProc: the minute tick and the compose-box height timer.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // INewTipXWndActionSink: the link and the close button of a contact tip.
    void OnTipShown(CAutoCloseTooltipWithXWnd*) override {}
    void OnTipClicked(CAutoCloseTooltipWithXWnd*) override {}
    void OnTipLinkClicked(CAutoCloseTooltipWithXWnd* tip) override;
    void OnTipCloseClicked(CAutoCloseTooltipWithXWnd* tip) override;
    // The link of the contact tip shown under `tipId` was clicked.
    void OnTipLinkAction(const WideText& tipId);
    void OnTipClosed(const WideText& tipId);

    // Sign-in and sign-out (from the chat callback manager).
    void OnSignedIn();
    void OnSignedOut();
    void InitChat();
    void UninitChat();
    void CloseAllDockedWindows();
    // Brings the main frame up on the chat page (wide layout).
    void ShowChatPage();
    // Closes the new-chat composer when it is current and holds nothing.
    void LeaveNewChatIfEmpty();
    // The open session, neither current nor docked out, whose host was
    // active longest ago; empty when there is none.
    WideText FindLeastRecentSession(const std::vector<WideText>& ids);
    // Closes views idle longer than `threshold` (microseconds); trims the
    // lists of the current and docked-out ones while the user is away.
    void SweepIdleSessions(int64_t threshold);
    // Whether at least `ratio` of the window's sample points show it.
    bool IsWindowMostlyVisible(HWND window, ISessionHost* host, double ratio);
    bool IsMainChatVisible();
    CChatDockoutWindow* FindSessionWindow(const WideText& sessionId);
    // A docked-out window whose system window is gone leaves the map.
    void OnDockedWindowGone(CChatDockoutWindow* window);
    // The thread-reply tracker of S's host, or null.
    SessionThreadUnreadCounter* QuerySessionHostSlot37(const WideText& sessionId);
    void SetDockedWindowCardShown(const WideText& sessionId, bool shown);
    void RefreshDockedWindows();
    void OnMainFrameActivated(int active);
    // Runs a shortcut when a docked-out window is in front; true when it did.
    bool HandleChatWindowShortcut(int command);
    // Removes S from the list, then deletes it from the messenger (posted by
    // OpenSession for a robot that must not be listed).
    void DropStaleSession(WideText sessionId);

    // Notices and handlers (banners, tips, toasts, Giphy, voice, policy).
    int ShowChatPageBanner(const WideText& text, int code, int kind, const WideText& extra);
    void ShowErrorBanner(const WideText& detail, int code);
    int QuerySessionSlot24ById(WideText jid);
    int SetSessionFlag273(WideText jid);
    int ClearSessionFlag274(WideText jid);
    int ToggleSessionFlag24(WideText jid);
    void ShowContactTip(const WideText& jid);
    void ShowContactNotice(const WideText& jid);
    void OnTipAction(int kind, const WideText& tag);
    bool IsChatNotificationMuted();
    bool OnIncomingMessage(void* message, const ChatMessageItem& item);
    void ShowMessageToast(const ChatMessageItem& item);
    bool ShowAppNotificationToast(const AppNotice* notice);
    void ShowFileEventDialog(int kind, const WideText& sessionId, const WideText& fileId, int code);
    void RequestGiphyDownload(int full, const WideText& id);
    void OnGiphyDownloaded(const GiphyDownloadEvent& event);
    void ForgetGiphyPreviewRequest(const GiphyDownloadEvent& event);
    void PrefetchGiphyImages(const std::vector<WideText>& ids);
    void RegisterPolicyObserver();
    void UnregisterPolicyObserver();
    int CloseBackgroundViews();
    bool RefreshSessionList(int full, int now);
    void RestoreLastSession();
    void CheckChatRequestAfterSignIn();
    void RunPendingContactLookup();
    void UpdateMeetingStateOfViews();
    bool RemoveSessionsFromList(const std::vector<WideText>& ids);
    bool IsCurrentSubstituteSelected(const WideText& sessionId);
    static WideText GetBuddyDisplayName(IHostBuddy* buddy);

    // Owned objects, in declaration order (other chat parts read some of
    // them directly).
    CIMPresenceUIManager* presenceManager = nullptr;
    CChatSessionService* sessionService = nullptr;
    CChatDataManager* dataManager = nullptr;
    CChatFileTransferManager* fileTransferManager = nullptr;
    CChatCallbackManager* callbackManager = nullptr;
    CEmojiHelper* emojiHelper = nullptr;
    ChatWorkerThread* worker = nullptr;
    CAppTemplateMessageCallbackHelper* appTemplateHelper = nullptr;
    CUnsupportMessagesHelper* unsupportedHelper = nullptr;
    CNewAvatarHelper* avatarHelper = nullptr;
    // Messages waiting for their thread's context, and unsupported messages
    // whose displayable form was requested.
    PendingThreadTable* unsupportedTableA = nullptr;
    UnsupportedRequestTable* unsupportedTableB = nullptr;
    PendingEmojiRainMap* emojiRainTable = nullptr;
    int32_t initialized = 0;
    std::map<WideText, WideText> giphyFullPending;
    std::map<WideText, WideText> giphyPreviewPending;
    WideText voiceMessageId;
    WideText voiceSessionId;
    int32_t voicePlayId = -1;
    UINT_PTR minuteTimer = 0;
    int64_t lastTickTime = -1;
    WideText currentSessionId;
    std::map<WideText, CChatDockoutWindow*> dockedWindows;
    uint8_t restoreLastSession = 0;
    uint8_t saveCurrentSession = 0;
    int32_t pendingEditBoxHeight = 0;
    UINT_PTR editBoxTimer = 0;
    int64_t lastSoundTime = 0;  // milliseconds
    uint8_t pendingContactLookup = 0;
    // Set when the list should re-read every row's send-failure state at its
    // next reload (the reload clears it).
    uint8_t pendingSendFailRefresh = 0;
    // Set while a slash-command popup has been shown from its window; the
    // popup clears it when its window is destroyed.
    uint8_t slashListMarker = 0;

private:
    bool ShowSpecialSession(const WideText& sessionId, int activate, int (CChatPageController::*show)());
    bool IsOwnJidInListMode2(const WideText& sessionId);
    // The list has the session's row and the messenger lists the session:
    // revealing it without selecting would change nothing.
    bool IsShownInList(const WideText& sessionId);
    // GetSessionHost with the chat page already at hand.
    ISessionHost* GetSessionHostOn(CChatPageController* page, const WideText& sessionId);
    bool DestroyDockedWindow(const WideText& sessionId);
    void OnMinuteTick();

    // The action kind of the contact tips shown, by their id (the JID).
    std::map<WideText, int> contactTips_;
    // Full Giphy images asked for a second time after a download that left
    // them missing.
    std::set<WideText> giphyRetried_;
    // The host services our sinks were given to at sign-in. They are cleared
    // on these same objects: by the time the registry deletes this manager
    // the module has already let go of the host's application interface.
    IHVPresenceService* unsupportedService_ = nullptr;
    IHVAppTemplateService* templateService_ = nullptr;
    IHVFileTransferService* transferService_ = nullptr;
    IHVChatViewSettings* settingsService_ = nullptr;
    ns_im_crawler::ILinkCrawler* crawler_ = nullptr;
};

// The registry's chat UI manager as a CChatUIManager, or null.
CChatUIManager* GetChatUIManagerImpl();
