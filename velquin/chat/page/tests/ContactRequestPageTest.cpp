// The contact-request page opened from its entry of the chat list: one row
// per request of the sample (received and sent, waiting, accepted and
// declined), newest at the bottom, with real clicks on accept, delete and
// open chat, the rebuilds the host's changes cause, and requests that name
// nobody.
#include "SpecialPageFixture.h"
#include "chat/services/ChatPayloads.h"

#include <algorithm>
#include <cwchar>
#include <set>

#include "chat/page/CChatSystemNotificationController.h"
#include "chat/page/CChatSystemNotificationItem.h"
#include "chat/page/CChatSystemNotificationPanel.h"
#include "chat/page/ChatListKinds.h"
#include "chat/services/IPTUIChatManager.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace pagetest;

const wchar_t kLee[] = L"lee.guest@chat.kovrano.test";

class ContactRequestPage : public SpecialPage {
protected:
    CChatSystemNotificationController* Open() {
        return OpenFromList<CChatSystemNotificationController>(kChatListContactRequestsEntry, 10015);
    }
    // "name | state text | accept decline chat | chat enabled" of each row.
    static std::vector<std::string> Rows(CChatSystemNotificationPanel* panel) {
        std::vector<std::string> rows;
        for (int i = 0; i < panel->GetItemCount(); ++i) {
            CChatSystemNotificationItem* row = panel->ItemAt(i);
            std::string text = N(Text(row->nameLabel->GetText())) + " | " + N(Text(row->infoLabel->GetText())) + " |";
            for (DuiLib::CButtonUI* button : {row->acceptButton, row->declineButton, row->openChatButton})
                text += button->IsVisible() ? " 1" : " 0";
            text += row->openChatButton->IsEnabled() ? " | on" : " | off";
            rows.push_back(text);
        }
        return rows;
    }
    static std::string S(int id) { return N(LoadResString(id)); }
    CChatSystemNotificationItem* RowOf(CChatSystemNotificationPanel* panel, const wchar_t* userId) {
        for (int i = 0; i < panel->GetItemCount(); ++i)
            if (panel->ItemAt(i)->userId == userId) return panel->ItemAt(i);
        return nullptr;
    }
    HostSampleData::ContactRequest& Request(const wchar_t* partyId) {
        for (auto& request : env.App().EditData().contactRequests)
            if (request.partyId == partyId) return request;
        return env.App().EditData().contactRequests.front();
    }
};

TEST_F(ContactRequestPage, TheEntryOpensOneRowPerRequestNewestAtTheBottom) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    CChatSystemNotificationPanel* panel = requests->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), 10015);
    EXPECT_TRUE(panel->GetList()->IsVisible());
    EXPECT_FALSE(panel->GetEmptyState()->IsVisible());
    // Sol is known to nobody but by address; Omar (not a contact) was asked
    // by address, so the row names that; Mia accepted; Lee waits.
    EXPECT_EQ(Rows(panel), (std::vector<std::string>{
                               "sol.vega@partner.kovrano.test | " + S(33174) + " | 0 0 0 | off",
                               "omar.farouk@kovrano.test | " + S(33175) + " | 0 0 0 | off",
                               "Mia Lund | " + S(33176) + " | 0 0 1 | on",
                               "Lee Guest | " + S(33172) + " | 1 1 0 | on",
                           }));
    EXPECT_TRUE(panel->ItemAt(0)->externalIcon->IsVisible());
    EXPECT_EQ(Text(panel->ItemAt(3)->acceptButton->GetText()), LoadResString(6513));
    // A received request waited: the requests are marked read.
    EXPECT_EQ(env.Log().Count("Messenger.MarkContactRequestsRead"), 1);
    // Every contact named is brought up to date.
    const std::vector<std::string> fetched = Calls("Messenger.FetchBuddyData");
    for (const char* id : {"lee.guest@chat.kovrano.test,0", "mia.lund@chat.kovrano.test,0", "omar.farouk@chat.kovrano.test,0"})
        EXPECT_EQ(std::count(fetched.begin(), fetched.end(), id), 1) << id;
}

