// The GIF tab: the trending list on first show, searching while typing,
// the answers the panel takes and drops, cells that download their
// preview and full size, picking, errors and keys.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "EmojiPanelsFixture.h"
#include "chat/services/ChatNoticeRecords.h"
#include "host/HostApp.h"
#include "notification/CNotificationCenter.h"
#include "strings/ResourceStrings.h"

namespace emojipanels {
namespace {

Text Gif(const char* name) {
    std::string url = std::string("https://giphy.kovrano.test/g/") + name;
    return Text(std::wstring(url.begin(), url.end()).c_str());
}

class GiphyPanel : public PanelTest {
protected:
    HostChatScript& Script() { return env.App().Messenger().chat; }
    CGiphyPanelUI* Open() {
        CGiphyPanelUI* panel = OpenPanel<CGiphyPanelUI>(L"GiphyPanelUI");
        if (panel) Relayout();
        return panel;
    }
    // Shows the panel and lets the trending answer arrive.
    CGiphyPanelUI* OpenWithTrending() {
        CGiphyPanelUI* panel = Open();
        if (!panel) return nullptr;
        panel->OnShown();
        timers.Advance(200);
        Relayout();
        return panel;
    }
    void TypeInBox(CGiphyPanelUI* panel, const wchar_t* text) {
        PickerPm()->SetFocus(panel->GetSearchBox());
        drivenwnd::Type(Picker(), text);
    }
    // Sends a list answer as the host would (214).
    static void Answer(const Text& request, int result, const std::vector<Text>& ids, const Text& query) {
        GiphySearchResult answer;
        answer.request = request;
        answer.first = result;
        answer.giphyIds = ids;
        answer.query = query;
        CNotificationCenter::GetInstance().Send(NotifyCode::GiphySearchResult, reinterpret_cast<UINT_PTR>(&answer), 0);
    }
    // The GIF's preview is not on disk yet: it downloads (copied in from
    // the sample's picture).
    void DropPreview(const char* name) {
        for (HostGiphyInfo& g : env.App().Messenger().Data().giphy)
            if (g.url == Gif(name)) g.previewPath = L"";
    }
    static std::string ErrorText(CGiphyPanelUI* panel) { return N(Text(panel->GetErrorLabel()->GetText().GetData())); }
};

TEST_F(GiphyPanel, TheFirstShowAsksForTheTrendingListAndBuildsSixCells) {
    CGiphyPanelUI* panel = OpenWithTrending();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Log().WasCalled("Messenger.GetCachedTrendingGiphy"));
    EXPECT_EQ(N(Log().ArgsOf("Messenger.RequestGiphy")), N(std::wstring(kBen)) + ",,2,8,0,pg-13");
    EXPECT_EQ(panel->GetIdCount(), 30u);
    EXPECT_EQ(panel->GetCellCount(), 6);
    EXPECT_TRUE(panel->GetGrid()->IsVisible());
    EXPECT_FALSE(panel->GetErrorArea()->IsVisible());
    timers.Advance(200);  // the full sizes
    Relayout();
    Shot("gif-trending");
    // Cells are half the grid wide (less its scroll bar and spacing), 106 high.
    const RECT grid = panel->GetGrid()->GetPos();
    DuiLib::CScrollBarUI* bar = panel->GetGrid()->GetVerticalScrollBar();
    const RECT cell = panel->GetCellAt(0)->GetPos();
    EXPECT_EQ(cell.right - cell.left, CGiphyPanelUI::CellWidthFor(grid.right - grid.left, bar->GetFixedWidth(true), 4));
    EXPECT_EQ(cell.bottom - cell.top, 106);
    // Scrolling to the end creates the rest once.
    panel->GetGrid()->SetScrollPos(SIZE{0, panel->GetGrid()->GetScrollRange().cy});
    EXPECT_EQ(panel->GetCellCount(), 30);
    EXPECT_TRUE(panel->AreLaterCellsCreated());
    panel->GetGrid()->SetScrollPos(SIZE{0, 0});
    panel->GetGrid()->SetScrollPos(SIZE{0, panel->GetGrid()->GetScrollRange().cy});
    EXPECT_EQ(panel->GetCellCount(), 30);
    // Showing again refreshes the cells instead of asking again.
    const int asked = Log().Count("Messenger.RequestGiphy");
    panel->OnShown();
    EXPECT_EQ(Log().Count("Messenger.RequestGiphy"), asked);
}

TEST_F(GiphyPanel, AtOneAndAHalfCellsAreTwoToALine) {
    CGiphyPanelUI* panel = OpenPanel<CGiphyPanelUI>(L"GiphyPanelUI", 144);
    ASSERT_NE(panel, nullptr);
    Relayout();
    panel->OnShown();
    timers.Advance(400);
    Relayout();
    ASSERT_EQ(panel->GetCellCount(), 6);
    EXPECT_EQ(panel->GetCellAt(1)->GetPos().top, panel->GetCellAt(0)->GetPos().top);
    EXPECT_GT(panel->GetCellAt(2)->GetPos().top, panel->GetCellAt(0)->GetPos().top);
    Shot("gif-trending-150");
}

TEST_F(GiphyPanel, ClearingTheBoxShowsTheCachedTrendingListAtOnce) {
    CGiphyPanelUI* panel = OpenWithTrending();
    ASSERT_NE(panel, nullptr);
    const int asked = Log().Count("Messenger.RequestGiphy");
    panel->Search();
    EXPECT_EQ(Log().Count("Messenger.RequestGiphy"), asked);
    EXPECT_TRUE(panel->GetRequestId().IsEmpty());
    EXPECT_EQ(panel->GetIdCount(), 30u);
}

TEST_F(GiphyPanel, TypingSearchesOnceHalfASecondAfterTheLastKeystroke) {
    CGiphyPanelUI* panel = OpenWithTrending();
    ASSERT_NE(panel, nullptr);
    const int asked = Log().Count("Messenger.RequestGiphy");
    TypeInBox(panel, L"wa");
    EXPECT_TRUE(PickerPm()->FindControl(L"btn_giphy_cancelsearch")->IsVisible());
    timers.Advance(400);
    TypeInBox(panel, L"ve");
    timers.Advance(400);
    EXPECT_EQ(Log().Count("Messenger.RequestGiphy"), asked);
    timers.Advance(100);
    ASSERT_EQ(Log().Count("Messenger.RequestGiphy"), asked + 1);
    EXPECT_EQ(N(Log().ArgsOf("Messenger.RequestGiphy", asked)), N(std::wstring(kBen)) + ",wave,1,8,0,pg-13");
    timers.Advance(200);
    EXPECT_EQ(panel->GetIdCount(), 1u);
    EXPECT_EQ(N(panel->GetCellAt(0)->GetGiphyId()), N(Gif("wave")));
    EXPECT_EQ(N(panel->GetCellAt(0)->GetQuery()), "wave");
    // The cancel button empties the box.
    Relayout();
    drivenwnd::Click(Picker(), PickerPm()->FindControl(L"btn_giphy_cancelsearch"));
    EXPECT_TRUE(Text(panel->GetSearchBox()->GetText().GetData()).IsEmpty());
    EXPECT_FALSE(PickerPm()->FindControl(L"btn_giphy_cancelsearch")->IsVisible());
}

TEST_F(GiphyPanel, AnswersToAnotherRequestOrAnotherTextAreDropped) {
    CGiphyPanelUI* panel = OpenWithTrending();
    ASSERT_NE(panel, nullptr);
    TypeInBox(panel, L"cat");
    Script().giphyListDelayMs = 5000;
    timers.Advance(500);
    const Text request = panel->GetRequestId();
    ASSERT_FALSE(request.IsEmpty());
    Answer(L"giphy-list-old", 0, {Gif("wave")}, L"cat");
    EXPECT_EQ(panel->GetIdCount(), 30u);
    Answer(request, 0, {Gif("wave")}, L"dog");
    EXPECT_EQ(panel->GetIdCount(), 30u);
    // Same request and text in another case: taken.
    Text upper = request;
    upper.MakeUpper();
    Answer(upper, 0, {Gif("wave"), Gif("party-cat")}, L"CAT");
    EXPECT_EQ(panel->GetIdCount(), 2u);
}

TEST_F(GiphyPanel, ErrorsAndEmptyAnswersShowTheirTexts) {
    CGiphyPanelUI* panel = OpenWithTrending();
    ASSERT_NE(panel, nullptr);
    const struct {
        int result;
        std::vector<Text> ids;
        int text;
    } cases[] = {{0, {}, 10811}, {5, {}, 10812}, {999, {Gif("wave")}, 10812}, {1000, {}, 10813}};
    for (const auto& c : cases) {
        Script().giphyListResult = c.result;
        Script().giphyUseScriptedIds = true;
        Script().giphyScriptedIds = c.ids;
        TypeInBox(panel, L"x");
        timers.Advance(700);
        EXPECT_EQ(ErrorText(panel), N(LoadResString(c.text))) << c.result;
        Relayout();
        Shot(("gif-error-" + std::to_string(c.result)).c_str());
        EXPECT_TRUE(panel->GetErrorArea()->IsVisible());
        EXPECT_FALSE(panel->GetGrid()->IsVisible());
    }
}

TEST_F(GiphyPanel, AVeryLongAnswerIsCutAndRepeatedOrEmptyIdsAreSkipped) {
    CGiphyPanelUI* panel = OpenWithTrending();
    ASSERT_NE(panel, nullptr);
    std::vector<Text> many;
    for (int i = 0; i < 10000; ++i) many.push_back(Gif(("many-" + std::to_string(i)).c_str()));
    panel->ShowResults(many);
    EXPECT_EQ(panel->GetIdCount(), size_t(CGiphyPanelUI::kMaxResults));
    EXPECT_EQ(panel->GetCellCount(), 6);
    panel->ShowResults({Gif("wave"), Text(), Gif("wave"), Gif("clap")});
    EXPECT_EQ(panel->GetIdCount(), 2u);
    EXPECT_EQ(panel->GetCellCount(), 2);
    // Unknown GIFs stay new: no picture, no download.
    const int downloads = Log().Count("Messenger.DownloadGiphy");
    panel->ShowResults({Gif("not-in-the-service")});
    EXPECT_EQ(panel->GetCellAt(0)->GetState(), CGiphyItemUI::kNew);
    EXPECT_EQ(Log().Count("Messenger.DownloadGiphy"), downloads);
}

TEST_F(GiphyPanel, CellsShowThePreviewThenDownloadTheFullSize) {
    CGiphyPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    // On disk: the preview; the full size downloads behind it.
    panel->ShowResults({Gif("wave")});
    CGiphyItemUI* cell = panel->GetCellAt(0);
    EXPECT_EQ(cell->GetState(), CGiphyItemUI::kFullDownloading);
    EXPECT_TRUE(cell->GetPicture()->IsVisible());
    EXPECT_FALSE(cell->GetMask()->IsVisible());
    timers.Advance(200);
    EXPECT_EQ(cell->GetState(), CGiphyItemUI::kFullShown);
    EXPECT_TRUE(cell->GetPicture()->IsAnimating());

    // Not on disk: the preview downloads first, with the waiting mask.
    DropPreview("bye");
    panel->ShowResults({Gif("bye")});
    cell = panel->GetCellAt(0);
    EXPECT_EQ(cell->GetState(), CGiphyItemUI::kPreviewDownloading);
    EXPECT_TRUE(cell->GetMask()->IsVisible());
    EXPECT_TRUE(cell->GetLoading()->IsVisible());
    EXPECT_TRUE(cell->GetWaiting()->IsPlaying());
    EXPECT_FALSE(cell->GetPicture()->IsVisible());
    Relayout();
    Shot("gif-waiting");
    timers.Advance(200);  // the preview
    EXPECT_EQ(cell->GetState(), CGiphyItemUI::kFullDownloading);
    EXPECT_FALSE(cell->GetWaiting()->IsPlaying());
    timers.Advance(200);  // the full size
    EXPECT_EQ(cell->GetState(), CGiphyItemUI::kFullShown);
}

TEST_F(GiphyPanel, AFailedDownloadMarksTheCellAndAClickRetriesIt) {
    Script().giphyDownloadResult = 9;
    DropPreview("bye");
    CGiphyPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->ShowResults({Gif("bye")});
    Relayout();
    CGiphyItemUI* cell = panel->GetCellAt(0);
    timers.Advance(200);
    EXPECT_EQ(cell->GetState(), CGiphyItemUI::kFailed);
    EXPECT_TRUE(cell->GetLoadFail()->IsVisible());
    EXPECT_FALSE(cell->GetLoading()->IsVisible());
    Relayout();
    Shot("gif-failed");
    Script().giphyDownloadResult = 0;
    const int downloads = Log().Count("Messenger.DownloadGiphy");
    drivenwnd::Click(Picker(), cell);
    EXPECT_EQ(Log().Count("Messenger.DownloadGiphy"), downloads + 1);
    EXPECT_EQ(cell->GetState(), CGiphyItemUI::kPreviewDownloading);
    EXPECT_EQ(picker->hides, 0);
    // An answer for another session leaves the cell alone.
    GiphyDownloadEvent other;
    other.giphyId = Gif("bye");
    other.request = cell->GetRequestId();
    other.result = 3;
    other.sessionId = L"someone-else@chat.kovrano.test";
    CNotificationCenter::GetInstance().Send(NotifyCode::GiphyDownloaded, reinterpret_cast<UINT_PTR>(&other), 0);
    EXPECT_EQ(cell->GetState(), CGiphyItemUI::kPreviewDownloading);
}

TEST_F(GiphyPanel, ANewResultCancelsThePreviewDownloadsItReplaces) {
    DropPreview("bye");
    DropPreview("rocket");
    CGiphyPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->ShowResults({Gif("bye"), Gif("rocket")});
    const Text first = panel->GetCellAt(0)->GetRequestId();
    panel->ShowResults({Gif("wave")});
    EXPECT_EQ(Log().Count("Messenger.CancelGiphyDownload"), 2);
    EXPECT_EQ(Log().ArgsOf("Messenger.CancelGiphyDownload"), std::wstring(first.c_str()));
    // The cancelled downloads answer nothing.
    timers.Advance(200);
    EXPECT_EQ(Log().Count("Event.GiphyDownloaded"), 1);
}

TEST_F(GiphyPanel, BrokenOneFrameAndZeroDelayGifsHaveADefinedLook) {
    HostGiphyInfo broken, still, fast;
    broken.url = Gif("broken");
    broken.previewPath = L"";
    still.url = Gif("still");
    fast.url = Gif("fast");
    CGiphyPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    folder.erase(folder.find_last_of(L'\\') + 1);
    folder += L"host-data\\";
    auto& gifs = env.App().Messenger().Data().giphy;
    broken.previewPath = (folder + L"gif-corrupt.gif").c_str();
    broken.fullPath = broken.previewPath;
    still.previewPath = (folder + L"gif-one-frame.gif").c_str();
    still.fullPath = still.previewPath;
    fast.previewPath = (folder + L"gif-zero-delay.gif").c_str();
    fast.fullPath = fast.previewPath;
    gifs.push_back(broken);
    gifs.push_back(still);
    gifs.push_back(fast);
    panel->ShowResults({broken.url, still.url, fast.url});
    EXPECT_EQ(panel->GetCellAt(0)->GetState(), CGiphyItemUI::kFailed);
    EXPECT_TRUE(panel->GetCellAt(0)->GetLoadFail()->IsVisible());
    EXPECT_EQ(panel->GetCellAt(1)->GetState(), CGiphyItemUI::kFullShown);
    EXPECT_FALSE(panel->GetCellAt(1)->GetPicture()->IsAnimating());
    EXPECT_EQ(panel->GetCellAt(2)->GetState(), CGiphyItemUI::kFullShown);
    EXPECT_TRUE(panel->GetCellAt(2)->GetPicture()->IsAnimating());
    // A delay of 0 is shown for 100 ms a frame.
    EXPECT_EQ(panel->GetCellAt(2)->GetPicture()->GetFrameDelay(0), 100u);
}

TEST_F(GiphyPanel, AClickOnAShownGifSendsItAndClosesThePicker) {
    ASSERT_NE(OpenConversation(), nullptr);
    CGiphyPanelUI* panel = OpenWithTrending();
    ASSERT_NE(panel, nullptr);
    timers.Advance(200);
    CGiphyItemUI* cell = panel->GetCellAt(0);
    ASSERT_GE(cell->GetState(), CGiphyItemUI::kPreviewShown);
    Log().Clear();
    drivenwnd::Click(Picker(), cell);
    EXPECT_EQ(N(Log().ArgsOf("Messenger.GetGiphyInfo")), N(cell->GetGiphyId()));
    EXPECT_EQ(picker->hides, 1);
}

TEST_F(GiphyPanel, KeysMoveThroughTheTwoColumns) {
    CGiphyPanelUI* panel = OpenWithTrending();
    ASSERT_NE(panel, nullptr);
    PickerPm()->SetFocus(panel->GetSearchBox());
    EXPECT_TRUE(panel->OnKeyDown(VK_DOWN));  // from the box to the first cell
    EXPECT_EQ(panel->GetKeyboardIndex(), 0);
    EXPECT_TRUE(panel->GetCellAt(0)->IsFocused());
    panel->OnKeyDown(VK_RIGHT);
    EXPECT_EQ(panel->GetKeyboardIndex(), 1);
    panel->OnKeyDown(VK_DOWN);
    EXPECT_EQ(panel->GetKeyboardIndex(), 3);
    panel->OnKeyDown(VK_UP);  // the first Up goes to the first cell
    EXPECT_EQ(panel->GetKeyboardIndex(), 0);
    panel->OnKeyDown(VK_LEFT);
    EXPECT_EQ(panel->GetKeyboardIndex(), 0);
    for (int i = 0; i < 3; ++i) panel->OnKeyDown(VK_RIGHT);
    panel->OnKeyDown(VK_UP);  // later Ups go a row back
    EXPECT_EQ(panel->GetKeyboardIndex(), 1);
    // Right on the last cell and Down from the last row do nothing.
    panel->ShowResults({Gif("wave"), Gif("clap"), Gif("yes")});
    for (int i = 0; i < 5; ++i) panel->OnKeyDown(VK_RIGHT);
    EXPECT_EQ(panel->GetKeyboardIndex(), 2);
    panel->OnKeyDown(VK_DOWN);
    EXPECT_EQ(panel->GetKeyboardIndex(), 2);
    // Enter picks the focused cell.
    ASSERT_NE(OpenConversation(), nullptr);
    PickerPm()->SetFocus(panel->GetCellAt(2));
    EXPECT_TRUE(panel->OnKeyDown(VK_RETURN));
    EXPECT_EQ(picker->hides, 1);
}

TEST_F(GiphyPanel, AnswersAfterThePickerWindowIsGoneChangeNothing) {
    CGiphyPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->OnShown();
    ::ShowWindow(Picker(), SW_HIDE);
    delete picker;
    picker = nullptr;
    timers.Advance(500);  // the trending answer arrives to nobody
    SUCCEED();
}

}  // namespace
}  // namespace emojipanels
