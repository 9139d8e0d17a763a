// What the conversation controller asks of the panel outside the list and
// the compose box, driven as the controller drives it in the real main
// window: the peer and group banners, the posting decision, the host
// refresh retried, the text scale, the top of the conversation, a jump to a
// message, the list state read again and the thread-unread display.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ConversationWindowFixture.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/items/COutdatedMessageTipsItemUI.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/SessionUpdateKinds.h"
#include "host/HostMessenger.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";

class PanelServices : public convtest::ConversationWindowTest {
protected:
    HostMessenger& M() { return env.App().Messenger(); }
    CChatMsgController* Controller() { return panel->GetMsgController(); }

    ns_qumo_messager::qBuddyInfo* Contact(const Text& jid) {
        for (ns_qumo_messager::qBuddyInfo& contact : env.App().MutableData().contacts) {
            if (contact.jid.CompareNoCase(jid) == 0) return &contact;
        }
        return nullptr;
    }
    int CallsNamed(const char* name) {
        int count = 0;
        for (const HostCallLog::Call& call : env.Log().Calls()) count += call.name == name;
        return count;
    }
    // `count` messages of another member, a minute apart from `seconds`:
    // the messenger holds them and the list gets the records the session
    // service reads back, as the controller's loads do.
    void AddMessages(int count, int64_t seconds = 1700000000) {
        const Text session = panel->GetSessionId();
        for (int i = 0; i < count; ++i) {
            ns_qumo_messager::qMessageInfo message;
            message.id.Format(L"filler-%d", i);
            message.altId = message.id;
            message.sessionId = session;
            message.senderJid = L"someone@kovrano.test";
            message.body = L"line";
            message.time = seconds + 60 * i;
            message.threadTime = message.time * 1000;
            M().AddIncomingMessage(message);
            ChatMessageItem record;
            if (GetChatSessionService()->GetMessageItem(session, message.id, record)) panel->InsertMessageItem(record);
        }
        LayOut();
    }
    bool ComposeAreaShown() { return panel->wholeInput && panel->wholeInput->IsVisible(); }
    // The fixed words of a string between its first name and the next.
    static std::wstring WordsAfterName(int stringId) {
        const std::wstring text = LoadResString(stringId).c_str();
        const size_t from = text.find(L"%s");
        if (from == std::wstring::npos) return text;
        const size_t to = text.find(L"%s", from + 2);
        return text.substr(from + 2, to == std::wstring::npos ? std::wstring::npos : to - from - 2);
    }
};

TEST_F(PanelServices, EachPeerBannerTakesTheComposeBoxPlaceWithItsOwnText) {
    ASSERT_NE(Open(kBen), nullptr);
    ASSERT_NE(Contact(kBen), nullptr);
    const ns_qumo_messager::qBuddyInfo original = *Contact(kBen);
    struct Case {
        const char* what;
        std::function<void(ns_qumo_messager::qBuddyInfo&)> change;
        int reason;       // fake-input reason bit
        int typeBit;      // may-type bit it clears
        int stringId;     // the banner's text, formatted with the name
    };
    const Case cases[] = {
        {"blocked", [](ns_qumo_messager::qBuddyInfo& c) { c.blocked = 1; }, 1, 1, 10682},
        {"first account type", [](ns_qumo_messager::qBuddyInfo& c) { c.accountType = 1; }, 2, 2, 15291},
        {"not a contact", [](ns_qumo_messager::qBuddyInfo& c) { c.inContacts = 0; }, 4, 8, 20289},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *Contact(kBen) = original;
        c.change(*Contact(kBen));
        Controller()->RefreshPeerBanners();
        EXPECT_EQ(c.reason, panel->fakeInputValue);
        EXPECT_EQ(15 & ~c.typeBit, panel->inputLayoutValue);
        EXPECT_FALSE(ComposeAreaShown());
        ASSERT_NE(panel->fakeInputLink, nullptr);
        const Text shown = panel->fakeInputLink->GetText().GetData();
        EXPECT_NE(shown.Find(L"Ben"), nullptr);
        // The banner's own words follow the name.
        EXPECT_NE(shown.Find(WordsAfterName(c.stringId).c_str()), nullptr);

        *Contact(kBen) = original;
        Controller()->RefreshPeerBanners();
        EXPECT_EQ(0, panel->fakeInputValue);
        EXPECT_EQ(15, panel->inputLayoutValue);
        EXPECT_TRUE(ComposeAreaShown());
    }
}

