// The conversation's mention candidates: who the compose box may mention,
// handed to the window container's mention list next to the caret.
#include <set>

#include "CHighDpi.h"
#include "CPaintManagerUI.h"
#include "CScalable.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "host/IHostChat.h"
#include "registry/PTUIAccessors.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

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

}  // namespace

POINT CChatMsgController::MentionListPoint() {
    POINT caret = {0, 0};
    ::GetCaretPos(&caret);
    DuiLib::CScalable scale;
    caret.x = DuiLib::CHighDpi::ToLogic(caret.x, &scale);
    caret.y = DuiLib::CHighDpi::ToLogic(caret.y, &scale) + 25;
    scale.ClientToScreenHdpi(paintManager ? paintManager->GetPaintWindow() : nullptr, &caret);
    return caret;
}

int CChatMsgController::ShowMentionList(const Text& typed, IAtListWndSink* sink) {
    ISessionService* service = Service();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (!messenger || !sink) return 0;
    // Only a group's members can be mentioned; the new-chat composer's
    // picked contacts come with the composer.
    if (sessionId.IsEmpty() || !service->IsKnownGroup(sessionId)) return 0;
    IHostGroup* group = service->GetGroupById(sessionId);
    if (!group) return 0;
    Text me;
    service->GetMyJid(me);
    std::vector<Text> candidates;
    std::set<Text> seen;  // a member listed twice is offered once
    const auto offer = [&](const Text& jid) {
        if (jid.IsEmpty() || jid.CompareNoCase(me) == 0 || !seen.insert(jid).second) return;
        IHostBuddy* buddy = service->GetBuddyByJid(jid);
        if (buddy && buddy->IsRobot()) return;
        candidates.push_back(jid);
    };
    if (typed.IsEmpty()) {
        for (int i = 0, n = group->GetMemberCount(); i < n; ++i) offer(group->GetMemberAt(i));
        candidates.push_back(sessionId);
    } else {
        std::vector<Text> found;
        service->CollectSessionMembers(sessionId, found, typed, 0);
        for (const Text& jid : found) offer(jid);
        if (StartsEveryone(typed)) candidates.push_back(sessionId);
    }
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (candidates.empty()) {
        container.HideAtList();
        return 0;
    }
    CChatDataManager* data = GetChatDataManager();
    if (typed.IsEmpty() && data) data->SetSessionFlag(L"is_at_text_empty", 0);
    AtListRequest request;
    request.sessionService = service;
    request.sink = sink;
    request.point = MentionListPoint();
    request.candidates = candidates;
    request.kind = 1;
    request.paintManager = paintManager;
    request.scale = panel ? static_cast<int32_t>(DuiLib::CScalable().GetScaleFactor()) : -1;
    request.sessionId = sessionId;
    container.ShowAtList(paintManager ? paintManager->GetPaintWindow() : nullptr, request);
    return static_cast<int>(candidates.size());
}

int CChatMsgController::ShowChannelMentionList(const Text& /*typed*/, IAtListWndSink* sink) {
    if (!sink || !Service()) return 0;
    // Outside a conversation there is nothing to mention; the host's channel
    // search for one is not there yet, so a conversation finds none and
    // leaves the list as it is.
    if (sessionId.IsEmpty() && isNewChat != 1) CHVWndContainer::GetInstance().HideAtList();
    return 0;
}
