// The search detail view's rules as tables: status texts and pages per tab,
// what is announced, which tabs the account offers, request matching and
// the indicator's bar.
#include <gtest/gtest.h>

#include "search/CIndicatorUI.h"
#include "search/CSearchDetailController.h"
#include "search/SearchDetailStatus.h"

namespace {

using namespace searchdetail;
using Text = Cmm::CStringT<wchar_t>;

TEST(SearchDetailTables, StatusStringsPerTab) {
    const TabBuckets none;
    TabBuckets onlyRestricted;
    onlyRestricted.restricted = true;
    TabBuckets restrictedAndGroups = onlyRestricted;
    restrictedAndGroups.groups = true;
    TabBuckets restrictedAndPersons = onlyRestricted;
    restrictedAndPersons.persons = true;
    struct Case {
        int tab;
        bool failed;
        bool keyword;
        TabBuckets buckets;
        int id;
        bool withKeyword;
    } cases[] = {
        {kSearchTabMessages, false, true, none, kMessagesNoneFor, true},
        {kSearchTabMessages, false, false, none, kMessagesEmpty, false},
        {kSearchTabFiles, false, true, none, kFilesNoneFor, true},
        {kSearchTabFiles, false, false, none, kFilesEmpty, false},
        {kSearchTabContacts, false, true, none, kContactsNoneFor, true},
        {kSearchTabContacts, false, false, none, 0, false},
        {kSearchTabContacts, false, true, onlyRestricted, kRestrictedResults, false},
        {kSearchTabContacts, false, true, restrictedAndGroups, kContactsNoneFor, true},
        {kSearchTabContacts, false, true, restrictedAndPersons, kContactsNoneFor, true},
        {kSearchTabContacts, false, false, onlyRestricted, 0, false},
        // A failure reads the same on every tab.
        {kSearchTabMessages, true, true, none, kSearchFailed, false},
        {kSearchTabFiles, true, false, none, kSearchFailed, false},
        {kSearchTabContacts, true, true, onlyRestricted, kSearchFailed, false},
        {3, false, true, none, 0, false},
    };
    for (const Case& c : cases) {
        const StatusString status = ChooseStatusString(c.tab, c.failed, c.keyword, c.buckets);
        EXPECT_EQ(status.id, c.id) << "tab " << c.tab << " failed " << c.failed << " keyword " << c.keyword;
        EXPECT_EQ(status.withKeyword, c.withKeyword) << "tab " << c.tab;
    }
}

TEST(SearchDetailTables, RestrictedNoticeOnlyWhenGroupsAloneAreShown) {
    TabBuckets b;
    b.restricted = true;
    b.groups = true;
    EXPECT_TRUE(ShowsRestrictedNotice(kSearchTabContacts, true, b));
    EXPECT_FALSE(ShowsRestrictedNotice(kSearchTabContacts, false, b));
    EXPECT_FALSE(ShowsRestrictedNotice(kSearchTabMessages, true, b));
    b.persons = true;
    EXPECT_FALSE(ShowsRestrictedNotice(kSearchTabContacts, true, b));
    b.persons = false;
    b.restricted = false;
    EXPECT_FALSE(ShowsRestrictedNotice(kSearchTabContacts, true, b));
}

TEST(SearchDetailTables, PagePerState) {
    struct Case {
        int tab;
        bool failed;
        int count;
        bool loading;
        bool text;
        bool imageMode;
        TabPage page;
    } cases[] = {
        {kSearchTabMessages, true, 5, false, true, false, TabPage::Tip},
        {kSearchTabMessages, false, 5, true, true, false, TabPage::Results},
        {kSearchTabFiles, false, 2, false, true, true, TabPage::ImageWall},
        {kSearchTabMessages, false, 2, false, true, true, TabPage::Results},
        {kSearchTabContacts, false, 0, true, true, false, TabPage::Waiting},
        {kSearchTabContacts, false, 0, false, true, false, TabPage::Tip},
        {kSearchTabContacts, false, 0, false, false, false, TabPage::Results},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseTabPage(c.tab, c.failed, c.count, c.loading, c.text, c.imageMode), c.page)
            << "tab " << c.tab << " count " << c.count << " loading " << c.loading;
    }
}

