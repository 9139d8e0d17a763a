// The all-files page opened from its entry of the chat list: the first
// pages of the user's own files and of all files from the host's file
// service, the server's answers paging on, the tabs switched with real
// clicks, a file that moved in time re-placed, the server fetch once the
// local pages ran out (on a 100 ms timer), file search with its
// announcement, and file records the page must not list.
#include "SpecialPageFixture.h"
#include "chat/services/ChatPayloads.h"

#include <algorithm>

#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/messages/CMsgLoadingItem.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/page/CChatAllFilesPanel.h"
#include "chat/page/ChatListKinds.h"
#include "chat/services/FileEventKinds.h"
#include "chat/services/SharedFileAnswerNotice.h"
#include "host/HostServiceObjects.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using namespace pagetest;

const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";
const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";

class AllFilesPage : public SpecialPage {
protected:
    void SetUp() override {
        SpecialPage::SetUp();
        if (HasFatalFailure()) return;
        files = OpenFromList<CChatAllFilesController>(kChatListAllFilesEntry, 10016);
        ASSERT_NE(files, nullptr);
        panel = files->GetPanel();
        ASSERT_NE(panel, nullptr);
        Later(50);  // the first pages
        LayOut();
    }
    void TearDown() override {
        SpecialPage::TearDown();
        if (GetAnnouncerHolder().window) CloseAnnouncerWindow(GetAnnouncerHolder());
        DuiLib::CAccProxy::EnableAccessibility(false);
    }
    HostFileObjectProvider& Provider() { return env.App().FileObjects(); }
    // The file ids of a tab's rows, top to bottom.
    std::vector<std::string> RowIds(int tab) {
        std::vector<std::string> ids;
        CListUIEx* list = panel->GetTabList(tab);
        for (int i = 0; i < list->GetCount(); ++i)
            if (auto* row = dynamic_cast<CChatMsgInfoSharedFileItem*>(list->GetItemAt(i))) ids.push_back(N(row->GetFileId()));
        return ids;
    }
    std::vector<int64_t> RowTimes(int tab) {
        std::vector<int64_t> times;
        CListUIEx* list = panel->GetTabList(tab);
        for (int i = 0; i < list->GetCount(); ++i)
            if (auto* row = dynamic_cast<CChatMsgInfoSharedFileItem*>(list->GetItemAt(i))) times.push_back(row->GetShareTime());
        return times;
    }
    // The server's answer to the tab's query, as the host raises it
    // (SharedFileAnswer).
    void AnswerFromServer(int tab, int status = 0) {
        HostSharedFileAnswer answer;
        ASSERT_TRUE(Provider().TakeAnswer(files->Tab(tab).requestId, answer));
        SendSharedFileAnswer(status, answer);
    }
    // A file of Dana's (or another owner's) shared in the open group at
    // `timeMs`.
    void AddFile(const wchar_t* id, const Text& name, int64_t timeMs, int kind = 0, const Text& owner = kDana) {
        // Without a name the path names none either.
        Provider().AddFile(id, name.IsEmpty() ? Text(L"C:\\files\\") : Text(L"C:\\files\\") + id + L".txt");
        Provider().SetFileDetails(id, 1, kind, name);
        Provider().SetFileOwner(id, owner, timeMs);
        if (timeMs) Provider().AddFileShare(id, kLaunch, timeMs);
    }
    Text MyJid() { return env.App().Messenger().GetMyJid(); }
    // A file event (FileShared) as the host raises it: the file id third, and
    // for kind 6 (a file message changed) also last; `a` the progress.
    void FileEvent(int kind, const Text& id, int32_t a = 0) {
        ChatActionRecord record;
        record.kind = kind;
        record.third = id;
        if (kind == 6) record.fourth = id;
        record.a = a;
        SendRecord<NotifyCode::FileShared>(record);
    }
    bool Lists(int tab, const std::string& id) {
        const std::vector<std::string> ids = RowIds(tab);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // The service's answer to a file search, as the host hands it to the
    // search callback (179).
    void AnswerSearch(const HostFileSearchResult& result) {
        env.App().Search().Callback()->OnSearchResultFirstThird(result.requestId, result.error, &result);
    }
    // Types a search and hands the page the service's answer, cut to its
    // first `keep` entries whose file may be listed (all for 0).
    void SearchFor(const wchar_t* keyword, size_t keep = 0) {
        panel->GetSearchBox()->SetSelAll();
        panel->GetSearchBox()->SetReplaceSel(keyword);
        Later(500);
        HostFileSearchResult result;
        ASSERT_TRUE(env.App().Search().TakeFileSearchResult(files->Tab(kSearchFilesTab).requestId, result));
        if (keep) {
            std::vector<HostFileSearchResult::Entry> kept;
            for (const auto& entry : result.entries)
                if (kept.size() < keep && files->IsFileListable(entry.fileId)) kept.push_back(entry);
            result.entries = kept;
        }
        AnswerSearch(result);
    }
    void SetBoundary(int64_t ms) {
        auto& values = env.App().EditData().retention.values;
        values[6] = static_cast<int32_t>(ms & 0xFFFFFFFF);
        values[7] = static_cast<int32_t>(ms >> 32);
    }
    static int64_t NowMs() { return Cmm::Time::Now().ToTimeT() * 1000; }

    CChatAllFilesController* files = nullptr;
    CChatAllFilesPanel* panel = nullptr;
};

TEST_F(AllFilesPage, TheEntryOpensMyFilesAndAllFilesPageOnWithTheServersAnswers) {
    EXPECT_EQ(panel->GetId(), 10016);
    EXPECT_EQ(Calls("FileService.QueryOwnFiles").size(), 1u);
    EXPECT_EQ(Calls("FileService.QueryAllFiles").size(), 1u);
    // My files: the sample's three, in the my-files tab shown first.
    EXPECT_TRUE(panel->GetTabContainer(kMyFilesTab)->IsVisible());
    EXPECT_EQ(RowIds(kMyFilesTab).size(), 3u);
    EXPECT_FALSE(panel->HasStatusRow(kMyFilesTab, CChatAllFilesPanel::kLoadingRow));
    // All files: a page of 20 and the server's next page on its way.
    drivenwnd::Click(Hwnd(), panel->GetTabButton(kAllFilesTab));
    EXPECT_TRUE(panel->GetTabContainer(kAllFilesTab)->IsVisible());
    EXPECT_FALSE(panel->GetTabContainer(kMyFilesTab)->IsVisible());
    EXPECT_EQ(RowIds(kAllFilesTab).size(), 20u);
    EXPECT_EQ(files->Tab(kAllFilesTab).awaitingServer, 1);
    EXPECT_TRUE(panel->HasStatusRow(kAllFilesTab, CChatAllFilesPanel::kLoadingRow));
    // Scrolled to the end meanwhile: nothing more is asked.
    files->OnViewEvent(kViewEventScrolledToEnd, kAllFilesTab, 0, nullptr);
    EXPECT_EQ(Calls("FileService.QueryAllFiles").size(), 1u);

    AnswerFromServer(kAllFilesTab);
    EXPECT_EQ(RowIds(kAllFilesTab).size(), 40u);
    EXPECT_FALSE(panel->HasStatusRow(kAllFilesTab, CChatAllFilesPanel::kLoadingRow));
    EXPECT_NE(files->Tab(kAllFilesTab).cursorTimeMs, 0);
    const std::vector<int64_t> times = RowTimes(kAllFilesTab);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end(), std::greater<int64_t>()));
    // The next page starts where the answer ended.
    files->OnViewEvent(kViewEventScrolledToEnd, kAllFilesTab, 0, nullptr);
    const std::vector<std::string> all = Calls("FileService.QueryAllFiles");
    ASSERT_EQ(all.size(), 2u);
    // The sample shares more than sixty files: the server has more after it.
    EXPECT_EQ(all[1], "," + std::to_string(files->Tab(kAllFilesTab).cursorTimeMs) + ",20,20,1");
    EXPECT_EQ(RowIds(kAllFilesTab).size(), 60u);
}

