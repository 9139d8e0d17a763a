// The chat page controller's conversations: ids, entries, opening, closing,
// docking out and back, the new-chat pane, the special views and banners.
#include <algorithm>
#include <new>

#include "chat/page/CChatAllFilesController.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatPagePanel.h"
#include "chat/page/CChatStarredMsgController.h"
#include "chat/page/CChatSystemNotificationController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/SessionUpdateKinds.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

bool SameId(const WideText& a, const WideText& b) { return a.CompareNoCase(b.GetString()) == 0; }

void SendListChanged() { CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0); }

CChatMsgController* AsNewChat(CPTUIControllerBase* controller) {
    auto* message = dynamic_cast<CChatMsgController*>(controller);
    return message && message->isNewChat ? message : nullptr;
}

}  // namespace

int CChatPageController::AllocateIn(int first, int last) const {
    // A full range refuses: handing out an id in use would give two
    // sessions one controller.
    for (int id = first; id <= last;) {
        const size_t word = static_cast<size_t>(id) / 64;
        if (word >= usedIdBits.size()) return id;
        const uint64_t free = ~usedIdBits[word] >> (id % 64);
        if (free) {
            id += __builtin_ctzll(free);
            return id <= last ? id : 0;
        }
        id = static_cast<int>((word + 1) * 64);
    }
    return 0;
}

void CChatPageController::MarkIdUsed(int id, bool used) {
    if (id < 0) return;
    const size_t word = static_cast<size_t>(id) / 64;
    if (word >= usedIdBits.size()) {
        if (!used) return;
        usedIdBits.resize(word + 1, 0);
    }
    const uint64_t bit = uint64_t(1) << (id % 64);
    usedIdBits[word] = used ? usedIdBits[word] | bit : usedIdBits[word] & ~bit;
}

int CChatPageController::AllocateSessionControllerId() const {
    return AllocateIn(kFirstSessionChildId, kLastSessionChildId);
}

int CChatPageController::AllocateRoomControllerId() const { return AllocateIn(kFirstRoomChildId, kLastRoomChildId); }

int CChatPageController::AllocateDirectoryControllerId() const {
    return AllocateIn(kFirstDirectoryChildId, kLastDirectoryChildId);
}

int CChatPageController::FindControllerId(const WideText& sessionId) const {
    auto it = idsBySession.find(sessionId);
    return it == idsBySession.end() || it->second.empty() ? 0 : *it->second.rbegin();
}

ChatSessionEntry* CChatPageController::FindSessionEntry(const WideText& sessionId) {
    auto ids = idsBySession.find(sessionId);
    if (ids == idsBySession.end()) return nullptr;
    for (int id : ids->second) {
        auto found = entryById.find(id);
        if (found != entryById.end() && found->second) return found->second;
    }
    return nullptr;
}

void CChatPageController::InsertPair(int id, const WideText& sessionId, ChatSessionEntry* entry) {
    if (!controllerIds.emplace(id, sessionId).second) return;
    MarkIdUsed(id, true);
    idsBySession[sessionId].insert(id);
    entryById[id] = entry;
}

void CChatPageController::EraseMapPairs(const WideText& sessionId) {
    auto ids = idsBySession.find(sessionId);
    if (ids == idsBySession.end()) return;
    for (int id : ids->second) {
        controllerIds.erase(id);
        MarkIdUsed(id, false);
        entryById.erase(id);
    }
    idsBySession.erase(ids);
}

void CChatPageController::RekeyPairs(const WideText& from, const WideText& to) {
    auto ids = idsBySession.find(from);
    if (ids == idsBySession.end()) return;
    const std::set<int> moved = ids->second;
    idsBySession.erase(ids);
    for (int id : moved) {
        controllerIds[id] = to;
        idsBySession[to].insert(id);
    }
}

void CChatPageController::ClearMapPairs() {
    controllerIds.clear();
    usedIdBits.clear();
    idsBySession.clear();
    entryById.clear();
}

void CChatPageController::EraseEntry(ChatSessionEntry* entry) {
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    delete entry;
}

ChatSessionEntry* CChatPageController::FindOrCreateSessionEntry(const WideText& sessionId, bool create) {
    if (FindControllerId(sessionId)) return FindSessionEntry(sessionId);
    if (!create) return nullptr;
    ChatSessionEntry* entry = CreateSessionEntry(sessionId);
    if (!entry) return nullptr;
    if (!entry->controller) {
        // Not kept (no page view, or the child made no view): nothing to show.
        delete entry;
        return nullptr;
    }
    if (auto* host = dynamic_cast<ISessionHost*>(entry->controller)) host->SetSessionId(sessionId);
    return entry;
}

