// The shared-image thumbnails and their wall: what a thumbnail shows of its
// picture, the wall's grid and the keys that walk it, the thumbnail's
// clicks, menu and commands, its download, and the sample group's pictures
// in the info panel.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "InfoPicturesFixture.h"
#include "chat/services/ChatPayloads.h"
#include "Cmm/CmmConvert.h"
#include "chat/services/FileEventKinds.h"
#include "controls/AccessibilityNames.h"
#include "controls/CCircleProgressUI.h"
#include "controls/CSmallLayoutControls.h"
#include "host/IQumoMessenger.h"
#include "menu/CSafeDrawMenu.h"
#include "notification/CNotificationCenter.h"
#include "services/MainUIServices.h"

namespace convtest {
namespace {

std::wstring W(LPCTSTR text) { return text ? text : L""; }
std::string N(const Cmm::CStringT<wchar_t>& text) { return Cmm::W2UTF8(text).c_str(); }

bool Shown(DuiLib::CControlUI* control) { return control && control->IsVisible(); }

// The menu's item ids, in order.
std::vector<int> MenuIds(CSafeDrawMenu* menu, std::initializer_list<int> candidates) {
    std::vector<int> ids;
    for (int id : candidates)
        if (menu->FindItem(id)) ids.push_back(id);
    return ids;
}

}  // namespace

// The picture a thumbnail shows: the local copy when it is complete, else
// the host's preview, else it asks its owner page for a thumbnail. Until a
// picture has loaded, and when the file cannot be read, the waiting picture
// stays; a file the host does not know asks for nothing.
TEST_F(InfoPicturesTest, ThumbnailsShowTheLocalCopyOrThePreviewAndElseKeepWaiting) {
    const std::wstring good = WritePicture(L"good.png", 100, 60);
    const std::wstring other = WritePicture(L"other.png", 100, 60);
    const std::wstring corrupt = WriteFile(L"corrupt.png", std::string("\x89PNG\r\n\x1a\n not a picture", 23));
    const std::wstring missing = folder + L"\\missing.png";
    struct Case {
        const char* what;
        const wchar_t* id;
        std::wstring local, preview;
        bool downloaded;
        std::wstring shown;     // the picture on the thumbnail; empty: waiting
        bool asksForThumbnail;
    } cases[] = {
        {"downloaded", L"p-local", good, other, true, good, false},
        {"only the preview on disk", L"p-preview", missing, other, false, other, false},
        {"a local copy still downloading", L"p-partial", good, other, false, other, false},
        {"nothing on disk", L"p-none", missing, L"", false, L"", true},
        {"a corrupt picture", L"p-corrupt", corrupt, L"", true, L"", false},
        {"unknown to the host", L"p-gone", L"", L"", false, L"", false},
    };
    OpenWall(900);
    for (const Case& c : cases) {
        if (!c.local.empty()) AddPicture(c.id, L"picture.png", c.local.c_str(), c.downloaded, c.preview.c_str());
    }
    std::vector<CChatMsgInfoSharedImageItem*> items;
    for (const Case& c : cases) items.push_back(AddThumbnail(c.id));
    LoadThumbnails();
    for (size_t i = 0; i < items.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        CChatMsgInfoSharedImageItem* item = items[i];
        ASSERT_NE(item, nullptr);
        const std::wstring picture = W(item->GetPhoto()->GetBkImage());
        if (c.shown.empty()) {
            EXPECT_EQ(W(item->GetItemBody()->GetBkImage()), CChatMsgInfoSharedImageItem::kWaitingImage);
            EXPECT_EQ(picture, L"");
        } else {
            EXPECT_EQ(W(item->GetItemBody()->GetBkImage()), L"");
            EXPECT_EQ(picture.find(L"file='" + c.shown + L"'"), 0u) << std::string(picture.begin(), picture.end());
        }
        const bool asked = std::count(sharePanel.thumbnails.begin(), sharePanel.thumbnails.end(), c.id) != 0;
        EXPECT_EQ(asked, c.asksForThumbnail);
        if (c.asksForThumbnail) {
            EXPECT_EQ(W(item->GetTextAt(4).c_str()).rfind(L"thumb-", 0), 0u);
        }
    }
    // Asked once, however often the list lays the thumbnail out.
    LayOutWall();
    LoadThumbnails();
    EXPECT_EQ(sharePanel.thumbnails.size(), 1u);
}

// The picture fills its tile: a lower one keeps its height, centred; a
// wider one is cut to its centre, a narrower one centred; pictures above
// 150 pixels were shrunk when they loaded.
TEST_F(InfoPicturesTest, PicturesAreCroppedToTheirTile) {
    struct Case {
        int width, height;
        const wchar_t* crop;
    } cases[] = {
        {140, 80, L"source='10,0,130,80' dest='0,0,120,80'"},
        {120, 80, L"source='0,0,120,80' dest='0,0,120,80'"},
        {60, 40, L"source='0,0,60,40' dest='30,20,90,60'"},
        {90, 150, L"source='0,0,90,150' dest='36,0,84,80'"},
        {140, 100, L"source='0,0,140,100' dest='4,0,116,80'"},
        {200, 80, L"source='15,0,135,60' dest='0,10,120,70'"},   // shrunk to 150 x 60
        {300, 100, L"source='15,0,135,50' dest='0,15,120,65'"},  // shrunk to 150 x 50
    };
    OpenWall(900);
    std::vector<CChatMsgInfoSharedImageItem*> items;
    for (const Case& c : cases) {
        const std::wstring name = L"crop-" + std::to_wstring(c.width) + L"x" + std::to_wstring(c.height) + L".png";
        const Text id = (L"crop-" + std::to_wstring(items.size())).c_str();
        AddPicture(id, name.c_str(), WritePicture(name, c.width, c.height).c_str(), true);
        items.push_back(AddThumbnail(id));
    }
    LoadThumbnails();
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(testing::Message() << cases[i].width << "x" << cases[i].height);
        ASSERT_NE(items[i], nullptr);
        const std::wstring picture = W(items[i]->GetPhoto()->GetBkImage());
        EXPECT_NE(picture.find(cases[i].crop), std::wstring::npos) << std::string(picture.begin(), picture.end());
    }
}

