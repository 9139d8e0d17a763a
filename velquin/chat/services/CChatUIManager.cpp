// The chat UI manager's objects and their life: construction, sign-in and
// sign-out, the chat's start and stop, and the two timers.
#include "chat/services/CChatUIManager.h"

#include "Cmm/CmmTime.h"
#include "chat/messages/PendingEmojiRainMap.h"
#include "chat/messages/reactions/CEmojiReactionCountInfoSyncMgr.h"
#include "chat/page/CChatDockoutWindow.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatServiceHelpers.h"
#include "chat/services/UnsupportedMessages.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "notify/CNotificationSettingsHelper.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

namespace {

const UINT kMinuteMs = 60000;
// Views idle this long (microseconds) are closed on the minute tick.
const int64_t kIdleViewThreshold = 1800000000LL;

int64_t NowSeconds() { return Cmm::Time::Now().ToTimeT(); }

}  // namespace

CChatUIManager* GetChatUIManagerImpl() { return dynamic_cast<CChatUIManager*>(GetChatUIManager()); }

CChatUIManager::CChatUIManager()
    : presenceManager(new CIMPresenceUIManager),
      sessionService(new CChatSessionService),
      dataManager(new CChatDataManager),
      fileTransferManager(new CChatFileTransferManager),
      emojiHelper(new CEmojiHelper),
      worker(new ChatWorkerThread),
      appTemplateHelper(new CAppTemplateMessageCallbackHelper),
      unsupportedHelper(new CUnsupportMessagesHelper),
      avatarHelper(new CNewAvatarHelper),
      unsupportedTableA(new PendingThreadTable),
      unsupportedTableB(new UnsupportedRequestTable),
      emojiRainTable(new PendingEmojiRainMap) {
    // The callback manager subscribes in its constructor, so it comes last.
    callbackManager = new CChatCallbackManager;
    // The subscription manager goes with the module, not with this manager;
    // it is started afresh with each one (the notification centre forgets
    // its handlers when the module shuts down).
    UISubscribeMgr::GetInstance().Start();
}

CChatUIManager::~CChatUIManager() {
    UninitChat();
    UISubscribeMgr::GetInstance().Stop();
    // The host must not call sinks that are about to go.
    if (unsupportedService_) unsupportedService_->SetSink(nullptr);
    if (settingsService_) settingsService_->SetSink(nullptr);
    if (crawler_) crawler_->SetCallback(nullptr);
    crawler_ = nullptr;
    unsupportedService_ = nullptr;
    settingsService_ = nullptr;
    DropMethodInvokes(this);
    delete callbackManager;
    delete unsupportedHelper;
    delete appTemplateHelper;
    // The worker's jobs target the emoji helper: stop them first.
    if (worker) worker->Stop();
    delete emojiHelper;
    delete worker;
    delete presenceManager;
    delete sessionService;
    delete dataManager;
    delete fileTransferManager;
    delete avatarHelper;
    delete unsupportedTableA;
    delete unsupportedTableB;
    delete emojiRainTable;
    KillTimerOf(editBoxTimer);
    CloseAllDockedWindows();
    KillTimerOf(minuteTimer);
}

ISessionService* CChatUIManager::GetSessionService() { return sessionService; }
IPTUIChatDataManager* CChatUIManager::GetDataManager() { return dataManager; }
IPTUIChatCallbackManager* CChatUIManager::GetCallbackManager() { return callbackManager; }

void CChatUIManager::OnSignedIn() {
    CheckChatRequestAfterSignIn();
    restoreLastSession = 1;
    CNotificationCenter::GetInstance().Post(NotifyCode::SessionListChanged, 0,
                                            GetMainFrameModelCurrentPage() == MainFramePage::Chat ? 1 : 0);
    InitChat();
    lastTickTime = NowSeconds();
    SetTimerOn(minuteTimer, kMinuteMs, this);
}

void CChatUIManager::OnSignedOut() {
    KillTimerOf(minuteTimer);
    KillTimerOf(editBoxTimer);
    if (CChatPageController* page = GetChatPageController()) page->Reset();
    CloseAllDockedWindows();
    currentSessionId.Empty();
    UninitChat();
}