ChatSessionEntry* CChatPageController::CreateSessionEntry(const WideText& sessionId) {
    CChatSessionService* service = GetChatSessionService();
    int id = 0;
    if (service && service->IsBuddyMarkedA(sessionId)) id = AllocateRoomControllerId();
    else if (service && service->IsRoomBuddy(sessionId)) id = AllocateDirectoryControllerId();
    else id = AllocateSessionControllerId();
    if (id == 0) return nullptr;
    CPTUIControllerBase* child = nullptr;
    DuiLib::CContainerUI* view = nullptr;
    if (pageView) {
        child = GetOrCreateChildController(id);
        if (child) view = dynamic_cast<DuiLib::CContainerUI*>(static_cast<DuiLib::CControlUI*>(child->CreateView(paintManager)));
        if (child && !view) RemoveChild(id);
    }
    auto* entry = new (std::nothrow) ChatSessionEntry;
    if (!entry || !pageView || !view) return entry;
    pageView->AddConversationView(view, true);
    UpdateFirstUseTooltip();
    entry->view = view;
    entry->sessionId = sessionId;
    entry->controller = child;
    entries.push_back(entry);
    InsertPair(id, sessionId, entry);
    return entry;
}

ChatSessionEntry* CChatPageController::ShowSessionView(const WideText& sessionId) {
    ChatSessionEntry* entry = FindOrCreateSessionEntry(sessionId, true);
    if (!pageView) return entry;
    pageView->HideAllConversationViews();
    auto ids = idsBySession.find(sessionId);
    if (ids == idsBySession.end()) return entry;
    for (int id : ids->second) {
        auto found = entryById.find(id);
        if (found != entryById.end() && found->second && found->second->view)
            pageView->ShowConversationView(found->second->view);
    }
    return entry;
}

ISessionHost* CChatPageController::OpenSession(const WideText& sessionId) {
    CChatListController* list = GetChatList();
    if (!list) return nullptr;
    if (!list->HasSessionItem(sessionId)) {
        list->AddSessionItem(sessionId, true);
        const bool listed = list->HasSessionItem(sessionId);
        SendListChanged();
        // Someone told of the new row removed the session again: there is
        // no conversation left to show.
        if (listed && !list->HasSessionItem(sessionId)) return nullptr;
    }
    list->SelectSession(sessionId, true);
    ChatSessionEntry* entry = ShowSessionView(sessionId);
    auto* host = entry ? dynamic_cast<ISessionHost*>(entry->controller) : nullptr;
    if (host && paintManager) AcceptDroppedFiles(true);
    return host;
}

void CChatPageController::CloseSession(const WideText& sessionId) {
    if (const int id = FindControllerId(sessionId)) {
        if (ChatSessionEntry* entry = FindSessionEntry(sessionId)) {
            if (pageView && entry->view) pageView->RemoveConversationView(entry->view, true);
            EraseEntry(entry);
        }
        EraseMapPairs(sessionId);
        RemoveChild(id);
    }
    if (pageView) pageView->RemoveBannersOfSession(sessionId);
}

void CChatPageController::CloseAllSessions() {
    EntryList all;
    all.swap(entries);
    for (ChatSessionEntry* entry : all) {
        if (pageView && entry->view) pageView->RemoveConversationView(entry->view, true);
        if (pageView) pageView->RemoveBannersOfSession(entry->sessionId);
        delete entry;
    }
    for (const auto& pair : controllerIds) RemoveChild(pair.first);
    ClearMapPairs();
}

ISessionHost* CChatPageController::GetSessionHost(const WideText& sessionId) {
    ChatSessionEntry* entry = FindOrCreateSessionEntry(sessionId, false);
    return entry ? dynamic_cast<ISessionHost*>(entry->controller) : nullptr;
}

ISessionHost* CChatPageController::GetActiveSessionHost() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? GetSessionHost(chat->GetCurrentSessionId()) : nullptr;
}

void CChatPageController::GetOpenSessionIds(std::vector<WideText>& out) {
    out.clear();
    for (const ChatSessionEntry* entry : entries) {
        if (!entry->sessionId.IsEmpty()) out.push_back(entry->sessionId);
    }
}

