// The conversation's mention and contact candidates: who the compose box may
// mention or pick, handed to the window container's mention list next to
// the caret, and the directory's late answer for them.
#include <set>

#include "CHighDpi.h"
#include "CPaintManagerUI.h"
#include "CScalable.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "host/IHostChat.h"
#include "managers/IPTUIPhoneManager.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// The data manager's per-session flag of a contact search that waits for
// the directory.
const int kContactSearchPending = 3;

ISessionService* Service() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetSessionService() : nullptr;
}

// Whether the typed text could still become "all" or "everyone".
bool StartsEveryone(const Text& typed) {
    Text lower(typed);
    lower.MakeLower();
    const std::wstring& s = lower.str();
    return std::wstring(L"all").rfind(s, 0) == 0 || std::wstring(L"everyone").rfind(s, 0) == 0;
}

// Whether a contact may be offered for picking. The people a directory
// answer names are found through the directory until the messenger takes
// them in.
bool IsContactCandidate(ISessionService& service, IHostMessenger& messenger, const Text& id, bool includePhone) {
    IHostBuddy* buddy = service.GetBuddyByJid(id);
    if (!buddy || messenger.IsBlocked(id, 0, 0) || buddy->IsRobot()) return false;
    if (CChatSessionService::IsBuddyType1(id) || service.IsBuddyType2(id) || buddy->IsBlockExempt()) return false;
    // Directory contacts are offered only where a phone number is wanted.
    return includePhone || buddy->GetKind() != 8;
}

// Whether a directory answer names a person the messenger does not know
// yet; an empty answer counts, so the back end is asked all the same.
bool NamesSomeoneNew(IHostMessenger& messenger, const std::vector<Text>& found) {
    if (found.empty()) return true;
    for (const Text& id : found)
        if (!id.IsEmpty() && !messenger.IsKnownId(id, 1, 1)) return true;
    return false;
}

}  // namespace

UINT CChatMsgController::PanelScaleFactor() const {
    if (!panel) return 0;
    DuiLib::CPaintManagerUI* manager = static_cast<DuiLib::CControlUI*>(panel)->GetManager();
    const UINT factor = manager ? manager->GetScaleFactor() : 0;
    return factor ? factor : DuiLib::CScalable().GetScaleFactor();
}

POINT CChatMsgController::MentionListPoint() {
    POINT caret = {0, 0};
    ::GetCaretPos(&caret);
    // The caret is in the panel's pixels.
    DuiLib::CScalable scale;
    scale.SetScaleFactor(PanelScaleFactor());
    caret.x = DuiLib::CHighDpi::ToLogic(caret.x, &scale);
    caret.y = DuiLib::CHighDpi::ToLogic(caret.y, &scale) + 25;
    scale.ClientToScreenHdpi(paintManager ? paintManager->GetPaintWindow() : nullptr, &caret);
    return caret;
}

int CChatMsgController::ShowCandidates(const std::vector<Text>& candidates, const Text& orderKey,
                                       IAtListWndSink* sink, const Text& listSessionId, int32_t kind) {
    ISessionService* service = Service();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!messenger || candidates.empty()) {
        container.HideAtList();
        return 0;
    }
    AtListRequest request;
    if (kind == 1) messenger->AddLocalMatches(orderKey, std::set<Text>(candidates.begin(), candidates.end()), request.candidates);
    else request.candidates = candidates;
    request.sessionService = service;
    request.sink = sink;
    request.point = MentionListPoint();
    request.kind = kind;
    request.paintManager = paintManager;
    request.scale = panel ? static_cast<int32_t>(PanelScaleFactor()) : -1;
    request.sessionId = listSessionId;
    container.ShowAtList(paintManager ? paintManager->GetPaintWindow() : nullptr, request);
    return static_cast<int>(request.candidates.size());
}

int CChatMsgController::ShowMentionList(const Text& typed, IAtListWndSink* sink) {
    ISessionService* service = Service();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (!messenger || !sink) return 0;
    std::vector<Text> candidates;
    if (sessionId.IsEmpty()) {
        // The new-chat composer: its picked contacts, once it holds a group.
        if (panel) CollectComposerCandidates(typed, candidates);
    } else if (!CollectGroupCandidates(*service, typed, candidates)) {
        return 0;
    }
    CChatDataManager* data = GetChatDataManager();
    if (!candidates.empty() && typed.IsEmpty() && data) data->SetSessionFlag(L"is_at_text_empty", 0);
    return ShowCandidates(candidates, Text(), sink, sessionId);
}

bool CChatMsgController::CollectGroupCandidates(ISessionService& service, const Text& typed, std::vector<Text>& out) {
    // Only a group's members can be mentioned.
    if (!service.IsKnownGroup(sessionId)) return false;
    IHostGroup* group = service.GetGroupById(sessionId);
    if (!group) return false;
    Text me;
    service.GetMyJid(me);
    std::set<Text> seen;  // a member listed twice is offered once
    const auto offer = [&](const Text& jid) {
        if (jid.IsEmpty() || jid.CompareNoCase(me) == 0 || !seen.insert(jid).second) return;
        IHostBuddy* buddy = service.GetBuddyByJid(jid);
        if (buddy && buddy->IsRobot()) return;
        out.push_back(jid);
    };
    if (typed.IsEmpty()) {
        for (int i = 0, n = group->GetMemberCount(); i < n; ++i) offer(group->GetMemberAt(i));
        out.push_back(sessionId);
    } else {
        std::vector<Text> found;
        service.CollectSessionMembers(sessionId, found, typed, 0);
        for (const Text& jid : found) offer(jid);
        if (StartsEveryone(typed)) out.push_back(sessionId);
    }
    return true;
}

