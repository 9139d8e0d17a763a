// The list's read state, unread marks, decorations and the rows the panel writes itself.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "Cmm/CmmTime.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/items/COutdatedMessageTipsItemUI.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatPagePanel.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatPayloads.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kHiddenContentText = 10727;
constexpr int kHiddenMediaGroupText = 10725;
constexpr int kHiddenMediaPersonText = 10723;
// The value a banner opened right after a removal carries: the page then
// does not announce it a second time.
constexpr int kBannerAfterRemoval = -10001;

bool IsSessionOnScreen(CChatUIManager* chat, const Cmm::CStringT<wchar_t>& sessionId) {
    return chat && !sessionId.IsEmpty() && chat->GetCurrentSessionId().CompareNoCase(sessionId) == 0;
}

IHostChatSession* MessengerSession(const Cmm::CStringT<wchar_t>& sessionId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && !sessionId.IsEmpty() ? messenger->FindSession(sessionId) : nullptr;
}

// An unread message that mentions the user or every member: the up and
// down buttons take the user there first.
bool IsFlaggedForButtons(IHostMessage* message) {
    return message && message->IsUnread() && (message->MentionsEveryone() || message->MentionsMe());
}

}  // namespace

int CChatMsgPanel::MarkSessionReadIfOnScreen() {
    CChatMsgController* controller = GetMsgController();
    if (!controller || !IsSessionOnScreen(GetChatUIManagerImpl(), sessionId)) return 0;
    return controller->MarkAsRead();
}

int CChatMsgPanel::MarkReadOrRefreshUnread() {
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!messageList || !service || !chat) return 0;
    IHostChatSession* session = service->GetSession(sessionId, 0);
    if (!session) return 0;
    DuiLib::CScrollBarUI* bar = messageList->GetVerticalScrollBar();
    const bool noBar = !bar || !bar->IsVisible();
    if (session->GetUnreadCount() != 0 && IsSessionOnScreen(chat, sessionId) && noBar) {
        MarkSessionReadIfOnScreen();
        return 1;
    }
    UpdateUnreadJumpButton(false);
    return 0;
}

CMessageItemBase* CChatMsgPanel::AddLocalSystemLine(int64_t time, const WideText& text) {
    if (!addMessageHandler || !messageList) return nullptr;
    ChatMessageItem line;
    line.sessionId = sessionId;
    line.isSystemLine = 1;
    line.systemKind = 3;
    line.type = kChatMessageLocalSystem;
    line.body = text;
    line.serverTime = time;
    line.serverTimeMs = time * 1000;
    line.sortTimeMs = line.serverTimeMs;
    return dynamic_cast<CSystemMsgItemUI*>(addMessageHandler->AddMessage(line, messageList, false));
}

void CChatMsgPanel::ReloadThreadComments(const WideText& messageId) {
    auto* thread = dynamic_cast<CMessageThreadItem*>(static_cast<DuiLib::CControlUI*>(FindMessageItem(nullptr, messageId)));
    if (thread) thread->ReloadLatestPage();
}

void CChatMsgPanel::ToggleUnreadMark(const WideText& messageId) {
    auto* text = dynamic_cast<CTextMsgItemUI*>(static_cast<DuiLib::CControlUI*>(FindMessageItem(nullptr, messageId)));
    if (!text) return;
    ToggleItemUnreadMark(text, messageList, false);
}

void CChatMsgPanel::MarkUnreadFromMessage(const WideText& messageId) {
    if (messageId.IsEmpty()) return;
    auto* text = dynamic_cast<CTextMsgItemUI*>(static_cast<DuiLib::CControlUI*>(FindMessageItem(nullptr, messageId)));
    if (text) {
        if (text->GetMarkUnreadValue() == 0) ToggleItemUnreadMark(text, messageList, false);
        return;
    }
    IHostChatSession* session = MessengerSession(sessionId);
    if (!session || !session->MarkMessageUnread(messageId)) return;
    SendRecord<NotifyCode::UnreadMarkToggled>(sessionId);
    SendRecord<NotifyCode::UnreadChanged>(sessionId);
}

void CChatMsgPanel::RefreshUnreadMarks(bool wholeList) {
    IHostChatSession* session = MessengerSession(sessionId);
    if (!messageList || messageList->GetCount() < 1 || !session) return;
    std::vector<CMessageItemBase*> rows;
    if (wholeList) {
        listHelper.CollectAllMessageItems(rows);
    } else {
        listHelper.CollectMessageItems(rows);
    }
    for (CMessageItemBase* row : rows) {
        auto* text = dynamic_cast<CTextMsgItemUI*>(row);
        if (!text) continue;
        const bool marked = session->GetMessageMark(text->GetAltMessageId()) != 0;
        if (marked == (text->GetMarkUnreadValue() != 0)) continue;
        if (marked) StampUnreadMark(text);
        ToggleItemUnreadMark(text, messageList, false);
    }
    MarkReadOrRefreshUnread();
}