TEST_F(PanelServices, TheAnnouncementNoticeShowsToThoseWhoMayNotPostAndLeavesWhenTheyMay) {
    ASSERT_NE(Open(), nullptr);
    ns_qumo_messager::qGroupInfo* group = M().GroupRecord(panel->GetSessionId());
    ASSERT_NE(group, nullptr);
    group->special = 1;
    group->admins.clear();
    Text me;
    GetChatSessionService()->GetMyJid(me);
    ASSERT_NE(panel->broadcastArea, nullptr);
    struct Case {
        const char* what;
        bool owner;
        bool noticeShown;
    };
    const Case cases[] = {{"a member", false, true}, {"the owner", true, false}, {"a member again", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group->ownerJid = c.owner ? me : Text(L"someone.else@chat.kovrano.test");
        CNotificationCenter::GetInstance().Send(NotifyCode::SessionDeleted, 0, 0);
        EXPECT_EQ(c.noticeShown, panel->broadcastArea->IsVisible());
        EXPECT_EQ(!c.noticeShown, ComposeAreaShown());
        if (c.noticeShown) {
            EXPECT_EQ(Text(panel->broadcastLabel->GetText().GetData()), LoadResString(15411));
        }
    }
}

TEST_F(PanelServices, AHostRefreshIsRetriedOnlyForASyncThePanelStillWaitsOn) {
    ASSERT_NE(Open(), nullptr);
    const Text id = panel->GetSessionId();
    const int before = CallsNamed("Messenger.RequestSessionSync");
    // Not asked for: nothing to retry.
    Controller()->OnSessionUpdated(SessionUpdate::PresenceChanged);
    EXPECT_EQ(before, CallsNamed("Messenger.RequestSessionSync"));

    panel->RequestSessionSyncOnce(id);
    ASSERT_EQ(before + 1, CallsNamed("Messenger.RequestSessionSync"));
    panel->RetryHostRefresh(L"another@conference.kovrano.test");
    EXPECT_EQ(before + 1, CallsNamed("Messenger.RequestSessionSync"));
    Controller()->OnSessionUpdated(SessionUpdate::PresenceChanged);
    EXPECT_EQ(before + 2, CallsNamed("Messenger.RequestSessionSync"));
    // Retried once; the id left the set, so a later request asks again.
    Controller()->OnSessionUpdated(SessionUpdate::PresenceChanged);
    EXPECT_EQ(before + 2, CallsNamed("Messenger.RequestSessionSync"));
    panel->RequestSessionSyncOnce(id);
    EXPECT_EQ(before + 3, CallsNamed("Messenger.RequestSessionSync"));
}

TEST_F(PanelServices, ThePostingDecisionAndTheThreadSettingAreKeptForTheCaller) {
    ASSERT_NE(Open(), nullptr);
    ns_qumo_messager::qGroupInfo* group = M().GroupRecord(panel->GetSessionId());
    ASSERT_NE(group, nullptr);
    group->pending = 1;
    Controller()->UpdateComposeRestriction();
    EXPECT_TRUE(panel->restrictionShown);
    EXPECT_EQ(panel->restrictionNotice, LoadResString(61009));
    group->pending = 0;
    Controller()->UpdateComposeRestriction();
    EXPECT_FALSE(panel->restrictionShown);
    EXPECT_TRUE(panel->restrictionNotice.IsEmpty());

    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    Controller()->ReloadFromServer();
    EXPECT_EQ(data->IsThreadDataEnabled(), panel->threadMode);
}

TEST_F(PanelServices, TheTextScaleReachesTheListAndCountsAsAChangeOnlyOnce) {
    ASSERT_NE(Open(), nullptr);
    struct Heard : INotifcationHandler {
        void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override { ++count; }
        int count = 0;
    } heard;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::ChatTextScaleApplied, &heard);
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    data->SetChatScale(125);
    EXPECT_TRUE(Controller()->ApplyChatTextScale());
    EXPECT_EQ(125u, panel->GetMessageList()->GetCustomScaleFactor());
    EXPECT_EQ(1, heard.count);
    EXPECT_FALSE(Controller()->ApplyChatTextScale()) << "the same scale again";
    EXPECT_EQ(1, heard.count);

    // Without its header the panel takes the scale but reports no change.
    int previous = 0;
    DuiLib::CControlUI* header = panel->sessionHeader;
    panel->sessionHeader = nullptr;
    EXPECT_FALSE(panel->ApplyTextScale(150, previous));
    EXPECT_EQ(125, previous);
    EXPECT_EQ(150u, panel->GetMessageList()->GetCustomScaleFactor());
    panel->sessionHeader = header;
    EXPECT_TRUE(panel->ApplyTextScale(-5, previous));
    EXPECT_EQ(0u, panel->GetMessageList()->GetCustomScaleFactor());
    CNotificationCenter::GetInstance().Unsubscribe(&heard);
}

TEST_F(PanelServices, TheTopOfTheConversationSaysWhenRetentionRemovedOlderMessages) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(3);
    CListUIEx* list = panel->GetMessageList();
    const int rows = list->GetCount();
    const int64_t oldestMs = int64_t{1700000000} * 1000;
    struct Case {
        const char* what;
        int64_t cutoffMs;  // 0: the messenger keeps everything
        bool tip;
    };
    const Case cases[] = {
        {"no retention", 0, false},
        {"cut off after the oldest shown", oldestMs + 1, false},
        {"cut off before the oldest shown", oldestMs - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostRetentionRecord& retention = env.App().MutableData().retention;
        retention = HostRetentionRecord();
        retention.values[6] = static_cast<int32_t>(static_cast<uint32_t>(c.cutoffMs & 0xFFFFFFFF));
        retention.values[7] = static_cast<int32_t>(c.cutoffMs >> 32);
        panel->ShowConversationTop();
        EXPECT_EQ(c.tip, dynamic_cast<COutdatedMessageTipsItemUI*>(list->GetItemAt(0)) != nullptr);
        EXPECT_EQ(rows + (c.tip ? 1 : 0), list->GetCount());
    }
    // Shown again, the tip stays one row.
    panel->ShowConversationTop();
    EXPECT_EQ(rows + 1, list->GetCount());
}

