// The meetings page's recordings tab, menus and notifications, driven with
// real mouse messages in the main window on the host stand-in.
#include "MeetingsPageFixture.h"

#include "Cmm/QumoAppPropData.h"
#include "host/HostMeetings.h"
#include "invoke/CMethodInvokeManager.h"
#include "managers/IRecordControlUIManager.h"
#include "menu/CSafeDrawMenu.h"
#include "menus/CMeetingFilterHostMenuHelper.h"

namespace meetingspagetest {
namespace {

class RecordingsTabTest : public MeetingsPageTest {
protected:
    void SetUp() override {
        MeetingsPageTest::SetUp();
        // The first recording's folder (URL-escaped as the host keeps it)
        // holds a recording and its audio; a third one has no folder and a
        // broken escape.
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"meetings page test";
        ::CreateDirectoryW(folder.c_str(), nullptr);
        for (const wchar_t* file : {L"\\rec.mp4", L"\\audio_only.m4a"}) {
            HANDLE h = ::CreateFileW((folder + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
        }
        std::vector<HostSampleData::Recording>& recordings = env.App().EditData().recordings;
        ASSERT_GE(recordings.size(), 2u);
        recordings[0].path = (std::wstring(temp) + L"meetings%20page%20test").c_str();
        HostSampleData::Recording missing;
        missing.id = 9009;
        missing.path = L"C:\\nowhere\\gone%2Gaway";
        missing.topic = L"Old sync";
        missing.start = recordings[1].start - 86400;
        recordings.push_back(missing);
        RaiseAppEvent(HostEvent::RecordingsChanged);
        drivenwnd::Click(Main(), Control<DuiLib::COptionUI>(L"tbtn_recordinglist"));
        LayOut();
    }
    void TearDown() override {
        for (const wchar_t* file : {L"\\rec.mp4", L"\\audio_only.m4a"}) ::DeleteFileW((folder + file).c_str());
        ::RemoveDirectoryW(folder.c_str());
        MeetingsPageTest::TearDown();
    }
    std::wstring folder;
    CRecordingItem* Row(const char* topic) {
        const int index = IndexOf(topic, 2);
        return index < 0 ? nullptr : dynamic_cast<CRecordingItem*>(List(2)->GetItemAt(index));
    }
};

TEST_F(RecordingsTabTest, TheTabListsRecordingsNewestFirstAndSelectsTheFirstBelowItsDateRow) {
    EXPECT_EQ(Page()->GetCurrentTab(), 2);
    const std::vector<std::string> rows = Rows(2);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].rfind("# ", 0), 0u) << rows[0];
    EXPECT_EQ(rows[1], "  Design review");
    EXPECT_EQ(rows[2].rfind("-# ", 0), 0u) << rows[2];
    EXPECT_EQ(rows[3], "  Launch team stand-up");
    EXPECT_EQ(List(2)->GetCurSel(), 1);
    EXPECT_EQ(N(Page()->GetModel()->selectedRecordingId), "9001");
    // A date row can never be selected.
    EXPECT_FALSE(List(2)->SelectItem(0));
}

TEST_F(RecordingsTabTest, ALocalRecordingInAnEscapedFolderOffersItsCommandsAndOpensDecoded) {
    CRecordingItem* local = Row("Design review");
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->IsCloud());
    EXPECT_EQ(local->GetLocation().str(), folder);
    // Playable with audio: play, audio, delete (always last).
    EXPECT_EQ(local->GetMenuCommands(), (std::vector<int>{29, 31, 32}));
    // No folder (and a broken escape kept as it is): convert, delete.
    CRecordingItem* missing = Row("Old sync");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(N(missing->GetLocation()), "C:\\nowhere\\gone%2Gaway");
    EXPECT_EQ(missing->GetMenuCommands(), (std::vector<int>{30, 32}));
}

TEST_F(RecordingsTabTest, TheMoreMenuOpensLeftOfItsButtonAfterTheClickAndCarriesOutItsCommands) {
    CRecordingItem* local = Row("Design review");
    ASSERT_NE(local, nullptr);
    // The buttons show while the row is hovered in the narrow layout.
    SetMainFrameLayoutMode(0);
    LayOut();
    local->HoverItem(true);
    local->UpdateState();
    LayOut();
    ASSERT_TRUE(local->GetMoreButton()->IsVisible());
    const RECT more = local->GetMoreButton()->GetPos();
    drivenwnd::Click(Main(), local->GetMoreButton());
    // The menu is built now; its point comes back to the page through the
    // main window once the click has been handled (taken here, so no modal
    // menu loop runs in the test).
    MSG posted = {};
    ASSERT_TRUE(::PeekMessageW(&posted, Main(), CMeetingsPagePanel::kTrackMenuMessage,
                               CMeetingsPagePanel::kTrackMenuMessage, PM_REMOVE));
    POINT expected = {more.left - 15, more.bottom};
    ::ClientToScreen(Main(), &expected);
    EXPECT_EQ(static_cast<LONG>(posted.wParam), expected.x);
    EXPECT_EQ(static_cast<LONG>(posted.lParam), expected.y);
    CSafeDrawMenu* menu = Panel()->GetRecordingMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Page()->GetMenuKey(), 9001);
    ASSERT_EQ(menu->GetItemCount(), 3);
    EXPECT_NE(menu->FindItem(29), nullptr);
    EXPECT_NE(menu->FindItem(31), nullptr);
    EXPECT_EQ(menu->FindItem(30), nullptr);
    ASSERT_NE(menu->FindItem(32), nullptr);
    Page()->OnMenuCommand(CMeetingsPageController::kCmdDeleteRecording);
    EXPECT_EQ(Calls("MeetingService.DeleteRecording"), (std::vector<std::string>{"9001"}));
    RunTimers();
    EXPECT_EQ(IndexOf("Design review", 2), -1);
}