TEST_F(ContactRequestPage, AcceptingWithARealClickAnswersAndTheRowOffersTheChat) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    CChatSystemNotificationPanel* panel = requests->GetPanel();
    CChatSystemNotificationItem* lee = RowOf(panel, kLee);
    ASSERT_NE(lee, nullptr);
    drivenwnd::Click(Hwnd(), lee->acceptButton);
    EXPECT_EQ(Calls("Messenger.AnswerContactRequest"), (std::vector<std::string>{"lee.guest@chat.kovrano.test,1"}));
    Later(10);  // ContactRequestsHandled arrives and the page rebuilds in place
    ASSERT_EQ(RowOf(panel, kLee), lee);
    EXPECT_EQ(Rows(panel).back(), "Lee Guest | " + S(33173) + " | 0 0 1 | on");

    // Mia accepted the user's request: her chat opens.
    CChatSystemNotificationItem* mia = RowOf(panel, L"mia.lund@chat.kovrano.test");
    ASSERT_NE(mia, nullptr);
    LayOut();
    drivenwnd::Click(Hwnd(), mia->openChatButton);
    Later(100);
    EXPECT_EQ(Calls("Messenger.CanOpenChatWith"), (std::vector<std::string>{"mia.lund@chat.kovrano.test"}));
    EXPECT_TRUE(GetChatUIManager()->IsSessionOpen(L"mia.lund@chat.kovrano.test"));
}

TEST_F(ContactRequestPage, ARealClickOnDeleteDeletesThatRequestAndItsRowGoes) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    CChatSystemNotificationPanel* panel = requests->GetPanel();
    CChatSystemNotificationItem* mia = RowOf(panel, L"mia.lund@chat.kovrano.test");
    ASSERT_NE(mia, nullptr);
    const int32_t id = mia->requestId;
    EXPECT_FALSE(mia->deleteButton->IsVisible());
    drivenwnd::Click(Hwnd(), mia->infoLabel);  // selects the row
    EXPECT_TRUE(mia->deleteButton->IsVisible());
    LayOut();
    drivenwnd::Click(Hwnd(), mia->deleteButton);
    EXPECT_EQ(Calls("Messenger.DeleteContactRequest"), (std::vector<std::string>{std::to_string(id)}));
    Later(10);
    EXPECT_EQ(panel->GetItemCount(), 3);
    EXPECT_EQ(RowOf(panel, L"mia.lund@chat.kovrano.test"), nullptr);

    // A delete the messenger refuses posts nothing and keeps the row.
    env.App().Messenger().chat.deleteRequestResult = 0;
    requests->DeleteRequest(0);
    Later(10);
    EXPECT_EQ(panel->GetItemCount(), 3);
}

TEST_F(ContactRequestPage, RequestsThatNameNobodyGetNoRowAndWithNoneLeftTheEmptyStateShows) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    CChatSystemNotificationPanel* panel = requests->GetPanel();
    ASSERT_EQ(panel->GetItemCount(), 4);
    // Neither a contact nor an address: no row.
    HostSampleData::ContactRequest nobody;
    nobody.partyId = L"unknown.party@elsewhere.test";
    nobody.id = 77;
    nobody.time = Request(kLee).time + 60;
    env.App().EditData().contactRequests.push_back(nobody);
    CNotificationCenter::GetInstance().Send(NotifyCode::ContactRequestsChanged, 0, 0);
    EXPECT_EQ(panel->GetItemCount(), 4);
    EXPECT_EQ(panel->ItemAt(3)->userId, kLee);
    // Every request names nobody: the old rows go and the empty state shows.
    for (auto& request : env.App().EditData().contactRequests) {
        request.partyId = L"gone@elsewhere.test";
        request.secondPartyId = Text();
        request.email = Text();
    }
    CNotificationCenter::GetInstance().Send(NotifyCode::ContactRequestsChanged, 0, 0);
    EXPECT_EQ(panel->GetItemCount(), 0);
    EXPECT_FALSE(panel->GetList()->IsVisible());
    EXPECT_TRUE(panel->GetEmptyState()->IsVisible());
}

// With no request at all the empty state shows and nothing is read or
// scrolled; the first list that comes later still goes to its end.
TEST_F(ContactRequestPage, WithNoRequestsTheEmptyStateShowsAndTheFirstListLaterGoesToItsEnd) {
    auto saved = env.App().EditData().contactRequests;
    env.App().EditData().contactRequests.clear();
    page->ShowSystemNotifications();
    Later(10);
    auto* requests = dynamic_cast<CChatSystemNotificationController*>(page->FindChild(10015));
    ASSERT_NE(requests, nullptr);
    CChatSystemNotificationPanel* panel = requests->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetItemCount(), 0);
    EXPECT_FALSE(panel->GetList()->IsVisible());
    EXPECT_TRUE(panel->GetEmptyState()->IsVisible());
    EXPECT_EQ(requests->firstRebuild, 1);

    // None of them waits for an answer: only the first list scrolls.
    for (auto& request : saved) request.state = 1;
    env.App().EditData().contactRequests = saved;
    ASSERT_EQ(requests->RebuildList(), 1);
    EXPECT_EQ(panel->GetItemCount(), static_cast<int>(saved.size()));
    EXPECT_TRUE(panel->GetList()->IsVisible());
    EXPECT_EQ(requests->firstRebuild, 0);
}

