// The shared-file rows of the sample group's info panel, driven in the real
// main window: hovering, downloading through the save dialog with the
// host's progress, opening and showing files through the module's opener,
// the storage links, copying and removing a file from the conversation, and
// what the rows do with missing files, odd names and stray events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InfoPicturesFixture.h"
#include "chat/services/ChatPayloads.h"
#include "TestWaits.h"
#include "Cmm/CmmConvert.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/services/ChatFileHelpers.h"
#include "chat/services/FileEventKinds.h"
#include "controls/AccessibilityNames.h"
#include "host/HostApp.h"
#include "menu/CSafeDrawMenu.h"
#include "host/HostServiceObjects.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerRecords.h"
#include "registry/CPTUIManager.h"

namespace convtest {
namespace {

using FileRow = CChatMsgInfoSharedFileItem;
using Text = Cmm::CStringT<wchar_t>;

std::string Utf8(const Cmm::CStringT<wchar_t>& text) { return Cmm::W2UTF8(text).c_str(); }

class InfoSharedFile : public InfoPanelWindowTest {
protected:
    // The sample group's info panel, opened by the info button, with its
    // file section expanded: the rows are the panel's own, owned by the real
    // info controller.
    void SetUp() override {
        InfoPanelWindowTest::SetUp();
        if (HasFatalFailure()) return;
        OpenWithInfoShown();
        if (HasFatalFailure()) return;
        // The host answers what the opened panel asked for a moment later,
        // and the conversation then shows its panel afresh: the rows the
        // tests take are the ones that stay.
        RunHostEvents(200);
        RunHostEvents(200);
        Expand(kInfoFiles);
        RunHostEvents(200);
        RunHostEvents(200);
        LayOut();
        FileRow* first = First();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->GetManager(), nullptr);
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"vq-info-files-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(folder.c_str(), nullptr);
    }
    static bool IsDocument(FileRow* row) {
        const int type = row->GetFileType();
        return type != 1 && type != 4 && type != 5;
    }
    void TearDown() override {
        for (const std::wstring& f : made) ::DeleteFileW(f.c_str());
        ::RemoveDirectoryW(folder.c_str());
        InfoPanelWindowTest::TearDown();
    }
    // The first row of a file that is not a picture (pictures' rows show
    // thumbnails and offer the emoji command too).
    FileRow* First() const {
        CChatMsgInfoPanel* info = Info();
        for (int i = 0; info && i < info->GetItemCount(); ++i) {
            auto* row = dynamic_cast<FileRow*>(info->GetItemAt(i));
            if (row && row->GetItemKind() == kInfoRowFile && IsDocument(row)) return row;
        }
        return nullptr;
    }
    // The row scrolled into the panel's view, then the pointer on it or a
    // click on one of its controls.
    void HoverRow(FileRow* row) {
        row->ScrollIntoView();
        LayOut();
        Hover(row);
    }
    void ClickOn(FileRow* row, DuiLib::CControlUI* control) {
        row->ScrollIntoView();
        LayOut();
        Click(control);
    }
    FileRow* RowOf(const wchar_t* fileId) const {
        CChatMsgInfoPanel* info = Info();
        return info ? info->FindSharedFileItem(fileId, Text()) : nullptr;
    }
    HostFileObjectProvider& Files() { return env.App().FileObjects(); }
    // A path in the test's folder, removed at the end; the save dialog
    // answers with it.
    std::wstring SaveTo(const wchar_t* name) {
        const std::wstring path = folder + L"\\" + name;
        made.push_back(path);
        save.saveAs = path;
        return path;
    }
    // The host's transfer of a download just started, step by step.
    void RunTransfer() {
        for (int i = 0; i < 5; ++i) RunHostEvents(100);
    }
    // The deferred shell calls run one message later.
    void PumpShell() { vqtest::Pump(); }
    // A file event from the host, as its messenger raises it.
    void Progress(const Text& requestId, const Text& fileId, int percent) {
        env.App().Messenger().UISink()->OnChatActionKind0(requestId, fileId, percent, 0, 0);
    }
    void Done(const Text& requestId, const Text& fileId, int code) {
        env.App().Messenger().UISink()->OnChatActionKind10(requestId, fileId, code);
    }
    bool BarShown(FileRow* row) const { return row->downloadingBar && row->downloadingBar->IsVisible(); }