int CChatPageController::AddSessionToList(const WideText& sessionId, bool keepAtTop) {
    CChatListController* list = GetChatList();
    if (!list) return 0;
    if (keepAtTop) list->AddSessionItem(sessionId, false);
    else list->AddOrUpdateSessionItem(sessionId);
    return 1;
}

void CChatPageController::RemoveSession(const WideText& sessionId, int reason) {
    if (CChatListController* list = GetChatList()) list->RemoveSessionItem(sessionId, reason);
    CloseSession(sessionId);
}

void CChatPageController::UpdateSession(const WideText& sessionId, int kind) {
    if (CChatListController* list = GetChatList()) list->UpdateSessionItem(sessionId, kind);
    UpdateFirstUseTooltip();
}

void CChatPageController::MoveContactRequestsEntry(const WideText& sessionId, int kind) {
    CChatListController* list = GetChatList();
    if (kind == SessionUpdate::CategoryChanged && list) list->MoveContactRequestsEntry(sessionId);
}

void CChatPageController::RefreshListView(int code) {
    // Presence states changed on the host: the visible rows redraw their
    // badges; rows scrolled out pick the new state up when they show.
    if (code == 0) return;
    CChatListController* list = GetChatList();
    if (CChatListPanel* panel = list ? list->GetPanel() : nullptr) panel->RefreshPresenceOfVisibleRows();
}

int CChatPageController::RefreshContactRequestsEntry() {
    if (CChatListController* list = GetChatList()) list->RefreshContactRequestsEntry();
    return 1;
}

void CChatPageController::PromoteNewChatSession(const WideText& sessionId) {
    IPTUIChatManager* chat = GetChatUIManager();
    if (chat && chat->GetSessionHost(sessionId)) chat->CloseSession(sessionId);
    if (ChatSessionEntry* entry = FindSessionEntry(WideText())) {
        entry->sessionId = sessionId;
        if (CChatMsgController* message = AsNewChat(entry->controller)) {
            RekeyPairs(WideText(), sessionId);
            message->SetSessionId(sessionId);
            message->OnActivate();
        }
    }
    CChatListController* list = GetChatList();
    if (list) {
        list->DropNewChatEntry();
        if (!list->HasSessionItem(sessionId)) {
            list->AddSessionItem(sessionId, true);
            SendListChanged();
        }
    }
    if (chat) chat->OpenSession(sessionId, 1);
}

CPTUIControllerBase* CChatPageController::DetachSessionController(const WideText& sessionId) {
    const int id = FindControllerId(sessionId);
    CChatListController* list = GetChatList();
    if (!id || !list) return nullptr;
    ChatSessionEntry* entry = FindSessionEntry(sessionId);
    if (entry && pageView && entry->view) pageView->RemoveConversationView(entry->view, false);
    EraseMapPairs(sessionId);
    CPTUIControllerBase* controller = TakeChild(id);
    list->SetRemovalInProgress(1);
    list->RemoveSessionItem(sessionId, 0);
    if (controller) controller->SetId(kFirstSessionChildId);
    if (entry) EraseEntry(entry);
    return controller;
}

int CChatPageController::AttachSessionController(CPTUIControllerBase* controller) {
    auto* host = dynamic_cast<ISessionHost*>(controller);
    if (!host) return 0;
    const WideText sessionId = host->GetSessionId();
    if (FindControllerId(sessionId)) return 0;
    const int id = AllocateSessionControllerId();
    if (id == 0) return 0;
    controller->SetId(id);
    if (!AddChild(controller)) return 0;
    auto* entry = new (std::nothrow) ChatSessionEntry;
    if (!entry) return 0;
    auto* view = dynamic_cast<DuiLib::CContainerUI*>(static_cast<DuiLib::CControlUI*>(controller->GetView()));
    if (pageView && view) {
        pageView->AddConversationView(view, false);
        UpdateFirstUseTooltip();
        view->SetVisible(false);
    }
    entry->view = view;
    entry->sessionId = sessionId;
    entry->controller = controller;
    entries.push_back(entry);
    InsertPair(id, sessionId, entry);
    if (CChatListController* list = GetChatList()) list->AddSessionItem(sessionId, false);
    SendListChanged();
    return 1;
}


int CChatPageController::ShowBanner(int duration, int priority, const WideText& sessionId, const WideText& text) {
    if (!pageView) return 0;
    if (duration != -10001) AnnounceText(text.GetString());
    return pageView->AddBanner(text, duration, priority, sessionId);
}