// The star check box stars and unstars the requests' entry through the session
// service, which tells everyone (SessionStarChanged): the box, its tooltip and
// the messenger's view state follow. A change the messenger refuses leaves the
// box as the star is.
TEST_F(ContactRequestPage, TheStarCheckBoxFollowsTheEntrysStar) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    CChatSystemNotificationPanel* panel = requests->GetPanel();
    DuiLib::CCheckBoxUI* star = panel->GetStarCheck();
    ASSERT_NE(star, nullptr);
    LayOut();
    // The sample has no record of the entry: the messenger refuses.
    const bool starred = star->GetCheck();
    drivenwnd::Click(Hwnd(), star);
    Later(10);
    EXPECT_EQ(star->GetCheck(), starred);
    EXPECT_EQ(Text(star->GetToolTip().GetData()), LoadResString(starred ? 20428 : 20427));

    // SessionStarChanged for the entry: the box shows the star, a starred
    // entry's requests count as seen.
    star->SetCheck(!starred, false);
    env.Log().Clear();
    const Text entry = L"ContactRequestSessionID";
    SendRecord<NotifyCode::SessionStarChanged>(entry);
    EXPECT_EQ(star->GetCheck(), starred);
    EXPECT_EQ(Text(star->GetToolTip().GetData()), LoadResString(starred ? 20428 : 20427));
    EXPECT_EQ(Calls("Messenger.SetContactRequestsViewState"),
              starred ? std::vector<std::string>{"0"} : std::vector<std::string>{});
}

// With a record of the entry the messenger takes the click: an unstarred
// entry is starred, a starred one unstarred. The messenger keeps the entry's
// option inverted (0 = starred). Starring marks the requests seen; the box
// and its tooltip follow the star each time.
TEST_F(ContactRequestPage, TheStarCheckBoxStarsAndUnstarsTheEntryTheMessengerKeeps) {
    ns_qumo_messager::qSessionInfo record;
    record.id = L"ContactRequestSessionID";
    record.listed = 0;
    record.option = 1;
    env.App().EditData().sessions.push_back(record);
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    DuiLib::CCheckBoxUI* star = requests->GetPanel()->GetStarCheck();
    ASSERT_NE(star, nullptr);
    LayOut();
    ASSERT_FALSE(star->GetCheck());
    struct Case {
        const char* option;  // what the click writes to the messenger
        bool checked;
        int tooltip;
        std::vector<std::string> viewState;
    };
    const Case cases[] = {
        {"ContactRequestSessionID,0", true, 20428, {"0"}},
        {"ContactRequestSessionID,1", false, 20427, {}},
        {"ContactRequestSessionID,0", true, 20428, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        env.Log().Clear();
        drivenwnd::Click(Hwnd(), star);
        Later(10);
        EXPECT_EQ(Calls("Messenger.SetSessionOption"), std::vector<std::string>{c.option});
        EXPECT_EQ(star->GetCheck(), c.checked);
        EXPECT_EQ(Text(star->GetToolTip().GetData()), LoadResString(c.tooltip));
        // The entry itself moves to the starred category and back.
        CChatListItem* entry = list->GetContactRequestsRow();
        ASSERT_NE(entry, nullptr);
        EXPECT_GE(list->GetPanel()->GetChatList()->GetItemIndex(entry), 0);
        EXPECT_EQ(entry->GetCategory(), c.checked ? kChatListStarred : kChatListOrdinary);
        // Starring marks the requests seen (the entry's move between
        // categories announces the star again, so the mark may come twice).
        const std::vector<std::string> views = Calls("Messenger.SetContactRequestsViewState");
        EXPECT_EQ(std::set<std::string>(views.begin(), views.end()),
                  std::set<std::string>(c.viewState.begin(), c.viewState.end()));
    }
}

// Once the page's controller is gone, its notifications reach nobody.
TEST_F(ContactRequestPage, NotificationsAfterThePageWentDoNothing) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(page->RemoveChild(10015));
    const Text session = L"ContactRequestSessionID";
    for (NotifyCode code : {NotifyCode::ContactRequestsChanged,
                            NotifyCode::ContactRequestsHandled}) CNotificationCenter::GetInstance().Send(code, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::MainPageChanged, 2, 0);
    SendRecord<NotifyCode::SessionStarChanged>(session);
    Later(6000);
    EXPECT_EQ(page->FindChild(10015), nullptr);
}