TEST_F(PanelServices, AnEmptyAnnouncementGroupShowsItsStartIndicatorWhenTheControllerFindsNoMessages) {
    ASSERT_NE(Open(), nullptr);  // the first load has not come: no rows yet
    ASSERT_EQ(0, panel->GetMessageList()->GetCount());
    ASSERT_NE(panel->startChatArea, nullptr);
    panel->startChatArea->SetVisible(false);
    panel->UpdateGroupIntroHeader();
    EXPECT_FALSE(panel->startChatArea->IsVisible()) << "an ordinary group has none";
    M().GroupRecord(panel->GetSessionId())->special = 1;
    panel->UpdateGroupIntroHeader();
    EXPECT_TRUE(panel->startChatArea->IsVisible());
    EXPECT_EQ(panel->GetMessageList()->GetPos().top, panel->startChatArea->GetPos().top);
}

TEST_F(PanelServices, AMessageAskedForIsScrolledToAndAnAbsentOneLeavesTheList) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    list->SetScrollPos({0, list->GetScrollRange().cy});
    LayOut();
    ASSERT_FALSE(panel->IsMessageVisible(L"filler-0"));

    panel->ScrollToMessage(L"absent");
    EXPECT_EQ(0u, panel->highlightTimer);
    EXPECT_EQ(1, panel->IsListAtBottom());

    // The notification names the session and the message.
    Text session = panel->GetSessionId();
    Text message = L"filler-0";
    SendRecords<NotifyCode::MessageResentItem>(session, message);
    EXPECT_NE(0u, panel->highlightTimer);
    panel->OnHighlightTimer();  // 100 ms later
    LayOut();
    EXPECT_TRUE(panel->IsMessageVisible(L"filler-0"));
    EXPECT_TRUE(panel->commentTarget.messageId.IsEmpty()) << "the target is consumed";
}

TEST_F(PanelServices, AfterASendTheControllerClosesTheTemporaryListAndTheNewestComesIntoView) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    ChatMessageItem away;
    away.sessionId = panel->GetSessionId();
    away.messageId = L"not-loaded";
    ASSERT_EQ(1, panel->OpenTemporaryMessageList({away}));
    list->SetScrollPos({0, 0});

    Controller()->AdjustNewMessageDivider();
    EXPECT_EQ(nullptr, panel->GetTemporaryList());
    EXPECT_TRUE(list->IsVisible());
    LayOut();
    EXPECT_EQ(1, panel->IsListAtBottom());
}

TEST_F(PanelServices, ReadingTheListStateAgainDropsAHintThatWentWithItsRows) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    ASSERT_NE(panel->jumpToLatestButton, nullptr);
    // The hint was above the view, then the rows went (a trimmed history).
    panel->hintFlags[CChatMsgPanel::kHintPresent] = 1;
    panel->hintFlags[CChatMsgPanel::kHintAboveView] = 1;
    list->SetScrollPos({0, 0});
    LayOut();
    panel->RereadListState();
    EXPECT_EQ(0, panel->hintFlags[CChatMsgPanel::kHintPresent]);
    EXPECT_EQ(0, panel->hintFlags[CChatMsgPanel::kHintAboveView]);
    EXPECT_TRUE(panel->jumpToLatestButton->IsVisible()) << "scrolled up";

    list->SetScrollPos({0, list->GetScrollRange().cy});
    LayOut();
    panel->RereadListState();
    EXPECT_FALSE(panel->jumpToLatestButton->IsVisible()) << "at the bottom";
}

TEST_F(PanelServices, TheThreadUnreadDisplayIsBuiltFromTheSessionsUnreadCount) {
    ASSERT_NE(Open(), nullptr);
    AddMessages(40);
    CListUIEx* list = panel->GetMessageList();
    list->SetScrollPos({0, list->GetScrollRange().cy});
    LayOut();
    M().SessionRecord(panel->GetSessionId())->unreadCount = 3;
    panel->BuildThreadUnreadDisplay();
    EXPECT_EQ(Text(L"3"), panel->downButtonText);
    EXPECT_NE(0u, panel->downTextTimer) << "the button shows its text by timer";
}

TEST_F(PanelServices, ASentContactRequestRefreshesTheOpenConversationsHeader) {
    ASSERT_NE(Open(kBen), nullptr);
    ASSERT_NE(Contact(kBen), nullptr);
    Contact(kBen)->name = L"Ben O. Renamed";
    panel->Refresh(1);
    ASSERT_NE(panel->sessionNameButton, nullptr);
    EXPECT_NE(Text(panel->sessionNameButton->GetText().GetData()).Find(L"Renamed"), nullptr);
}

}  // namespace
