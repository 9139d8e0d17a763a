#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"

#include "chat/messages/reactions/CEmojiReactionManager.h"

void CEmojiReactionFullBuddyListWnd::ShowFor(const ReactionRequest& request, int /*value*/) {
    Hide();
    shownRequest = request;
    ownerManager = CEmojiReactionManager::FindForMessage(request.sessionId, request.messageId);
}
