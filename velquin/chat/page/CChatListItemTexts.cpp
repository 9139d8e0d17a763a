// What a row says: counters, names and sign, time, last message or draft,
// mention mark, contact requests, screen-reader texts and the sort times.
#include "chat/page/CChatListItem.h"

#include <algorithm>
#include <map>

#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/ChatListPanelSupport.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ContactRequestParty.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "mainframe/main/MainFramePages.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"
#include "controls/AccessibilityNames.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

const int kYesterdayString = 2634;
const int64_t kDaySeconds = 86400;
const int64_t kLastShownTime = 253402300799;  // 9999-12-31 23:59:59 UTC

IHostMessenger* Messenger() {
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetMessenger() : nullptr;
}

WideText Formatted(int id, int value) {
    WideText text;
    text.Format(LoadResString(id).c_str(), value);
    return text;
}


// Announcements only while the chat page is the page in front.
bool ChatPageInFront() {
    CMainFrameDataModel* frame = GetDataModel2();
    return frame && frame->GetCurrentPage() == MainFramePage::Chat;
}

}  // namespace

WideText FormatChatListTime(int64_t when, int64_t now, bool clock24) {
    // Before 1970 or past year 9999 there is no date to show.
    if (when <= 0 || when > kLastShownTime) return WideText();
    const Cmm::CTime time(when), today(now), yesterday(now - kDaySeconds);
    if (IsSameDay(time, today)) return time.Format(clock24 ? L"%#H:%M" : L"%#I:%M %p");
    if (IsSameDay(time, yesterday)) return LoadResString(kYesterdayString);
    return time.Format(L"%x");
}

WideText FormatChatListBadge(int count) {
    if (count >= 100) return L"99+";
    WideText text;
    text.Format(L"%d", count);
    return text;
}

IHostChatSession* CChatListItem::FindSession() const {
    if (sessionId_.IsEmpty()) return nullptr;
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetSession(sessionId_, 0) : nullptr;
}

void CChatListItem::ComputeCounters() {
    if (kind_ == kChatListContactRequestsEntry) {
        IPTUIChatManager* chat = GetChatUIManager();
        if (chat) unreadCount_ = totalCount_ = std::max(0, chat->GetSystemNotificationBadgeCount(0));
    } else if (IHostChatSession* session = FindSession()) {
        // Counts from the host are clamped at 0: a negative figure would make
        // a dot of a row with nothing new.
        mentionCount_ = std::max(0, session->GetMentionCount());
        const int unread = std::max(0, session->GetUnreadCount());
        const int activity = std::max(0, session->GetActivityCount());
        unreadCount_ = static_cast<int>(std::min<int64_t>(INT32_MAX, int64_t(unread) + mentionCount_));
        totalCount_ = static_cast<int>(std::min<int64_t>(INT32_MAX, int64_t(activity) + mentionCount_));
    }
    // The counters and the session's times sort the row.
    MarkSortKeyStale();
    AnnounceCount(totalCount_);
}

void CChatListItem::RefreshNames(WideText* displayName) {
    CChatSessionService* service = GetChatSessionService();
    if (service && !sessionId_.IsEmpty()) {
        WideText name;
        service->GetSessionDisplayName(name, sessionId_, 0);
        title_ = name;
        if (kind_ == kChatListGroup && service->GetGroupVariantFlag(sessionId_)) kind_ = kChatListGroupSecondSort;
    }
    MarkSortKeyStale();
    if (displayName) *displayName = GetDisplayName();
}

WideText CChatListItem::GetDisplayName() {
    if (!title_.IsEmpty()) return title_;
    if (kind_ != kChatListMyself) return WideText();
    IHostMessenger* messenger = Messenger();
    IHostBuddy* me = messenger ? messenger->GetMyself() : nullptr;
    return me ? CChatUIManager::GetBuddyDisplayName(me) : WideText();
}

