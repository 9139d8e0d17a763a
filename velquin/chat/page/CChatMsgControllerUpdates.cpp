// Refreshing the conversation after its session changed, the peer banners,
// the draft kept across restarts, whether the user may post, screen
// captures, the panel's deferred operations, buddy-event lines, chats
// started from a selection, GIFs and messages changed on the server.
#include <algorithm>

#include "Cmm/CmmConvert.h"
#include "chat/services/ChatPayloads.h"
#include "Cmm/CmmPolicy.h"
#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/ChatTextScale.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "chat/services/SessionUpdateKinds.h"
#include "container/CHVWndContainer.h"
#include "data/ModuleLoadTimeData.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "menu/CSafeDrawMenu.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "notification/ThreadTimers.h"

namespace {

ISessionService* Service() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetSessionService() : nullptr;
}

// The text of a buddy-event line: its string and whether the buddy's name
// goes into it. Kinds without a line have string 0.
struct BuddyEventText {
    int kind;
    int stringId;
    int names;  // how many times the name is formatted in
};

const BuddyEventText kBuddyEvents[] = {
    {1, 2972, 1}, {2, 2971, 0},  {3, 2972, 1},  {4, 2975, 1},  {5, 20036, 0},
    {9, 2977, 1}, {10, 2976, 1}, {11, 33253, 0}, {13, 20294, 2},
};

const int kRestrictedKind = 13;

// The notices shown in place of the compose box when posting is closed: to
// this contact, in this group, for this account in groups.
const int kPeerPostingClosed = 61004;
const int kGroupPostingClosed = 61009;
const int kAccountPostingClosed = 61005;

// The screenshot options menu's item that minimizes the window first.
const int kMinimizeForCaptureItem = 51;

}  // namespace

int CChatMsgController::OnSessionUpdated(int kind) {
    ISessionService* service = Service();
    if (!panel || !service) return 0;
    switch (kind) {
    case SessionUpdate::PresenceChanged:
        panel->RetryHostRefresh(sessionId);
        UpdateComposeRestriction();
        return 1;
    case SessionUpdate::InfoChanged:
        panel->SetComposePrompt();
        panel->UpdateSessionTitle();
        if (CChatMsgInfoController* info = GetInfoController()) {
            info->ReloadSession(sessionId);
            info->RefreshMemberInfo(sessionId);
        }
        RefreshPeerBanners();
        return 1;
    case SessionUpdate::MembersChanged:
        panel->UpdateMemberCount();
        if (CChatMsgInfoController* info = GetInfoController()) info->ReloadSession(sessionId);
        break;
    case SessionUpdate::DetailsChanged:
        if (CChatMsgInfoController* info = GetInfoController()) info->ReloadSession(sessionId);
        break;
    case SessionUpdate::SessionsChanged:
        RefreshPeerBanners();
        if (CChatMsgInfoController* info = GetInfoController()) {
            info->ReloadSession(sessionId);
            info->RefreshMemberInfo(sessionId);
        }
        break;
    default: panel->UpdateUnreadJumpButton(true); break;
    }
    panel->RefreshPeerValue();
    if (kind == SessionUpdate::Reconnected) {
        LoadIdleMessages(true);
        IPTUIChatManager* chat = GetChatUIManager();
        if (chat && chat->IsSessionVisibleToUser(sessionId)) panel->AcknowledgeSessionToHost();
        panel->UpdateSessionTitle();
        panel->SetExternalPeerMark(service->IsExternalBuddy(sessionId) != 0);
    } else if (kind == SessionUpdate::Disconnected) {
        if (CChatMsgInfoController* info = GetInfoController()) info->ReloadSession(sessionId);
        panel->UpdateSessionTitle();
    } else if (kind == SessionUpdate::BuddiesChanged) {
        if (CChatMsgInfoController* info = GetInfoController()) info->ReloadSession(sessionId);
    }
    return 1;
}