    std::wstring folder;
    std::vector<std::wstring> made;
};

// Hovering shows the actions of a file not yet downloaded; the download
// button asks where to save it, the host's progress fills the bar, and the
// finished download (100, status 10, this request) shows the file in its
// folder, once, through the opener.
TEST_F(InfoSharedFile, DownloadButtonSavesRunsToTheEndAndShowsTheFileInItsFolder) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    HoverRow(row);
    ASSERT_TRUE(row->IsHovered());
    ASSERT_TRUE(row->downloadButton->IsVisible());
    EXPECT_TRUE(row->moreButton->IsVisible());

    const std::wstring path = SaveTo(L"saved plan.pdf");
    ClickOn(row, row->downloadButton);
    ASSERT_EQ(save.requests.size(), 1u);
    EXPECT_EQ(save.requests[0], std::wstring(row->GetFileName().c_str()));
    ASSERT_EQ(env.Log().Count("FileService.DownloadFile"), 1);
    EXPECT_EQ(env.Log().ArgsOf("FileService.DownloadFile"), std::wstring(fileId.c_str()) + L"," + path);
    EXPECT_TRUE(BarShown(row));
    EXPECT_EQ(row->progressBar->GetValue(), 0);

    RunHostEvents(100);
    RunHostEvents(100);
    EXPECT_EQ(row->progressBar->GetValue(), 50);
    EXPECT_TRUE(shell.calls.empty());
    RunHostEvents(100);
    RunHostEvents(100);
    RunHostEvents(100);
    EXPECT_EQ(row->progressBar->GetValue(), 100);
    EXPECT_FALSE(BarShown(row));
    EXPECT_TRUE(row->GetTextAt(0).IsEmpty() == false);
    PumpShell();
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], L"open|explorer.exe|/select,\"" + path + L"\"");
    EXPECT_FALSE(row->IsShowInFolderAfterDownload());

    // Downloaded now: the button is gone and the more menu's show-in-folder
    // command goes the same way.
    HoverRow(row);
    EXPECT_FALSE(row->downloadButton->IsVisible());
    EXPECT_EQ(row->RunMenuCommand(kShareCmdShowInFolder), 0);
    PumpShell();
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1], shell.calls[0]);
}

// Open (52) downloads first, then opens a type the module opens; a type it
// does not open, or an executable, is shown in its folder instead. The shell
// runs only after the handler, one message later.
TEST_F(InfoSharedFile, OpenAfterDownloadOpensSafeTypesAndShowsTheOthers) {
    struct Case {
        const wchar_t* name;
        bool opened;
    } cases[] = {{L"notes.txt", true}, {L"archive.zip", false}, {L"setup.bat", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        FileRow* row = First();
        const Text fileId = row->GetFileId();
        // Not downloaded, under this name (a refill keeps it).
        Files().SetFileDetails(fileId, 0, 0, c.name);
        row->SetFileName(c.name);
        const std::wstring path = SaveTo(c.name);
        shell.calls.clear();
        EXPECT_EQ(row->RunMenuCommand(kShareCmdOpen), 0);
        EXPECT_TRUE(row->IsOpenAfterDownload());
        RunTransfer();
        PumpShell();
        ASSERT_EQ(shell.calls.size(), 1u);
        EXPECT_EQ(shell.calls[0], c.opened ? L"open|" + path + L"|" : L"open|explorer.exe|/select,\"" + path + L"\"");
    }
}

// Only the row's own request finishing at 100 with status 10 acts; another
// request's end, a running event and a failure of another file change no
// more than the bar: the download runs on.
TEST_F(InfoSharedFile, StrayTransferEventsMoveOnlyTheBar) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    env.App().Messenger().ScriptTransferSteps({{}, 100, 0});  // the test raises the events
    SaveTo(L"stray.pdf");
    HoverRow(row);
    ClickOn(row, row->downloadButton);
    const Text request = row->GetTextAt(0);
    ASSERT_FALSE(request.IsEmpty());

    Done(L"another-request", fileId, 0);
    EXPECT_EQ(row->progressBar->GetValue(), 100);
    EXPECT_TRUE(row->IsShowInFolderAfterDownload());
    Progress(request, L"another-file", 30);
    EXPECT_EQ(row->progressBar->GetValue(), 30);
    Progress(request, fileId, 250);
    EXPECT_EQ(row->progressBar->GetValue(), 100);
    EXPECT_TRUE(row->IsShowInFolderAfterDownload());
    // A failed transfer of another file and request, handed to the row.
    ChatActionRecord failure;
    failure.kind = FileEventKind::TransferDone;
    failure.second = L"another-request";
    failure.third = L"another-file";
    failure.a = 40;
    row->UpdateTransferProgress(&failure, 5003);
    EXPECT_EQ(row->progressBar->GetValue(), 100);
    EXPECT_TRUE(BarShown(row));
    EXPECT_FALSE(row->failedLabel->IsVisible());
    EXPECT_EQ(Utf8(row->GetTextAt(0)), Utf8(request));
    EXPECT_TRUE(row->IsShowInFolderAfterDownload());
    PumpShell();
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_EQ(env.Log().Count("FileService.CancelFileRequest"), 0);
}