void CChatPageController::OpenNewChatView() {
    ChatSessionEntry* entry = ShowSessionView(WideText());
    if (auto* message = entry ? dynamic_cast<CChatMsgController*>(entry->controller) : nullptr) {
        message->isNewChat = 1;
        message->OnActivate();
    }
}

void CChatPageController::CloseNewChatView() {
    ChatSessionEntry* entry = FindSessionEntry(WideText());
    if (entry && AsNewChat(entry->controller)) CloseSession(WideText());
}

int CChatPageController::ShowNewChat() {
    if (CChatListController* list = GetChatList()) {
        list->AddNewChatEntry();
        list->SelectNewChatEntry();
    }
    OpenNewChatView();
    return 1;
}

int CChatPageController::HideNewChat() {
    if (CChatListController* list = GetChatList()) list->DropNewChatEntry();
    CloseNewChatView();
    return 1;
}

int CChatPageController::ShowStarredMessages() {
    if (CChatListController* list = GetChatList()) list->SelectStarredEntry();
    ShowSpecialView(kStarredChildId);
    return 1;
}

void CChatPageController::CloseStarredView() { CloseSpecialView(kStarredChildId); }

int CChatPageController::ShowSystemNotifications() {
    if (CChatListController* list = GetChatList()) {
        const WideText id = GetContactRequestSessionId();
        if (!list->HasSessionItem(id)) {
            list->AddContactRequestSessionItem(id);
            if (auto* messenger = GetHostMessengerFromUI()) messenger->SetContactRequestsViewState(0);
            SendListChanged();
        }
        list->SelectContactRequestsEntry();
    }
    ShowSpecialView(kSystemNotificationChildId);
    return 1;
}

int CChatPageController::HideSystemNotifications() {
    if (CChatListController* list = GetChatList()) list->DropContactRequestsEntry();
    CloseSpecialView(kSystemNotificationChildId);
    return 1;
}

int CChatPageController::CloseSystemNotificationView() {
    CloseSpecialView(kSystemNotificationChildId);
    return 1;
}

int CChatPageController::ShowAllFiles() {
    if (CChatListController* list = GetChatList()) list->SelectAllFilesEntry();
    ShowSpecialView(kAllFilesChildId);
    return 1;
}

void CChatPageController::CloseAllFilesView() { CloseSpecialView(kAllFilesChildId); }

void CChatPageController::Reset() {
    if (CChatListController* list = GetChatList()) list->ClearList();
    CloseAllSessions();
    CloseSpecialView(kStarredChildId);
    CloseSpecialView(kAllFilesChildId);
    CloseSpecialView(kSystemNotificationChildId);
    if (pageView) pageView->ClearBanners();
}

void CChatPageController::ShowSpecialView(int id) {
    if (id == kSystemNotificationChildId) {
        IPTUIChatManager* chat = GetChatUIManager();
        if (!chat || chat->IsChatUnavailable()) return;
    }
    CPTUIControllerBase* child = FindChild(id);
    DuiLib::CControlUI* view = child ? static_cast<DuiLib::CControlUI*>(child->GetView()) : nullptr;
    if (!child) {
        child = GetOrCreateChildController(id);
        view = child ? static_cast<DuiLib::CControlUI*>(child->CreateView(paintManager)) : nullptr;
        if (pageView && view) {
            pageView->AddConversationView(view, true);
            if (id != kAllFilesChildId) UpdateFirstUseTooltip();
        }
    }
    if (auto* starred = dynamic_cast<CChatStarredMsgController*>(child)) {
        starred->ApplyChatScale();
        if (starred->needsReload) {
            starred->needsReload = 0;
            starred->ReloadStarredMessages();
        }
        if (starred->GetView()) starred->RefreshItemVisibility();
    } else if (auto* notices = dynamic_cast<CChatSystemNotificationController*>(child)) {
        if (notices->needsRebuild) {
            notices->needsRebuild = 0;
            notices->RebuildList();
        }
    } else if (auto* files = dynamic_cast<CChatAllFilesController*>(child)) {
        files->StartInitialLoad();
    }
    if (pageView && view) {
        pageView->HideAllConversationViews();
        pageView->ShowConversationView(view);
    }
}

void CChatPageController::CloseSpecialView(int id) {
    CPTUIControllerBase* child = FindChild(id);
    if (!child) return;
    auto* view = static_cast<DuiLib::CControlUI*>(child->GetView());
    if (pageView && view) pageView->RemoveConversationView(view, true);
    RemoveChild(id);
}