void CChatMsgController::RefreshPeerBanners() {
    CChatSessionService* service = GetChatSessionService();
    if (!panel || !service) return;
    if (service->IsSpecialGroup(sessionId)) {
        panel->ShowGroupBanner(service->CanManageGroup(sessionId) || service->AmIGroupOwner(sessionId));
    }
    if (!service->IsKnownBuddy(sessionId)) return;
    // A peer of the first account type gets its own banner in place of the
    // blocked one.
    const bool peerType = CChatSessionService::IsBuddyType1(sessionId);
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    const bool blocked = !peerType && messenger && messenger->IsBlocked(sessionId, 0, 0) != 0;
    panel->ShowBlockedBanner(blocked);
    panel->ShowPeerTypeBanner(peerType);
    if (peerType) panel->UpdateSessionTitle();
    panel->ShowRestrictedBanner(!service->IsBuddyInContacts(sessionId));
    panel->SetExternalPeerMark(service->IsExternalBuddy(sessionId) != 0);
    panel->SetComposeEnabled(CChatSessionService::IsChatAllowed(sessionId));
    panel->UpdatePhoneButton();
}

void CChatMsgController::UpdateComposeRestriction() {
    ISessionService* service = Service();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    if (!service || !session) return;
    messenger->RefreshPostingState();
    const int accountState = messenger->GetPolicyMode();
    messenger->LoadSessionPostingRules(sessionId);
    int notice = 0;
    Text me;
    service->GetMyJid(me);
    const bool own = !me.IsEmpty() && me.CompareNoCase(sessionId) == 0;
    if (own || service->IsSpecialGroup(sessionId)) {
        notice = 0;
    } else if (service->IsKnownBuddy(sessionId)) {
        IHostBuddy* peer = session->GetBuddy();
        const int peerState = peer ? peer->GetPolicyState(accountState) : 0;
        if (peerState == 1 || peerState == 2) notice = kPeerPostingClosed;
    } else if (service->IsKnownGroup(sessionId)) {
        IHostGroup* group = messenger->GetGroup(sessionId);
        if (group && group->IsPending()) {
            notice = kGroupPostingClosed;
        } else if (accountState == 2) {
            notice = kAccountPostingClosed;
        }
    }
    if (!panel) return;
    panel->ShowRestriction(notice != 0, notice ? LoadResString(notice) : Text());
}

void CChatMsgController::SaveDraftToSession() {
    ns_qumo_messager::IQumoMessenger* messenger = panel ? GetHostMessenger() : nullptr;
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    if (!session) return;
    Text text = panel->GetComposeText();
    text.Trim();
    session->SetStoredDraft(text);
    session->SetStoredDraftTime(panel->typingStartTime);
}

void CChatMsgController::RestoreDraftFromSession() {
    ns_qumo_messager::IQumoMessenger* messenger = panel ? GetHostMessenger() : nullptr;
    IHostChatSession* session = messenger ? messenger->FindSession(sessionId) : nullptr;
    if (!session) return;
    HostText text;
    session->GetStoredDraft(text);
    const int64_t time = session->GetStoredDraftTime();
    session->SetStoredDraft(HostText());
    session->SetStoredDraftTime(0);
    if (text.IsEmpty()) return;
    panel->typingStartTime = time;
    panel->restoringDraft = 1;
    panel->SetComposeText(text);
    panel->restoringDraft = 0;
}

bool CChatMsgController::ApplyChatTextScale() {
    CChatDataManager* data = GetChatDataManager();
    if (!panel || !data) return false;
    ReadChatTextScaleOnce(*data);
    int previous = 0;
    if (!panel->ApplyTextScale(data->GetChatScale(), previous) || previous == data->GetChatScale()) return false;
    SendRecord<NotifyCode::ChatTextScaleApplied>(sessionId);
    return true;
}

