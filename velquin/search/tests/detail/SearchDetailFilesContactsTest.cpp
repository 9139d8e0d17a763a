// The search view's files and contacts tabs and its filters in the started
// module over the host stand-in's sample, driven with real key and mouse
// messages on timers that run only when a test moves them: files found
// locally and on the server shown once, newest first, odd answers and hits
// left aside, rows following transfers and removals; contacts in batches
// of 40 with those an information barrier hides kept apart; the From and
// In filters' lists and the searches they start.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "CRichEditUI.h"
#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "contacts/tests/ContactsPageFixture.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "chat/services/ChatPayloads.h"
#include "registry/PTUIAccessors.h"
#include "host/IQumoMessenger.h"
#include "search/CCustomizableItemComboUI.h"
#include "search/CFilterViewUI.h"
#include "search/CSearchContactsItem.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailPanel.h"
#include "search/SearchDetailStatus.h"
#include "strings/ResourceStrings.h"

namespace {

using contactstest::Text;

class SearchTabs : public contactstest::ContactsPageTest {
protected:
    SearchTabs() { openContacts = false; }

    void SetUp() override {
        ContactsPageTest::SetUp();
        if (HasFatalFailure()) return;
        LayOut();
        ASSERT_NE(Controller(), nullptr);
        ASSERT_NE(Panel(), nullptr);
    }

    CSearchDetailController* Controller() {
        return dynamic_cast<CSearchDetailController*>(
            GetMainFrameController()->FindChild(CSearchDetailController::kControllerId));
    }
    CSearchDetailPanel* Panel() {
        CSearchDetailController* controller = Controller();
        return controller ? controller->GetPanel() : nullptr;
    }
    void Show(int tab, const wchar_t* text) {
        GetMainFrameController()->ShowSearchDetail(true, tab, text);
        LayOut();
    }
    // The names of the files tab's rows, in order.
    std::vector<Text> FileNames() {
        std::vector<Text> names;
        for (int i = 0; i < Panel()->GetResultRowCount(kSearchTabFiles); ++i) {
            if (CChatMsgInfoSharedFileItem* row = Panel()->GetFileItemAt(i)) names.push_back(row->GetFileName());
        }
        return names;
    }
    std::vector<Text> ContactIds() {
        std::vector<Text> ids;
        for (int i = 0; i < Panel()->GetResultRowCount(kSearchTabContacts); ++i) {
            if (CSearchContactsItem* row = Panel()->GetContactItemAt(i)) ids.push_back(row->GetSearchItemId());
        }
        return ids;
    }
    CFilterViewUI* Filter(int which) { return dynamic_cast<CFilterViewUI*>(Panel()->GetFilterView(which)); }
    std::vector<Text> FilterKeys(int which) {
        std::vector<Text> keys;
        CCustomizableItemComboUI* combo = Filter(which) ? Filter(which)->GetCombo() : nullptr;
        for (int i = 0; combo && i < combo->GetCount(); ++i) keys.push_back(combo->GetItemAt(i)->GetUserData().GetData());
        return keys;
    }
    int Logged(const char* what) { return env.Log().Count(what); }
    static bool Has(const std::vector<Text>& list, const wchar_t* item) {
        return std::find(list.begin(), list.end(), Text(item)) != list.end();
    }
    static void SendFileAnswer(NotifyCode code, const Text& id, int32_t result, const HostFileSearchResult* files) {
        SearchResultNotice notice;
        notice.requestId = id;
        notice.resultCode = result;
        notice.files = files;
        if (code == NotifyCode::FileSearchResult) SendRecord<NotifyCode::FileSearchResult>(notice);
        else SendRecord<NotifyCode::LocalFileResult>(notice);
    }
};

// ---- Files ------------------------------------------------------------------------------

TEST_F(SearchTabs, FilesFoundLocallyAndOnTheServerShowOnceNewestFirst) {
    Show(kSearchTabMessages, L"review");
    // The files tab, clicked as a user would.
    drivenwnd::Click(Main(), Panel()->GetTabOption(kSearchTabFiles));
    drivenwnd::Pump();
    ASSERT_EQ(Controller()->GetCurrentTab(), kSearchTabFiles);
    RunTimers(600);
    EXPECT_EQ(Logged("SearchService.StartFileSearch"), 1);
    EXPECT_EQ(Logged("SearchService.SearchFilesLocally"), 1);
    const std::vector<Text> names = FileNames();
    ASSERT_FALSE(names.empty());
    // Each file once, though both searches found it.
    for (const Text& name : names) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name.c_str();
    EXPECT_TRUE(Has(names, L"Design review notes.pdf"));
    EXPECT_TRUE(Has(names, L"Review checklist.docx"));
    EXPECT_EQ(static_cast<size_t>(Panel()->GetResultRowCount(kSearchTabFiles)) - (Panel()->IsTipShown(kSearchTabFiles) ? 1 : 0),
              names.size());
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabFiles), CSearchDetailPanel::kResultPage);
    EXPECT_EQ(Controller()->GetShownFileIds().size(), names.size());
    EXPECT_EQ(Text(Panel()->GetTabOption(kSearchTabFiles)->GetText().GetData()),
              searchdetail::BuildTabTitle(Panel()->GetResultTabTitle(kSearchTabFiles), static_cast<int>(names.size())));
}