// Sizes, the wall's order and height, and finding a thumbnail by its file
// or by one of its requests.
TEST_F(InfoPicturesTest, TheWallKeepsItsThumbnailsInOrderAndFindsThemByFileOrRequest) {
    OpenWall();
    auto* first = AddThumbnail(L"w-1");
    auto* last = AddThumbnail(L"w-3");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->GetFixedWidth(), 120);
    EXPECT_EQ(first->GetFixedHeight(), 80);
    first->SetThumbnailSize(90, 60);
    EXPECT_EQ(first->GetFixedWidth(), 90);
    EXPECT_EQ(first->GetFixedHeight(), 60);
    first->SetThumbnailSize(0, 0);
    EXPECT_EQ(first->GetFixedWidth(), 120);

    auto* middle = new CChatMsgInfoSharedImageItem(&host->pm, &controls, &sharePanel);
    middle->SetFileId(L"w-2");
    ASSERT_TRUE(wall->AddImageItem(middle, 1));
    EXPECT_FALSE(wall->AddImageItem(nullptr, 0));
    ASSERT_EQ(wall->GetImageCount(), 3);
    EXPECT_EQ(wall->GetImageItemAt(1), middle);
    EXPECT_EQ(wall->GetImageItemAt(3), nullptr);
    // Two rows of 80 and the 8 between them, in the row's 4 and 8 insets.
    EXPECT_EQ(wall->EstimateSize({300, 0}, false).cy, 2 * 80 + 8 + 4 + 8);

    last->SetTextAt(L"download-9", 0);
    struct Case {
        const wchar_t *fileId, *otherId;
        CChatMsgInfoSharedImageItem* found;
    } cases[] = {
        {L"W-2", L"", middle},          {L"", L"DOWNLOAD-9", last}, {L"x", L"download-9", last},
        {L"", L"", nullptr},            {L"w-4", L"", nullptr},      {L"", L"w-1", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(wall->FindImageItem(c.fileId, c.otherId), c.found) << N(Text(c.fileId));

    // A wall whose layout could not be built places nothing, and the
    // thumbnail it refused stays the caller's.
    HINSTANCE resources = DuiLib::CPaintManagerUI::GetResourceDll();
    DuiLib::CPaintManagerUI::SetResourceDll(nullptr);
    auto bare = std::make_unique<CChatMsgInfoSharedImageWall>(&controls, &host->pm);
    DuiLib::CPaintManagerUI::SetResourceDll(resources);
    ASSERT_EQ(bare->GetImagesLayout(), nullptr);
    const int living = CBaseShareItem::GetLivingRowCount();
    auto loose = std::make_unique<CChatMsgInfoSharedImageItem>(&host->pm, &controls, &sharePanel);
    EXPECT_FALSE(bare->AddImageItem(loose.get(), -1));
    EXPECT_EQ(CBaseShareItem::GetLivingRowCount(), living + 1);
    EXPECT_EQ(loose->GetParent(), nullptr);
    EXPECT_EQ(bare->GetImageCount(), 0);
}

// A picture's time is its share's in the thumbnail's conversation, found as
// for the file rows: without regard to case, and in a one-to-one
// conversation by the share listed under the user's own id (the partner
// sent it). A time the owner page gave first is kept.
TEST_F(InfoPicturesTest, APicturesTimeIsItsShareInTheConversation) {
    const Text partner = L"chen.wei@chat.kovrano.test";
    IHostBuddy* myself = GetHostMessengerFromUI() ? GetHostMessengerFromUI()->GetMyself() : nullptr;
    ASSERT_NE(myself, nullptr);
    const std::wstring path = WritePicture(L"direct.png", 100, 60);
    HostFileObjectProvider& files = env.App().FileObjects();
    files.AddFile(L"t-direct", path.c_str());
    files.SetFileDetails(L"t-direct", 1, 1, L"direct.png");
    files.SetFileOwner(L"t-direct", partner, 1765000000000);
    files.AddFileShare(L"t-direct", myself->GetJid(), 1765000123000);
    AddPicture(L"t-group", L"group.png", WritePicture(L"group.png", 100, 60).c_str(), true);
    OpenWall();
    struct Case {
        const char* what;
        const wchar_t* fileId;
        Text sessionId;
        int64_t given, shown;
    } cases[] = {
        {"sent by the partner", L"t-direct", partner, 0, 1765000123000},
        {"sent by the partner, id in capitals", L"t-direct", Text(partner).MakeUpper(), 0, 1765000123000},
        {"shared in the group", L"t-group", Text(kGroup).MakeUpper(), 0, 1765000000000},
        {"placed by its owner page", L"t-group", kGroup, 1700000000000, 1700000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* item = new CChatMsgInfoSharedImageItem(&host->pm, &controls, &sharePanel);
        item->SetSessionId(c.sessionId);
        item->SetFileId(c.fileId);
        item->shareTime = c.given;
        item->SetScrollParent(list);
        ASSERT_TRUE(wall->AddImageItem(item, -1));
        void* file = GetHostFileObjectById(c.fileId);
        item->SetFileMessage(file);
        ReleaseHostFileObject(file);
        EXPECT_EQ(item->GetShareTime(), c.shown);
        EXPECT_EQ(item->GetNumberPair(), c.shown);
    }
}

class InfoPicturesKeys : public InfoPicturesTest {};

// The arrows walk the thumbnails as a grid of two columns: up above the
// first row and down below the last leave the wall, to the row before it
// or, past the bottom line, to the next section's header.
TEST_F(InfoPicturesKeys, ArrowsWalkTheGridAndLeaveItAtItsEdges) {
    struct Case {
        int count, from;
        UINT key;
        int to;          // the selected thumbnail afterwards
        int leftTo;      // 0 stays, -1 the row before, 1 the next header
    } cases[] = {
        {3, 1, VK_DOWN, 1, 1},   {3, 2, VK_RIGHT, 2, 0}, {3, 0, VK_RIGHT, 1, 0}, {3, 2, VK_LEFT, 1, 0},
        {3, 0, VK_LEFT, 0, 0},   {3, 0, VK_DOWN, 2, 0},  {3, 2, VK_UP, 0, 0},    {3, 1, VK_UP, 1, -1},
        {5, 3, VK_DOWN, 3, 1},   {5, 2, VK_DOWN, 4, 0},  {1, 0, VK_RIGHT, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " thumbnails, key " << c.key << " from " << c.from);
        host.reset();
        OpenWall();
        for (int i = 0; i < c.count; ++i) {
            const Text id = (L"k-" + std::to_wstring(i)).c_str();
            AddPicture(id, L"k.png", (folder + L"\\k.png").c_str(), false);
            ASSERT_NE(AddThumbnail(id), nullptr);
        }
        wall->SetSelectedIndex(c.from);
        wall->GetImageItemAt(c.from)->SetFocus();
        wall->GetImageItemAt(c.from)->ShowActions(true);
        host->Key(c.key);
        EXPECT_EQ(wall->GetSelectedIndex(), c.to);
        EXPECT_EQ(before->IsItemFocused(), c.leftTo < 0);
        EXPECT_EQ(after->IsItemFocused(), c.leftTo > 0);
        EXPECT_FALSE(bottomLine->IsItemFocused());
        // Leaving hands the focus to the row (the panel's business).
        if (c.leftTo == 0) EXPECT_TRUE(wall->IsImageFocused());
        // Only the thumbnail the keys are on shows its actions.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(Shown(wall->GetImageItemAt(i)->GetActionsLayout()), c.leftTo == 0 && i == c.to) << i;
    }
}

// Moving down a long wall scrolls the list so that the thumbnail shows
// whole; moving back up scrolls back; the wall's focus from the row below
// lands on its last thumbnail, in view.
TEST_F(InfoPicturesKeys, ArrowsScrollTheListToTheThumbnail) {
    OpenWall(220);
    for (int i = 0; i < 10; ++i) {
        const Text id = (L"s-" + std::to_wstring(i)).c_str();
        AddPicture(id, L"s.png", (folder + L"\\s.png").c_str(), false);
        ASSERT_NE(AddThumbnail(id), nullptr);
    }
    auto* body = static_cast<DuiLib::CListBodyUI*>(list->GetList()->GetInterface(L"ListBody"));
    ASSERT_NE(body, nullptr);
    auto inView = [&](int index) {
        const RECT at = wall->GetImageItemAt(index)->GetPos();
        const RECT view = body->GetPos();
        return at.top >= view.top && at.bottom <= view.bottom;
    };
    wall->FocusItem(true);
    for (int step = 0; step < 4; ++step) {
        host->Key(VK_DOWN);
        LayOutWall();
        EXPECT_TRUE(inView(wall->GetSelectedIndex())) << wall->GetSelectedIndex();
    }
    EXPECT_EQ(wall->GetSelectedIndex(), 8);
    for (int step = 0; step < 4; ++step) {
        host->Key(VK_UP);
        LayOutWall();
        EXPECT_TRUE(inView(wall->GetSelectedIndex())) << wall->GetSelectedIndex();
    }
    EXPECT_EQ(wall->GetSelectedIndex(), 0);
    wall->FocusItem(false);
    LayOutWall();
    EXPECT_EQ(wall->GetSelectedIndex(), 9);
    EXPECT_TRUE(inView(9));
}

// Hovering shows the share and more buttons (not while a download runs);
// the more menu lists what the file allows: open, show and copy only for a
// downloaded picture, delete for the user's own.
TEST_F(InfoPicturesTest, HoverShowsTheActionsAndTheMoreMenuFollowsTheFile) {
    ScreenReaderOn reader;
    const std::wstring path = WritePicture(L"hover.png", 100, 60);
    AddPicture(L"h-down", L"hover.png", path.c_str(), true);
    AddPicture(L"h-not", L"later.png", (folder + L"\\later.png").c_str(), false);
    OpenWall();
    CChatMsgInfoSharedImageItem* downloaded = AddThumbnail(L"h-down");
    CChatMsgInfoSharedImageItem* notYet = AddThumbnail(L"h-not");
    ASSERT_TRUE(downloaded && notYet);
    // The more button opens a menu below it, and says so to screen readers.
    ASSERT_NE(downloaded->GetMoreButton()->GetAccProxyObject(), nullptr);
    EXPECT_EQ(downloaded->GetMoreButton()->GetAccProxyObject()->GetAccRole(), kAccRoleDropDownButton);
    EXPECT_FALSE(Shown(downloaded->GetActionsLayout()));
    host->MouseMove(Centre(downloaded));
    EXPECT_TRUE(Shown(downloaded->GetActionsLayout()));
    EXPECT_TRUE(Shown(downloaded->GetShareButton()));
    LayOutWall();  // the buttons take their places
    host->MouseMove(Centre(downloaded->GetMoreButton()));
    EXPECT_TRUE(Shown(downloaded->GetActionsLayout()));
    host->MouseMove(Centre(notYet));
    EXPECT_FALSE(Shown(downloaded->GetActionsLayout()));
    EXPECT_TRUE(Shown(notYet->GetActionsLayout()));
    LayOutWall();

    host->Click(Centre(notYet->GetShareButton()));
    EXPECT_EQ(sharePanel.shares, std::vector<std::wstring>{L"h-not"});

    const std::initializer_list<int> all = {85, 52, 53, 55, 4001, 25, 56, 57};
    struct Case {
        CChatMsgInfoSharedImageItem* item;
        std::vector<int> ids;
    } cases[] = {
        {downloaded, {85, 52, 53, 55, 4001, 25, 57}},
        {notYet, {85, 4001, 25, 57}},
    };
    for (const Case& c : cases) {
        host->MouseMove(Centre(c.item));
        LayOutWall();
        host->Click(Centre(c.item->GetMoreButton()));
        CSafeDrawMenu* menu = CBaseShareItem::GetShareMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MenuIds(menu, all), c.ids);
        EXPECT_EQ(menu->sink, static_cast<IDrawMenuSink*>(c.item));
        // The menu opens on the next turn of the loop: it goes first.
        menu->Close();
    }

    // A running download keeps the buttons away.
    save.saveAs = folder + L"\\later.png";
    notYet->RunMenuCommand(kShareCmdDownload);
    host->MouseMove(Centre(downloaded));
    host->MouseMove(Centre(notYet));
    EXPECT_FALSE(Shown(notYet->GetActionsLayout()));
}

// A click opens the picture through the chat page's opener, once for two
// clicks within 500 ms; a file whose name makes it a program is never
// opened, downloaded or not.
TEST_F(InfoPicturesTest, AClickOpensThePictureThroughTheOpenerButNeverAProgram) {
    const std::wstring picture = WritePicture(L"open.png", 100, 60);
    const std::wstring program = WritePicture(L"tool.EXE", 100, 60);
    AddPicture(L"o-pic", L"open.png", picture.c_str(), true);
    AddPicture(L"o-exe", L"tool.EXE", program.c_str(), true);
    OpenWall();
    CChatMsgInfoSharedImageItem* item = AddThumbnail(L"o-pic");
    CChatMsgInfoSharedImageItem* tool = AddThumbnail(L"o-exe");
    ASSERT_TRUE(item && tool);
    // The double-click guard reads the test clock, 600 ms past any click.
    Cmm::ScopedClock guardClock(&clock);
    timers.Advance(600);
    host->Click(Centre(item));
    host->Click(Centre(item));
    timers.Advance(600);
    host->Click(Centre(tool));
    tool->RunMenuCommand(kShareCmdOpen);
    // A last request of the test's own: everything before it has arrived.
    PostShellRequest(&host->pm, Text(L"/select, ") + picture.c_str(), kShellRequestShowInFolder);
    const std::vector<std::wstring>& calls = ShellCalls(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], L"open|" + picture + L"|");
    EXPECT_EQ(calls[1], L"open|explorer.exe|/select,\"" + picture + L"\"");
}