void CChatListItem::RefreshNameAndSign() {
    if (Deferred()) return;
    const WideText name = GetDisplayName();
    if (IsHeader()) {
        if (ui_.categoryName) ui_.categoryName->SetText(name.c_str());
        RefreshFocusColors();
        return;
    }
    if (ui_.name) ui_.name->SetText(name.c_str());
    bool signShown = public_ || kind_ == kChatListMyself;
    if (ui_.publicSign) {
        WideText sign = kind_ == kChatListMyself ? LoadResString(11020) : WideText();
        if (public_) sign = LoadResString(10504);
        if (!sessionId_.IsEmpty() && CChatSessionService::IsBuddyType1(sessionId_)) {
            sign = L"(" + LoadResString(15292) + L")";
            signShown = true;
        }
        ui_.publicSign->SetText(sign.c_str());
        ui_.publicSign->SetVisible(signShown);
        ui_.publicSign->SetPadding(RECT{0, 0, 8, 0});
    }
    if (ui_.name) ui_.name->SetPadding(signShown && ui_.publicSign ? RECT{8, 0, 0, 0} : RECT{8, 0, 8, 0});
    if (ui_.close) {
        WideText closeName;
        closeName.Format(LoadResString(61256).c_str(), (accPrefix_ + L" " + name).c_str());
        SetAccDisplayName(ui_.close, closeName);
    }
    RefreshFocusColors();
}

namespace {

int64_t LastMessageTimeOf(IHostChatSession* session) {
    IHostMessage* last = session ? session->GetLastMessage() : nullptr;
    return last ? std::max<int64_t>(0, last->GetSendTime().ToTimeT()) : 0;
}

int64_t OwnTimeOf(IHostChatSession* session) {
    const int64_t ms = session ? session->GetOwnTimeMs() : 0;
    return ms > 0 ? ms / 1000 : 0;
}

}  // namespace

int64_t CChatListItem::GetLastMessageTime() {
    if (kind_ == kChatListContactRequestsEntry) {
        IHostMessenger* messenger = Messenger();
        return messenger ? std::max<int64_t>(0, messenger->GetNewestContactRequestTime()) : 0;
    }
    return LastMessageTimeOf(FindSession());
}

int64_t CChatListItem::GetSessionTime() { return OwnTimeOf(FindSession()); }

int64_t CChatListItem::GetSortTime() {
    const int64_t start = selected_ ? sortTimeCache_ : initialisedTime_;
    // Every list re-sort reads this of each row: the session is looked up once.
    IHostChatSession* session = FindSession();
    const int64_t last = kind_ == kChatListContactRequestsEntry ? GetLastMessageTime() : LastMessageTimeOf(session);
    int64_t time = std::max({last, start, OwnTimeOf(session)});
    if (!selected_) sortTimeCache_ = time;
    if (keepAtTop_) time = std::max<int64_t>(time, keepAtTopStamp_);
    return time;
}

void CChatListItem::RefreshTime() {
    if (Deferred()) return;
    if (!ui_.time) return;
    const int64_t when = GetLastMessageTime();
    timeText_ = FormatChatListTime(when, Cmm::Time::Now().ToTimeT(), IsLocale24HourClock());
    ui_.time->SetText(timeText_.c_str());
    ui_.time->SetPadding(RECT{8, 3, 8, 0});
    ui_.time->SetVisible(!compact_ && !timeText_.IsEmpty() && !IsHeader());
}

