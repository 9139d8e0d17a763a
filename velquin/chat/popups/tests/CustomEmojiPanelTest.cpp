// The custom emoji tab: the user's stickers from the host's sticker
// service in a grid of four, downloads and the "syncing" notice, sending,
// delete mode, uploads with the size limit, keys and the host's callbacks.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "EmojiPanelsFixture.h"
#include "chat/services/ChatMessageItem.h"
#include "host/HostApp.h"

namespace emojipanels {
namespace {

using StickerRecord = ns_qumo_messager::StickerRecord;

StickerRecord Kept(const wchar_t* id) {
    StickerRecord r;
    r.id = id;
    return r;
}

// A media file of the sample (next to the test program).
std::wstring Fixture(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.erase(folder.find_last_of(L'\\') + 1);
    return folder + L"host-data\\" + name;
}

// A file of `size` bytes in the temp folder.
std::wstring SizedFile(const wchar_t* name, int64_t size) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + name;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER at;
    at.QuadPart = size;
    ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    ::SetEndOfFile(file);
    ::CloseHandle(file);
    return path;
}

class CustomEmojiPanel : public PanelTest {
protected:
    HostStickerService& Stickers() { return env.App().Stickers(); }
    // Opens the panel over the stickers the test set (the sample's when
    // none was set).
    CCustomEmojiPanelUI* Open() {
        CCustomEmojiPanelUI* panel = OpenPanel<CCustomEmojiPanelUI>(L"CustomEmojiPanelUI");
        if (panel) Relayout();
        return panel;
    }
    static int VisibleCells(CCustomEmojiPanelUI* panel) {
        int shown = 0;
        for (int i = 0; i < panel->GetItemCount(); ++i) shown += panel->GetCellAt(i)->IsVisible() ? 1 : 0;
        return shown;
    }
};

TEST_F(CustomEmojiPanel, TheSampleListsTwelveStickersAndTheOneStillDownloadingArrivesLater) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Log().ArgsOf("Stickers.SetStickerUICallback"), L"set");
    EXPECT_EQ(panel->GetItemCount(), 12);
    EXPECT_EQ(VisibleCells(panel), 11);  // the one downloading waits
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeList);
    // Kept stickers by their time first; the local picture (no file object) last.
    EXPECT_EQ(panel->GetCellAt(11)->GetRecord().kind, 1);
    EXPECT_EQ(N(panel->GetCellAt(0)->GetRecord().id), "sticker-file-02");
    timers.Advance(3000);
    EXPECT_EQ(panel->GetItemCount(), 12);
    EXPECT_EQ(VisibleCells(panel), 12);
    // The local picture and the others load when they first paint.
    Relayout();
    EXPECT_TRUE(panel->GetCellAt(0)->IsPictureLoaded());
    EXPECT_TRUE(panel->GetCellAt(0)->GetImage()->GetImage() != nullptr);
    Shot("custom-emoji-list");
}

TEST_F(CustomEmojiPanel, CellsTakeAQuarterOfTheListWidthLessThreeSpacings) {
    const struct {
        int width, spacing, side;
    } cases[] = {{300, 4, 72}, {301, 4, 72}, {303, 4, 72}, {304, 4, 73}, {240, 0, 60}, {12, 4, 0}};
    for (const auto& c : cases) EXPECT_EQ(CCustomEmojiPanelUI::CellSideFor(c.width, c.spacing), c.side) << c.width;
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    DuiLib::CContainerUI* list = panel->GetList();
    const RECT pos = list->GetPos();
    DuiLib::CScrollBarUI* bar = list->GetVerticalScrollBar();
    const int usable = pos.right - pos.left - (bar && bar->IsVisible() ? bar->GetFixedWidth(true) : 0);
    const int side = CCustomEmojiPanelUI::CellSideFor(usable, list->GetChildPadding(true));
    const RECT cell = panel->GetCellAt(0)->GetPos();
    EXPECT_EQ(cell.right - cell.left, side);
    EXPECT_EQ(cell.bottom - cell.top, side);
    // Four to a line.
    EXPECT_EQ(panel->GetCellAt(3)->GetPos().top, panel->GetCellAt(0)->GetPos().top);
    EXPECT_EQ(panel->GetCellAt(4)->GetPos().top, panel->GetCellAt(0)->GetPos().top + side + 4);
    EXPECT_LE(panel->GetCellAt(3)->GetPos().right, pos.left + usable);
}