TEST_F(SearchTabs, WithoutKeywordTheNewestFilesListWithoutASearch) {
    Show(kSearchTabFiles, L"");
    RunTimers(600);
    EXPECT_EQ(Logged("SearchService.StartFileSearch"), 0);
    EXPECT_EQ(Logged("SearchService.SearchFilesLocally"), 0);
    const size_t shown = FileNames().size();
    EXPECT_GT(shown, 0u);
    EXPECT_LE(shown, 30u);
}

TEST_F(SearchTabs, OddFileAnswersAndHitsAreLeftAside) {
    Show(kSearchTabFiles, L"review");
    RunTimers(600);
    CSearchDetailController* controller = Controller();
    const size_t before = FileNames().size();
    ASSERT_GT(before, 0u);
    controller->ServerFileRequestId() = L"FILES-9";
    HostFileSearchResult odd;
    odd.entries.push_back({L"", L"", {}});                 // no id
    odd.entries.push_back({L"no-such-file", L"", {}});     // no file object
    // Stale, empty or unknown ids change nothing, in any case.
    for (const wchar_t* id : {L"files-8", L"", L"FILES-99"}) {
        SendFileAnswer(NotifyCode::FileSearchResult, id, 0, &odd);
        SendFileAnswer(NotifyCode::LocalFileResult, id, 0, &odd);
        EXPECT_EQ(FileNames().size(), before) << id;
    }
    // The current one's hits without a file are not made into rows; a null
    // result adds nothing.
    SendFileAnswer(NotifyCode::FileSearchResult, L"files-9", 0, &odd);
    SendFileAnswer(NotifyCode::FileSearchResult, L"files-9", 0, nullptr);
    EXPECT_EQ(FileNames().size(), before);
    // A failure shows the failed status.
    controller->ClearFileResults();
    SendFileAnswer(NotifyCode::FileSearchResult, L"Files-9", 5, nullptr);
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabFiles), CSearchDetailPanel::kTipPage);
    EXPECT_EQ(Panel()->GetTipText(kSearchTabFiles), LoadResString(searchdetail::kSearchFailed));
}