WideText CChatListItem::BuildMessagePart(IHostMessage* message, WideText& sender, bool& noPrefix) {
    noPrefix = message->IsNoPrefix() != 0;
    sender = message->GetSenderName();
    IHostMessenger* messenger = Messenger();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(message->GetSenderJid(), 0, 0) : nullptr;
    const WideText buddyName = buddy ? CChatUIManager::GetBuddyDisplayName(buddy) : WideText();
    if (!buddyName.IsEmpty() && buddyName != sender) sender = buddyName;
    if (!message->IsContentAvailable()) return LoadResString(10733);
    WideText part = message->GetBodyText();
    const int type = message->GetType();
    auto withSender = [&](int id) {
        WideText text;
        text.Format(LoadResString(id).c_str(), sender.c_str());
        return text;
    };
    if (type == 1 || type == 5 || type == 6) part = LoadResString(2650);
    if (type == 2) part = LoadResString(2651);
    if (type == 10 || type == 15) part = LoadResString(31044);
    if (type == 70) part = withSender(61014);
    if (type == 71) part = withSender(61016);
    CChatSessionService* service = GetChatSessionService();
    WideText me;
    if (service) service->GetMyJid(me);
    if (message->GetE2EState() != 0 && message->GetSenderJid().CompareNoCase(me.c_str()) != 0 &&
        message->GetSubType() != 7)
        part = LoadResString(61006);
    if (type == 11 || type == 14) part = LoadResString(10690);
    if (type == 12) part = LoadResString(2650);
    if (type == 13) part = LoadResString(10911);
    // The label shows one line: line breaks of a long text become blanks.
    part.Replace(L"\r\n", L" ");
    part.Replace(L"\n", L" ");
    part.Replace(L"\r", L" ");
    return part;
}

WideText CChatListItem::BuildContactRequestText() {
    IHostMessenger* messenger = Messenger();
    if (!messenger || !messenger->GetContactRequestCount()) return WideText();
    IHostContactRequest* request = messenger->GetContactRequestAt(0);
    if (!request) return WideText();
    const int direction = request->GetDirection() ? 1 : 0;
    const int state = request->GetState();
    IHostBuddy* buddy = FindRequestParty(messenger, request);
    WideText name;
    if (!buddy) {
        name = request->GetFallbackName();
    } else {
        const WideText second = buddy->GetSecondName();
        name = direction == 1 && !second.IsEmpty() ? second : CChatUIManager::GetBuddyDisplayName(buddy);
        if (CChatUIManager::GetBuddyDisplayName(buddy).IsEmpty()) messenger->FetchBuddyData(buddy->GetJid(), 0);
    }
    static const int kStateTexts[2][3] = {{33172, 33173, 33174}, {33175, 33176, 33177}};
    const WideText stateText = state >= 0 && state <= 2 ? LoadResString(kStateTexts[direction][state]) : WideText();
    return name + L": " + stateText;
}

bool CChatListItem::ReadDraft(WideText& draft) {
    draft.Empty();
    if (sessionId_.IsEmpty() || !CChatSessionService::IsChatAllowed(sessionId_)) return false;
    IHostChatSession* session = FindSession();
    if (!session) return false;
    // An open conversation's draft is what its compose box holds now (the
    // stored one went into the box when it opened).
    IPTUIChatManager* chat = GetChatUIManager();
    auto* conversation = chat ? dynamic_cast<CChatMsgController*>(chat->GetSessionHost(sessionId_)) : nullptr;
    if (CChatMsgPanel* panel = conversation ? conversation->GetMessagePanel() : nullptr) {
        draft = panel->GetComposeText();
        if (!panel->KeepsComposeSpaces()) draft.Trim();
    } else {
        WideText stored;
        session->GetStoredDraft(stored);
        draft = chatlist::Trimmed(stored);
    }
    return !draft.IsEmpty();
}

void CChatListItem::RefreshPreview() {
    if (Deferred()) return;
    if (!ui_.lastMsg || IsHeader()) return;
    WideText part, sender;
    bool noPrefix = false;
    IHostChatSession* session = nullptr;
    if (kind_ == kChatListContactRequestsEntry) {
        part = BuildContactRequestText();
    } else if ((session = FindSession()) != nullptr) {
        if (IHostMessage* last = session->GetLastMessage()) part = BuildMessagePart(last, sender, noPrefix);
    }
    WideText draft;
    hasDraft_ = ReadDraft(draft);
    if (hasDraft_) {
        previewText_ = draft;
    } else if (kind_ == kChatListGroup || kind_ == kChatListGroupSecondSort) {
        previewText_ = !part.IsEmpty() && !sender.IsEmpty() && !noPrefix ? sender + L": " + part : part;
    } else {
        previewText_ = part;
    }
    ui_.lastMsg->SetText(previewText_.c_str());
    const bool shown = !compact_ && !previewText_.IsEmpty();
    ui_.lastMsg->SetVisible(shown);
    if (ui_.lastMsgArea) ui_.lastMsgArea->SetVisible(shown);
}