TEST_F(CustomEmojiPanel, AtOneAndAHalfTheGridStillHoldsFourCellsALine) {
    CCustomEmojiPanelUI* panel = OpenPanel<CCustomEmojiPanelUI>(L"CustomEmojiPanelUI", 144);
    ASSERT_NE(panel, nullptr);
    Relayout();
    timers.Advance(3000);
    Relayout();
    const RECT list = panel->GetList()->GetPos();
    DuiLib::CScrollBarUI* bar = panel->GetList()->GetVerticalScrollBar();
    const RECT barAt = bar->GetPos();
    const RECT cell = panel->GetCellAt(0)->GetPos();
    EXPECT_EQ(panel->GetCellAt(3)->GetPos().top, panel->GetCellAt(0)->GetPos().top)
        << "list " << list.left << "-" << list.right << " bar " << bar->IsVisible() << " " << barAt.left << "-"
        << barAt.right << " fixed " << bar->GetFixedWidth(true) << " cell " << cell.left << "-" << cell.right
        << " side " << panel->GetCellSide() << " space " << panel->GetList()->GetChildPadding(true);
    EXPECT_GT(panel->GetCellAt(4)->GetPos().top, panel->GetCellAt(0)->GetPos().top);
    Shot("custom-emoji-list-150");
}

TEST_F(CustomEmojiPanel, PicturesOnTheirWayShowSyncingUntilTheFirstArrives) {
    Stickers().ClearStickers();
    Stickers().SetSticker(Kept(L"remote-a"), L"remote", Fixture(L"sticker-03.gif").c_str(), 1);
    Stickers().SetSticker(Kept(L"remote-b"), L"remote", Fixture(L"sticker-04.gif").c_str(), 2);
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeSyncing);
    Relayout();
    Shot("custom-emoji-syncing");
    EXPECT_EQ(panel->PendingDownloadCount(), 2u);
    ASSERT_EQ(Log().Count("Stickers.DownloadSticker"), 2);
    // Into the user's Stickers folder, a new name with the file type's suffix.
    const std::wstring target = Log().ArgsOf("Stickers.DownloadSticker");
    EXPECT_NE(target.find(L"\\Stickers\\"), std::wstring::npos) << N(target);
    EXPECT_EQ(target.substr(target.size() - 4), L".gif");
    timers.Advance(200);
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeList);
    EXPECT_EQ(VisibleCells(panel), 2);
    EXPECT_EQ(panel->PendingDownloadCount(), 0u);
}

TEST_F(CustomEmojiPanel, SyncingLastsOnlyWhileADownloadOrTheRetryIsPending) {
    // Only unavailable pictures: nothing is on its way, so the empty state.
    Stickers().ClearStickers();
    Stickers().SetSticker(Kept(L"gone"), L"unavailable", Text());
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeEmpty);
    EXPECT_FALSE(panel->IsRetryTimerRunning());
    delete picker;
    picker = nullptr;

    // A missing file object: the 30 s retry is pending, so "syncing".
    Stickers().ClearStickers();
    Stickers().SetSticker(Kept(L"not-yet"), L"missing", Text());
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeSyncing);
    EXPECT_TRUE(panel->IsRetryTimerRunning());
    delete picker;
    picker = nullptr;

    // A download that fails ends the syncing.
    Stickers().ClearStickers();
    Stickers().downloadResult = 7;
    Stickers().SetSticker(Kept(L"broken"), L"remote", Fixture(L"sticker-05.gif").c_str());
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeSyncing);
    timers.Advance(200);
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeEmpty);
    EXPECT_EQ(panel->PendingDownloadCount(), 0u);
}