// A failed download is cancelled at the host, shows the failure line and
// leaves the row ready for a new download; the cancel button stops a
// running one.
TEST_F(InfoSharedFile, FailedAndCancelledDownloadsLeaveTheRowReadyForANewOne) {
    FileRow* row = First();
    env.App().Messenger().ScriptTransferSteps({{50, 100}, 100, 5003});
    SaveTo(L"failing.pdf");
    HoverRow(row);
    ClickOn(row, row->downloadButton);
    RunTransfer();
    EXPECT_GE(env.Log().Count("FileService.CancelFileRequest"), 1);
    EXPECT_TRUE(row->failedLabel->IsVisible());
    EXPECT_FALSE(BarShown(row));
    PumpShell();
    EXPECT_TRUE(shell.calls.empty());

    env.App().Messenger().ScriptTransferSteps({{25, 50, 75, 100}, 100, 0});
    HoverRow(row);
    ClickOn(row, row->downloadButton);
    EXPECT_FALSE(row->failedLabel->IsVisible());
    RunHostEvents(100);
    ASSERT_TRUE(BarShown(row));
    // The size line gives the bar its room beside the hovered row's buttons:
    // the pointer reaches the cancel button inside the row.
    HoverRow(row);
    const RECT box = row->GetPos(), cancel = row->cancelButton->GetPos();
    EXPECT_GT(cancel.right, cancel.left);
    EXPECT_TRUE(cancel.left >= box.left && cancel.right <= box.right && cancel.top >= box.top &&
                cancel.bottom <= box.bottom);
    EXPECT_LE(row->downloadingBar->GetPos().right, row->infoLabel->GetParent()->GetPos().right);
    ClickOn(row, row->cancelButton);
    EXPECT_FALSE(BarShown(row));
    EXPECT_TRUE(row->GetTextAt(0).IsEmpty());
    EXPECT_EQ(Files().RunningTransfers(), 0u);
    RunTransfer();
    EXPECT_EQ(row->progressBar->GetValue(), 25);
    PumpShell();
    EXPECT_TRUE(shell.calls.empty());
}

// The save dialog proposes the name with forbidden characters as dashes,
// cut to 260 characters; a refused type, or a policy that cannot be asked,
// ends the save before the dialog.
TEST_F(InfoSharedFile, SaveDialogProposesASafeNameAndTheHostPolicyDecidesFirst) {
    FileRow* row = First();
    const std::wstring longStem(300, L'a');
    struct Case {
        std::wstring name, proposed;
    } cases[] = {
        {L"plain.pdf", L"plain.pdf"},
        {L"\\/:*?\"<>|", L"---------"},
        {L"a/b:c.txt", L"a-b-c.txt"},
        {longStem + L".txt", std::wstring(256, L'a') + L".txt"},
        {L"", L""},
    };
    save.saveAs.clear();  // every dialog is cancelled
    for (const Case& c : cases) {
        row->SetFileName(c.name.c_str());
        save.requests.clear();
        EXPECT_EQ(row->RunMenuCommand(kShareCmdOpen), 0);
        ASSERT_EQ(save.requests.size(), 1u);
        EXPECT_EQ(save.requests[0], c.proposed);
        EXPECT_FALSE(row->IsOpenAfterDownload());
    }
    EXPECT_EQ(env.Log().Count("FileService.DownloadFile"), 0);

    save.requests.clear();
    row->SetFileName(L"setup.EXE");
    row->RunMenuCommand(kShareCmdOpen);
    EXPECT_TRUE(save.requests.empty());

    row->SetFileName(L"notes.txt");
    IHVPTAppAPI* host = g_ptuiManager->GetHostAppAPI();
    g_ptuiManager->SetHostAppAPI(nullptr);
    row->RunMenuCommand(kShareCmdOpen);
    g_ptuiManager->SetHostAppAPI(host);
    EXPECT_TRUE(save.requests.empty());
}

