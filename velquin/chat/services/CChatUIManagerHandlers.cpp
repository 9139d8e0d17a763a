// What the chat UI manager does for the chat callback manager and the
// session list: the policy observer, background views, list refreshes, the
// last session and chat requests after sign-in, meeting states and the
// removal of sessions.
#include "Cmm/QPrefPolicy.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatSessionIds.h"
#include "container/CHVWndContainer.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "utils/UITextUtils.h"

void CChatUIManager::RegisterPolicyObserver() {
    qpref::IPolicyProvider* provider = qpref::GetPolicyProvider();
    if (!provider || !callbackManager) return;
    provider->RegisterObserver(callbackManager, {PolicyId::ChatFeatureBlocked, PolicyId::CodeSnippets,
                                                 PolicyId::ChatToasts, PolicyId::ChatListTheme, PolicyId::ChatThreads,
                                                 PolicyId::EmojiSkinTone});
}

void CChatUIManager::UnregisterPolicyObserver() {
    if (qpref::IPolicyProvider* provider = qpref::GetPolicyProvider()) provider->UnregisterObserver(callbackManager);
    CloseAllDockedWindows();
    currentSessionId.Empty();
}

int CChatUIManager::CloseBackgroundViews() {
    std::vector<WideText> open;
    GetOpenSessionIds(open);
    for (const WideText& id : open) {
        if (!id.IsEmpty() && id != currentSessionId && !IsDockedOut(id)) CloseSession(id);
    }
    return 1;
}

bool CChatUIManager::RefreshSessionList(int full, int now) {
    CNotificationCenter::GetInstance().Post(NotifyCode::UnreadChanged, 0, 0);
    CChatPageController* page = GetChatPageController();
    CChatListController* list = page ? page->GetChatList() : nullptr;
    if (!list) return false;
    list->ScheduleReload(full != 0, now != 0);
    return true;
}

void CChatUIManager::RestoreLastSession() {
    if (!restoreLastSession) return;
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0);
    if (!dataManager) {
        restoreLastSession = 0;
        return;
    }
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* myself = messenger ? messenger->GetMyself() : nullptr;
    // Without the signed-in user the session list will ask again.
    if (!myself) return;
    // A conversation opened before the list loaded (a chat link, the host's
    // request) is what the user asked for: the restore does not replace it.
    if (GetActiveSessionHost()) {
        restoreLastSession = 0;
        return;
    }
    const WideText last = dataManager->ReadLastSession();
    if (IsSameTextNoCase(last, kStarredSessionId)) {
        ShowStarredMessages(0);
    } else if (IsSameTextNoCase(last, kAllFilesSessionId)) {
        ShowAllFiles(0);
    } else if (IsSameTextNoCase(last, kSystemNotificationSessionId)) {
        ShowSystemNotifications(0);
    } else if (!last.IsEmpty() && !IsSameTextNoCase(last, kNewChatSessionId)) {
        const bool ownInMode2 = IsSameTextNoCase(myself->GetJid(), last) && messenger->GetListMode() == 2;
        const bool known =
            messenger->GetGroup(last) || messenger->FindBuddy(last, 0, 0) || messenger->GetSession(last);
        if (!ownInMode2 && known) OpenSession(last, 0);
    }
    restoreLastSession = 0;
}

void CChatUIManager::CheckChatRequestAfterSignIn() {
    if (!dataManager) return;
    const ChatLaunchRequest request = dataManager->TakeChatLaunchRequest();
    IHVPTAppAPI* api = GetHostAppAPI();
    IHVUserProfile* account = api ? api->GetCurrentUserProfile() : nullptr;
    if (!account || !IsSameTextNoCase(request.accountId, account->GetUserId()) ||
        request.accountType != GetHostLoginState()) {
        return;
    }
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!messenger || messenger->GetChatMode() != 1) {
        container.ShowMessageBox39002();
        return;
    }
    if (GetMainFrameModelCurrentPage() != MainFramePage::Chat) SetMainFrameCurrentPage(MainFramePage::Chat);
    if (!request.jid.IsEmpty()) {
        if (sessionService && sessionService->IsBuddyType2(request.jid)) {
            container.ShowMessageBox39002();
            return;
        }
        if (messenger->FindSession(request.jid) || IsPolicyRestrictedSession(sessionService, request.jid)) {
            dataManager->SaveLastSession(request.jid);
            return;
        }
        if (request.email.IsEmpty()) {
            pendingContactLookup = 1;
            dataManager->textD = request.jid;
            return;
        }
    }
    if (request.email.IsEmpty()) return;
    if (messenger->GetCallCapability() == 1) {
        container.ShowAddContactByEmail();
        SendRecord<NotifyCode::ChatRequestAfterSignIn>(request.email);
    } else {
        container.ShowMessageBox39002();
    }
}

void CChatUIManager::RunPendingContactLookup() {
    if (!pendingContactLookup) return;
    StartPublicRoomSearch(WideText());
    pendingContactLookup = 0;
}

void CChatUIManager::UpdateMeetingStateOfViews() {
    if (!GetHostAppAPI()) return;
    CHVPTUI* ui = GetHVPTUI();
    std::vector<WideText> open;
    GetOpenSessionIds(open);
    for (const WideText& id : open) {
        const int meeting = ui ? ui->GetHostMeetingState() : 0;
        const int state = meeting == 1 || meeting == 2 ? meeting : 0;
        if (ISessionHost* host = GetSessionHost(id)) host->SetCallState(state, 0);
    }
}

bool CChatUIManager::RemoveSessionsFromList(const std::vector<WideText>& ids) {
    if (ids.empty() || !GetHostMessengerFromUI()) return false;
    for (const WideText& id : ids) RemoveSession(id, 1, 0);
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Post(NotifyCode::StarredMessagesChanged, 0, 0);
    centre.Post(NotifyCode::StarredSessionsChanged, 0, 0);
    centre.Post(NotifyCode::SessionListChanged, 0, 0);
    return true;
}

bool CChatUIManager::IsCurrentSubstituteSelected(const WideText& sessionId) {
    if (sessionId != currentSessionId) return false;
    CChatPageController* page = GetChatPageController();
    CChatListController* list = page ? page->GetChatList() : nullptr;
    return list && list->IsSubstituteRowFlagged(sessionId);
}

IPTUIChatManager::WideText CChatUIManager::GetBuddyDisplayName(IHostBuddy* buddy) {
    if (!buddy || !GetHostMessengerFromUI()) return WideText();
    const WideText names[] = {buddy->GetDisplayName(), buddy->GetAltName(), buddy->GetSecondName(), buddy->GetJid()};
    for (const WideText& name : names) {
        if (!name.IsEmpty()) return NameForDisplay(name);
    }
    return WideText();
}
