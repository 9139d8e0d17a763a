// The unread and jump buttons over the list.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/SessionThreadUnreadCounter.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kUnreadMessagesText = 2929;
constexpr int kUnreadCountAccessibleText = 2817;
constexpr int kFlaggedAccessibleText = 10560;
constexpr UINT kButtonTextDelayMs = 200;
constexpr UINT kJumpLayoutDelayMs = 600;
constexpr UINT kUpDownRefreshDelayMs = 300;

IHostChatSession* MessengerSession(const Cmm::CStringT<wchar_t>& sessionId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && !sessionId.IsEmpty() ? messenger->FindSession(sessionId) : nullptr;
}

// The thread flag of a row for the unread counts: a thread row's known state.
int ThreadFlagOf(CMessageItemBase* row) {
    auto* thread = dynamic_cast<CMessageThreadItem*>(row);
    return thread && thread->IsThreadStateKnown() ? 1 : 0;
}

}  // namespace

void CChatMsgPanel::UpdateUnreadJumpButton(bool deferred) {
    if (!messageList || !markUnreadButton || !unreadUpButton || !unreadDownButton || !jumpToRecentButton ||
        !jumpToLatestButton || !jumpToFirstUnreadButton)
        return;
    if (deferred && messageList->IsVisible()) {
        unreadButtonPending = 1;
        messageList->NeedUpdate();
        return;
    }
    IHostChatSession* session = MessengerSession(sessionId);
    if (!GetMsgController() || !IsVisible() || !session) return;
    jumpToRecentButton->SetVisible(!unreadDownButton->IsVisible() && temporaryList && temporaryList->IsVisible() &&
                                   !messageList->IsVisible());
    if (!hintFlags[kHintAboveView]) {
        jumpToLatestButton->SetVisible(false);
        jumpToFirstUnreadButton->SetVisible(false);
        KillTimerOf(jumpTimers[0]);
    } else {
        SetTimerOn(jumpTimers[0], kJumpLayoutDelayMs, this);
    }
    SetTimerOn(jumpTimers[1], kUpDownRefreshDelayMs, this);
    const int unread = session->GetUnreadCountAll() - CountRecentUnreadMarks();
    if (unread < 1) {
        KillTimerOf(markUnreadTextTimer);
        markUnreadButton->SetVisible(false);
        markUnreadButton->SetText(L"");
        return;
    }
    markUnreadText = LoadResString(kUnreadMessagesText);
    if (unread >= 2) {
        WideText count;
        count.Format(L"%d ", unread);
        markUnreadText = count + markUnreadText;
    }
    const WideText shown = markUnreadButton->GetText().GetData();
    if (shown.CompareNoCase(markUnreadText) != 0 || !markUnreadButton->IsVisible())
        SetTimerOn(markUnreadTextTimer, kButtonTextDelayMs, this);
}

int CChatMsgPanel::CountRecentUnreadMarks() {
    if (!messageList) return 0;
    std::vector<CMessageItemBase*> rows;
    listHelper.CollectAllMessageItems(rows);
    if (!rows.empty() && temporaryList) temporaryList->GetListHelper().CollectAllMessageItems(rows);
    int count = 0;
    for (CMessageItemBase* row : rows) {
        auto* text = dynamic_cast<CTextMsgItemUI*>(row);
        if (text && text->IsMarkUnreadLabelShown() && !IsUnreadMarkStale(text)) ++count;
    }
    return count;
}

int CChatMsgPanel::IsUnreadMarkStale(CTextMsgItemUI* item) {
    if (!item || !GetMsgController() || !item->IsMarkUnreadLabelShown()) return 0;
    // Rows keep no time of their mark: a mark without a time is stale.
    const int64_t markTime = 0;
    if (markTime == 0) return 1;
    return markTime < GetMsgController()->GetLastActivateTime() ? 1 : 0;
}