// A file kept in an outside storage opens its link on a click, only when
// the link is a web address, and never offers the download button.
TEST_F(InfoSharedFile, StorageLinksOpenOnlyWebAddresses) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    struct Case {
        const wchar_t *link, *second;
        const wchar_t* opened;  // null: nothing
    } cases[] = {
        {L"https://drive.example.test/f/1", L"", L"5,https://drive.example.test/f/1"},
        {L"", L"http://box.example.test/2", L"5,http://box.example.test/2"},
        {L"file:///C:/windows/system32/calc.exe", L"", nullptr},
        {L"javascript:alert(1)", L"", nullptr},
        {L"\\\\server\\share\\x.exe", L"", nullptr},
        {L"", L"", nullptr},
    };
    for (const Case& c : cases) {
        HostCloudFile record;
        record.storageKind = 2;
        record.linkUrl = c.link;
        record.extraB = c.second;
        record.fileName = L"Plan in storage.docx";
        Files().SetFileCloudRecord(fileId, record);
        SendRecord<NotifyCode::FileObjectChanged>(fileId);
        EXPECT_EQ(row->GetFileName(), Text(L"Plan in storage.docx"));
        env.Log().Clear();
        EXPECT_EQ(row->RunMenuCommand(kShareCmdOpenLink), 0);
        ASSERT_EQ(env.Log().Count("OpenWebPage"), c.opened ? 1 : 0) << Utf8(c.link);
        if (c.opened) {
            EXPECT_EQ(env.Log().ArgsOf("OpenWebPage"), c.opened);
        }
        HoverRow(row);
        EXPECT_FALSE(row->downloadButton->IsVisible());
    }
    EXPECT_TRUE(save.requests.empty());
}

// FileObjectChanged refills only the rows of its file; a missing file object
// or a row already gone (taken out of the panel's list and deleted) changes
// nothing.
TEST_F(InfoSharedFile, FileChangesReachOnlyTheirRowAndMissingFilesDoNothing) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    const Text other = L"not-shown-here", upper = Text(fileId).MakeUpper();
    int fills = row->fills;
    SendRecord<NotifyCode::FileObjectChanged>(other);
    CNotificationCenter::GetInstance().Send(NotifyCode::FileObjectChanged, 0, 0);
    EXPECT_EQ(row->fills, fills);
    SendRecord<NotifyCode::FileObjectChanged>(upper);
    EXPECT_EQ(row->fills, fills + 1);

    const Text name = row->GetFileName();
    row->SetFileMessage(nullptr);
    EXPECT_EQ(row->fills, fills + 1);
    EXPECT_EQ(row->GetFileName(), name);

    // The host forgets the file: the row's commands find nothing to act on.
    Files().ForgetFileObject(fileId);
    SendRecord<NotifyCode::FileObjectChanged>(fileId);
    for (int command : {kShareCmdShowInFolder, kShareCmdCopy, kShareCmdAddToEmoji, kShareCmdOpenLink})
        EXPECT_EQ(row->RunMenuCommand(command), 0) << command;
    EXPECT_EQ(row->RunMenuCommand(4242), 1);
    PumpShell();
    EXPECT_TRUE(shell.calls.empty());

    EXPECT_EQ(env.Log().Count("ChatContent.AddCustomEmojiFile"), 0);

    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    const size_t listeners = centre.HandlerCount(NotifyCode::FileObjectChanged);
    ASSERT_TRUE(Info()->GetList()->Remove(row));
    ASSERT_TRUE(vqtest::PumpUntil([&] { return centre.HandlerCount(NotifyCode::FileObjectChanged) == listeners - 1; }));
    EXPECT_EQ(RowOf(fileId.c_str()), nullptr);
    FileRow* next = First();
    ASSERT_NE(next, nullptr);
    const int nextFills = next->fills;
    SendRecord<NotifyCode::FileObjectChanged>(fileId);
    LayOut();
    EXPECT_EQ(next->fills, nextFills);
    EXPECT_EQ(RowOf(fileId.c_str()), nullptr);
}