TEST_F(AllFilesPage, ATabButtonsGetTheWiderTextsWidthAndTheBarTwiceThat) {
    DuiLib::COptionUI* mine = panel->GetTabButton(kMyFilesTab);
    DuiLib::COptionUI* all = panel->GetTabButton(kAllFilesTab);
    EXPECT_EQ(Text(mine->GetText()), LoadResString(11500));
    EXPECT_EQ(Text(all->GetText()), LoadResString(11501));
    EXPECT_GT(mine->GetFixedWidth(), 40);
    EXPECT_EQ(mine->GetFixedWidth(), all->GetFixedWidth());
    EXPECT_EQ(panel->GetTabBar()->GetFixedWidth(), 2 * mine->GetFixedWidth());
}

TEST_F(AllFilesPage, AFileSharedAgainMovesToItsNewPlaceAndEqualTimesKeepEveryFile) {
    drivenwnd::Click(Hwnd(), panel->GetTabButton(kAllFilesTab));
    const std::vector<std::string> before = RowIds(kAllFilesTab);
    ASSERT_EQ(before.size(), 20u);
    const std::string last = before.back();
    const Text lastId(std::wstring(last.begin(), last.end()).c_str());
    Provider().AddFileShare(lastId, kLaunch, NowMs() - 1000);
    ChatActionRecord moved;
    moved.kind = FileEventKind::FileReplaced;
    moved.third = lastId;
    SendRecord<NotifyCode::FileShared>(moved);
    EXPECT_EQ(RowIds(kAllFilesTab).front(), last);
    EXPECT_EQ(RowIds(kAllFilesTab).size(), 20u);

    // Two new files shared at the same moment: both listed, the greater id first.
    const int64_t same = NowMs() - 500;
    AddFile(L"file-same-a", L"a.txt", same);
    AddFile(L"file-same-b", L"b.txt", same);
    for (const wchar_t* id : {L"file-same-a", L"file-same-b"}) {
        ChatActionRecord shared;
        shared.kind = FileEventKind::FileAdded;
        shared.third = id;
        SendRecord<NotifyCode::FileShared>(shared);
    }
    const std::vector<std::string> now = RowIds(kAllFilesTab);
    ASSERT_GE(now.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(now.begin(), now.begin() + 3),
              (std::vector<std::string>{"file-same-b", "file-same-a", last}));
    // A file shared by someone else never joins my files.
    const std::vector<std::string> mine = RowIds(kMyFilesTab);
    EXPECT_EQ(std::count(mine.begin(), mine.end(), "file-same-a"), 0);
}