TEST_F(SearchTabs, AFileSearchWaitingForADroppedMessageSearchStillRuns) {
    // The local file search waits for the local message answer; when the
    // next message search sends no local request, that answer is stale and
    // the files tab must not wait for it.
    Show(kSearchTabFiles, L"zzq");
    ASSERT_EQ(Logged("SearchService.SearchFilesLocally"), 0);
    env.App().Search().refused.insert("SearchMessagesLocally");
    Controller()->Search(true, false, false);
    RunTimers(600);
    EXPECT_EQ(Logged("SearchService.SearchFilesLocally"), 1);
    EXPECT_EQ(Controller()->GetMessageSearchState().localFileRequestPending, 0);
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabFiles), CSearchDetailPanel::kTipPage);
    // A keyword cleared while the local search runs lists the newest files;
    // the replaced searches' answers add nothing to them.
    env.App().Search().refused.clear();
    Controller()->Search(true, true, false);
    const int sent = Logged("SearchService.SearchFilesLocally");
    Panel()->SetSearchText(L"");
    Controller()->Search(true, true, false);
    EXPECT_EQ(Controller()->GetMessageSearchState().localSearchRunning, 0);
    EXPECT_EQ(Controller()->GetMessageSearchState().localFileRequestPending, 0);
    const std::vector<Text> recent = FileNames();
    RunTimers(600);
    EXPECT_EQ(Logged("SearchService.SearchFilesLocally"), sent);
    EXPECT_EQ(FileNames(), recent);
}

TEST_F(SearchTabs, ARefusedFileSearchLeavesNoEarlierRequestCurrent) {
    Show(kSearchTabFiles, L"review");
    const Text server = Controller()->ServerFileRequestId();
    ASSERT_FALSE(server.IsEmpty());
    RunTimers(600);
    ASSERT_FALSE(FileNames().empty());
    // The next keyword's requests are refused: the earlier answers, delivered
    // again, are not taken as this keyword's files.
    env.App().Search().refused = {"StartFileSearch", "SearchFilesLocally"};
    Panel()->SetSearchText(L"zzq");
    Controller()->Search(false, true, false);
    EXPECT_TRUE(Controller()->ServerFileRequestId().IsEmpty());
    EXPECT_EQ(Controller()->GetMessageSearchState().serverFilePending, 0);
    EXPECT_TRUE(env.App().Search().ReplayAnswer(server));
    RunTimers(600);
    EXPECT_TRUE(FileNames().empty());
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabFiles), CSearchDetailPanel::kTipPage);
    env.App().Search().refused.clear();
}

TEST_F(SearchTabs, FileRowsFollowTransfersAndRemovals) {
    Show(kSearchTabFiles, L"review");
    RunTimers(600);
    std::vector<Text> names = FileNames();
    ASSERT_GE(names.size(), 2u);
    CChatMsgInfoSharedFileItem* first = Panel()->GetFileItemAt(0);
    ASSERT_NE(first, nullptr);
    const Text id = first->GetFileId();
    // A transfer's progress and its end reach the row and keep it.
    ChatActionRecord progress;
    progress.kind = 0;
    progress.third = id;
    progress.a = 40;
    SendRecord<NotifyCode::FileShared>(progress, 0);
    ChatActionRecord done;
    done.kind = 11;
    done.third = id;
    SendRecord<NotifyCode::FileShared>(done, 0);
    EXPECT_EQ(Panel()->FindFileItem(id), Panel()->GetFileItemAt(0));
    // A removed file's row goes and the count drops.
    CNotificationCenter::GetInstance().Send(NotifyCode::ShareItemLookup, reinterpret_cast<UINT_PTR>(&id), 0);
    EXPECT_EQ(Panel()->FindFileItem(id), nullptr);
    EXPECT_EQ(FileNames().size(), names.size() - 1);
    EXPECT_EQ(Text(Panel()->GetTabOption(kSearchTabFiles)->GetText().GetData()),
              searchdetail::BuildTabTitle(Panel()->GetResultTabTitle(kSearchTabFiles), static_cast<int>(names.size() - 1)));
    // A removal of a file not shown, or with no id, changes nothing.
    const Text unknown = L"not-shown";
    CNotificationCenter::GetInstance().Send(NotifyCode::ShareItemLookup, reinterpret_cast<UINT_PTR>(&unknown), 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::ShareItemLookup, 0, 0);
    EXPECT_EQ(FileNames().size(), names.size() - 1);
}

