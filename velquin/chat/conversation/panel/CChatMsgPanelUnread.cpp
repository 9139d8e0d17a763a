// The unread and jump buttons over the list.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include <algorithm>

#include "Cmm/CmmTime.h"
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
constexpr int kMentionsMeText = 2859;
// The marked-unread arrow points up while a mark lies below the view's rows.
constexpr const wchar_t* kMarkArrowUp =
    L"res='chat_unread_background_arrow.svg|r180' restype='QPIMGRES' inset='10,3,0,0' halign='left' valign='center'   ";
constexpr const wchar_t* kMarkArrowDown =
    L"res='chat_unread_background_arrow.svg' restype='QPIMGRES' inset='10,3,0,0' halign='left' valign='center'   ";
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

// The time the view stands at: the thread value of its first message row
// (else of its last visible row), or now when neither is a message row.
int64_t ViewTimeOf(CListUIEx* list) {
    int first = 0, last = 0;
    list->GetVisibleRange(first, last);
    DuiLib::CControlUI* stopped = nullptr;
    for (int i = first; i >= 0 && i <= last && i < list->GetCount(); ++i) {
        stopped = list->GetItemAt(i);
        auto* row = dynamic_cast<CMessageItemBase*>(stopped);
        if (row && !row->GetMessageId().IsEmpty()) break;
    }
    if (auto* row = dynamic_cast<CMessageItemBase*>(stopped)) return row->GetThreadValue();
    return Cmm::Time::MM_Now();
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
        if (text && text->GetMarkUnreadValue() && !IsUnreadMarkStale(text)) ++count;
    }
    return count;
}

int CChatMsgPanel::IsUnreadMarkStale(CTextMsgItemUI* item) {
    if (!item || !GetMsgController() || !item->GetMarkUnreadValue()) return 0;
    const int64_t markTime = UnreadMarkTime(item);
    if (markTime == 0) return 1;
    return markTime < GetMsgController()->GetLastActivateTime() ? 1 : 0;
}

void CChatMsgPanel::SyncUnreadMarks(DuiLib::CListUI* list) {
    IHostChatSession* session = MessengerSession(sessionId);
    if (!list || list->GetCount() < 1 || !session) return;
    std::vector<int64_t> times;
    if (!session->GetMarkedUnreadTimes(times) || times.empty()) return;
    const int64_t t0 = *std::min_element(times.begin(), times.end());
    std::vector<CMessageItemBase*> rows;
    if (CChatMessageListHelper* helper = GetListHelperFor(list)) helper->CollectMessageItems(rows);
    for (CMessageItemBase* row : rows) {
        const int64_t time = row->GetThreadValue();
        if (time != 0 && time != t0 && markUnreadButton)
            markUnreadButton->SetForeImage(time > t0 ? kMarkArrowUp : kMarkArrowDown);
    }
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
    const int64_t viewTime = ViewTimeOf(list);
    bool flaggedAbove = false, mentionsMe = false;
    int64_t kept = 0;
    IHostThreadData* threads = service->GetThreadData();
    for (auto it = flaggedMessages.begin(); it != flaggedMessages.end();) {
        IHostMessage* message = session->GetMessageById(it->messageId);
        const bool mentioning = message && (message->MentionsEveryone() || message->MentionsMe());
        if (message && message->MentionsMe()) mentionsMe = true;
        auto* row = dynamic_cast<CMessageItemBase*>(static_cast<DuiLib::CControlUI*>(FindMessageItem(list, it->messageId)));
        // A comment is placed by its thread's root message.
        const WideText placedBy = it->isComment ? it->threadId : it->messageId;
        const bool gone = !mentioning || !session->GetMessageById(placedBy);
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
    if (!flaggedMessages.empty() && mentionsMe) label = LoadResString(kMentionsMeText);
    if (flaggedMessages.size() > 1) {
        WideText count;
        count.Format(L"%d ", static_cast<int>(flaggedMessages.size()));
        label = count + label;
    }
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
    CChatSessionService* service = GetChatSessionService();
    IHostChatSession* session = MessengerSession(sessionId);
    CChatMsgController* controller = GetMsgController();
    if (!messageList || !service || !session || !controller) return;
    std::vector<HostMarkedUnreadRecord> records;
    if (!session->GetMarkedUnreadRecords(records) || records.empty()) return;
    // The earliest sent; the first listed wins a tie.
    const HostMarkedUnreadRecord* first = &records.front();
    for (const HostMarkedUnreadRecord& record : records) {
        if (record.sendTimeMs < first->sendTimeMs) first = &record;
    }
    ChatMessageItem target;
    if (IHostMessage* message = session->GetMessageByServerTime(first->sendTimeMs, 0)) {
        FillChatMessageItem(service, target, message);
    } else {
        target.sessionId = sessionId;
        target.threadId = first->threadId;
        target.serverTimeMs = first->serverTimeMs;
        target.localTimeMs = first->sendTimeMs;
        target.isThreadReply = first->isComment;
    }
    if (unreadUpButton) unreadUpButton->SetVisible(false);
    if (unreadDownButton) unreadDownButton->SetVisible(false);
    controller->JumpToMessage(target, 3);
}