// Rows build their controls where the list places them in view: those
// shown carry their file's name, owner and size; a row below the view has
// none until the list scrolls to it (or it is selected), and then shows
// its file as the others do, its search words marked.
TEST_F(AllFilesPage, RowsBuildTheirControlsWhenPlacedInViewAndThenShowTheirFile) {
    drivenwnd::Click(Hwnd(), panel->GetTabButton(kAllFilesTab));
    LayOut();
    CListUIEx* list = panel->GetTabList(kAllFilesTab);
    auto row = [&](int i) { return dynamic_cast<CChatMsgInfoSharedFileItem*>(list->GetItemAt(i)); };
    auto shows = [](CChatMsgInfoSharedFileItem* r) {
        return r->HasControls() && r->fileNameEdit && !Text(r->fileNameEdit->GetText()).IsEmpty() && r->ownerName &&
               !Text(r->ownerName->GetText()).IsEmpty() && r->infoLabel && !Text(r->infoLabel->GetText()).IsEmpty();
    };
    const int count = panel->GetFileRowCount(kAllFilesTab);
    ASSERT_GE(count, 20);
    ASSERT_NE(row(0), nullptr);
    EXPECT_TRUE(shows(row(0)));
    CChatMsgInfoSharedFileItem* last = row(count - 1);
    ASSERT_NE(last, nullptr);
    ASSERT_LT(list->GetPos().bottom, last->GetPos().top) << "the list shows every row";
    EXPECT_FALSE(last->HasControls());
    // A row selected by key builds at once, wherever it is.
    CChatMsgInfoSharedFileItem* selected = row(count - 2);
    ASSERT_FALSE(selected->HasControls());
    list->SelectItem(count - 2, false, false);
    EXPECT_TRUE(shows(selected));
    EXPECT_FALSE(selected->GetAccessibleText().IsEmpty());
    if (!last->HasControls()) last->HighlightKeywords(std::vector<Text>{last->GetFileName().Left(2)});
    list->SetScrollPos(SIZE{0, list->GetScrollRange().cy});
    LayOut();
    EXPECT_TRUE(shows(last));
    EXPECT_FALSE(last->GetAccessibleText().IsEmpty());
}