// Show in folder hands "/select, <path>" to the opener, which quotes the
// path once; a picture not downloaded yet is saved where the user picks,
// the ring follows its own request, and when it is done the picture shows
// in its folder. Another request's end changes nothing but the ring.
TEST_F(InfoPicturesTest, ShowInFolderAndADownloadThatShowsThePictureWhenDone) {
    const std::wstring local = WritePicture(L"shown.png", 100, 60);
    AddPicture(L"d-local", L"shown.png", local.c_str(), true);
    // The host keeps the picture where the user will save it, not there yet.
    const std::wstring chosen = folder + L"\\saved photo.png";
    AddPicture(L"d-remote", L"remote photo.png", chosen.c_str(), false);
    OpenWall();
    CChatMsgInfoSharedImageItem* shownItem = AddThumbnail(L"d-local");
    CChatMsgInfoSharedImageItem* item = AddThumbnail(L"d-remote");
    ASSERT_TRUE(shownItem && item);

    shownItem->RunMenuCommand(kShareCmdShowInFolder);
    ASSERT_EQ(ShellCalls(1).size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|explorer.exe|/select,\"" + local + L"\"");
    EXPECT_TRUE(save.requests.empty());

    save.saveAs = chosen;
    item->RunMenuCommand(kShareCmdDownload);
    ASSERT_EQ(save.requests.size(), 1u);
    EXPECT_EQ(save.requests[0], L"remote photo.png");
    ASSERT_EQ(sharePanel.downloads, std::vector<std::wstring>{L"d-remote," + chosen});
    EXPECT_TRUE(item->IsShowInFolderAfterDownload());
    EXPECT_TRUE(Shown(item->GetDownloadingLayout()));
    EXPECT_FALSE(Shown(item->GetDownloadFailedLayout()));
    EXPECT_EQ(item->GetProgress()->GetProgress(), 0.0f);

    ChatActionRecord running = Transfer(FileEventKind::TransferProgress, L"req-1", L"d-remote", 40);
    item->UpdateTransferProgress(0, &running);
    EXPECT_EQ(item->GetProgress()->GetProgress(), 40.0f);
    ChatActionRecord another = Transfer(FileEventKind::TransferDone, L"req-other", L"d-remote", 100);
    item->UpdateTransferProgress(0, &another);
    EXPECT_EQ(item->GetProgress()->GetProgress(), 100.0f);
    EXPECT_TRUE(Shown(item->GetDownloadingLayout()));
    EXPECT_TRUE(item->IsShowInFolderAfterDownload());

    // The host has written the picture and marks it downloaded.
    WritePicture(L"saved photo.png", 100, 60);
    env.App().FileObjects().SetFileDetails(L"d-remote", 1, 1, L"remote photo.png");
    ChatActionRecord done = Transfer(FileEventKind::TransferDone, L"req-1", L"d-remote", 100);
    item->UpdateTransferProgress(0, &done);
    EXPECT_FALSE(Shown(item->GetDownloadingLayout()));
    EXPECT_FALSE(item->IsShowInFolderAfterDownload());
    ASSERT_EQ(ShellCalls(2).size(), 2u);
    EXPECT_EQ(shell.calls[1], L"open|explorer.exe|/select,\"" + chosen + L"\"");
}