int CChatMsgController::StartScreenCapture(bool keepWindow, const Text& text) {
    HWND window = GetHostWindow();
    if (!window || !::IsWindow(window)) return 0;
    // The screenshot options' "minimize while capturing" choice.
    CSafeDrawMenu* options = CChatMsgPanel::GetScreenshotOptionsMenu();
    const bool hide = options && options->IsItemChecked(kMinimizeForCaptureItem);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (!hide && (exStyle & WS_EX_LAYERED)) {
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
        layeredStyleRemoved = 1;
    }
    if (panel) {
        IPTUIChatManager* chat = GetChatUIManager();
        if (chat && chat->IsDockedOut(sessionId)) keepWindow = false;
        panel->captureText = text;
    }
    if (hide && !keepWindow && panel) {
        if (!::IsIconic(window)) panel->MinimizeForCapture();
        panel->captureMinimizedFlag = 1;
        if (!captureTimer) SetTimerOn(captureTimer, 500, this);
    } else if (panel) {
        panel->StartPanelScreenCapture();
        panel->captureMinimizedFlag = 0;
    }
    return 0;
}

int CChatMsgController::RestoreLayeredStyle() {
    HWND window = GetHostWindow();
    if (layeredStyleRemoved && window) {
        ::SetWindowLongPtrW(window, GWL_EXSTYLE, ::GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
    }
    layeredStyleRemoved = 0;
    return 1;
}

void CChatMsgController::OnAsyncOperation(const Text& name, INT_PTR value, bool flag) {
    if (!panel) return;
    if (name == L"asyncop_userinputchanage") {
        if (value < 0 || value > 4) return;
        panel->typingStateType = static_cast<int32_t>(value);
        if (ISessionService* service = Service()) service->ReportTypingState(sessionId, static_cast<int>(value));
    } else if (name == L"asyncop_viewmore") {
        if (flag) {
            LoadNewestMessages();
        } else {
            LoadMoreMessages();
        }
    } else if (name == L"asyncop_startcapturewindow") {
        StartScreenCapture(false, Text());
    } else if (name == L"asyncop_dock_in_out") {
        panel->ToggleDock();
        panel->OnMessagesLoaded(false);
    }
}

int CChatMsgController::StartChatWithSelection(std::vector<Text> contactIds) {
    ISessionService* service = Service();
    IPTUIChatManager* chat = GetChatUIManager();
    if (!service || !chat || !GetChatDataManager()) return 0;
    Text me;
    service->GetMyJid(me);
    contactIds.push_back(me);
    if (contactIds.size() < 2) return 0;
    const int count = static_cast<int>(contactIds.size());
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    int32_t cap = 0;
    if (messenger && messenger->GetNewGroupSizeCap(cap) && cap < count) {
        ShowNotice(33614);
        return 0;
    }
    int32_t limit = 200;
    if (!messenger || !messenger->GetGroupMemberLimit(limit)) limit = 200;
    if (count > limit) {
        ShowNotice(2643);
        return 0;
    }
    if (count == 2) {
        chat->OpenChatSession(contactIds[0]);
        return 1;
    }
    CChatDataManager* data = GetChatDataManager();
    if (data->HasPendingGroupCreation()) return 0;
    Text name;
    service->JoinMemberNames(name, contactIds);
    GroupCreateRequest request;
    request.name = name;
    request.members = contactIds;
    if (!service->CreateGroup(request)) {
        ShowNotice(180);
        return 0;
    }
    // The messenger names the new group's session only in its group-created
    // notice, which opens it.
    data->SetPendingGroupCreation(name);
    return 0;
}

void CChatMsgController::ShowNotice(int stringId) {
    CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(GetHostWindow(), LoadResString(stringId));
}

void CChatMsgController::AddBuddyEventLine(int kind, const Text& buddyId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    ISessionService* service = Service();
    if (!panel || !messenger || !service || !IsSessionIdOf(buddyId)) return;
    IHostBuddy* buddy = messenger->FindBuddy(buddyId, 0, 0);
    if (!buddy) return;
    const auto* entry = std::find_if(std::begin(kBuddyEvents), std::end(kBuddyEvents),
                                     [kind](const BuddyEventText& e) { return e.kind == kind; });
    // A kind without a line of its own writes nothing: an empty system line
    // would only leave a blank row in the list.
    if (entry == std::end(kBuddyEvents)) return;
    const Text name = buddy->GetDisplayName();
    Text text = LoadResString(entry->stringId);
    if (entry->names == 1) {
        Text formatted;
        formatted.Format(text.c_str(), name.c_str());
        text = formatted;
    } else if (entry->names == 2) {
        Text formatted;
        formatted.Format(text.c_str(), name.c_str(), name.c_str());
        text = formatted;
    }
    if (kind == kRestrictedKind) {
        messenger->FetchBuddyData(buddyId, 1);
        panel->ShowRestrictedBanner(true);
    }
    const int64_t nowMs = Cmm::Time::MM_Now();
    // The messenger keeps the line under the id given here.
    static unsigned lines = 0;
    Text lineId;
    lineId.Format(L"buddy-event-%lld-%u", static_cast<long long>(nowMs), ++lines);
    if (!messenger->AddLocalSystemMessage(sessionId, sessionId, text, nowMs / 1000, 88, 1, lineId, 0, 0)) return;
    ChatMessageItem item;
    if (!service->GetMessageItem(sessionId, lineId, item)) return;
    AddMessage(item);
    RefreshMessageList(true);
}

void CChatMsgController::RefreshChangedMessages() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    std::map<Text, std::vector<Text>> changed;
    if (!messenger->GetChangedMessages(changed)) {
        if (!changedMessagesTimer) SetTimerOn(changedMessagesTimer, 2000, this);
        return;
    }
    for (const auto& entry : changed) {
        if (entry.first.CompareNoCase(sessionId) == 0 && !entry.second.empty()) AddMessagesById(entry.second, false);
    }
}