// A file's transfer events reach its rows with the host's file object, and
// a removal takes the file out of every tab. The user's own rows name no
// sender; others' rows do.
TEST_F(AllFilesPage, FileEventsUpdateOrRemoveTheFilesRowsInEveryTab) {
    drivenwnd::Click(Hwnd(), panel->GetTabButton(kAllFilesTab));
    const std::vector<std::string> mine = RowIds(kMyFilesTab);
    ASSERT_FALSE(mine.empty());
    const Text id(std::wstring(mine.front().begin(), mine.front().end()).c_str());
    CChatMsgInfoSharedFileItem* own = panel->FindFileRow(kMyFilesTab, id, Text());
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->senderName.IsEmpty());
    for (int i = 0; i < panel->GetTabList(kAllFilesTab)->GetCount(); ++i) {
        auto* row = dynamic_cast<CChatMsgInfoSharedFileItem*>(panel->GetTabList(kAllFilesTab)->GetItemAt(i));
        if (row && !row->sessionId.IsEmpty()) {
            EXPECT_FALSE(row->senderName.IsEmpty()) << N(row->GetFileId());
        }
    }
    for (int kind : {FileEventKind::TransferProgress, FileEventKind::TransferStatus, FileEventKind::TransferDone}) {
        CChatMsgInfoSharedFileItem* row = panel->FindFileRow(kMyFilesTab, id, Text());
        ASSERT_NE(row, nullptr) << kind;
        const int before = row->progressUpdates;
        ChatActionRecord progress;
        progress.kind = kind;
        progress.third = id;
        SendRecord<NotifyCode::FileShared>(progress);
        row = panel->FindFileRow(kMyFilesTab, id, Text());
        ASSERT_NE(row, nullptr) << kind;
        // A finished transfer may build the row again first.
        if (kind == FileEventKind::TransferDone) {
            EXPECT_GE(row->progressUpdates, 1);
        } else {
            EXPECT_EQ(row->progressUpdates, before + 1) << kind;
        }
        EXPECT_NE(row->progressFile, nullptr) << kind;
    }
    ChatActionRecord removed;
    removed.kind = FileEventKind::FileDeleted;
    removed.third = id;
    SendRecord<NotifyCode::FileShared>(removed);
    for (int tab : {kMyFilesTab, kAllFilesTab}) EXPECT_EQ(panel->FindFileRow(tab, id, Text()), nullptr) << tab;
}