// A failed download cancels its request and shows the retry button, which
// starts a new download for a file still not on disk; a refused file type
// or a cancelled dialog starts nothing.
TEST_F(InfoPicturesTest, AFailedDownloadOffersARetryAndRefusalsStartNothing) {
    AddPicture(L"f-pic", L"fail.png", L"C:\\nowhere\\fail.png", false);
    AddPicture(L"f-bat", L"run.bat", L"C:\\nowhere\\run.bat", false);
    OpenWall();
    CChatMsgInfoSharedImageItem* item = AddThumbnail(L"f-pic");
    CChatMsgInfoSharedImageItem* refused = AddThumbnail(L"f-bat");
    ASSERT_TRUE(item && refused);

    save.saveAs = folder + L"\\fail.png";
    item->RunMenuCommand(kShareCmdOpen);
    ASSERT_EQ(sharePanel.downloads.size(), 1u);
    EXPECT_TRUE(item->IsOpenAfterDownload());
    ChatActionRecord failed = Transfer(FileEventKind::TransferProgress, L"req-1", L"f-pic", 30);
    item->UpdateTransferProgress(5, &failed);
    EXPECT_EQ(sharePanel.cancels, std::vector<std::wstring>{L"req-1"});
    EXPECT_FALSE(item->IsOpenAfterDownload());
    EXPECT_TRUE(item->GetTextAt(0).IsEmpty());
    EXPECT_TRUE(Shown(item->GetDownloadFailedLayout()));
    EXPECT_FALSE(Shown(item->GetDownloadingLayout()));
    EXPECT_FALSE(Shown(item->GetActionsLayout()));

    LayOutWall();
    host->Click(Centre(item->GetDownloadFailedButton()));
    EXPECT_EQ(save.requests.size(), 2u);
    EXPECT_EQ(sharePanel.downloads.size(), 2u);
    EXPECT_TRUE(Shown(item->GetDownloadingLayout()));
    EXPECT_FALSE(Shown(item->GetDownloadFailedLayout()));

    save.saveAs.clear();
    refused->RunMenuCommand(kShareCmdDownload);
    env.App().Script().refusedFileTypes.push_back(L".bat");
    save.saveAs = folder + L"\\run.bat";
    refused->RunMenuCommand(kShareCmdDownload);
    EXPECT_EQ(save.requests.size(), 3u);  // the cancelled one; the refused type is not asked for
    EXPECT_EQ(sharePanel.downloads.size(), 2u);
    EXPECT_FALSE(Shown(refused->GetDownloadingLayout()));
}