TEST_F(CustomEmojiPanel, TheRetryTimerReloadsAfterThirtySeconds) {
    Stickers().ClearStickers();
    Stickers().SetSticker(Kept(L"late"), L"missing", Text());
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    const int reads = Log().Count("Stickers.GetStickers");
    timers.Advance(29999);
    EXPECT_EQ(Log().Count("Stickers.GetStickers"), reads);
    timers.Advance(1);
    EXPECT_EQ(Log().Count("Stickers.GetStickers"), reads + 1);
}

TEST_F(CustomEmojiPanel, TheDownloadNameKeepsOnlyASuffixOfLettersAndDigits) {
    const struct {
        const wchar_t* suffix;
        const wchar_t* kept;
    } cases[] = {{L"gif", L"gif"},
                 {L"PNG", L"PNG"},
                 {L"webp2", L"webp2"},
                 {L"", L""},
                 {L"../../evil", L""},
                 {L"png\\x", L""},
                 {L"a b", L""},
                 {L"abcdefghijklmnop", L"abcdefghijklmnop"},
                 {L"abcdefghijklmnopq", L""},
                 {L"gif:stream", L""}};
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(CCustomEmojiPanelUI::CleanTypeSuffix(c.suffix).c_str()), c.kept) << N(c.suffix);
    // A suffix that is not clean gives a name without one.
    Stickers().ClearStickers();
    Stickers().SetSticker(Kept(L"odd"), L"remote", Fixture(L"sticker-06.gif").c_str());
    env.App().FileObjects().SetFileTypeSuffix(L"odd", L"..\\..\\x");
    ASSERT_NE(Open(), nullptr);
    const std::wstring target = Log().ArgsOf("Stickers.DownloadSticker");
    const std::wstring name = target.substr(target.find_last_of(L'\\') + 1);
    EXPECT_EQ(name.find(L'.'), std::wstring::npos) << N(target);
    EXPECT_EQ(name.size(), 36u) << N(name);  // the GUID alone
}

TEST_F(CustomEmojiPanel, StickersWithoutAnIdGetNoCellAndAnEmptyListShowsTheAddArea) {
    Stickers().ClearStickers();
    Stickers().SetSticker(Kept(L""), L"downloaded", Fixture(L"sticker-02.gif").c_str());
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetItemCount(), 0);
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeEmpty);
    EXPECT_TRUE(PickerPm()->FindControl(L"add_emoji")->IsVisible());
    Relayout();
    Shot("custom-emoji-empty");
    EXPECT_FALSE(panel->GetList()->IsVisible());
    EXPECT_FALSE(PickerPm()->FindControl(L"syncing")->IsVisible());
    // A local picture whose file is gone still gets its (blank) cell.
    StickerRecord gone;
    gone.kind = 1;
    gone.path = L"C:\\nowhere\\gone.png";
    panel->OnStickerAdded(0, 0, gone);
    EXPECT_EQ(panel->GetItemCount(), 1);
    Relayout();
    EXPECT_EQ(panel->GetCellAt(0)->GetImage()->GetImage(), nullptr);
    panel->OnStickerAdded(0, 0, Kept(L""));
    EXPECT_EQ(panel->GetItemCount(), 1);
}

TEST_F(CustomEmojiPanel, AClickSendsTheStickerIntoThePickersConversationAndCloses) {
    ASSERT_NE(OpenConversation(), nullptr);
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    drivenwnd::Click(Picker(), panel->GetCellAt(0));
    EXPECT_EQ(N(Log().ArgsOf("Stickers.SendSticker")), "0,sticker-file-02,," + N(std::wstring(kBen)));
    EXPECT_EQ(picker->hides, 1);
    EXPECT_EQ(sink.closed, 1);

    // In a thread: into the thread.
    picker->sink = &sink;
    picker->shown = true;
    sink.threadId = L"thread-1";
    drivenwnd::Click(Picker(), panel->GetCellAt(1));
    EXPECT_EQ(N(Log().ArgsOf("Stickers.SendStickerInThread")),
              "0,sticker-file-03,," + N(std::wstring(kBen)) + ",thread-1");
}