// A file removed leaves every tab; a file shared to a session comes into
// all files, and into my files only when it is the user's; a file looked up
// again (changed, or removed from sessions) moves to its share time, or
// leaves every tab when the host no longer has it.
TEST_F(AllFilesPage, RemovedChangedAndLookedUpFilesLeaveJoinOrMoveInTheTabs) {
    drivenwnd::Click(Hwnd(), panel->GetTabButton(kAllFilesTab));
    AddFile(L"file-new-dana", L"dana.txt", NowMs() - 200);
    AddFile(L"file-new-mine", L"mine.txt", NowMs() - 100, 0, MyJid());
    struct Step {
        const char* what;
        int kind;
        const wchar_t* id;
        bool mine, all;  // listed afterwards
    } steps[] = {
        {"someone's new file", FileEventKind::SharedToSession, L"file-new-dana", false, true},
        {"the user's new file", FileEventKind::SharedToSession, L"file-new-mine", true, true},
        {"the user's file removed", FileEventKind::RemovedByUser, L"file-new-mine", false, false},
        {"someone's file removed", FileEventKind::RemovedByUser, L"file-new-dana", false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        FileEvent(step.kind, step.id);
        const std::string id = N(step.id);
        EXPECT_EQ(Lists(kMyFilesTab, id), step.mine);
        EXPECT_EQ(Lists(kAllFilesTab, id), step.all);
        if (step.all) EXPECT_EQ(RowIds(kAllFilesTab).front(), id);
        if (step.mine) EXPECT_EQ(RowIds(kMyFilesTab).front(), id);
    }
    for (int kind : {FileEventKind::FileChanged, FileEventKind::RemovedFromSessions}) {
        SCOPED_TRACE(kind);
        const std::string last = RowIds(kAllFilesTab).back();
        const Text lastId(std::wstring(last.begin(), last.end()).c_str());
        Provider().AddFileShare(lastId, kLaunch, NowMs() - 50 + kind);
        FileEvent(kind, lastId);
        EXPECT_EQ(RowIds(kAllFilesTab).front(), last);
        Provider().ForgetFileObject(lastId);
        FileEvent(kind, lastId);
        EXPECT_FALSE(Lists(kAllFilesTab, last));
        EXPECT_FALSE(Lists(kMyFilesTab, last));
        EXPECT_EQ(RowIds(kAllFilesTab).size(), kind == 7 ? 19u : 18u);
    }
}

// A finished upload (9) re-places the user's row in my files only, and
// only at 100 percent; when the host has no object for the file any more,
// its row leaves my files.
TEST_F(AllFilesPage, AFinishedUploadMovesOrDropsOnlyTheMyFilesRow) {
    const std::vector<std::string> mine = RowIds(kMyFilesTab);
    ASSERT_GE(mine.size(), 2u);
    const std::string last = mine.back();
    const Text id(std::wstring(last.begin(), last.end()).c_str());
    const std::vector<std::string> all = RowIds(kAllFilesTab);
    Provider().AddFileShare(id, kLaunch, NowMs() - 1000);
    FileEvent(FileEventKind::DownloadProgress, id, 99);
    EXPECT_EQ(RowIds(kMyFilesTab), mine);
    FileEvent(FileEventKind::DownloadProgress, id, 100);
    EXPECT_EQ(RowIds(kMyFilesTab).front(), last);
    EXPECT_EQ(RowIds(kAllFilesTab), all);
    Provider().ForgetFileObject(id);
    FileEvent(FileEventKind::DownloadProgress, id, 100);
    EXPECT_FALSE(Lists(kMyFilesTab, last));
    EXPECT_EQ(RowIds(kMyFilesTab).size(), mine.size() - 1);
    EXPECT_EQ(RowIds(kAllFilesTab), all);
}

// A file shared again (13) moves in my files and all files, and its search
// row is built again at its new place; a file the search did not find
// does not join the results.
TEST_F(AllFilesPage, AFileSharedAgainAlsoMovesItsSearchRow) {
    SearchFor(L"launch");
    const std::vector<std::string> found = RowIds(kSearchFilesTab);
    ASSERT_GE(found.size(), 2u);
    const std::string moved = found.back();
    const Text id(std::wstring(moved.begin(), moved.end()).c_str());
    Provider().AddFileShare(id, kLaunch, NowMs() - 1000);
    FileEvent(FileEventKind::FilesRelisted, id);
    EXPECT_EQ(RowIds(kSearchFilesTab).front(), moved);
    EXPECT_EQ(RowIds(kSearchFilesTab).size(), found.size());
    EXPECT_EQ(RowIds(kAllFilesTab).front(), moved);

    AddFile(L"file-not-found", L"other.txt", NowMs() - 10);
    FileEvent(FileEventKind::FilesRelisted, L"file-not-found");
    EXPECT_EQ(RowIds(kAllFilesTab).front(), "file-not-found");
    EXPECT_FALSE(Lists(kSearchFilesTab, "file-not-found"));
}

// Sharing a row's file here names the conversation its key was listed
// under: all files first, then my files; an unlisted file names none.
TEST_F(AllFilesPage, SharingAFileHereNamesTheConversationOfItsKey) {
    AddFile(L"file-new-dana", L"dana.txt", NowMs() - 200);
    FileEvent(FileEventKind::SharedToSession, L"file-new-dana");
    struct Case {
        const wchar_t* id;
        std::string shared;
    } cases[] = {{L"file-new-dana", "file-new-dana," + N(Text(kDana))}, {L"file-unlisted", "file-unlisted,"}};
    for (const Case& c : cases) {
        env.Log().Clear();
        HostSharedFileRecord record;
        record.fileId = c.id;
        files->ShareFileHere(&record);
        EXPECT_EQ(N(Text(env.Log().ArgsOf("FileObjectProvider.ShareFile").c_str())), c.shared);
    }
}

TEST_F(AllFilesPage, FileRecordsThePageMustNotListAreLeftOut) {
    const Text longName(std::wstring(10000, L'n').c_str());
    AddFile(L"file-long", longName, NowMs() - 100);
    AddFile(L"file-noname", Text(), NowMs() - 200);
    AddFile(L"file-zero", L"zero.txt", 0);
    AddFile(L"file-hidden", L"hidden.txt", NowMs() - 300, 6);
    AddFile(L"file-withdrawn", L"gone.txt", NowMs() - 400);
    Provider().SetFileExtras(L"file-withdrawn", 10, 1);
    struct Case {
        const wchar_t* id;
        bool listed;
    };
    for (const Case& c : {Case{L"file-long", true}, Case{L"", false}, Case{L"file-noname", false},
                          Case{L"file-zero", false}, Case{L"file-hidden", false}, Case{L"file-withdrawn", false},
                          Case{L"file-unknown", false}})
        EXPECT_EQ(files->IsFileListable(c.id), c.listed) << N(c.id);

    // Through a server answer: only the long-named file gets a row.
    drivenwnd::Click(Hwnd(), panel->GetTabButton(kAllFilesTab));
    HostSharedFileAnswer answer;
    ASSERT_TRUE(Provider().TakeAnswer(files->Tab(kAllFilesTab).requestId, answer));
    answer.fileIds = {L"", L"file-noname", L"file-zero", L"file-hidden", L"file-withdrawn", L"file-long"};
    SendSharedFileAnswer(0, answer);
    EXPECT_EQ(RowIds(kAllFilesTab).front(), "file-long");
    EXPECT_EQ(RowIds(kAllFilesTab).size(), 21u);
}

TEST_F(AllFilesPage, AnAnswerForAnotherRequestChangesNoListAndAFailedOneOffersTheLink) {
    drivenwnd::Click(Hwnd(), panel->GetTabButton(kAllFilesTab));
    HostSharedFileAnswer other;
    other.requestId = L"file-query-other";
    other.fileIds = {L"file-launch-03"};
    SendSharedFileAnswer(0, other);
    EXPECT_EQ(RowIds(kAllFilesTab).size(), 20u);
    EXPECT_EQ(files->Tab(kAllFilesTab).awaitingServer, 1);

    HostSharedFileAnswer answer;
    ASSERT_TRUE(Provider().TakeAnswer(files->Tab(kAllFilesTab).requestId, answer));
    answer.fileIds.clear();
    SendSharedFileAnswer(1, answer);
    EXPECT_EQ(files->Tab(kAllFilesTab).awaitingServer, 0);
    DuiLib::CControlUI* link = panel->GetStatusRow(kAllFilesTab, CChatAllFilesPanel::kLoadMoreRow);
    ASSERT_NE(link, nullptr);
    auto* hint = static_cast<CMsgLoadingItem*>(link)->GetHintLabel();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(Text(hint->GetText()), LoadResString(10584));
    // The link asks again; a second link is never added.
    panel->AddStatusRow(kAllFilesTab, CChatAllFilesPanel::kLoadMoreRow);
    EXPECT_EQ(panel->GetStatusRow(kAllFilesTab, CChatAllFilesPanel::kLoadMoreRow), link);
    Pm()->SendNotify(hint, L"link");
    EXPECT_EQ(Calls("FileService.QueryAllFiles").size(), 2u);
    EXPECT_FALSE(panel->HasStatusRow(kAllFilesTab, CChatAllFilesPanel::kLoadMoreRow));
}

TEST_F(AllFilesPage, LocalPagesRunOutTheServerIsAskedAHundredMillisecondsLaterWithoutBlocking) {
    const int64_t boundary = NowMs() - 30LL * 24 * 3600 * 1000;
    SetBoundary(boundary);
    HostSharedFileAnswer answer;
    ASSERT_TRUE(Provider().TakeAnswer(files->Tab(kAllFilesTab).requestId, answer));
    answer.nextBeforeMs = 0;
    SendSharedFileAnswer(0, answer);
    EXPECT_NE(files->exhaustTimer, 0u);
    EXPECT_EQ(Calls("FileService.QuerySessionFiles").size(), 0u);
    // Meanwhile the tab does not page on its own.
    files->OnViewEvent(kViewEventScrolledToEnd, kAllFilesTab, 0, nullptr);
    EXPECT_EQ(Calls("FileService.QueryAllFiles").size(), 1u);
    Later(100);
    const std::vector<std::string> server = Calls("FileService.QuerySessionFiles");
    ASSERT_EQ(server.size(), 1u);
    EXPECT_EQ(server[0].substr(0, server[0].find(',', server[0].find(',') + 1)),
              N(env.App().Messenger().GetMyJid()) + "," + std::to_string(boundary));
    EXPECT_EQ(files->Tab(kAllFilesTab).serverFetchUsed, 1);

    // Used once: the next exhaustion ends the tab with the older-files tip.
    files->LocalPagesExhausted(kAllFilesTab);
    EXPECT_EQ(files->Tab(kAllFilesTab).endReached, 1);
    files->RefreshTabs();
    EXPECT_TRUE(panel->HasStatusRow(kAllFilesTab, CChatAllFilesPanel::kOlderFilesTip));
}

TEST_F(AllFilesPage, TheExhaustedTimerGoesWithThePageAndABoundaryGoneMeanwhileEndsTheTab) {
    const int64_t boundary = NowMs() - 1000000;
    SetBoundary(boundary);
    files->LocalPagesExhausted(kMyFilesTab);
    ASSERT_NE(files->exhaustTimer, 0u);
    SetBoundary(0);
    Later(100);
    EXPECT_EQ(files->Tab(kMyFilesTab).endReached, 1);
    EXPECT_EQ(Calls("FileService.QuerySessionFiles").size(), 0u);

    SetBoundary(boundary);
    files->LocalPagesExhausted(kAllFilesTab);
    ASSERT_NE(files->exhaustTimer, 0u);
    page->CloseAllFilesView();
    EXPECT_EQ(page->FindChild(10016), nullptr);
    Later(200);
    EXPECT_EQ(Calls("FileService.QuerySessionFiles").size(), 0u);
}

TEST_F(AllFilesPage, TypingASearchAnnouncesWhatWasFound) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
    DuiLib::CEditUI* box = panel->GetSearchBox();
    ASSERT_NE(box, nullptr);
    Pm()->SetFocus(box);
    drivenwnd::Type(Hwnd(), L"launch");
    EXPECT_EQ(N(files->GetSearchKeyword()), "launch");
    Later(500);
    EXPECT_EQ(Calls("SearchService.StartFileSearch"), (std::vector<std::string>{"launch,99,1,0,1"}));
    EXPECT_TRUE(panel->GetTabContainer(kSearchFilesTab)->IsVisible());
    ASSERT_NE(panel->GetSearchStatusRow(), nullptr);
    HostFileSearchResult result;
    ASSERT_TRUE(env.App().Search().TakeFileSearchResult(files->Tab(kSearchFilesTab).requestId, result));
    ASSERT_GT(result.entries.size(), 1u);
    AnswerSearch(result);
    // Every entry whose file may be listed gets a row.
    const size_t listable = std::count_if(result.entries.begin(), result.entries.end(),
                                          [&](const HostFileSearchResult::Entry& e) { return files->IsFileListable(e.fileId); });
    EXPECT_GT(listable, 1u);
    EXPECT_EQ(RowIds(kSearchFilesTab).size(), listable);
    auto* first = dynamic_cast<CChatMsgInfoSharedFileItem*>(panel->GetTabList(kSearchFilesTab)->GetItemAt(0));
    ASSERT_NE(first, nullptr);
    // The matched piece of the name, as the name writes it.
    ASSERT_EQ(first->highlightTerms.size(), 1u);
    EXPECT_EQ(first->highlightTerms[0].CompareNoCase(L"launch"), 0) << first->highlightTerms[0].GetString();
    Text expected = LoadResString(11508);
    expected.Replace(L"%1", std::to_wstring(listable).c_str());
    expected.Replace(L"%2", L"launch");
    EXPECT_EQ(std::wstring(GetAnnouncerHolder().window->GetAlertLabel()->GetText().GetData()),
              std::wstring(expected.c_str()));

    // An empty box shows the tab that was selected again.
    box->SetSelAll();
    box->SetReplaceSel(L"");
    EXPECT_TRUE(panel->GetTabContainer(kMyFilesTab)->IsVisible());
    EXPECT_EQ(files->searchTimer, 0u);
}