// Add to custom emoji hands the host the picture's emoji key; removing the
// picture from the conversation asks the host and leaves the owner page
// alone (the host's file event removes the thumbnail later).
TEST_F(InfoPicturesTest, EmojiAndRemovalGoToTheHost) {
    const std::wstring path = WritePicture(L"emoji.png", 100, 60);
    AddPicture(L"e-pic", L"emoji.png", path.c_str(), true);
    OpenWall();
    CChatMsgInfoSharedImageItem* item = AddThumbnail(L"e-pic");
    ASSERT_NE(item, nullptr);
    item->RunMenuCommand(kShareCmdAddToEmoji);
    EXPECT_EQ(env.Log().ArgsOf("ChatContent.AddCustomEmojiFile"), L"emoji-e-pic");
    item->RunMenuCommand(kShareCmdDeleteFromSession);
    EXPECT_EQ(env.Log().ArgsOf("FileService.RemoveFileFromSessions"), std::wstring(L"e-pic,") + kGroup);
    vqtest::PumpFor(50);
    EXPECT_TRUE(sharePanel.removed.empty());
    EXPECT_EQ(wall->GetImageCount(), 1);
    EXPECT_NE(item->RunMenuCommand(kShareCmdOpenLink), 0);
}

// FileObjectChanged refills only the thumbnail of its file (any case); a
// thumbnail taken out of its wall and deleted hears no more of it.
TEST_F(InfoPicturesTest, FileChangesReachOnlyTheirThumbnailAndNotOneAlreadyGone) {
    const std::wstring first = WritePicture(L"first.png", 100, 60);
    const std::wstring second = WritePicture(L"second.png", 100, 60);
    AddPicture(L"n-first", L"first.png", first.c_str(), true);
    AddPicture(L"n-second", L"second.png", second.c_str(), true);
    OpenWall();
    CChatMsgInfoSharedImageItem* item = AddThumbnail(L"n-first");
    CChatMsgInfoSharedImageItem* other = AddThumbnail(L"n-second");
    ASSERT_TRUE(item && other);
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    const int fills = item->fills, otherFills = other->fills;
    const Text elsewhere = L"n-elsewhere", firstId = L"N-FIRST";
    SendRecord<NotifyCode::FileObjectChanged>(elsewhere);
    EXPECT_EQ(item->fills, fills);
    EXPECT_EQ(other->fills, otherFills);
    SendRecord<NotifyCode::FileObjectChanged>(firstId);
    EXPECT_EQ(item->fills, fills + 1);
    EXPECT_EQ(other->fills, otherFills);

    const size_t listeners = centre.HandlerCount(NotifyCode::FileObjectChanged);
    ASSERT_TRUE(wall->GetImagesLayout()->Remove(item));
    ASSERT_TRUE(vqtest::PumpUntil([&] { return centre.HandlerCount(NotifyCode::FileObjectChanged) == listeners - 1; }));
    SendRecord<NotifyCode::FileObjectChanged>(firstId);
    LayOutWall();
    EXPECT_EQ(wall->FindImageItem(L"n-first", Text()), nullptr);
    EXPECT_EQ(wall->GetImageCount(), 1);
    EXPECT_EQ(other->fills, otherFills);
}