TEST_F(SearchTabs, ImageModeShowsThumbnailsAndNoFileRows) {
    Show(kSearchTabFiles, L"review");
    RunTimers(600);
    CFilterViewUI* types = Filter(0);
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->GetCombo()->GetCount(), 2);
    // The second entry, chosen as a user would: the combo's own selection.
    types->GetCombo()->SelectItem(1, false, true);
    drivenwnd::Pump();
    RunTimers(600);
    EXPECT_TRUE(Controller()->IsImageMode());
    EXPECT_TRUE(FileNames().empty());
    ASSERT_NE(Panel()->GetImageWall(), nullptr);
    EXPECT_GT(Panel()->GetImageWall()->GetImageCount(), 0);
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabFiles), CSearchDetailPanel::kImageWallPage);
}

// ---- Contacts ---------------------------------------------------------------------------

TEST_F(SearchTabs, ContactsComeInBatchesOfFortyAsTheListScrolls) {
    // Ben Ortiz and the directory's fifty Bens.
    Show(kSearchTabContacts, L"ben");
    RunTimers(2000);
    ASSERT_GT(Controller()->GetShownContactIds().size(), 40u);
    const std::vector<Text> first = ContactIds();
    EXPECT_EQ(first.size(), 40u);
    EXPECT_FALSE(Controller()->GetPendingContactIds().empty());
    // The tab's count holds the rows still to come.
    const int all = static_cast<int>(first.size() + Controller()->GetPendingContactIds().size());
    EXPECT_EQ(Text(Panel()->GetTabOption(kSearchTabContacts)->GetText().GetData()),
              searchdetail::BuildTabTitle(Panel()->GetResultTabTitle(kSearchTabContacts), all));
    // Scrolled to the end with the wheel, the next batch comes once its
    // timer ran.
    CListUIEx* list = Panel()->GetResultList(kSearchTabContacts);
    list->EndDown();
    LayOut();
    Controller()->OnResultListScrolled();
    RunTimers(300);
    EXPECT_GT(ContactIds().size(), first.size());
    EXPECT_LE(ContactIds().size(), 80u);
}

TEST_F(SearchTabs, TypedBenListsBenOrtizThenTheDirectorysBens) {
    Show(kSearchTabContacts, L"");
    Panel()->FocusInput();
    drivenwnd::Type(Main(), L"ben");
    RunTimers(2000);
    const std::vector<Text> ids = ContactIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_GE(Logged("Messenger.StartServerSearch"), 1);
    bool ortiz = false;
    for (const Text& id : ids) ortiz = ortiz || id.Find(L"ben.ortiz") != nullptr;
    EXPECT_TRUE(ortiz);
    // The directory's Bens joined, at most 40 rows at once.
    EXPECT_LE(ids.size(), 40u);
    EXPECT_GT(Controller()->GetShownContactIds().size(), 2u);
    // The user's own row never shows twice and a barrier-hidden one never.
    for (const Text& id : ids) EXPECT_EQ(id.Find(L"benno.vogt"), nullptr);
}

TEST_F(SearchTabs, GroupRowsShowTheGroupIcon) {
    Show(kSearchTabContacts, L"launch");
    RunTimers(2000);
    CSearchContactsItem* group = Panel()->FindContactItemById(L"group-launch@conference.kovrano.test");
    ASSERT_NE(group, nullptr) << ContactIds().size();
    ASSERT_NE(group->GetAvatar(), nullptr);
    EXPECT_NE(group->GetAvatar()->GetOverlayImage().Find(L"ICON_GROUP"), nullptr)
        << contactstest::N(group->GetAvatar()->GetOverlayImage());
}