void CChatUIManager::InitChat() {
    if (!worker || !emojiHelper || !unsupportedTableA || !unsupportedTableB || !unsupportedHelper ||
        !appTemplateHelper || initialized) {
        return;
    }
    if (dataManager) dataManager->LoadSettings();
    worker->Start();
    IHVPTAppAPI* api = GetHostAppAPI();
    transferService_ = api ? api->GetFileTransferService() : nullptr;
    if (transferService_) transferService_->SetSink(fileTransferManager);
    crawler_ = api ? api->GetLinkCrawler() : nullptr;
    if (crawler_ && fileTransferManager) crawler_->SetCallback(&fileTransferManager->linkPreviews);
    emojiHelper->Init(worker);
    unsupportedTableA->Clear();
    unsupportedTableB->Clear();
    unsupportedService_ = GetHostAppAPISlot31FromUI();
    if (unsupportedService_) unsupportedService_->SetSink(unsupportedHelper);
    templateService_ = GetHostAppAPISlot30FromUI();
    if (templateService_) templateService_->SetSink(appTemplateHelper);
    settingsService_ = GetHostAppAPISlot26FromUI();
    if (settingsService_) settingsService_->SetSink(&GetNotificationSettingsHelper());
    initialized = 1;
}

void CChatUIManager::UninitChat() {
    // Count syncs of a chat that stops are dropped, whatever state it is in.
    CEmojiReactionCountInfoSyncMgr::GetInstance().Reset();
    if (!appTemplateHelper || !worker || !unsupportedTableA || !unsupportedTableB || !emojiRainTable ||
        !initialized) {
        return;
    }
    // Picks of the last minute would be lost with the user's file.
    if (emojiHelper) emojiHelper->SavePendingPreferences();
    if (templateService_) templateService_->SetSink(nullptr);
    templateService_ = nullptr;
    if (fileTransferManager) {
        fileTransferManager->downloads.ClearAll();
        fileTransferManager->linkPreviews.Clear();
    }
    if (crawler_) crawler_->SetCallback(nullptr);
    crawler_ = nullptr;
    if (transferService_) transferService_->SetSink(nullptr);
    transferService_ = nullptr;
    worker->Stop();
    if (dataManager) {
        dataManager->noticeValueA = 0;
        dataManager->noticeValueB = 0;
    }
    unsupportedTableA->Clear();
    unsupportedTableB->Clear();
    emojiRainTable->Clear();
    giphyFullPending.clear();
    giphyPreviewPending.clear();
    giphyRetried_.clear();
    // The unsupported-message and notification-settings sinks stay: the
    // host may still report while signed out; the destructor clears them.
    initialized = 0;
}

void CChatUIManager::CloseAllDockedWindows() {
    std::map<WideText, CChatDockoutWindow*> windows;
    windows.swap(dockedWindows);
    // Each window deletes itself, with its conversation, when it is gone.
    for (auto& docked : windows) {
        if (!docked.second) continue;
        if (docked.second->IsWindow()) docked.second->DestroyWindow();
        else docked.second->CloseLater();
    }
}

void CChatUIManager::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId && timerId == minuteTimer) {
        OnMinuteTick();
    } else if (timerId && timerId == editBoxTimer) {
        KillTimerOf(editBoxTimer);
        if (dataManager) dataManager->SaveEditBoxHeight(pendingEditBoxHeight);
        CNotificationCenter::GetInstance().Send(NotifyCode::InputAreaResized, 0, 0);
    }
}

void CChatUIManager::OnMinuteTick() {
    SweepIdleSessions(kIdleViewThreshold);
    const int64_t now = NowSeconds();
    if (lastTickTime != -1) {
        const Cmm::CTime last(lastTickTime);
        const Cmm::CTime today(now);
        if (last.GetYear() != today.GetYear() || last.GetMonth() != today.GetMonth() ||
            last.GetDay() != today.GetDay()) {
            CNotificationCenter::GetInstance().Post(NotifyCode::DayChanged, 0, 0);
        }
    }
    lastTickTime = now;
    if (saveCurrentSession) {
        if (dataManager) dataManager->SaveLastSession(currentSessionId);
        saveCurrentSession = 0;
    }
}