// A thumbnail without a file name (never given its file, or a file the
// host names nothing) neither opens nor shows its file, nor asks where to
// save it.
TEST_F(InfoPicturesTest, AThumbnailWithoutAFileNameOpensAndShowsNothing) {
    const std::wstring path = WritePicture(L"kept.png", 100, 60);
    AddPicture(L"u-unfilled", L"kept.png", path.c_str(), true);
    // The host names a file after the last part of its path when it has no
    // name of its own: a path ending in its folder leaves none.
    AddPicture(L"u-unnamed", L"", (folder + L"\\").c_str(), true);
    OpenWall();
    auto* unfilled = new CChatMsgInfoSharedImageItem(&host->pm, &controls, &sharePanel);
    unfilled->SetSessionId(kGroup);
    unfilled->SetFileId(L"u-unfilled");
    unfilled->SetScrollParent(list);
    ASSERT_TRUE(wall->AddImageItem(unfilled, -1));
    unfilled->SetImageMessage(nullptr);
    CChatMsgInfoSharedImageItem* unnamed = AddThumbnail(L"u-unnamed");
    ASSERT_NE(unnamed, nullptr);
    ASSERT_TRUE(unnamed->GetFileName().IsEmpty());
    save.saveAs = folder + L"\\saved.png";
    for (CChatMsgInfoSharedImageItem* item : {unfilled, unnamed}) {
        SCOPED_TRACE(N(item->GetFileId()));
        for (int command : {kShareCmdOpen, kShareCmdShowInFolder}) EXPECT_EQ(item->RunMenuCommand(command), 0);
    }
    // A last request of the test's own: everything before it has arrived.
    PostShellRequest(&host->pm, Text(L"/select, ") + path.c_str(), kShellRequestShowInFolder);
    ASSERT_EQ(ShellCalls(1).size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|explorer.exe|/select,\"" + path + L"\"");
    EXPECT_TRUE(save.requests.empty());
    EXPECT_TRUE(sharePanel.downloads.empty());
}