TEST_F(CustomEmojiPanel, NothingIsSentWithoutAConversationOrWhenCustomEmojiAreNotAllowed) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    drivenwnd::Click(Picker(), panel->GetCellAt(0));  // the conversation is not open
    EXPECT_FALSE(Log().WasCalled("Stickers.SendSticker"));
    ASSERT_NE(OpenConversation(), nullptr);
    picker->mode = 1;  // a picker opened for reactions offers no custom emoji
    panel->SendCustomEmoji(panel->GetCellAt(0)->GetRecord());
    EXPECT_FALSE(Log().WasCalled("Stickers.SendSticker"));
}

TEST_F(CustomEmojiPanel, DeleteModeMarksCellsCountsThemAndDeletesOnlyThose) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetMode(CCustomEmojiPanelUI::kModeDelete);
    picker->deleteCounts.clear();
    drivenwnd::Click(Picker(), panel->GetCellAt(0));
    drivenwnd::Click(Picker(), panel->GetCellAt(2));
    drivenwnd::Click(Picker(), panel->GetCellAt(3));
    drivenwnd::Click(Picker(), panel->GetCellAt(3));  // unmarked again
    EXPECT_EQ(picker->deleteCounts, (std::vector<int>{1, 2, 3, 2}));
    Shot("custom-emoji-delete");
    EXPECT_FALSE(Log().WasCalled("Stickers.SendSticker"));
    EXPECT_EQ(picker->hides, 0);
    EXPECT_EQ(N(panel->GetCellAt(0)->GetBackgroundImage()),
              "res='emoji_bg_delete.png' restype='QPIMGRES' corner='5,5,5,5' ");
    // A disabled cell cannot be marked.
    panel->GetCellAt(5)->SetEnabled(false);
    panel->OnItemClick(panel->GetCellAt(5));
    EXPECT_FALSE(panel->GetCellAt(5)->IsDeleteMarked());

    panel->DeleteMarked();
    EXPECT_EQ(Log().Count("Stickers.DeleteSticker"), 2);
    EXPECT_EQ(N(Log().ArgsOf("Stickers.DeleteSticker", 0)), "0,sticker-file-02,");
    EXPECT_EQ(N(Log().ArgsOf("Stickers.DeleteSticker", 1)), "0,sticker-file-04,");
    EXPECT_EQ(panel->GetItemCount(), 10);
    EXPECT_EQ(picker->deleteCounts.back(), 0);

    // Leaving delete mode clears every mark and the count.
    panel->OnItemClick(panel->GetCellAt(0));
    ASSERT_TRUE(panel->GetCellAt(0)->IsDeleteMarked());
    panel->SetMode(CCustomEmojiPanelUI::kModeList);
    EXPECT_FALSE(panel->GetCellAt(0)->IsDeleteMarked());
    EXPECT_EQ(picker->deleteCounts.back(), 0);
}

TEST_F(CustomEmojiPanel, DeletingTheLastStickerShowsTheAddArea) {
    Stickers().ClearStickers();
    Stickers().SetSticker(Kept(L"only"), L"downloaded", Fixture(L"sticker-07.gif").c_str());
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetMode(CCustomEmojiPanelUI::kModeDelete);
    drivenwnd::Click(Picker(), panel->GetCellAt(0));
    panel->DeleteMarked();
    EXPECT_EQ(panel->GetItemCount(), 0);
    EXPECT_EQ(panel->GetMode(), CCustomEmojiPanelUI::kModeEmpty);
    // Reload is skipped in delete mode only; an empty list ends it anyway.
    EXPECT_TRUE(PickerPm()->FindControl(L"add_emoji")->IsVisible());
}