void CChatMsgPanel::SyncUnreadMarks(DuiLib::CListUI* list) {
    IHostChatSession* session = MessengerSession(sessionId);
    if (!list || list->GetCount() < 1 || !session) return;
    std::vector<CMessageItemBase*> rows;
    if (CChatMessageListHelper* helper = GetListHelperFor(list)) helper->CollectMessageItems(rows);
    for (CMessageItemBase* row : rows) {
        auto* text = dynamic_cast<CTextMsgItemUI*>(row);
        if (!text) continue;
        const int marked = session->GetMessageMark(text->GetAltMessageId());
        text->SetMarkUnreadShown(marked);
        if (marked && IsUnreadMarkStale(text)) ToggleItemUnreadMark(text, list, true);
    }
}

void CChatMsgPanel::CountUnreadOutsideView(int& above, int& below) {
    above = 0;
    below = 0;
    CChatDataManager* data = GetChatDataManager();
    CChatMsgController* controller = GetMsgController();
    SessionThreadUnreadCounter* tracker = controller ? controller->GetThreadUnreadCounter() : nullptr;
    CListUIEx* list = IsTemporaryListShown() && !(messageList && messageList->IsVisible())
                          ? static_cast<CListUIEx*>(temporaryList)
                          : messageList;
    if (!data || !data->IsThreadDataEnabled() || !list || !list->IsVisible() || !tracker) return;
    int first = 0, last = 0;
    list->GetVisibleRange(first, last);
    CMessageItemBase* top = nullptr;
    for (int i = first; i >= 0 && i <= last && i < list->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i));
        if (row && !row->GetMessageId().IsEmpty()) {
            top = row;
            break;
        }
    }
    auto* bottom = last >= 0 && last < list->GetCount() ? dynamic_cast<CMessageItemBase*>(list->GetItemAt(last)) : nullptr;
    if (top) {
        const bool sameThread = top == bottom && dynamic_cast<CMessageThreadItem*>(top);
        above = tracker->SumUnreadUpTo(top->GetServerTimeMs(), !sameThread && ThreadFlagOf(top) != 0);
    }
    if (bottom) below = tracker->SumUnreadFrom(bottom->GetServerTimeMs(), ThreadFlagOf(bottom) != 0);
}

int CChatMsgPanel::JumpToUnreadMessage(bool earliest) {
    CChatDataManager* data = GetChatDataManager();
    CChatSessionService* service = GetChatSessionService();
    CChatMsgController* controller = GetMsgController();
    SessionThreadUnreadCounter* tracker = controller ? controller->GetThreadUnreadCounter() : nullptr;
    if (!data || !service || !data->IsThreadDataEnabled() || !tracker) return 0;
    CListUIEx* list = IsTemporaryListShown() ? static_cast<CListUIEx*>(temporaryList) : messageList;
    if (!list || !list->IsVisible()) return 0;
    ChatMessageItem target;
    target.sessionId = sessionId;
    IHostChatSession* session = service->GetSession(sessionId, 0);
    int64_t key = 0;
    if (earliest) {
        if (!tracker->threadUnread.empty()) key = tracker->threadUnread.begin()->first;
    } else {
        int first = 0, last = 0;
        list->GetVisibleRange(first, last);
        auto* row = last >= 0 && last < list->GetCount() ? dynamic_cast<CMessageItemBase*>(list->GetItemAt(last)) : nullptr;
        if (!row) return 0;
        key = tracker->NextThreadAfter(row->GetServerTimeMs(), false);
    }
    IHostMessage* message = key != 0 && session ? session->GetMessageByServerTime(key, 0) : nullptr;
    if (message) target.messageId = message->GetMessageId();
    return controller->JumpToMessage(target, 1);
}

int CChatMsgPanel::JumpToFlaggedMessage() {
    CChatMsgController* controller = GetMsgController();
    if (flaggedMessages.empty() || !controller) return 0;
    const FlaggedMessageEntry entry = *flaggedMessages.begin();
    flaggedMessages.erase(flaggedMessages.begin());
    ChatMessageItem target;
    target.sessionId = sessionId;
    target.isThreadReply = entry.isComment;
    target.threadId = entry.threadId;
    target.serverTimeMs = entry.serverTime;
    target.messageId = entry.messageId;
    target.localTimeMs = entry.sendTime;
    const int answer = controller->JumpToMessage(target, selectOnHintFlag ? 2 : 0);
    UpdateUnreadJumpButton(false);
    return answer;
}