void CChatListItem::RefreshMention() {
    if (Deferred()) return;
    if (!ui_.mentioned) return;
    mentionText_.Empty();
    if (!IsHeader()) {
        if (IHostChatSession* session = FindSession()) {
            if (session->GetMentionedMeValue() == 1) mentionText_ = LoadResString(2859);
            else if (session->GetMentionedAllValue() == 1) mentionText_ = L"@all";
        }
    }
    ui_.mentioned->SetText(mentionText_.c_str());
    ui_.mentioned->SetVisible(!mentionText_.IsEmpty());
    ApplyMarkColors();
}

void CChatListItem::RefreshDraft() {
    if (Deferred()) return;
    WideText draft;
    hasDraft_ = !IsHeader() && ReadDraft(draft);
    const bool mentionHides = compact_ && !mentionText_.IsEmpty();
    const bool allowed = !searchRow_ && !mentionHides && hasDraft_;
    if (ui_.drafts) ui_.drafts->SetVisible(allowed && compact_ && !highlighted_);
    if (ui_.draftPortrait) ui_.draftPortrait->SetVisible(allowed && !compact_);
    ApplyMarkColors();
}

CChatListItem::UnsentSessions CChatListItem::ReadUnsentSessions() {
    UnsentSessions unsent;
    IHostMessenger* messenger = Messenger();
    unsent.known = messenger && messenger->GetUnsentSessions(unsent.counts);
    return unsent;
}

void CChatListItem::RecomputeSendFailure(const UnsentSessions* given) {
    const bool counted = kind_ == kChatListCategoryHeader || kind_ == kChatListPerson || kind_ == kChatListGroup ||
                         kind_ == kChatListGroupSecondSort || kind_ == kChatListMyself;
    if (!counted || searchRow_) return;
    UnsentSessions asked;
    if (!given) asked = ReadUnsentSessions();
    const UnsentSessions& unsent = given ? *given : asked;
    if (!unsent.known) return;
    auto unsentOf = [&](const WideText& id) -> int64_t {
        for (const auto& entry : unsent.counts)
            if (entry.first.CompareNoCase(id.c_str()) == 0) return std::max(1, entry.second);
        return 0;
    };
    if (!IsHeader()) {
        sendFailed_ = unsentOf(sessionId_) > 0;
        return;
    }
    sendFailed_ = false;
    if (expanded_ || IsCategoryOneHoveredHeader() || selected_) return;
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    std::vector<WideText> ids;
    if (category_ == kChatListStarred) service->CollectListedSessions(ids);
    else if (category_ == kChatListOrdinary) service->CollectUnreadSessions(ids, 1);
    else if (category_ == kChatListKeptApart) service->CollectGroupType61Members(ids, 1);
    int64_t sum = 0;
    bool any = false;
    for (const WideText& id : ids) {
        const int64_t count = unsentOf(id);
        any = any || count > 0;
        sum += count;
    }
    sendFailed_ = any && sum >= sumTotal_;
}

