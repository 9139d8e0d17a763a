// Unsupported messages: asking the server for a displayable form and showing
// the message again when it arrives.
#include "chat/services/UnsupportedMessages.h"

#include "chat/page/ISessionHost.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "host/HostServices.h"
#include "services/MainUIServices.h"

using Text = Cmm::CStringT<wchar_t>;

bool RequestDisplayableForm(const Text& sessionId, const Text& messageId, UnsupportedRequestTable* table) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(sessionId, messageId) : nullptr;
    if (!table || !message || !message->IsUnsupportedKind()) return false;
    IHVPresenceService* unsupported = GetHostAppAPISlot31FromUI();
    if (!unsupported) return false;
    Text time, requestId;
    time.Format(L"%lld", static_cast<long long>(message->GetServerTimeMs()));
    if (!unsupported->RequestDisplayableForm(sessionId, time, requestId)) return false;
    table->sessions[sessionId].insert(messageId);
    return true;
}

bool ResolveDisplayableForm(const Text& messageId, UnsupportedRequestTable* table, const Text& sessionId) {
    if (!table) return false;
    const auto entry = table->sessions.find(sessionId);
    if (entry == table->sessions.end() || entry->second.erase(messageId) == 0) return false;
    if (entry->second.empty()) table->sessions.erase(entry);
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = chat && service ? service->GetMessage(sessionId, messageId) : nullptr;
    if (!message) return true;
    if (!message->IsDisplayable()) return false;
    ISessionHost* host = chat->GetSessionHost(sessionId);
    if (!host) return false;
    ChatMessageItem item;
    FillChatMessageItem(service, item, message);
    host->AddMessage(item);
    return true;
}
