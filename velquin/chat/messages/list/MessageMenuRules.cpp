// The shared pieces of the message menus: how an entry is added and the
// tests several sections make alike.
#include "chat/messages/list/MessageMenuRules.h"

#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageActions.h"
#include "host/IHostChat.h"
#include "menu/IDrawMenu.h"

namespace {
constexpr int kEntryHeight = 22;
constexpr int kSeparatorHeight = 5;
}  // namespace

void AddMenuEntry(MessageMenuContext& context, IDrawMenu* menu, int id, const Cmm::CStringT<wchar_t>& text) {
    menu->AddItem(id, text.c_str(), L"", -1, -1, false, kEntryHeight, 0, nullptr, nullptr);
    menu->SetItemBold(id, false);
    menu->ShowItemIcon(id, false);
    ++context.entries;
}

void AddMenuSeparator(MessageMenuContext& context, IDrawMenu* menu) {
    if (context.entries > 0) menu->AddItem(0, L"", L"", -1, -1, true, kSeparatorHeight, 0, nullptr, nullptr);
}

bool IsMessageCopyAllowed() {
    CChatDataManager* data = GetChatDataManager();
    return data && data->IsMessengerFeatureE();
}

bool MayDeleteOwnMessage(const MessageMenuContext& context) {
    return context.canSend && context.mine && IsWithinAgeLimit(context.message) && !context.messageId.IsEmpty() &&
           !context.message->IsRestricted() && context.chatAllowed;
}