// One file found is announced in the singular, with the keyword.
TEST_F(AllFilesPage, OneFileFoundIsAnnouncedOnItsOwn) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
    SearchFor(L"launch", 1);
    EXPECT_EQ(RowIds(kSearchFilesTab).size(), 1u);
    Text expected;
    expected.Format(LoadResString(11507).c_str(), L"launch");
    EXPECT_EQ(N(GetAnnouncerHolder().window->GetAlertLabel()->GetText().GetData()), N(expected));
    EXPECT_EQ(panel->GetSearchStatusRow(), nullptr);
}

// Each change of the search text and Return tell accessibility tools the
// box has the focus, so what was typed is read out from there.
TEST_F(AllFilesPage, TheSearchBoxAnnouncesItsFocusAsItsTextChangesAndOnReturn) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    DuiLib::CEditUI* box = panel->GetSearchBox();
    ASSERT_NE(box, nullptr);
    Pm()->SetFocus(box);
    for (const char* step : {"type", "return"}) {
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_SHOW, nullptr, nullptr, 0);
        if (std::string(step) == "type") drivenwnd::Type(Hwnd(), L"l");
        else drivenwnd::Key(Hwnd(), VK_RETURN);
        EXPECT_EQ(DuiLib::CAccProxy::GetLastNotifiedEvent(), DWORD(EVENT_OBJECT_FOCUS)) << step;
    }
}