// In the info panel a thumbnail counts as shown only inside the panel's
// list: scrolled up under the panel's header, it lets its picture go, as one
// scrolled out of the panel does; scrolled back into the list, it loads it
// again. A scroll alone does it, with no new layout of the panel.
TEST_F(InfoPicturesTest, AThumbnailScrolledUnderThePanelsHeaderLetsGoAndLoadsWhenScrolledBack) {
    OpenWithInfoShown(kGroup);
    RunHostEvents(200);
    RunHostEvents(200);
    for (int section : {kInfoImages, kInfoFiles, kInfoStarred}) Expand(section);
    RunHostEvents(200);
    RunHostEvents(200);
    LayOut();
    auto* shownWall = Row<CChatMsgInfoSharedImageWall>(kInfoImages, kInfoRowImageWall);
    ASSERT_NE(shownWall, nullptr);
    ASSERT_GT(shownWall->GetImageCount(), 0);
    CChatMsgInfoSharedImageItem* first = shownWall->GetImageItemAt(0);
    DuiLib::CListUI* panelList = Info()->GetList();
    ASSERT_NE(panelList, nullptr);
    // The first thumbnail, loaded.
    first->ScrollIntoView();
    shownWall->NeedUpdate();
    LayOut();
    RunHostEvents(250);
    ASSERT_TRUE(first->IsThumbnailLoaded());
    // Scrolled up until the thumbnail ends 10 pixels above the list, under
    // the header: a scroll alone, no new layout.
    const int by = static_cast<int>(first->GetPos().bottom - panelList->GetPos().top) + 10;
    panelList->SetScrollPos(SIZE{0, panelList->GetScrollPos().cy + by});
    const RECT under = first->GetPos();
    ASSERT_LT(under.bottom, panelList->GetPos().top);
    ASSERT_GT(under.bottom, Info()->GetPos().top);
    RunHostEvents(31000);
    EXPECT_FALSE(first->IsThumbnailLoaded());
    // Scrolled back until it starts 20 pixels into the list, it loads again.
    const int back = static_cast<int>(panelList->GetPos().top + 20 - first->GetPos().top);
    panelList->SetScrollPos(SIZE{0, panelList->GetScrollPos().cy - back});
    ASSERT_GT(first->GetPos().top, panelList->GetPos().top);
    RunHostEvents(250);
    EXPECT_TRUE(first->IsThumbnailLoaded());
}

