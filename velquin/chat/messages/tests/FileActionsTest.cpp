// The list helper's file actions and opens: the save dialog's name and
// filter, a refused file type, cancel, pause and retries, a missing file,
// two actions in one turn, a helper gone before its turn, which sessions a
// list serves, and opening through the one opener.
#include <gtest/gtest.h>

#include <string>

#include "chat/messages/list/CMessageHoverOptionSession.h"
#include "chat/messages/list/FileSaveDialog.h"
#include "chat/messages/tests/FileRowFixture.h"
#include "strings/ResourceStrings.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"

namespace {

using namespace chattest;

class FileActions : public FileRowFixture {
protected:
    // The main frame shows (or queues) tip `textId` for three seconds.
    static bool TipShown(int textId) {
        const Cmm::CStringT<wchar_t> text = LoadResString(textId);
        for (CAutoCloseTooltipWithXWnd* tip : CNewTipXWndMgr::GetInstance().GetShownTips())
            if (tip->GetTipText() == text && tip->GetTimeoutMs() == 3000) return true;
        for (TipRequest* request : CNewTipXWndMgr::GetInstance().GetPendingTips())
            if (request->text == text && request->timeoutMs == 3000) return true;
        return false;
    }
};

// The save dialog's request as it was when asked (its strings live only
// for the call).
class SaveDialogRecorder : public chatui::ScriptedSystem {
public:
    BOOL GetSaveFileName(OPENFILENAMEW& request) override {
        name = request.lpstrFile;
        const wchar_t* end = request.lpstrFilter;
        while (end && (end[0] || end[1])) ++end;
        filter = request.lpstrFilter ? std::wstring(request.lpstrFilter, end + 2) : std::wstring();
        defaultExtension = request.lpstrDefExt ? request.lpstrDefExt : L"(none)";
        nameRoom = request.nMaxFile;
        return FALSE;
    }
    std::wstring name, filter, defaultExtension;
    DWORD nameRoom = 0;
};

}  // namespace

TEST(FileSaveDialog, NamesAreSanitisedAndCut) {
    const std::wstring longStem(1000, L'a');
    struct Case {
        std::wstring name, expected;
    } cases[] = {
        {L"report.pdf", L"report.pdf"},
        {L"..\\..\\boot.ini", L"..-..-boot.ini"},
        {L"a/b:c*d?e\"f<g>h|i.txt", L"a-b-c-d-e-f-g-h-i.txt"},
        {longStem + L".docx", std::wstring(255, L'a') + L".docx"},
        {longStem, std::wstring(260, L'a')},
        // Control characters are no more allowed in names than the reserved ones.
        {L"a\tb\x01" L"c\r\n.txt", L"a-b-c--.txt"},
        // The cut never ends on half an emoji.
        {std::wstring(254, L'a') + L"\xD83D\xDE00" + std::wstring(100, L'b') + L".docx", std::wstring(254, L'a') + L".docx"},
    };
    for (const Case& c : cases) {
        const std::wstring name = SaveAsFileName(c.name.c_str()).c_str();
        EXPECT_EQ(c.expected, name) << c.name.substr(0, 40);
        EXPECT_LE(name.size(), 260u);
    }
}

TEST(FileSaveDialog, FiltersWithAndWithoutAnExtension) {
    EXPECT_EQ(std::wstring(L"pdf File\0*.pdf\0All Files\0*.*\0\0", 30), SaveAsFilter(L"pdf"));
    EXPECT_EQ(std::wstring(L"All Files\0*.*\0\0", 15), SaveAsFilter(L""));
    EXPECT_EQ(L"pdf", std::wstring(FileNameExtension(L"a.b.pdf").c_str()));
    EXPECT_EQ(L"", std::wstring(FileNameExtension(L"dir.d\\file").c_str()));
}