void CChatMsgPanel::RefreshUnreadUpDownButtons() {
    CChatSessionService* service = GetChatSessionService();
    CListUIEx* list = IsTemporaryListShown() ? static_cast<CListUIEx*>(temporaryList) : messageList;
    IHostChatSession* session = service ? service->GetSession(sessionId, 0) : nullptr;
    if (!unreadUpButton || !unreadDownButton || !list || !list->IsVisible() || list->GetCount() < 1 || !session ||
        !service->GetThreadData())
        return;
    int above = 0, below = 0;
    CountUnreadOutsideView(above, below);
    const int total = session->GetUnreadCount() + below + above;
    if (flaggedMessages.empty() && total < 1) {
        unreadUpButton->SetVisible(false);
        unreadDownButton->SetVisible(false);
        return;
    }
    // The view's time: its first message row.
    int first = 0, last = 0;
    list->GetVisibleRange(first, last);
    int64_t viewTime = 0;
    bool found = false;
    for (int i = first; i >= 0 && i <= last && i < list->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i));
        if (row && !row->GetMessageId().IsEmpty()) {
            viewTime = row->GetThreadValue();
            found = true;
            break;
        }
    }
    if (!found) viewTime = static_cast<int64_t>(GetTickCount64());
    bool flaggedAbove = false;
    int64_t kept = 0;
    IHostThreadData* threads = service->GetThreadData();
    for (auto it = flaggedMessages.begin(); it != flaggedMessages.end();) {
        auto* row = dynamic_cast<CMessageItemBase*>(static_cast<DuiLib::CControlUI*>(FindMessageItem(list, it->messageId)));
        // A comment is placed by its thread's root message.
        const WideText placedBy = it->isComment ? it->threadId : it->messageId;
        const bool gone = !session->GetMessageById(it->messageId) || !session->GetMessageById(placedBy);
        if (gone || (row && row->IsInViewport())) {
            it = flaggedMessages.erase(it);
            continue;
        }
        const int64_t time = threads->GetMessageThreadTime(sessionId, placedBy);
        if (kept == 0 || time < kept) {
            kept = time;
            if (time < viewTime) flaggedAbove = true;
        }
        ++it;
    }
    WideText label;
    if (flaggedMessages.size() > 1) label.Format(L"%d ", static_cast<int>(flaggedMessages.size()));
    auto show = [this](DuiLib::CControlUI* button, DuiLib::CControlUI* other, const WideText& text,
                       const WideText& accessible) {
        other->SetVisible(false);
        const bool up = button == unreadUpButton;
        WideText& pending = up ? upButtonText : downButtonText;
        if (DuiLib::CAccProxy* acc = button->GetAccProxyObject()) acc->SetAccDisplayName(accessible.c_str());
        if (pending.CompareNoCase(text) != 0 || !button->IsVisible()) {
            pending = text;
            up ? RestartUpTextTimer() : RestartDownTextTimer();
        }
    };
    if (label.IsEmpty()) {
        if (total <= 0) {
            unreadUpButton->SetVisible(false);
            unreadDownButton->SetVisible(false);
            return;
        }
        WideText count, accessible;
        count.Format(L"%d", total);
        accessible = LoadResString(kUnreadCountAccessibleText);
        accessible.Replace(L"%d", count.c_str());
        DuiLib::CControlUI* button = above ? unreadUpButton : unreadDownButton;
        show(button, button == unreadUpButton ? unreadDownButton : unreadUpButton, count, accessible);
        return;
    }
    DuiLib::CControlUI* button = flaggedAbove ? unreadUpButton : unreadDownButton;
    show(button, button == unreadUpButton ? unreadDownButton : unreadUpButton, label,
         label + L" " + LoadResString(kFlaggedAccessibleText));
}

void CChatMsgPanel::JumpToFirstMarkedUnread() {
    // The messenger's session lists no marked-unread records yet: nothing to
    // jump to.
}