TEST_F(RecordingsTabTest, ACloudRecordingHasNoMoreButtonAndOpensItsLinkThroughTheOpener) {
    CRecordingItem* cloud = Row("Launch team stand-up");
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(cloud->IsCloud());
    EXPECT_EQ(N(cloud->GetIdText()), "rec-9002");
    EXPECT_FALSE(cloud->GetMoreButton()->IsVisible());
    EXPECT_EQ(N(cloud->GetLocation()), "https://kovrano.test/rec/9002");
}

TEST(RecordingLocation, EscapesAreDecodedAsUtf8AndBrokenOnesStayAsTheyAre) {
    const struct {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {{L"C:\\a%20b", L"C:\\a b"},
                 {L"C:\\caf%C3%A9", L"C:\\caf\x00E9"},
                 {L"C:\\50%", L"C:\\50%"},
                 {L"C:\\x%2G", L"C:\\x%2G"},
                 {L"", L""}};
    for (const auto& c : cases) EXPECT_EQ(N(DecodeRecordingLocation(c.in)), N(Text(c.out))) << N(Text(c.in));
}

TEST_F(MeetingsPageTest, AnUnknownOperationCodeShowsItsMessageAndZeroIsAnnounced) {
    RaiseAppEvent(HostEvent::MeetingOperationResult, 4711, 0);
    EXPECT_NE(CHVWndContainer::GetInstance().GetMessageBox(), nullptr);
    // A personal-number answer without record changes nothing.
    const MeetingRowKey before = Page()->GetModel()->selectedMeeting;
    RaiseAppEvent(HostEvent::PersonalMeetingIdChanged, 0, 0);
    EXPECT_EQ(Page()->GetModel()->selectedMeeting.number, before.number);
}

TEST_F(MeetingsPageTest, ThePersonalRowStaysSelectedAcrossANumberChange) {
    ClickRow(0);
    ASSERT_EQ(Page()->GetModel()->selectedMeeting.number, 5551234567);
    tagHVMeetingItem changed;
    changed.meetingNumber = 5557654321;
    HostMeetingItem item(changed);
    MeetingRequestResult result;
    result.item = &item;
    RaiseAppEvent(HostEvent::PersonalMeetingIdChanged, 0, reinterpret_cast<UINT_PTR>(&result));
    EXPECT_EQ(Page()->GetModel()->selectedMeeting.number, 5557654321);
}

TEST_F(MeetingsPageTest, TheScheduleEntryOfTheAddMenuRunsAfterTheMenuAndNotAfterThePageIsGone) {
    const size_t pending = PendingMethodInvokeCount();
    Page()->OnMenuCommand(CMeetingsPageController::kCmdScheduleMeeting);
    EXPECT_EQ(PendingMethodInvokeCount(), pending + 1);
    // The page goes before the deferred call runs: it is dropped.
    GetMainFrameController()->RemoveChild(5);
    drivenwnd::Pump();
    EXPECT_EQ(PendingMethodInvokeCount(), pending);
}

TEST_F(MeetingsPageTest, NotificationsAfterTheViewIsGoneDoNothing) {
    CMeetingsPageController* page = Page();
    ASSERT_NE(page, nullptr);
    page->OnViewEvent(kViewEventDestroy, 0, 0, nullptr);
    RaiseAppEvent(HostEvent::MeetingsChanged);
    RaiseAppEvent(HostEvent::RecordingsChanged);
    RaiseAppEvent(HostEvent::MeetingOperationResult, 12, 0);
    page->OnListItemHoverChanged(3, true);
    page->OnMeetingItemSelected(3, true);
    EXPECT_EQ(page->GetPanel(), nullptr);
}

TEST_F(MeetingsPageTest, AStoredHostThatBelongsToNobodyClearsTheFilter) {
    Cmm::GetQumoAppPropData()->WriteValue(L"meetinglist.filter.hostid", L"u-nobody", L"PT", 0);
    Panel()->RefreshFilterHostTitle();
    EXPECT_EQ(N(Panel()->GetFilterHostTitle()), "Everyone");
    EXPECT_EQ(Calls("MeetingService.SetHostFilter").back(), "");
    Cmm::GetQumoAppPropData()->WriteValue(L"meetinglist.filter.hostid", L"u-2002", L"PT", 0);
    Panel()->RefreshFilterHostTitle();
    EXPECT_EQ(N(Panel()->GetFilterHostTitle()), "Chen Wei");
    EXPECT_EQ(Calls("MeetingService.SetHostFilter").back(), "u-2002");
    Cmm::GetQumoAppPropData()->RemoveValue(L"meetinglist.filter.hostid", L"PT");
}

}  // namespace
}  // namespace meetingspagetest