class InfoPicturesClipboard : public InfoPicturesTest {
protected:
    // The size of the picture the thumbnail's copy command put on the
    // emptied clipboard; 0 by 0 when there is none.
    static SIZE CopiedPicture(CChatMsgInfoSharedImageItem* item) {
        SIZE size = {0, 0};
        if (!::OpenClipboard(nullptr)) return size;
        ::EmptyClipboard();
        ::CloseClipboard();
        item->RunMenuCommand(kShareCmdCopy);
        if (!::OpenClipboard(nullptr)) return size;
        BITMAP bitmap = {};
        HANDLE data = ::GetClipboardData(CF_BITMAP);
        if (data && ::GetObjectW(data, sizeof(bitmap), &bitmap) != 0) size = SIZE{bitmap.bmWidth, bitmap.bmHeight};
        ::CloseClipboard();
        return size;
    }
};

// Copy puts the downloaded picture itself on the clipboard.
TEST_F(InfoPicturesClipboard, CopyPutsThePictureOnTheClipboard) {
    const std::wstring path = WritePicture(L"copy.png", 100, 60);
    AddPicture(L"c-pic", L"copy.png", path.c_str(), true);
    OpenWall();
    CChatMsgInfoSharedImageItem* item = AddThumbnail(L"c-pic");
    ASSERT_NE(item, nullptr);
    const SIZE copied = CopiedPicture(item);
    EXPECT_EQ(copied.cx, 100);
    EXPECT_EQ(copied.cy, 60);
}

// The path the thumbnail kept may be old, its file still there: the host's
// path of the downloaded copy is the one whose picture ends up copied.
TEST_F(InfoPicturesClipboard, CopyTakesTheHostsPathOverAnOldKeptOne) {
    const std::wstring old = WritePicture(L"old.png", 40, 30);
    const std::wstring moved = WritePicture(L"moved.png", 100, 60);
    AddPicture(L"c-moved", L"moved.png", old.c_str(), true);
    OpenWall();
    CChatMsgInfoSharedImageItem* item = AddThumbnail(L"c-moved");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(std::wstring(item->GetLocalPath().c_str()), old);
    // The host's copy is elsewhere now; the thumbnail has not been told.
    env.App().FileObjects().ForgetFileObject(L"c-moved");
    AddPicture(L"c-moved", L"moved.png", moved.c_str(), true);
    const SIZE copied = CopiedPicture(item);
    EXPECT_EQ(copied.cx, 100);
    EXPECT_EQ(copied.cy, 60);
}

// Through the real info controller: the sample group's image section holds
// a thumbnail for each of its 30 pictures, newest first, each with a
// picture on disk to show and its share time.
TEST_F(InfoPicturesTest, TheSampleGroupShowsThirtyPictures) {
    OpenWall();
    auto info = std::make_unique<CChatMsgInfoController>();
    std::unique_ptr<CChatMsgInfoPanel> view(
        static_cast<CChatMsgInfoPanel*>(static_cast<DuiLib::CControlUI*>(info->CreateView(&host->pm))));
    ASSERT_NE(view, nullptr);
    info->ShowSession(kGroup);
    int index = -1;
    ASSERT_NE(view->FindClassifiedTagItem(kInfoImages, index), nullptr);
    view->ToggleSectionAt(index, true);
    CChatMsgInfoSharedImageWall* shownWall = nullptr;
    for (int i = 0; i < view->GetItemCount() && !shownWall; ++i)
        shownWall = dynamic_cast<CChatMsgInfoSharedImageWall*>(view->GetItemAt(i));
    ASSERT_NE(shownWall, nullptr);
    ASSERT_EQ(shownWall->GetImageCount(), 30);
    EXPECT_EQ(N(shownWall->GetImageItemAt(0)->GetFileId()), "image-launch-01");
    EXPECT_EQ(N(shownWall->GetImageItemAt(29)->GetFileId()), "image-launch-30");
    for (int i = 0; i < 30; ++i) {
        CChatMsgInfoSharedImageItem* item = shownWall->GetImageItemAt(i);
        SCOPED_TRACE(N(item->GetFileId()));
        const Text& path = item->GetThumbnailPath();
        EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << N(path);
        EXPECT_GT(item->GetShareTime(), 0);
    }
    EXPECT_EQ(shownWall->FindImageItem(L"IMAGE-LAUNCH-07", Text()), shownWall->GetImageItemAt(6));
    info.reset();  // before its panel
}

}  // namespace convtest