TEST_F(ContactRequestPage, DetailsOfAListedContactRebuildOnceFiveSecondsAfterTheLast) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    // Only a rebuild walks the requests to the oldest (index 3).
    auto rebuilds = [&]() {
        const std::vector<std::string> at = Calls("Messenger.GetContactRequestAt");
        return std::count(at.begin(), at.end(), std::string("3"));
    };
    const int before = rebuilds();
    SessionNoticeRecord other{L"someone.else@chat.kovrano.test"};
    SendRecord<NotifyCode::BuddyDetailsChanged>(other);
    EXPECT_FALSE(requests->IsDebouncing());
    SessionNoticeRecord lee{kLee};
    SendRecord<NotifyCode::BuddyDetailsChanged>(lee);
    Later(4000);
    SendRecord<NotifyCode::BuddyDetailsChanged>(lee);
    Later(4990);
    EXPECT_EQ(rebuilds(), before);
    Later(20);
    EXPECT_EQ(rebuilds(), before + 1);
    EXPECT_FALSE(requests->IsDebouncing());
}

TEST_F(ContactRequestPage, ChangesWhileAnotherPageShowsRebuildAtTheNextShowing) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    ASSERT_NE(OpenFromList<CPTUIControllerBase>(kChatListAllFilesEntry, 10016), nullptr);
    Request(kLee).state = 2;
    CNotificationCenter::GetInstance().Send(NotifyCode::ContactRequestsHandled, 0, 0);
    EXPECT_EQ(requests->needsRebuild, 1);
    EXPECT_EQ(Text(requests->GetPanel()->ItemAt(3)->infoLabel->GetText()), LoadResString(33172));  // not yet
    ASSERT_EQ(Open(), requests);
    EXPECT_EQ(requests->needsRebuild, 0);
    EXPECT_EQ(Rows(requests->GetPanel()).back(), "Lee Guest | " + S(33174) + " | 0 0 0 | on");
}

// A waiting request's box holds its actions whole: the accept button is
// drawn in its colour down to its lower edge, inside the box's frame.
TEST_F(ContactRequestPage, ARequestsBoxShowsItsActionButtonsWhole) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    CChatSystemNotificationItem* lee = RowOf(requests->GetPanel(), kLee);
    ASSERT_NE(lee, nullptr);
    requests->GetPanel()->GetList()->EnsureVisible(requests->GetPanel()->GetList()->GetItemIndex(lee));
    LayOut();
    const RECT box = lee->requestBox->GetPos();
    const RECT accept = lee->acceptButton->GetPos();
    const RECT decline = lee->declineButton->GetPos();
    EXPECT_LE(accept.bottom, box.bottom - 1);
    EXPECT_LE(decline.bottom, box.bottom - 1);
    COLORREF low = 0;
    drivenwnd::PaintClient(Hwnd(), Pm(), [&](HDC dc) { low = ::GetPixel(dc, (accept.left + accept.right) / 2, accept.bottom - 2); });
    EXPECT_EQ(low, RGB(0x0E, 0x71, 0xEB));
}

TEST_F(ContactRequestPage, UpAndDownMoveBetweenTheRows) {
    CChatSystemNotificationController* requests = Open();
    ASSERT_NE(requests, nullptr);
    CChatSystemNotificationPanel* panel = requests->GetPanel();
    drivenwnd::Click(Hwnd(), panel->ItemAt(1)->infoLabel);
    ASSERT_EQ(panel->GetList()->GetCurSel(), 1);
    Pm()->SetFocus(panel->ItemAt(1));
    drivenwnd::Key(Hwnd(), VK_DOWN);
    EXPECT_EQ(panel->GetList()->GetCurSel(), 2);
    drivenwnd::Key(Hwnd(), VK_UP);
    drivenwnd::Key(Hwnd(), VK_UP);
    EXPECT_EQ(panel->GetList()->GetCurSel(), 0);

    // The focused row draws the focus frame around itself, also while the
    // window shows no focus indicators; no other control draws one.
    CChatSystemNotificationItem* row = panel->ItemAt(0);
    Pm()->SetFocus(row);
    Pm()->SetFocusIndicatorVisible(false);
    ASSERT_TRUE(row->IsFocused());
    const RECT frame = row->GetFocusRect();
    wchar_t expected[64];
    swprintf(expected, 64, L"focus %ld,%ld,%ld,%ld", frame.left, frame.top, frame.right, frame.bottom);
    DuiLib::CRenderRecorder recorder;
    ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<std::wstring> frames;
    for (const std::wstring& line : recorder.lines)
        if (line.rfind(L"focus ", 0) == 0) frames.push_back(line);
    EXPECT_EQ(frames, std::vector<std::wstring>{expected});
}

}  // namespace