// Once the page's controller is gone, its notifications and timers reach
// nobody. A burst of session-list changes (SessionListChanged) within five
// seconds re-places the rows whose share time moved once, five seconds after
// the first: the later ones start no wait of their own.
TEST_F(AllFilesPage, ABurstOfListChangesRefreshesOnceFiveSecondsAfterTheFirst) {
    drivenwnd::Click(Hwnd(), panel->GetTabButton(kAllFilesTab));
    const std::string last = RowIds(kAllFilesTab).back();
    Provider().AddFileShare(Text(std::wstring(last.begin(), last.end()).c_str()), kLaunch, NowMs() - 1000);
    for (int i = 0; i < 3; ++i) {
        CNotificationCenter::GetInstance().Send(NotifyCode::SessionListChanged, 0, 0);
        Later(1500);
    }
    EXPECT_EQ(RowIds(kAllFilesTab).back(), last);
    ASSERT_NE(files->refreshTimer, 0u);
    Later(500);
    EXPECT_EQ(RowIds(kAllFilesTab).front(), last);
    EXPECT_EQ(files->refreshTimer, 0u);
}

TEST_F(AllFilesPage, NotificationsAfterThePageWentDoNothing) {
    ASSERT_TRUE(page->RemoveChild(10016));
    files = nullptr;
    HostFileSearchResult result;
    result.requestId = L"search-gone";
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionListChanged, 0, 0);
    AnswerSearch(result);
    Later(6000);
    EXPECT_EQ(page->FindChild(10016), nullptr);
}