void CChatMsgController::CollectComposerCandidates(const Text& typed, std::vector<Text>& out) {
    ISessionService* service = Service();
    std::vector<Text> picked;
    panel->GetComposerContacts(picked);
    if (!service || picked.size() < 2) return;
    Text wanted(typed);
    wanted.MakeLower();
    std::set<Text> seen;
    for (const Text& id : picked) {
        IHostBuddy* buddy = service->GetBuddyByJid(id);
        if (!buddy || !seen.insert(id).second) continue;
        for (Text name : {buddy->GetDisplayName(), buddy->GetFirstName(), buddy->GetLastName(), buddy->GetAltName()}) {
            name.MakeLower();
            if (!name.IsEmpty() && name.str().rfind(wanted.str(), 0) == 0) {
                out.push_back(id);
                break;
            }
        }
    }
}

int CChatMsgController::ShowChannelMentionList(const Text& typed, IAtListWndSink* sink) {
    ISessionService* service = Service();
    if (!sink || !service) return 0;
    // Outside a conversation (and the new-chat composer) there is nothing
    // to mention.
    if (sessionId.IsEmpty() && isNewChat != 1) {
        CHVWndContainer::GetInstance().HideAtList();
        return 0;
    }
    IHostMessenger* messenger = service->GetMessenger();
    std::vector<Text> channels;
    if (messenger) messenger->SearchChannels(typed, channels);
    // None found: the list stays as it was.
    if (channels.empty()) return 0;
    // As for "@": nothing typed after "#" yet anchors the list where it opens.
    CChatDataManager* data = GetChatDataManager();
    if (typed.IsEmpty() && data) data->SetSessionFlag(L"is_at_text_empty", 0);
    return ShowCandidates(channels, typed, sink, sessionId, 3);
}

int CChatMsgController::ShowContactCandidates(const std::vector<Text>* results, const Text& text,
                                              bool includePhone) {
    ISessionService* service = Service();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    CChatDataManager* data = GetChatDataManager();
    if (!messenger || !data) return 0;
    mentionSearchText = text;
    mentionSearchIncludesPhone = includePhone ? 1 : 0;
    std::vector<Text> candidates;
    if (text.IsEmpty()) service->GetAllContacts(candidates);
    else service->SearchContacts(text, candidates);
    if (results) {
        std::set<Text> seen(candidates.begin(), candidates.end());
        for (const Text& id : *results)
            if (seen.insert(id).second) candidates.push_back(id);
    } else if (text.GetLength() > 2) {
        // Each key restarts the wait: the directory is asked once typing
        // pauses.
        SetTimerOn(mentionSearchTimer, 500, this);
        data->SetSessionFlag(sessionId, kContactSearchPending);
        if (candidates.empty()) {
            CHVWndContainer::GetInstance().HideAtList();
            return 1;
        }
    }
    IPTUIPhoneManager* phones = includePhone ? GetPhoneUIManager() : nullptr;
    if (includePhone && !phones) return 0;
    std::vector<Text> kept;
    for (const Text& id : candidates) {
        if (!IsContactCandidate(*service, *messenger, id, includePhone)) continue;
        if (phones && phones->GetContactPhoneDisplay(id).IsEmpty()) continue;
        kept.push_back(id);
    }
    return ShowCandidates(kept, text, panel ? panel->GetInputBoxSink() : nullptr, Text());
}

void CChatMsgController::OnServerSearchAnswer(int32_t error, const Text& keyword) {
    ISessionService* service = Service();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    CChatDataManager* data = GetChatDataManager();
    // An answer to a search of its own is not the conversation's.
    if (error != 0 || !messenger || (data && data->IsSearchResultFlagSet())) return;
    IHostServerSearchResult* result = messenger->GetServerSearchResult();
    // A newer search replaced this one's answer; its own notice follows.
    if (!result || result->GetKeyword().CompareNoCase(keyword) != 0) return;
    std::vector<Text> found;
    for (int i = 0, n = result->GetCount(); i < n; ++i)
        if (IHostBuddy* entry = result->GetEntryAt(i)) found.push_back(entry->GetJid());
    if (data && keyword.CompareNoCase(mentionSearchText) == 0 &&
        data->GetSessionFlag(sessionId, kContactSearchPending)) {
        ShowContactCandidates(&found, mentionSearchText, mentionSearchIncludesPhone != 0);
        data->ClearSessionFlag(sessionId, kContactSearchPending);
    }
    // A chat started from an address: the directory may now name its person.
    Text alt;
    if (sessionId.IsEmpty() || !service->GetBuddyAltName(sessionId, alt) || alt.IsEmpty() ||
        alt.CompareNoCase(keyword) != 0)
        return;
    if (!NamesSomeoneNew(*messenger, found) || !service->ResolveSessionPeer(sessionId)) return;
    RefreshMessageList(false);
    if (CChatMsgInfoController* info = GetInfoController()) info->RebuildAll();
}