// Command 57 takes the file out of the conversation; the owner page drops
// the row only after the menu command that ran it has returned.
TEST_F(InfoSharedFile, RemovingFromTheConversationDropsTheRowAfterItsCommand) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    EXPECT_EQ(row->RunMenuCommand(kShareCmdDeleteFromSession), 0);
    ASSERT_EQ(env.Log().Count("FileService.RemoveFileFromSessions"), 1);
    EXPECT_EQ(env.Log().ArgsOf("FileService.RemoveFileFromSessions"),
              std::wstring(fileId.c_str()) + L"," + row->sessionId.c_str());
    EXPECT_EQ(RowOf(fileId.c_str()), row);  // still there while the command runs
    ASSERT_TRUE(vqtest::PumpUntil([&] { return RowOf(fileId.c_str()) == nullptr; }));

    // Refused by the host: the row stays.
    FileRow* next = First();
    ASSERT_NE(next, nullptr);
    Files().removeFileError = 7;
    next->RunMenuCommand(kShareCmdDeleteFromSession);
    PumpShell();
    EXPECT_EQ(RowOf(next->GetFileId().c_str()), next);
}

// The more menu offers what the file allows: open until it is downloaded,
// then also show and copy; the link commands for a file kept in a storage;
// removal from the conversation where the user may manage the file.
TEST_F(InfoSharedFile, MoreMenuOffersWhatTheFileAllows) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    CSafeDrawMenu* menu = CBaseShareItem::GetShareMenu();
    ASSERT_NE(menu, nullptr);
    auto shown = [&]() {
        row->ShowMoreMenu(POINT{20, 20});
        std::string ids;
        for (int id : {52, 53, 55, 58, 59, 25, 56, 57})
            if (menu->FindItem(id)) ids += (ids.empty() ? "" : " ") + std::to_string(id);
        row->CloseShareMenu();
        return ids;
    };
    const bool manage = CanManageSharedFile(fileId, row->sessionId);
    EXPECT_EQ(shown(), manage ? "52 57" : "52");
    SaveTo(L"menu.pdf");
    row->RunMenuCommand(kShareCmdOpen);
    RunTransfer();
    EXPECT_EQ(shown(), manage ? "52 53 55 57" : "52 53 55");
    HostCloudFile record;
    record.storageKind = 1;
    record.linkUrl = L"https://drive.example.test/f/9";
    Files().SetFileCloudRecord(fileId, record);
    SendRecord<NotifyCode::FileObjectChanged>(fileId);
    EXPECT_EQ(shown(), manage ? "58 59 57" : "58 59");
}

// Adding to the custom emoji hands the store the file's emoji key; a file
// without one asks nothing.
TEST_F(InfoSharedFile, AddToCustomEmojiHandsTheStoreTheFilesKey) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    EXPECT_EQ(row->RunMenuCommand(kShareCmdAddToEmoji), 0);
    EXPECT_EQ(env.Log().Count("ChatContent.AddCustomEmojiFile"), 0);
    Files().SetFileMedia(fileId, Text(), 0, L"emoji-key-7");
    EXPECT_EQ(row->RunMenuCommand(kShareCmdAddToEmoji), 0);
    ASSERT_EQ(env.Log().Count("ChatContent.AddCustomEmojiFile"), 1);
    EXPECT_EQ(env.Log().ArgsOf("ChatContent.AddCustomEmojiFile"), L"emoji-key-7");
}

// Two clicks on the file icon within 500 ms open (here: ask to save) once.
TEST_F(InfoSharedFile, ClicksOnTheIconWithinHalfASecondOpenOnce) {
    FileRow* row = First();
    Cmm::ScopedClock ticks{&clock};
    save.saveAs.clear();
    clock.Advance(1000);
    ClickOn(row, row->fileIcon);
    ClickOn(row, row->fileIcon);
    EXPECT_EQ(save.requests.size(), 1u);
    clock.Advance(600);
    ClickOn(row, row->fileIcon);
    EXPECT_EQ(save.requests.size(), 2u);
}

// The panel opened while a screen reader is on.
class InfoSharedFileAccessible : public InfoSharedFile {
    ScreenReaderOn reader;
};