TEST_F(FileActions, ARefusedTypeOpensNoDialog) {
    HoldFile(L"x", L"tool.EXE", 10);
    Build(L"x");
    M().SetRefusedExtensions({L"exe"});
    system.saveAs = FileInFolder(L"tool.exe", nullptr);
    ASSERT_TRUE(helper->OnFileTransferAction(kBen, L"x", 5));
    NextTurn();
    EXPECT_TRUE(system.saveRequests.empty());
    EXPECT_FALSE(env.Log().WasCalled("Messenger.DownloadFileTo"));
    EXPECT_EQ(L"EXE", env.Log().ArgsOf("IsFileTypeAllowed"));
    // The main frame's tip says why, for three seconds.
    EXPECT_TRUE(TipShown(10850));
}

// Cancel (1) and pause (2) reach the host, and the list hears the record again
// (TransferRecord); a cancelled row is rebuilt and the conversation told
// (SessionChanged).
TEST_F(FileActions, CancelAndPauseTellTheList) {
    struct Case {
        const wchar_t* id;
        int action;
        const char* call;
        const wchar_t* args;
        bool rebuilt;
    } cases[] = {
        {L"c1", 1, "Messenger.CancelFileTransfer", L"c1,1", true},
        {L"c2", 2, "Messenger.PauseFileTransfer", L"c2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        HoldFile(c.id, L"m.pdf", 10, false, 10);
        Build(c.id)->SetUserData(L"first");
        env.Log().Clear();
        NotificationLog notices({NotifyCode::TransferRecord, NotifyCode::SessionChanged});
        ASSERT_TRUE(helper->OnFileTransferAction(kBen, c.id, c.action));
        NextTurn();
        EXPECT_EQ(std::wstring(kBen) + L"," + c.args, env.Log().ArgsOf(c.call));
        EXPECT_EQ(1, notices.Count(NotifyCode::TransferRecord));
        EXPECT_EQ(c.rebuilt ? 1 : 0, notices.Count(NotifyCode::SessionChanged));
        EXPECT_EQ(c.rebuilt, Row(c.id)->GetUserData().IsEmpty());
    }
}

// Resume or retry (action 6): a file still on disk (or one the host can fetch
// again) is resent when its type is allowed, else a tip says why (10849 for a
// send, 10850 for a receive); a file gone for good shows the banner and the row
// is told again (MessageUpdated). The row is rebuilt after a try.
TEST_F(FileActions, ARetryResendsOrSaysWhyNot) {
    M().SetRefusedExtensions({L"exe"});
    struct Case {
        const wchar_t *id, *name;
        bool own;
        int transfer0;
        bool onDisk, canDownload;
        int shown;  // the card's state before the retry
        bool resent;
        int tip;
        bool banner;
    } cases[] = {
        {L"r1", L"a.pdf", true, 0, true, true, 4, true, 0, false},
        {L"r2", L"b.exe", true, 0, true, true, 4, false, 10849, false},
        {L"r3", L"c.exe", false, 11, false, true, 11, false, 10850, false},
        {L"r4", L"d.pdf", false, 11, false, false, 11, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ns_qumo_messager::qMessageInfo& m = HoldFile(c.id, c.name, 10, c.own, c.transfer0);
        if (c.own) m.state = 4;
        m.canDownload = c.canDownload ? 1 : 0;
        m.localPath = FileInFolder(c.name, c.onDisk ? "x" : nullptr).c_str();
        Build(c.id)->SetUserData(L"first");
        ASSERT_EQ(c.shown, Row(c.id)->GetTransferState());
        page->banners.clear();
        env.Log().Clear();
        NotificationLog notices({NotifyCode::MessageUpdated, NotifyCode::TransferRecord, NotifyCode::SessionChanged});
        ASSERT_TRUE(helper->OnFileTransferAction(kBen, c.id, 6));
        NextTurn();
        EXPECT_EQ(c.resent, env.Log().WasCalled("Messenger.ResendFileMessage"));
        if (c.tip) EXPECT_TRUE(TipShown(c.tip));
        EXPECT_EQ(c.banner ? 1u : 0u, page->banners.size());
        const bool tried = !c.banner;
        EXPECT_EQ(tried ? 1 : 0, notices.Count(NotifyCode::TransferRecord));
        EXPECT_EQ(tried ? 1 : 0, notices.Count(NotifyCode::SessionChanged));
        EXPECT_EQ(tried ? 0 : 1, notices.Count(NotifyCode::MessageUpdated));
        EXPECT_EQ(tried, Row(c.id)->GetUserData().IsEmpty());
    }
}

TEST_F(FileActions, TheDialogProposesTheCleanNameAndItsFilter) {
    HoldFile(L"d", L"q3/plan:v2.xlsx", 10);
    Build(L"d");
    system.saveAs.clear();  // cancelled
    ASSERT_TRUE(helper->OnFileTransferAction(kBen, L"d", 5));
    NextTurn();
    ASSERT_EQ(1u, system.saveRequests.size());
    const OPENFILENAMEW& request = system.saveRequests[0];
    EXPECT_EQ(static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                                 OFN_EXPLORER),
              request.Flags);
    EXPECT_EQ(host->GetHWND(), request.hwndOwner);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.DownloadFileTo"));
    EXPECT_EQ(0, Row(L"d")->GetTransferState());
}

// The dialog proposes the cleaned name; its type filter and the extension it
// appends are that name's, so no reserved character reaches the path.
TEST_F(FileActions, TheDialogIsAskedWithTheCleanNameTypeAndFilter) {
    SaveDialogRecorder recorder;
    IChatSystem* previous = SetChatSystem(&recorder);
    struct Case {
        const wchar_t *id, *name, *proposed, *extension;
    } cases[] = {
        {L"s1", L"q3/plan:v2.xlsx", L"q3-plan-v2.xlsx", L"xlsx"},
        {L"s2", L"x.p|d?f", L"x.p-d-f", L"p-d-f"},
        {L"s3", L"README", L"README", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldFile(c.id, c.name, 10);
        Build(c.id);
        ASSERT_TRUE(helper->OnFileTransferAction(kBen, c.id, 5));
        NextTurn();
        EXPECT_EQ(c.proposed, recorder.name);
        EXPECT_EQ(*c.extension ? c.extension : L"(none)", recorder.defaultExtension);
        EXPECT_EQ(SaveAsFilter(c.extension), recorder.filter);
        EXPECT_GT(recorder.nameRoom, 260u);
    }
    SetChatSystem(previous);
}

// Opening a file no longer on disk tells the user and offers the download.
TEST_F(FileActions, OpeningAMissingFileShowsTheBannerAndTheDownloadLook) {
    ns_qumo_messager::qMessageInfo& m = HoldFile(L"gone", L"gone.pdf", 10, false, 13);
    m.transferFlag = 1;
    m.localPath = (folder + L"\\gone.pdf").c_str();
    CFileTransferItemUI* row = Build(L"gone");
    EXPECT_EQ(10, row->GetTransferState());
    for (int action : {3, 4}) {
        page->banners.clear();
        shell.calls.clear();
        ASSERT_TRUE(helper->OnFileTransferAction(kBen, L"gone", action));
        NextTurn();
        EXPECT_EQ(1u, page->banners.size()) << action;
        EXPECT_TRUE(shell.calls.empty());
        EXPECT_EQ(0, Row(L"gone")->GetTransferState());
    }
}

TEST_F(FileActions, TwoActionsInOneTurnRunOnlyTheSecond) {
    HoldFile(L"t", L"t.pdf", 10, false, 10);
    Build(L"t");
    ASSERT_TRUE(helper->OnFileTransferAction(kBen, L"t", 2));
    ASSERT_TRUE(helper->OnFileTransferAction(kBen, L"t", 1));
    NextTurn();
    EXPECT_FALSE(env.Log().WasCalled("Messenger.PauseFileTransfer"));
    EXPECT_EQ(1, env.Log().Count("Messenger.CancelFileTransfer"));
}

TEST_F(FileActions, AHelperGoneBeforeItsTurnRunsNothing) {
    HoldFile(L"g", L"g.pdf", 10, false, 10);
    Build(L"g");
    ASSERT_TRUE(helper->OnFileTransferAction(kBen, L"g", 1));
    helper.reset();
    NextTurn();
    EXPECT_FALSE(env.Log().WasCalled("Messenger.CancelFileTransfer"));
}

// A conversation's list serves its own session; a starred list (no
// session) serves every one.
TEST_F(FileActions, RequestsOfOtherSessionsAreRefusedOutsideStarredLists) {
    const std::wstring picture = FileInFolder(L"pic.png");
    EXPECT_FALSE(helper->OnFileTransferAction(kLaunch, L"m", 2));
    EXPECT_FALSE(helper->OpenImage(kLaunch, L"m", picture.c_str(), false));
    EXPECT_FALSE(helper->OpenGiphyLink(L"g", kLaunch));
    CChatMessageListHelper starred;
    starred.Attach(list, Text(), nullptr);
    starred.SetPaintManager(&host->pm);
    EXPECT_TRUE(starred.OnFileTransferAction(kLaunch, L"m", 2));
    EXPECT_TRUE(starred.OpenImage(kLaunch, L"m", picture.c_str(), false));
    NextTurn();
}

// Pictures and files open through the one opener a turn later, under its
// rules; a missing picture opens nothing and still answers true.
TEST_F(FileActions, OpensGoThroughTheOpenerOnTheNextTurn) {
    const std::wstring picture = FileInFolder(L"pic.png");
    const std::wstring program = FileInFolder(L"run.exe");
    EXPECT_TRUE(helper->OpenImage(kBen, L"m", picture.c_str(), false));
    EXPECT_TRUE(helper->OpenImage(kBen, L"m", program.c_str(), false));
    EXPECT_TRUE(helper->OpenImage(kBen, L"m", (folder + L"\\none.png").c_str(), false));
    EXPECT_TRUE(shell.calls.empty());
    NextTurn();
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_NE(std::wstring::npos, shell.calls[0].find(picture));
    // A picture to fetch goes to the session's download.
    env.Log().Clear();
    EXPECT_TRUE(helper->OpenImage(kBen, L"m-1", L"C:\\p\\a.jpg", true));
    EXPECT_EQ(1, env.Log().Count("Session.RequestPicture"));
}

// A message that failed to send shows its failure bar, not the hover bar.
TEST_F(FileActions, HoverShowsTheBarExceptOverAFailedSend) {
    HoldFile(L"ok", L"ok.pdf", 10, false, 13);
    ns_qumo_messager::qMessageInfo& failed = HoldFile(L"bad", L"bad.pdf", 10, true, 0);
    failed.state = 4;
    CFileTransferItemUI* fine = Build(L"ok");
    CFileTransferItemUI* unsent = Build(L"bad");
    ASSERT_TRUE(unsent->IsSendFailed());
    CMessageHoverOptionBase* bar = helper->GetHoverOptionBar();
    ASSERT_NE(bar, nullptr);
    Hover(fine->GetFileArea());
    EXPECT_EQ(fine, bar->GetShownItem());
    Hover(unsent->GetFileArea());
    EXPECT_EQ(nullptr, bar->GetShownItem());
}

// The GIF's page: the full picture's link once it is on disk, else the
// preview's, opened once through the opener.
TEST_F(FileActions, AGifLinkOpensThePageOfWhatIsOnDisk) {
    HostGiphyInfo gif;
    gif.url = L"https://giphy.kovrano.test/g/wave";
    gif.previewUrl = L"https://giphy.kovrano.test/preview/wave";
    gif.fullUrl = L"https://giphy.kovrano.test/full/wave";
    Data().giphy.push_back(gif);
    for (bool onDisk : {false, true}) {
        Data().giphy.back().fullPath = onDisk ? L"C:\\gif\\wave.gif" : L"";
        shell.calls.clear();
        ASSERT_TRUE(helper->OpenGiphyLink(gif.url, kBen));
        NextTurn();
        ASSERT_EQ(1u, shell.calls.size());
        const std::wstring expected = (onDisk ? gif.fullUrl : gif.previewUrl).c_str();
        EXPECT_NE(std::wstring::npos, shell.calls[0].find(expected)) << shell.calls[0];
    }
    EXPECT_FALSE(helper->OpenGiphyLink(L"https://giphy.kovrano.test/g/none", kBen));
}
