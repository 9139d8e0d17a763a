// Jumps to a message and the temporary list shown around a target.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"

namespace {

constexpr UINT kHighlightDelayMs = 100;

CMessageItemBase* FindCommentOf(CMessageThreadItem* thread, const ChatMessageItem& target) {
    return !target.messageId.IsEmpty() ? thread->FindCommentItem(target.messageId)
                                       : thread->FindCommentItemByTime(target.localTimeMs);
}

void HighlightKeyword(DuiLib::CControlUI* row, const ChatMessageItem& target) {
    auto* text = dynamic_cast<CTextMsgItemUI*>(row);
    if (!text || target.searchInfo.ranges.empty()) return;
    std::vector<std::pair<int, int>> ranges;
    for (const ChatSearchRange& range : target.searchInfo.ranges)
        ranges.emplace_back(range.start, range.start + range.length);
    text->HighlightRanges(ranges);
}

}  // namespace

int CChatMsgPanel::JumpToMessage(const ChatMessageItem& target) {
    if (!GetChatSessionService() || !messageList) return 0;
    DuiLib::CControlUI* found = nullptr;
    if (CChatSessionService::QueryMessageSlot65(sessionId, target.messageId)) {
        WideText rootId;
        GetMessageThreadParentText(rootId, sessionId, target.messageId);
        auto* thread = dynamic_cast<CMessageThreadItem*>(static_cast<DuiLib::CControlUI*>(FindMessageItem(nullptr, rootId)));
        if (!thread) return 0;
        // The thread's comments around the target are searched (and asked
        // for); the highlight timer finds the comment once it is there.
        OnThreadItemGotNewComments(thread, target.messageId, target.localTimeMs);
        found = FindCommentOf(thread, target);
    } else {
        found = static_cast<DuiLib::CControlUI*>(FindMessageItem(nullptr, target.messageId));
        if (!found) return 0;
        // The row may belong to the temporary list, which closing destroys.
        HighlightKeyword(found, target);
        found = nullptr;
        relayoutPending = 0;
        CloseTemporaryMessageList();
    }
    HighlightKeyword(found, target);
    SetJumpTarget(target);
    SetTimerOn(highlightTimer, kHighlightDelayMs, this);
    return 1;
}

int CChatMsgPanel::OpenTemporaryMessageList(const std::vector<ChatMessageItem>& records) {
    if (!messageList) return 0;
    if (HWND window = GetPaintWindow()) UpdateWindow(window);
    messageList->SetVisible(false);
    if (!temporaryList) {
        auto* parent = dynamic_cast<DuiLib::CContainerUI*>(messageList->GetParent());
        if (!parent) {
            messageList->SetVisible(true);
            return 0;
        }
        auto* list = new CMessageContextList(sessionId, builderCallback);
        list->SetOwnerPanel(this);
        list->SetCustomScaleFactor(messageList->GetCustomScaleFactor());
        if (!parent->AddAt(list, parent->GetItemIndex(messageList))) {
            delete list;
            messageList->SetVisible(true);
            return 0;
        }
        temporaryList = list;
    }
    if (!records.empty()) temporaryList->ShowMessage(records.front());
    temporaryList->SetVisible(true);
    UpdateUnreadJumpButton(false);
    return 1;
}

int CChatMsgPanel::CloseTemporaryMessageList() {
    if (!temporaryList) return 1;
    if (!messageList) return 0;
    messageList->SetVisible(true);
    temporaryList->SetVisible(false);
    // Rows changed while the temporary list showed: the main list reads the
    // recent messages again from the local store.
    if (temporaryList->HasUpdatedThread()) {
        if (CChatMsgController* controller = GetMsgController()) controller->LocalFastReloadRecentMessages();
    }
    CMessageContextList* list = temporaryList;
    temporaryList = nullptr;
    if (auto* parent = dynamic_cast<DuiLib::CContainerUI*>(list->GetParent())) {
        parent->Remove(list);
    } else {
        delete list;
    }
    return 1;
}