TEST_F(CustomEmojiPanel, UploadsTakeFilesUpToEightMegabytesAndRefuseOneByteMore) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    const std::wstring exact = SizedFile(L"vq-sticker-exact.png", 8388608);
    const std::wstring over = SizedFile(L"vq-sticker-over.png", 8388609);
    EXPECT_TRUE(panel->UploadFiles({exact.c_str()}));
    EXPECT_EQ(Log().ArgsOf("Stickers.UploadSticker"), exact);
    EXPECT_FALSE(panel->UploadFiles({over.c_str()}));
    EXPECT_EQ(Log().Count("Stickers.UploadSticker"), 1);
    EXPECT_NE(::FindWindowW(L"QPErrorMessageWndClass", nullptr), nullptr);
    // Among several files the large one is skipped without a word.
    EXPECT_TRUE(panel->UploadFiles({over.c_str(), exact.c_str()}));
    EXPECT_EQ(Log().Count("Stickers.UploadSticker"), 2);
    // A refused upload makes the answer false.
    Stickers().uploadAnswer = 0;
    EXPECT_FALSE(panel->UploadFiles({exact.c_str()}));
    ::DeleteFileW(exact.c_str());
    ::DeleteFileW(over.c_str());
}

TEST_F(CustomEmojiPanel, AnUploadArrivesAsANewCellAndAKnownIdShowsTheNotificationInstead) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->UploadFiles({Fixture(L"sticker-08.gif").c_str()}));
    timers.Advance(200);
    ASSERT_EQ(panel->GetItemCount(), 13);
    EXPECT_EQ(N(panel->GetCellAt(12)->GetRecord().id), "sticker-upload-1");
    EXPECT_TRUE(panel->GetCellAt(12)->IsVisible());
    // The same id again (any case): no second cell.
    panel->OnStickerAddResult(0, 0, Kept(L"STICKER-UPLOAD-1"));
    EXPECT_EQ(panel->GetItemCount(), 13);
    // A failed upload adds nothing.
    panel->OnStickerAddResult(3, 0, Kept(L"sticker-other"));
    EXPECT_EQ(panel->GetItemCount(), 13);
}

TEST_F(CustomEmojiPanel, KeysWalkTheGridOfFour) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    timers.Advance(3000);  // all twelve shown
    EXPECT_TRUE(panel->OnKeyDown(VK_UP));  // the first Up places the cursor on cell 0
    EXPECT_EQ(panel->GetKeyboardIndex(), 0);
    EXPECT_TRUE(panel->GetCellAt(0)->HasKeyboardFocus());
    panel->OnKeyDown(VK_RIGHT);
    EXPECT_EQ(panel->GetKeyboardIndex(), 1);
    panel->OnKeyDown(VK_DOWN);
    EXPECT_EQ(panel->GetKeyboardIndex(), 5);
    panel->OnKeyDown(VK_DOWN);
    EXPECT_EQ(panel->GetKeyboardIndex(), 9);
    panel->OnKeyDown(VK_DOWN);  // no row below
    EXPECT_EQ(panel->GetKeyboardIndex(), 9);
    panel->OnKeyDown(VK_UP);
    EXPECT_EQ(panel->GetKeyboardIndex(), 5);
    panel->OnKeyDown(VK_LEFT);
    EXPECT_EQ(panel->GetKeyboardIndex(), 4);
    for (int i = 0; i < 10; ++i) panel->OnKeyDown(VK_RIGHT);
    EXPECT_EQ(panel->GetKeyboardIndex(), 11);  // Right on the last cell does nothing
    for (int i = 0; i < 15; ++i) panel->OnKeyDown(VK_LEFT);
    EXPECT_EQ(panel->GetKeyboardIndex(), 0);
    EXPECT_EQ(N(panel->GetCellAt(0)->GetBackgroundImage()),
              "res='dockvideoframe_selected.png' restype='QPIMGRES' corner='5,5,5,5' ");
    // Enter clicks the focused cell.
    ASSERT_NE(OpenConversation(), nullptr);
    picker->GetPaintManager()->SetFocus(panel->GetCellAt(0));
    EXPECT_TRUE(panel->OnKeyDown(VK_RETURN));
    EXPECT_TRUE(Log().WasCalled("Stickers.SendSticker"));
}