// The more and shared-in buttons open menus below them and tell screen
// readers so; the download button is a plain button.
TEST_F(InfoSharedFileAccessible, TheMenuButtonsAreDropDownButtons) {
    FileRow* row = First();
    for (DuiLib::CControlUI* button : {static_cast<DuiLib::CControlUI*>(row->moreButton),
                                       static_cast<DuiLib::CControlUI*>(row->sharedInfoButton)}) {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetAccProxyObject(), nullptr);
        EXPECT_EQ(button->GetAccProxyObject()->GetAccRole(), kAccRoleDropDownButton);
    }
    EXPECT_NE(row->downloadButton->GetAccProxyObject()->GetAccRole(), kAccRoleDropDownButton);
}

// A file without actions (type 7) kept by the service itself shows no
// buttons, selected or hovered, and ignores clicks; the same file kept in an
// outside storage has its actions again.
TEST_F(InfoSharedFile, ARowWithoutActionsShowsNoButtonsSelectedOrHovered) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    Files().SetFileDetails(fileId, 0, 7, L"kept by the service.dat");
    SendRecord<NotifyCode::FileObjectChanged>(fileId);
    ASSERT_EQ(row->GetFileType(), 7);
    ASSERT_FALSE(row->IsActionable());
    auto shownButtons = [&] {
        std::string shown;
        if (row->downloadButton->IsVisible()) shown += "download ";
        if (row->shareButton->IsVisible()) shown += "share ";
        if (row->moreButton->IsVisible()) shown += "more ";
        if (row->sharedInfoButton->IsVisible()) shown += "shared-in ";
        return shown;
    };
    row->Select(true);
    EXPECT_EQ(shownButtons(), "");
    row->Select(false);
    HoverRow(row);
    EXPECT_FALSE(row->IsHovered());
    EXPECT_EQ(shownButtons(), "");
    save.saveAs.clear();
    ClickOn(row, row->fileIcon);
    EXPECT_TRUE(save.requests.empty());

    HostCloudFile record;
    record.storageKind = 1;
    record.linkUrl = L"https://drive.example.test/f/7";
    record.fileName = L"kept elsewhere.dat";
    Files().SetFileCloudRecord(fileId, record);
    SendRecord<NotifyCode::FileObjectChanged>(fileId);
    ASSERT_TRUE(row->IsActionable());
    row->Select(true);
    EXPECT_NE(shownButtons().find("more "), std::string::npos);
}

// The owner's name gives way to the time beside it in screen pixels at any
// scale: a long name ends where the time begins, and the time keeps its
// whole width inside the line.
TEST_F(InfoSharedFile, ALongOwnerNameLeavesTheTimeItsRoomAtEveryScale) {
    FileRow* row = First();
    ASSERT_TRUE(row->ownerName && row->timestamp && row->ownerAndTime);
    row->ownerName->SetText(L"Chen Wei-Lin Montgomery-Alvarez of the product design and research group");
    struct ScaleBack {
        DuiLib::CPaintManagerUI* pm;
        ~ScaleBack() { pm->SetScaleFactor(100); }
    } back{Pm()};
    // A window wide enough that the panel keeps its place beside the
    // conversation at every scale.
    SetClientWidth(1700);
    // Each scale changes the line's size, so the row fits it again.
    for (UINT scale : {150u, 125u, 100u}) {
        SCOPED_TRACE(scale);
        Pm()->SetScaleFactor(scale);
        LayOut();
        row->ScrollIntoView();
        LayOut();
        const RECT line = row->ownerAndTime->GetPos(), name = row->ownerName->GetPos(), time = row->timestamp->GetPos();
        const int timeWidth = row->timestamp->GetFixedWidth(true);
        ASSERT_GT(line.right - line.left, timeWidth + Pm()->ScalePixel(24));
        // Within a pixel: widths are kept in logical units.
        EXPECT_NEAR(row->ownerName->GetMaxWidth(true), line.right - line.left - timeWidth, 1);
        EXPECT_NEAR(time.right - time.left, timeWidth, 1);
        EXPECT_LE(time.right, line.right + 1);
        EXPECT_LE(name.right, time.left);
        EXPECT_GT(name.right - name.left, 0);
    }
}

