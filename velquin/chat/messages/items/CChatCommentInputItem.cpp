#include "chat/messages/items/CChatCommentInputItem.h"

#include "chat/services/CChatSessionService.h"

CChatCommentInputItem::CChatCommentInputItem(DuiLib::CPaintManagerUI*, DuiLib::IDialogBuilderCallback*,
                                             const Text& threadId, const Text& sessionId)
    : threadId_(threadId), sessionId_(sessionId) {
    SetFixedHeight(32);
}

bool CChatCommentInputItem::IsInUse(bool collapsing) { return !text_.IsEmpty() || (!collapsing && IsAnyControlFocused()); }

bool CChatCommentInputItem::IsAnyControlFocused() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    return manager && manager->GetFocus() == this;
}

void CChatCommentInputItem::OpenEditor(bool focus, bool) {
    SetVisible(true);
    if (focus) FocusFirst();
}

void CChatCommentInputItem::FocusFirst() { SetFocus(); }

void CChatCommentInputItem::UpdateMyAvatar() {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    Text id, name;
    service->GetMyJid(id);
    if (id.IsEmpty()) return;
    service->GetDisplayName(name, id, 0);
    myId_ = id;
    myName_ = name;
    Invalidate();
}

void CChatCommentInputItem::InsertSenderMention(const ChatMessageItem&) {}