TEST(SearchDetailTables, AnnouncementsPerTab) {
    struct Case {
        int tab;
        int one;
        int many;
    } cases[] = {{kSearchTabMessages, 20241, 20238}, {kSearchTabFiles, 20242, 20239}, {kSearchTabContacts, 20243, 20240},
                 {3, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(OneResultString(c.tab), c.one) << c.tab;
        EXPECT_EQ(ManyResultsString(c.tab), c.many) << c.tab;
    }
    // Without results the tab's tip is spoken as it stands.
    EXPECT_EQ(BuildAnnouncement(kSearchTabFiles, L"x", 0, L"the tip"), Text(L"the tip"));
    // Spoken when current, and while loading only once there are results.
    EXPECT_TRUE(AnnouncesStatus(1, 1, 0, false, false));
    EXPECT_FALSE(AnnouncesStatus(1, 1, 0, true, false));
    EXPECT_TRUE(AnnouncesStatus(1, 1, 3, true, false));
    EXPECT_FALSE(AnnouncesStatus(1, 0, 3, false, false));
    EXPECT_FALSE(AnnouncesStatus(1, 1, 3, false, true));
}

TEST(SearchDetailTables, TheKeywordIsInsertedAsText) {
    EXPECT_EQ(FillCountAndKeyword(L"%d found for %s", 12, L"ben"), Text(L"12 found for ben"));
    // A keyword holding format characters stays as typed.
    EXPECT_EQ(FillCountAndKeyword(L"No files for %s", 0, L"%s%d%n"), Text(L"No files for %s%d%n"));
    EXPECT_EQ(FillCountAndKeyword(L"100%% of %s", 0, L"a"), Text(L"100% of a"));
    EXPECT_EQ(FillCountAndKeyword(L"trailing %", 0, L"a"), Text(L"trailing %"));
    EXPECT_EQ(BuildTabTitle(L"Files", 0), Text(L"Files (0)"));
    EXPECT_EQ(BuildTabTitle(L"Messages", 9999), Text(L"Messages (9999)"));
}

TEST(SearchDetailTables, RecentLabel) {
    EXPECT_EQ(RecentLabelString(kSearchTabMessages, false), 0);
    EXPECT_EQ(RecentLabelString(kSearchTabFiles, false), kRecentFiles);
    EXPECT_EQ(RecentLabelString(kSearchTabContacts, false), kRecentContacts);
    EXPECT_EQ(RecentLabelString(kSearchTabFiles, true), 0);
    EXPECT_EQ(RecentLabelString(kSearchTabContacts, true), 0);
}

TEST(SearchDetailTables, SortOrderOfTheOrderFilter) {
    EXPECT_EQ(SortOrderOfSelection(1), 1);
    EXPECT_EQ(SortOrderOfSelection(0), 2);
    EXPECT_EQ(SortOrderOfSelection(-1), 1);  // no entry selected is not the first
}

TEST(SearchDetailTables, TabAvailability) {
    struct Case {
        int chat;
        bool messageOff;
        bool hasFiles;
        bool filesOff;
        bool hook;
        bool messages;
        bool files;
    } cases[] = {
        {0, false, true, false, false, true, true},    {3, false, true, false, false, true, true},
        {2, false, true, false, false, false, false},  {0, true, true, false, false, false, false},
        {0, false, false, false, false, true, false},  {0, false, true, true, false, true, false},
        {0, false, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        AvailabilityInput input;
        input.chatAvailability = c.chat;
        input.messageSearchDisabled = c.messageOff;
        input.hasFileSearch = c.hasFiles;
        input.fileSearchDisabled = c.filesOff;
        input.restrictedByHook = c.hook;
        const TabAvailability offer = ComputeTabAvailability(input);
        EXPECT_EQ(offer.messages, c.messages) << c.chat << c.messageOff << c.hasFiles << c.filesOff << c.hook;
        EXPECT_EQ(offer.files, c.files) << c.chat << c.messageOff << c.hasFiles << c.filesOff << c.hook;
    }
    // A hidden tab gives way.
    EXPECT_EQ(ChooseAvailableTab(0, false, false), 2);
    EXPECT_EQ(ChooseAvailableTab(1, true, false), 0);
    EXPECT_EQ(ChooseAvailableTab(1, false, false), 2);
    EXPECT_EQ(ChooseAvailableTab(2, false, false), 2);
    EXPECT_EQ(ChooseAvailableTab(0, true, false), 0);
}

TEST(SearchDetailTables, AnswersMatchTheLatestRequestWithoutCase) {
    struct Case {
        const wchar_t* outstanding;
        const wchar_t* answered;
        bool current;
    } cases[] = {
        {L"req-2", L"req-2", true}, {L"REQ-2", L"req-2", true}, {L"req-2", L"Req-2", true},
        {L"req-2", L"req-1", false}, {L"req-2", L"", false},    {L"", L"", false},
        {L"", L"req-1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSearchDetailController::IsCurrentRequest(c.outstanding, c.answered), c.current)
            << "case " << (&c - cases);
    }
}

TEST(SearchDetailTables, IndicatorBarFollowsTheOption) {
    const RECT control = {0, 33, 420, 36};
    const RECT bar = CIndicatorUI::BarRect(control, RECT{80, 0, 140, 33});
    EXPECT_EQ(bar.left, 80);
    EXPECT_EQ(bar.right, 140);
    EXPECT_EQ(bar.top, 33);
    EXPECT_EQ(bar.bottom, 36);
    // An option reaching past the control is cut at its edge.
    const RECT cut = CIndicatorUI::BarRect(control, RECT{400, 0, 500, 33});
    EXPECT_EQ(cut.right, 420);
}

}  // namespace