TEST_F(CustomEmojiPanel, HoveringHalfASecondAnimatesAndLeavingStopsIt) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    CCustomEmojiItemUI* cell = panel->GetCellAt(0);
    const RECT r = cell->GetPos();
    ::SendMessageW(Picker(), WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_TRUE(cell->IsHovered());
    EXPECT_EQ(N(cell->GetBackgroundImage()), "res='emoji_bg_hover.png' restype='QPIMGRES' corner='5,5,5,5' ");
    EXPECT_FALSE(cell->GetImage()->IsAnimating());
    vqtest::PumpUntil([&] { return cell->GetImage()->IsAnimating(); }, 3000);
    EXPECT_TRUE(cell->GetImage()->IsAnimating());
    EXPECT_GT(cell->GetImage()->GetFrameCount(), 1u);
    ::SendMessageW(Picker(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(cell->IsHovered());
    EXPECT_FALSE(cell->GetImage()->IsAnimating());
}

TEST_F(CustomEmojiPanel, AListChangeWhileHiddenWaitsForThePanelToShow) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->SetVisible(false);
    const int reads = Log().Count("Stickers.GetStickers");
    Stickers().ClearStickers();
    Stickers().SetSticker(Kept(L"new-one"), L"downloaded", Fixture(L"sticker-09.gif").c_str());
    panel->OnStickerListChanged();
    EXPECT_TRUE(panel->IsReloadPending());
    EXPECT_EQ(Log().Count("Stickers.GetStickers"), reads);
    panel->SetVisible(true);
    EXPECT_FALSE(panel->IsReloadPending());
    EXPECT_EQ(panel->GetItemCount(), 1);
    // Signing out empties the grid; signing in registers the callback again.
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    EXPECT_EQ(panel->GetItemCount(), 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
    EXPECT_EQ(Log().Count("Stickers.SetStickerUICallback"), 2);
}

TEST_F(CustomEmojiPanel, WithoutTheStickerServiceTheListStaysEmptyAndNothingIsUploaded) {
    env.App().SetServiceAvailable(HostService::StickerService, false);
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetItemCount(), 0);
    EXPECT_FALSE(panel->UploadFiles({Fixture(L"sticker-08.gif").c_str()}));
    panel->DeleteMarked();
    EXPECT_FALSE(Log().WasCalled("Stickers.GetStickers"));
}

// The messages notification 297 announces, as "session/message".
class UpdatedMessages : public INotifcationHandler {
public:
    UpdatedMessages() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::MessageUpdated, this); }
    ~UpdatedMessages() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR data, INT_PTR) override {
        const auto* item = reinterpret_cast<const ChatMessageItem*>(data);
        if (item) seen.push_back(N(item->sessionId) + "/" + N(item->messageId));
    }
    std::vector<std::string> seen;
};

TEST_F(CustomEmojiPanel, ASentStickerMessageIsAnnouncedOnlyWhenTheHostTookIt) {
    CCustomEmojiPanelUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    UpdatedMessages updates;
    panel->OnStickerMessageSent(0, 4, {kBen, L"m-1"});  // failed
    panel->OnStickerMessageSent(0, 0, {kBen, L"no-such-message"});
    EXPECT_TRUE(updates.seen.empty());
    panel->OnStickerMessageSent(0, 0, {kBen, L"m-1"});
    EXPECT_EQ(updates.seen, (std::vector<std::string>{N(std::wstring(kBen)) + "/m-1"}));
    // An updated message without its conversation open changes nothing.
    panel->OnStickerMessageUpdated(kBen, L"m-1");
    ASSERT_NE(OpenConversation(), nullptr);
    panel->OnStickerMessageUpdated(kBen, L"m-1");
    panel->OnStickerMessageUpdated(kBen, L"no-such-message");
}

TEST_F(CustomEmojiPanel, ClosingThePickerUnregistersTheCallback) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Stickers().Callback() != nullptr, true);
    delete picker;
    picker = nullptr;
    EXPECT_EQ(Stickers().Callback(), nullptr);
    // The host's late events after that reach nothing.
    timers.Advance(5000);
}

}  // namespace
}  // namespace emojipanels
