#include "chat/messages/PendingEmojiRainMap.h"

#include "chat/messages/MessageTextRules.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"

int32_t PendingEmojiRainMap::CombinedFlags(const Cmm::CStringT<wchar_t>& sessionId) const {
    const auto it = sessions_.find(sessionId);
    if (it == sessions_.end()) return 0;
    int32_t flags = 0;
    for (const auto& message : it->second) flags |= message.second;
    return flags;
}

void OnIncomingMessageForEmojiRain(ChatMessageItem& record, PendingEmojiRainMap* map) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat || !map || record.type != 0) return;
    const int32_t flag = IsHappyBirthdayText(record.body) ? 1 : 0;
    if (!flag) return;
    record.trailing[1] = flag;  // the emoji-rain flag word
    if (chat->IsCurrentSession(record.sessionId) && chat->IsSessionVisibleToUser(record.sessionId)) {
        if (ISessionHost* host = chat->GetSessionHost(record.sessionId)) host->PlayEmojiRain(flag);
        return;
    }
    map->EntryFor(record.sessionId)[record.messageId] = flag;
}

void RemovePendingEmojiRain(PendingEmojiRainMap* map, const Cmm::CStringT<wchar_t>& sessionId,
                            const Cmm::CStringT<wchar_t>& messageId) {
    if (!map || !map->HasSession(sessionId)) return;
    PendingEmojiRainMap::Entry& entry = map->EntryFor(sessionId);
    entry.erase(messageId);
    if (entry.empty()) map->ForgetSession(sessionId);
}

void FlushPendingEmojiRain(PendingEmojiRainMap* map, const Cmm::CStringT<wchar_t>& sessionId) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!map || !chat || !chat->IsSessionVisibleToUser(sessionId)) return;
    const int32_t flags = map->CombinedFlags(sessionId);
    if (!flags) return;
    if (ISessionHost* host = chat->GetSessionHost(sessionId)) host->PlayEmojiRain(flags);
    map->ForgetSession(sessionId);
}