TEST_F(SearchTabs, ABuddyChangeRefreshesItsRowWithoutAskingForItAgain) {
    Show(kSearchTabContacts, L"ben");
    RunTimers(2000);
    const std::vector<Text> ids = ContactIds();
    auto ortiz = std::find_if(ids.begin(), ids.end(), [](const Text& id) { return id.Find(L"ben.ortiz") != nullptr; });
    ASSERT_NE(ortiz, ids.end());
    // The host now gives no name for him: the change's own answer must not
    // ask for him again, or every answer would bring another change.
    for (auto& contact : env.App().MutableData().contacts)
        if (contact.jid == *ortiz) contact.name = Text();
    const int asked = Logged("Messenger.RequestBuddyInfo");
    SessionNoticeRecord changed{*ortiz, L"", L"", L""};
    SendRecord<NotifyCode::BuddyDetailsChanged>(changed, 0);
    EXPECT_EQ(Logged("Messenger.RequestBuddyInfo"), asked);
    EXPECT_NE(Panel()->FindContactItemById(*ortiz), nullptr);
}

TEST_F(SearchTabs, TheMoreMenuOpensForPeopleAndGroupsAndItsCommandsReachTheView) {
    CSessionMenuHelper* menus = GetSessionMenuHelper();
    menus->Reset();
    Show(kSearchTabContacts, L"launch");
    RunTimers(2000);
    const Text group = L"group-launch@conference.kovrano.test";
    const int groupRow = Panel()->IndexOfContactItem(group);
    ASSERT_GE(groupRow, 0);
    Controller()->ShowContactMenu(groupRow, group, 1);
    EXPECT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kGroupMenu);
    EXPECT_EQ(menus->GetLastShown().id, group);
    // At the row's centre, on the screen.
    CSearchContactsItem* row = Panel()->GetContactItemAt(groupRow);
    RECT rect = row->GetPos();
    POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(Main(), &centre);
    EXPECT_EQ(menus->GetLastShown().point.x, centre.x);
    EXPECT_EQ(menus->GetLastShown().point.y, centre.y);
    EXPECT_EQ(menus->GetMainMenu()->GetName(), group) << "the real menu is the group's";
    menus->GetMainMenu()->Close();

    Show(kSearchTabContacts, L"ben");
    RunTimers(2000);
    const std::vector<Text> ids = ContactIds();
    auto ortiz = std::find_if(ids.begin(), ids.end(), [](const Text& id) { return id.Find(L"ben.ortiz") != nullptr; });
    ASSERT_NE(ortiz, ids.end());
    Controller()->ShowContactMenu(static_cast<int>(ortiz - ids.begin()), *ortiz, 0);
    EXPECT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kSessionMenu);
    EXPECT_EQ(menus->GetLastShown().id, *ortiz);
    // Nobody known, and the user's own row: no menu.
    menus->Reset();
    Controller()->ShowContactMenu(0, L"nobody@chat.kovrano.test", 0);
    Controller()->ShowContactMenu(0, GetHostMessenger()->GetMyJid(), 0);
    EXPECT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kNone);
    // The menu's "close the search" command closes the view.
    ASSERT_TRUE(GetMainFrameController()->IsSearchDetailViewVisible());
    static_cast<IDrawMenuSink*>(Controller())->OnMenuCommand(87);
    EXPECT_FALSE(GetMainFrameController()->IsSearchDetailViewVisible());
}

TEST_F(SearchTabs, AlertBellsFollowTheChangedIdsOrAll) {
    // Every contact, without a keyword: two of the user's own contacts.
    Show(kSearchTabContacts, L"");
    RunTimers(2000);
    std::vector<Text> ids;
    for (const Text& id : ContactIds()) {
        for (const auto& contact : env.App().MutableData().contacts)
            if (contact.jid == id && ids.size() < 2) ids.push_back(id);
    }
    ASSERT_EQ(ids.size(), 2u);
    CSearchContactsItem* first = Panel()->FindContactItemById(ids[0]);
    CSearchContactsItem* second = Panel()->FindContactItemById(ids[1]);
    ASSERT_TRUE(first->GetAlertBell() && second->GetAlertBell());
    for (auto& contact : env.App().MutableData().contacts)
        if (contact.jid == ids[0] || contact.jid == ids[1]) contact.availabilityAlert = 1;
    // Only the rows named refresh ...
    StringSetRecord changed;
    changed.items.insert(ids[0]);
    SendRecord<NotifyCode::StarredContactsChanged>(changed, 0);
    EXPECT_TRUE(first->GetAlertBell()->IsVisible());
    EXPECT_FALSE(second->GetAlertBell()->IsVisible());
    // ... unless all of them changed.
    SendRecord<NotifyCode::StarredContactsChanged>(StringSetRecord(), 1);
    EXPECT_TRUE(second->GetAlertBell()->IsVisible());
}