int CChatMsgPanel::RefreshTextItemDecorations() {
    if (!messageList) return 0;
    // Rows keep no refresh flag of their own: every text row is brought up
    // to date (its self-mention mark and bubble read the current state).
    const int count = messageList->GetCount();
    for (int i = 0; i < count; ++i) {
        if (auto* text = dynamic_cast<CTextMsgItemUI*>(messageList->GetItemAt(i))) {
            text->UpdateSelfMention();
            text->UpdateBubbleBackground();
        }
    }
    return count;
}

void CChatMsgPanel::RefreshThreadItemDecorations() {
    if (!messageList) return;
    for (int i = 0; i < messageList->GetCount(); ++i) {
        auto* thread = dynamic_cast<CMessageThreadItem*>(messageList->GetItemAt(i));
        if (!thread) continue;
        for (int c = 0; c < thread->GetShownCommentCount(); ++c) {
            if (auto* text = dynamic_cast<CTextMsgItemUI*>(thread->GetCommentItemAt(c))) {
                text->UpdateSelfMention();
                text->UpdateBubbleBackground();
            }
        }
        if (auto* text = dynamic_cast<CTextMsgItemUI*>(static_cast<CMessageItemBase*>(thread))) {
            text->UpdateSelfMention();
            text->UpdateBubbleBackground();
        }
    }
}

void CChatMsgPanel::ActivateLeadingLinkAction() {
    if (!messageList || messageList->GetCount() < 1 || !paintManager) return;
    auto* link = dynamic_cast<CLinkActionItem*>(messageList->GetItemAt(0));
    if (link && link->m_linkKind == CLinkActionItem::kLoadMore) link->ClickLink();
}

void CChatMsgPanel::UpdatePersonalNotePlaceholder() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !MessengerSession(sessionId)) return;
    WideText me;
    service->GetMyJid(me);
    if (me.IsEmpty() || me.CompareNoCase(sessionId) != 0) return;
    ShowPersonalNotePlaceholder(service->GetMessengerCountB() == 0 && messageList && messageList->GetCount() == 0);
}

void CChatMsgPanel::PlaceStartChatIndicator() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->IsSpecialGroup(sessionId) || !startChatArea || !messageList) return;
    const int count = messageList->GetCount();
    if (count >= 2) {
        startChatArea->SetVisible(false);
        return;
    }
    RECT place = messageList->GetPos();
    if (count == 1) {
        auto* tips = dynamic_cast<COutdatedMessageTipsItemUI*>(messageList->GetItemAt(0));
        if (!tips) {
            startChatArea->SetVisible(false);
            return;
        }
        place.top += tips->GetFixedHeight();
    }
    startChatArea->SetPos(place);
    startChatArea->SetVisible(true);
}

void CChatMsgPanel::UpdateHiddenContentBanner(DuiLib::CListUI* list) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !list || list->GetCount() < 1) return;
    std::vector<CMessageItemBase*> rows;
    if (CChatMessageListHelper* helper = GetListHelperFor(list)) helper->CollectMessageItems(rows);
    bool hidden = false, media = false;
    for (CMessageItemBase* row : rows) {
        ChatMessageItem record;
        if (!dynamic_cast<CTextMsgItemUI*>(row) || !service->GetMessageItem(sessionId, row->GetMessageId(), record))
            continue;
        const int type = record.type;
        if (type == 4 || type == 15 || type == 5 || type == 16) hidden = true;
        if (type == 5 || type == 16) media = true;
    }
    WideText next;
    if (hidden && !bannerShown1) {
        if (!media || bannerShown2) {
            next = LoadResString(kHiddenContentText);
            bannerShown2 = 1;
        } else if (service->IsGroupSession(sessionId)) {
            next = LoadResString(kHiddenMediaGroupText);
        } else {
            WideText name;
            service->GetSessionDisplayName(name, sessionId, 0);
            next.Format(LoadResString(kHiddenMediaPersonText).c_str(), name.c_str());
        }
    }
    CChatPageController* page = GetChatPageController();
    if (!GetChatUIManagerImpl() || next == bannerText) return;
    int value = -1;
    if (bannerId != -1) {
        if (page && page->GetPagePanel()) page->GetPagePanel()->RemoveBanner(bannerId);
        bannerId = -1;
        value = kBannerAfterRemoval;
    }
    // The page answers 0 when it takes no banner: keeping 0 would later
    // remove whatever banner is on top.
    if (!next.IsEmpty() && page) {
        const int shown = page->ShowBanner(value, 1, sessionId, next);
        if (shown > 0) bannerId = shown;
    }
    bannerText = next;
}

void CChatMsgPanel::StampUnreadMark(CTextMsgItemUI* item) {
    if (item && !item->GetMessageId().IsEmpty()) unreadMarkTimes[item->GetMessageId()] = Cmm::Time::MM_Now() / 1000;
}

int64_t CChatMsgPanel::UnreadMarkTime(CTextMsgItemUI* item) const {
    if (!item) return 0;
    auto it = unreadMarkTimes.find(item->GetMessageId());
    return it == unreadMarkTimes.end() ? 0 : it->second;
}

void CChatMsgPanel::AddFlaggedMessage(const ChatMessageItem& item, IHostMessage* message) {
    if (!IsFlaggedForButtons(message)) return;
    CChatDataManager* data = GetChatDataManager();
    flaggedMessages.insert(FlaggedMessageEntry::FromRecord(item, data && data->IsThreadDataEnabled()));
}