bool CChatMsgController::SendGif(const Text& gifId, int /*ignored*/, const Text& threadId) {
    ISessionService* service = Service();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (!service || !messenger) return false;
    HostGiphyInfo gif;
    if (!messenger->GetGiphyInfo(gifId, gif)) return false;
    // The full image once it is here, else the preview.
    const Text address = messenger->IsGiphyDownloaded(gifId, 1) ? gif.fullPath : gif.previewPath;
    // Clients that cannot show GIFs get a line pointing to the download page.
    Text myName;
    if (IHostBuddy* myself = service->GetMyself()) myName = myself->GetDisplayName();
    Text fallback;
    fallback.Format(ModuleTexts::kGifUpgradeNotice.c_str(), myName.c_str());
    Text messageId;
    if (!service->SendKind12Message(sessionId, gifId, fallback, address, messageId,
                                    service->MatchesChatPolicy(sessionId) ? 1 : 0, threadId)) {
        return false;
    }
    ChatMessageItem item;
    if (service->GetMessageItem(sessionId, messageId, item) && AddMessage(item)) {
        if (threadId.IsEmpty()) {
            AdjustNewMessageDivider();
            FocusComposeBoxLater();
        } else {
            ReloadThreadComments(threadId);
        }
    }
    return true;
}

void CChatMsgController::ShowSessionInfo() {
    if (auto* info = dynamic_cast<CChatMsgInfoController*>(GetOrCreateChildController(10017)))
        info->ShowSession(sessionId);
    infoPanelShown = 1;
}

Cmm::CStringT<wchar_t> CChatMsgController::GetFocusedThreadId() {
    CChatCommentInputItem* input = panel ? panel->FindFocusedCommentInput() : nullptr;
    return input ? input->GetThreadId() : Text();
}

Cmm::CStringT<wchar_t> CChatMsgController::GetThreadIdAtPoint(POINT /*point*/) { return Text(); }