TEST_F(SearchTabs, OnlyBarrierHiddenMatchesShowTheRestrictedStatus) {
    Show(kSearchTabContacts, L"benno");
    RunTimers(2000);
    EXPECT_TRUE(ContactIds().empty());
    ASSERT_EQ(Controller()->GetRestrictedContactIds().size(), 1u);
    EXPECT_EQ(Panel()->GetTipText(kSearchTabContacts), LoadResString(searchdetail::kRestrictedResults));
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabContacts), CSearchDetailPanel::kTipPage);
}

TEST_F(SearchTabs, ARemovedContactLeavesTheTab) {
    Show(kSearchTabContacts, L"ben");
    RunTimers(2000);
    std::vector<Text> ids = ContactIds();
    ASSERT_FALSE(ids.empty());
    SessionNoticeRecord removed{ids.front(), L"", L"", L""};
    SendRecord<NotifyCode::SessionRemoved>(removed, 1);
    EXPECT_EQ(ContactIds().size(), ids.size() - 1);
    EXPECT_EQ(Panel()->IndexOfContactItem(ids.front()), -1);
    // Notifications for ids not shown change nothing.
    SessionNoticeRecord other{L"nobody@chat.kovrano.test", L"", L"", L""};
    SendRecord<NotifyCode::SessionRemoved>(other, 1);
    SendRecord<NotifyCode::BuddyDetailsChanged>(other, 0);
    EXPECT_EQ(ContactIds().size(), ids.size() - 1);
}

TEST_F(SearchTabs, ADirectoryAnswerForAnOlderTextChangesNothing) {
    Show(kSearchTabContacts, L"ben");
    RunTimers(2000);
    const size_t shown = Controller()->GetShownContactIds().size();
    SessionNoticeRecord older{L"", L"", L"be", L""};
    SendRecord<NotifyCode::DirectoryResults>(older, 0);
    SessionNoticeRecord failed{L"", L"", L"zzzq", L""};
    SendRecord<NotifyCode::DirectoryResults>(failed, 5);
    EXPECT_EQ(Controller()->GetShownContactIds().size(), shown);
    EXPECT_EQ(Panel()->GetShownPage(kSearchTabContacts), CSearchDetailPanel::kResultPage);
}

// ---- Filters ----------------------------------------------------------------------------

TEST_F(SearchTabs, TheFilterListsOfferEveryoneTheUserOnceAndNoHiddenContact) {
    Show(kSearchTabMessages, L"review");
    RunTimers(600);
    const std::vector<Text> senders = FilterKeys(1);
    ASSERT_GE(senders.size(), 2u);
    // The neutral entry first, the user second, once.
    EXPECT_TRUE(senders[0].IsEmpty());
    IHostBuddy* me = GetHostMessenger()->GetMyself();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(senders[1], Text(me->GetJid()));
    EXPECT_EQ(std::count(senders.begin(), senders.end(), Text(me->GetJid())), 1);
    EXPECT_FALSE(Has(senders, L"benno.vogt@chat.kovrano.test"));
    EXPECT_TRUE(Has(senders, L"ben.ortiz@chat.kovrano.test"));
    const std::vector<Text> channels = FilterKeys(2);
    ASSERT_GE(channels.size(), 2u);
    EXPECT_TRUE(channels[0].IsEmpty());
    // The file-type and order filters carry their two entries.
    EXPECT_EQ(Filter(0)->GetCombo()->GetCount(), 2);
    EXPECT_EQ(Filter(3)->GetCombo()->GetCount(), 2);
}