WideText CChatListItem::BuildAccessibleName() {
    if (Deferred()) return accName_;
    WideText name;
    if (IsHeader()) {
        const bool countShown = ui_.unreadInAll && ui_.unreadInAll->IsVisible();
        const int count = countShown ? _wtoi(ui_.unreadInAll->GetText().GetData()) : 0;
        if (countShown && count == 1) name += LoadResString(61266) + L", ";
        else if (countShown && count > 1) name += Formatted(61267, count) + L", ";
        else if (!countShown && ui_.unreadDotInAll && ui_.unreadDotInAll->IsVisible())
            name += LoadResString(61266) + L", ";
        if (ui_.sendFailInAll && ui_.sendFailInAll->IsVisible()) name += LoadResString(39011) + L", ";
        accName_ = name;
        SetAccDisplayName(this, accName_);
        return accName_;
    }
    CChatSessionService* service = GetChatSessionService();
    const bool buddy = service && !sessionId_.IsEmpty() && service->IsKnownBuddy(sessionId_);
    const bool group = service && !sessionId_.IsEmpty() && service->IsKnownGroup(sessionId_);
    name = group ? LoadResString(3015) + title_ : title_;
    if (buddy) {
        IPTUIChatManager* chat = GetChatUIManager();
        CIMPresenceUIManager* presence = chat ? chat->GetPresenceManager() : nullptr;
        IHostMessenger* messenger = Messenger();
        IHostBuddy* contact = messenger ? messenger->FindBuddy(sessionId_, 0, 0) : nullptr;
        if (presence && contact) name += L"," + presence->GetPresenceText(presence->GetPresenceState(contact));
    }
    if ((buddy || group) && totalCount_ > 0) name += L"," + Formatted(61254, totalCount_);
    if (kind_ == kChatListContactRequestsEntry && totalCount_ > 0)
        name += L"," + (totalCount_ == 1 ? LoadResString(61268) : Formatted(61269, totalCount_));
    if (!mentionText_.IsEmpty()) name += L"," + mentionText_;
    if (group && ui_.publicSign && ui_.publicSign->IsVisible())
        name += L"," + WideText(ui_.publicSign->GetText().GetData());
    if (ui_.sendFail && ui_.sendFail->IsVisible()) name += L"," + LoadResString(39011);
    accName_ = name;
    SetAccDisplayName(this, accName_);
    return accName_;
}

void CChatListItem::ApplyHeaderAccTexts() {
    // What a screen reader says around a header: the tree, the category's
    // spoken title and level 1 before, its place among the three after.
    static const int kSpokenTitles[3] = {11001, 10599, 2964};
    if (!IsHeader() || category_ < kChatListStarred || category_ > kChatListKeptApart) return;
    const WideText tree = LoadResString(39018);
    const WideText prefix = tree + L" : " + LoadResString(kSpokenTitles[category_ - 1]) + L" " + Formatted(39016, 1) + L", ";
    const WideText suffix = chatlist::FillPosition(LoadResString(61170), category_, 3) + L" " + tree;
    if (prefix != accPrefix_) SetAccPrefix(prefix);
    if (suffix != accSuffix_) SetAccSuffix(suffix);
}

void CChatListItem::SetAccPrefix(const WideText& text) {
    accPrefix_ = text;
    SetAccPrefixName(this, text);
}

void CChatListItem::SetAccSuffix(const WideText& text) {
    accSuffix_ = text;
    SetAccSuffixName(this, text);
}

void CChatListItem::AnnounceCount(int count) {
    if (count <= lastAnnouncedCount_) {
        lastAnnouncedCount_ = count;
        return;
    }
    lastAnnouncedCount_ = count;
    if (!ChatPageInFront()) return;
    const int spoken = std::min(count, 99);
    const bool requests = kind_ == kChatListContactRequestsEntry;
    const WideText what = spoken == 1 ? LoadResString(requests ? 61268 : 64000)
                                      : Formatted(requests ? 61269 : 64001, spoken);
    AnnounceText((GetDisplayName() + L", " + what).c_str());
}

bool CChatListItem::AnnounceDotIfShown() {
    const bool shown = unreadCount_ <= 0 && totalCount_ >= 1 && mentionCount_ <= 0 && !sendFailed_;
    if (shown) AnnounceDot();
    else dotAnnounced_ = false;
    return shown;
}

void CChatListItem::AnnounceDot() {
    if (dotAnnounced_ || !ChatPageInFront()) return;
    dotAnnounced_ = true;
    AnnounceText((GetDisplayName() + L", " + LoadResString(64032)).c_str());
}