// The name marks a search's words wherever they stand, in any case, or the
// [start, end) ranges a search page found; each call replaces the marks
// before it.
TEST_F(InfoSharedFile, SearchWordsAndRangesAreMarkedInTheName) {
    FileRow* row = First();
    row->SetFileName(L"Plan and PLAN.pdf");
    DuiLib::CRichEditUI* edit = row->fileNameEdit;
    ASSERT_NE(edit, nullptr);
    auto marked = [&] {
        std::string marks;
        for (int at = 0; at < 17; ++at) {
            CHARFORMAT2W format = {};
            format.cbSize = sizeof(format);
            edit->SetSel(at, at + 1);
            edit->GetSelectionCharFormat(format);
            marks += (format.dwEffects & CFE_AUTOBACKCOLOR) || format.crBackColor != RGB(194, 219, 250) ? '0' : '1';
        }
        return marks;
    };
    row->HighlightKeywords(std::vector<Text>{L"plan"});
    EXPECT_EQ(marked(), "11110000011110000");
    row->HighlightKeywords(std::vector<std::pair<int, int>>{{5, 8}, {14, 99}});
    EXPECT_EQ(marked(), "00000111000000111");
    row->HighlightKeywords(std::vector<std::pair<int, int>>{});
    EXPECT_EQ(marked(), "00000000000000000");

    // Direction controls cannot turn the name around ("Plan and " + RLO +
    // "fdp.NALP" would read as "PLAN.pdf"); the words are found where the
    // name shows them.
    row->SetFileName(L"Plan and \x202E" L"fdp.NALP\x202C\x200F");
    EXPECT_EQ(std::wstring(edit->GetText().GetData()), L"Plan and fdp.NALP");
    row->HighlightKeywords(std::vector<Text>{L"nalp"});
    EXPECT_EQ(marked(), "00000000000001111");
}

// Sizes of 4 GB and more show as they are. GetFileSize64 reads a file's size
// as its folder lists it, 0 for a path that cannot be found.
TEST_F(InfoSharedFile, LargeSizesShowWholeAndFileSizesComeFromTheFolder) {
    FileRow* row = First();
    struct Case {
        int64_t size;
        const wchar_t* shown;
    } cases[] = {{5368709120LL, L"5.00 GB"}, {4294967296LL, L"4.00 GB"}, {2048, L"2.00 KB"}, {-1, L"0 byte"}};
    for (const Case& c : cases) {
        row->SetFileInfoLine(c.size);
        EXPECT_EQ(std::wstring(row->infoLabel->GetText().GetData()), c.shown) << c.size;
    }

    const std::wstring path = SaveTo(L"sized.bin");
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string bytes(1234, 'x');
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    EXPECT_EQ(GetFileSize64(path.c_str()), 1234);
    EXPECT_EQ(GetFileSize64((folder + L"\\missing.bin").c_str()), 0);
    EXPECT_EQ(GetFileSize64(L""), 0);
}

// Copy puts the downloaded file on the clipboard as a file to copy (the
// clipboard is the display's: these run alone).
using InfoSharedFileClipboard = InfoSharedFile;

TEST_F(InfoSharedFileClipboard, CopyOffersTheDownloadedFile) {
    FileRow* row = First();
    std::vector<std::wstring> paths;
    DWORD effect = 0;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    row->RunMenuCommand(kShareCmdCopy);  // not downloaded: nothing
    EXPECT_FALSE(ReadClipboardFiles(paths, effect));

    const std::wstring path = SaveTo(L"copied.pdf");
    row->RunMenuCommand(kShareCmdOpen);
    RunTransfer();
    row->RunMenuCommand(kShareCmdCopy);
    ASSERT_TRUE(ReadClipboardFiles(paths, effect));
    EXPECT_EQ(paths, std::vector<std::wstring>{path});
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
}

// Copy link (59) puts the storage link on the clipboard as text.
TEST_F(InfoSharedFileClipboard, CopyLinkPutsTheStorageLinkOnTheClipboard) {
    FileRow* row = First();
    const Text fileId = row->GetFileId();
    HostCloudFile record;
    record.storageKind = 2;
    record.extraB = L"https://box.example.test/f/3";
    record.fileName = L"Plan in storage.docx";
    Files().SetFileCloudRecord(fileId, record);
    SendRecord<NotifyCode::FileObjectChanged>(fileId);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_EQ(row->RunMenuCommand(kShareCmdCopyLink), 0);
    EXPECT_EQ(ReadClipboardText(), L"https://box.example.test/f/3");
}

}  // namespace
}  // namespace convtest