TEST_F(AllFilesPage, ASearchErrorOrNothingFoundShowsAndAnnouncesIt) {
    struct Case {
        int32_t error;
        const char* keyword;
        Text text;
    };
    Text none;
    none.Format(LoadResString(20225).c_str(), L"nothing-like-this");
    for (const Case& c : {Case{0, "nothing-like-this", none}, Case{5, "launch", LoadResString(20233)}}) {
        env.App().Search().fileSearchError = c.error;
        panel->GetSearchBox()->SetSelAll();
        panel->GetSearchBox()->SetReplaceSel(std::wstring(c.keyword, c.keyword + strlen(c.keyword)).c_str());
        Later(500);
        HostFileSearchResult result;
        ASSERT_TRUE(env.App().Search().TakeFileSearchResult(files->Tab(kSearchFilesTab).requestId, result));
        AnswerSearch(result);
        auto* status = dynamic_cast<CMsgLoadingItem*>(panel->GetSearchStatusRow());
        ASSERT_NE(status, nullptr) << c.keyword;
        ASSERT_NE(status->GetHintLabel(), nullptr);
        EXPECT_EQ(Text(status->GetHintLabel()->GetText()), c.text) << c.keyword;
        EXPECT_TRUE(RowIds(kSearchFilesTab).empty());
    }
}

}  // namespace