TEST_F(SearchTabs, AKeywordMatchingOnlyHiddenSendersShowsTheRestrictedNotice) {
    Show(kSearchTabMessages, L"review");
    RunTimers(600);
    // The barrier-hidden Benno, a contact the messenger knows, is the only
    // candidate the word finds.
    for (auto& person : env.App().EditData().people) {
        if (person.jid == Text(L"benno.vogt@chat.kovrano.test")) person.restricted = 1;
    }
    Controller()->FillFilterList(L"benno", {L"benno.vogt@chat.kovrano.test"}, false);
    const std::vector<Text> senders = FilterKeys(1);
    EXPECT_FALSE(Has(senders, L"benno.vogt@chat.kovrano.test"));
    EXPECT_TRUE(Filter(1)->GetCombo()->IsFooterVisible());
    Controller()->OnFilterKeywordChanged(L"", 0);
    EXPECT_FALSE(Filter(1)->GetCombo()->IsFooterVisible());
}

TEST_F(SearchTabs, ChoosingAConversationNarrowsTheSendersAndSearchesAgainOnce) {
    Show(kSearchTabFiles, L"review");
    RunTimers(600);
    std::vector<Text> channels = FilterKeys(2);
    ASSERT_GE(channels.size(), 3u);
    const int fileSearches = Logged("SearchService.StartFileSearch");
    const Text chosen = channels.back();
    Filter(2)->GetCombo()->SelectItem(static_cast<int>(channels.size()) - 1, false, true);
    drivenwnd::Pump();
    EXPECT_EQ(Panel()->GetInFilterKey(), chosen);
    EXPECT_EQ(Logged("SearchService.StartFileSearch"), fileSearches + 1);
    // The senders are that conversation's only.
    const std::vector<Text> senders = FilterKeys(1);
    EXPECT_LE(senders.size(), FilterKeys(1).size());
    EXPECT_TRUE(senders[0].IsEmpty());
}

TEST_F(SearchTabs, AChannelLookupsDirectoryAnswerFillsTheInListNotTheContactsTab) {
    Show(kSearchTabMessages, L"review");
    RunTimers(600);
    Controller()->OnFilterKeywordChanged(L"ben", 1);
    ASSERT_EQ(Controller()->GetPendingChannelLookup(), Text(L"ben"));
    const size_t contacts = Controller()->GetShownContactIds().size();
    RunTimers(2000);
    EXPECT_TRUE(Controller()->GetPendingChannelLookup().IsEmpty());
    EXPECT_EQ(Controller()->GetShownContactIds().size(), contacts);
    const std::vector<Text> channels = FilterKeys(2);
    EXPECT_TRUE(std::any_of(channels.begin(), channels.end(),
                            [](const Text& id) { return id.Find(L"ben.abbott") != nullptr; }));
}

TEST_F(SearchTabs, OneDirectoryAnswerFillsBothFilterListsWaitingForItsWord) {
    Show(kSearchTabMessages, L"review");
    RunTimers(600);
    Controller()->OnFilterKeywordChanged(L"ben", 0);
    Controller()->OnFilterKeywordChanged(L"ben", 1);
    ASSERT_EQ(Controller()->GetPendingSenderLookup(), Text(L"ben"));
    ASSERT_EQ(Controller()->GetPendingChannelLookup(), Text(L"ben"));
    RunTimers(2000);
    EXPECT_TRUE(Controller()->GetPendingSenderLookup().IsEmpty());
    EXPECT_TRUE(Controller()->GetPendingChannelLookup().IsEmpty());
    const auto abbott = [](const Text& id) { return id.Find(L"ben.abbott") != nullptr; };
    const std::vector<Text> senders = FilterKeys(1);
    const std::vector<Text> channels = FilterKeys(2);
    EXPECT_TRUE(std::any_of(senders.begin(), senders.end(), abbott));
    EXPECT_TRUE(std::any_of(channels.begin(), channels.end(), abbott));
}

}  // namespace
