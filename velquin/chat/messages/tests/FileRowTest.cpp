// File message rows: the state table and what it normalises, errors,
// progress from the list's notices, a picture opening itself once
// downloaded, updates and transfer results, the tips line on a narrow card,
// a refused resend, double clicks, the card's menu, and the whole card in
// its window: click, save dialog, progress, done, open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/messages/list/MessageItemSinks.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/renderers/CFileStatusIcon.h"
#include "chat/messages/renderers/FileTransferStates.h"
#include "chat/messages/renderers/CImageMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/tests/FileRowFixture.h"
#include "chat/services/ChatTextFormat.h"
#include "CProgressUI.h"
#include "chat/services/TransferStates.h"
#include "controls/CNewAvatarUI.h"
#include "notification/CNotificationCenter.h"
#include "mainframe/main/CMainFrameController.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

namespace TxState = TransferState;
namespace TxAction = FileTransferAction;

using namespace chattest;

// A sink that only records the actions a card asks for.
// It takes every request unless told to refuse, and records the menus it
// is asked for (kind, flag) once allowed to show them.
class ActionLog : public IFileTransferItemSink {
public:
    bool OnFileTransferAction(const Text&, const Text& messageId, int action) override {
        actions.push_back(action);
        ids.push_back(messageId);
        return !refuse;
    }
    bool PrepareContextMenu() override { return menusAllowed; }
    int ShowContextMenu(const Text&, const Text& messageId, int kind, DuiLib::CControlUI*, const Text&, int flag,
                        DuiLib::CControlUI*, int) override {
        menus.push_back({kind, flag});
        ids.push_back(messageId);
        return 0;
    }
    int CountContextMenuItems(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int) override {
        return 0;
    }
    void OnItemHoverEnter(DuiLib::CControlUI*) override {}
    void OnItemHoverLeave(DuiLib::CControlUI*) override {}
    std::vector<int> actions;
    std::vector<Text> ids;
    bool refuse = false;
    bool menusAllowed = false;
    std::vector<std::pair<int, int>> menus;
};

class FileRow : public FileRowFixture {
protected:
    // A card with its own recording sink, placed in the list.
    CFileTransferItemUI* BuildWithLog(const wchar_t* id, ActionLog& log) {
        auto* row = new CFileTransferItemUI(&host->pm, nullptr, &log);
        list->Add(row);
        row->SetFileData(RecordOf(id));
        host->Layout();
        return row;
    }
    static std::wstring TipsOf(CFileTransferItemUI* row) { return row->GetTipsLabel()->GetText().GetData(); }
    static std::wstring S(int id) { return LoadResString(id).c_str(); }
};

}  // namespace

TEST(FileStates, NormalisationAndUnknownStates) {
    struct Case {
        int state, error;
        bool provider, canControl, present;
        int shown;
    } cases[] = {
        // sent with an error: failed
        {TxState::Sent, 0, false, true, true, TxState::Sent},
        {TxState::Sent, 7, false, true, true, TxState::SendFailed},
        // a provider's file is a link...
        {TxState::NotDownloaded, 0, true, true, true, TxState::ProviderLink},
        {TxState::Received, 0, true, true, true, TxState::ProviderLink},
        // ...unless its send failed
        {TxState::SendFailed, 0, true, true, true, TxState::SendFailed},
        {TxState::Sent, 5, true, true, true, TxState::SendFailed},
        // paused receive needs the right
        {TxState::ReceivePaused, 0, false, false, true, TxState::NotDownloaded},
        {TxState::ReceivePaused, 0, false, true, true, TxState::ReceivePaused},
        // received but gone: download again
        {TxState::Received, 0, false, true, false, TxState::NotDownloaded},
        {TxState::Received, 0, false, true, true, TxState::Received},
        // unknown values stay themselves
        {TxState::None, 0, false, true, true, TxState::None},
        {-3, 0, false, true, true, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, NormaliseFileState(c.state, c.error, c.provider, c.canControl, c.present))
            << c.state << "," << c.error;
    // An unknown state shows no transfer and a click does nothing.
    const FileStateLook& unknown = LookOfFileState(TxState::None);
    EXPECT_EQ(kFileIconUnchanged, unknown.icon);
    EXPECT_FALSE(unknown.progress);
    EXPECT_EQ(kFileButtonNone, unknown.button);
    EXPECT_EQ(0, unknown.statusWord);
    EXPECT_EQ(0, unknown.clickAction);
}

TEST(FileStates, ErrorTextsAndPictureNames) {
    EXPECT_EQ(LoadResString(31046), FileTransferErrorText(11));
    EXPECT_EQ(LoadResString(31087), FileTransferErrorText(25));
    Cmm::CStringT<wchar_t> other;
    other.Format(LoadResString(31088).c_str(), 99);
    EXPECT_EQ(other, FileTransferErrorText(99));
    for (const wchar_t* name : {L"a.JPG", L"b.jpeg", L"c.Png", L"x.y.tiff", L"d.bmp", L"e.gif", L"f.tif"})
        EXPECT_TRUE(IsImageFileName(name)) << name;
    for (const wchar_t* name : {L"a.pdf", L"jpg", L"a.jpg.txt", L"", L"a."}) EXPECT_FALSE(IsImageFileName(name)) << name;
}

TEST_F(FileRow, EachStateShowsItsIconBarButtonsAndTips) {
    HoldFile(L"f1", L"report.pdf", 2048);
    CFileTransferItemUI* row = Build(L"f1");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->HasStatusIcon());
    const std::wstring size = FormatFileSize(2048).c_str();
    struct Case {
        int state;
        bool icon, bar, pause, resume;
        std::wstring tips;
        bool red;
    } cases[] = {
        {TxState::NotDownloaded, true, false, false, false, size, false},
        {TxState::SendStarting, true, true, true, false, size, false},
        {TxState::Sending, true, true, true, false, size, false},
        {TxState::Sent, true, false, false, false, size, false},
        {TxState::SendFailed, true, false, false, false, size + L" - " + S(35001), true},
        {TxState::Refused, true, false, false, false, size + L" - " + S(35002), false},
        {TxState::SendPaused, true, true, false, true, size, false},
        {TxState::Hidden, false, false, false, false, size, false},
        {TxState::ReceiveStarting, true, true, true, false, size, false},
        {TxState::Receiving, true, true, true, false, size, false},
        {TxState::ReceiveFailed, true, false, false, false, size + L" - " + S(35000), true},
        {TxState::ReceivePaused, true, true, false, true, size, false},
        {TxState::ProviderLink, false, false, false, false, size + L" " + S(15330), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        row->SetErrorCode(0);
        row->SetTransferState(c.state);
        EXPECT_EQ(c.state, row->GetTransferState());
        EXPECT_EQ(c.icon, row->GetStatusIcon()->IsVisible());
        EXPECT_EQ(c.bar, row->GetProgressBar()->IsVisible());
        EXPECT_EQ(c.bar, row->GetCancelButton()->IsVisible());
        EXPECT_EQ(c.pause, row->GetPauseButton()->IsVisible());
        EXPECT_EQ(c.resume, row->GetResumeButton()->IsVisible());
        EXPECT_EQ(c.tips, TipsOf(row));
        EXPECT_EQ(c.red ? kFileTipsRed : kFileTipsColour, row->GetTipsLabel()->GetTextColor());
        if (c.bar) {
            EXPECT_EQ(c.resume ? kFileBarPaused : kFileBarMoving, row->GetProgressBar()->GetForeColor());
        }
        EXPECT_EQ(c.state == 1 || c.state == 2 || c.state == 8 || c.state == 9, row->GetStatusIcon()->IsSpinning());
    }
    // The error text of a failure goes on the info line.
    row->SetErrorCode(21);
    row->SetTransferState(TxState::ReceiveFailed);
    EXPECT_EQ(S(31048), std::wstring(row->GetInfoLabel()->GetText().GetData()));
    // A state nobody knows shows no transfer, keeps the mark's look and
    // answers a click with nothing.
    row->SetErrorCode(0);
    row->SetTransferState(TxState::Sent);
    row->SetTransferState(TxState::None);
    EXPECT_EQ(18, row->GetStatusIcon()->GetState());
    EXPECT_TRUE(row->GetStatusIcon()->IsVisible());
    EXPECT_FALSE(row->GetProgressBar()->IsVisible());
    EXPECT_FALSE(row->GetPauseButton()->IsVisible() || row->GetResumeButton()->IsVisible());
    env.Log().Clear();
    host->Click(Middle(row->GetFileArea()));
    NextTurn();
    EXPECT_FALSE(env.Log().WasCalled("Messenger.DownloadFileTo"));
    EXPECT_TRUE(system.saveRequests.empty());
}

TEST_F(FileRow, ProgressNoticesAreClampedAndMarkWhoSends) {
    HoldFile(L"in", L"in.pdf", 1000);
    HoldFile(L"out", L"out.pdf", 1000, true, 1);
    Build(L"in");
    Build(L"out");
    struct Case {
        const wchar_t* id;
        int percent, shown, state;
    } cases[] = {{L"in", 40, 40, TxState::Receiving},
                 {L"in", 150, 100, TxState::Receiving},
                 {L"in", -5, 0, TxState::Receiving},
                 {L"out", 60, 60, TxState::Sending}};
    for (const Case& c : cases) {
        ChatMessageItem record = RecordOf(c.id);
        TextPairValuesRecord progress{kBen, c.id, c.percent, 0, 1000};
        SendRecords<NotifyCode::TransferProgress>(record, progress);
        CFileTransferItemUI* row = Row(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(c.shown, row->GetProgress()) << c.percent;
        EXPECT_EQ(c.shown, row->GetProgressBar()->GetValue());
        EXPECT_EQ(c.state, row->GetTransferState());
    }
}

// A message update whose result says the back end lost the file (5061)
// brings the main window forward once there is one; without it the card
// still takes the update. Other results leave the windows as they are.
TEST_F(FileRow, AMissingFileResultBringsTheMainWindowForward) {
    HoldFile(L"m", L"m.pdf", 1000);
    Build(L"m");
    ChatMessageItem record = RecordOf(L"m");
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    ASSERT_EQ(nullptr, GetMainFrameHwnd());
    SendRecord<NotifyCode::MessageUpdated>(record, 5061);
    ASSERT_NE(Row(L"m"), nullptr);
    EXPECT_EQ(5061, Row(L"m")->GetErrorCode());

    ASSERT_TRUE(GetMainFrameController()->OpenMainFrame());
    const HWND main = GetMainFrameHwnd();
    ASSERT_NE(nullptr, main);
    const struct {
        INT_PTR result;
        bool forward;
    } cases[] = {{0, false}, {5061, true}};
    for (const auto& c : cases) {
        ::SetForegroundWindow(host->GetHWND());
        vqtest::Pump();
        ASSERT_EQ(host->GetHWND(), ::GetForegroundWindow()) << c.result;
        SendRecord<NotifyCode::MessageUpdated>(record, c.result);
        vqtest::Pump();
        EXPECT_EQ(c.forward, ::GetForegroundWindow() == main) << c.result;
    }
}

// Message updates and transfer results reach the card: a refused file, a
// finished transfer with an error code, transfers starting (the back end's
// file states 28 and 29) and a transfer's failing result (a send's rebuilds
// the row) show their states, failures with the error's words.
TEST_F(FileRow, UpdatesAndResultsShowTheirStates) {
    struct Case {
        NotifyCode code;
        int recordState, backendState;
        bool onDisk;
        INT_PTR value;
        int shown;
        Cmm::CStringT<wchar_t> info;
        bool rebuilt;
    } cases[] = {
        {NotifyCode::MessageUpdated, 6, 0, false, 0, 5, Text(), false},
        {NotifyCode::MessageUpdated, 0, 4, true, 7, 4, FileTransferErrorText(7), false},
        {NotifyCode::MessageUpdated, 0, 28, false, 0, 1, Text(), false},
        {NotifyCode::MessageUpdated, 0, 29, false, 0, 8, Text(), false},
        {NotifyCode::TransferResult, 0, 0, false, 0, 11, LoadResString(31051), false},
        {NotifyCode::TransferResult, 0, 0, false, 1, 4, LoadResString(31051), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::wstring id = L"t" + std::to_wstring(n++);
        HoldFile(id.c_str(), L"t.pdf", 10, false, c.backendState).transferFlag = c.onDisk ? 1 : 0;
        Build(id.c_str())->SetUserData(L"first");  // a rebuilt row has no mark
        ChatMessageItem record = RecordOf(id.c_str());
        record.state = c.recordState;
        CNotificationCenter::GetInstance().Send(c.code, reinterpret_cast<UINT_PTR>(&record), c.value);
        CFileTransferItemUI* now = Row(id.c_str());
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(c.rebuilt, now->GetUserData().IsEmpty());
        EXPECT_EQ(c.shown, now->GetTransferState());
        if (!c.info.IsEmpty()) EXPECT_EQ(c.info, Text(now->GetInfoLabel()->GetText().GetData()));
    }
}

// The menu's file entry reads one rule for file and picture rows: the file
// policies, and the host's file object of the message with a path.
TEST_F(FileRow, FileAndPictureRowsReadTheFilePoliciesAlike) {
    const std::wstring path = FileInFolder(L"kept.png");
    HoldFile(L"hf", L"kept.png", 1);
    HoldFile(L"hp", L"kept.png", 1).type = 1;
    HoldFile(L"hn", L"gone.png", 1);
    env.App().FileObjects().AddFile(L"file-hf", path.c_str());
    env.App().FileObjects().AddFile(L"file-hp", path.c_str());
    CMessageItemBase* rows[] = {Build(L"hf"), handler.AddMessage(RecordOf(L"hp"), list, false)};
    ASSERT_NE(rows[0], nullptr);
    ASSERT_NE(dynamic_cast<CImageMsgItemUI*>(rows[1]), nullptr);
    EXPECT_FALSE(Build(L"hn")->HasLocalFile());  // the host has no file object for it
    const struct {
        int serviceState, restricted, policyMode;
        bool has;
    } cases[] = {{1, 0, 0, true}, {0, 0, 0, false}, {1, 1, 0, false}, {1, 0, 2, false}};
    for (const auto& c : cases) {
        env.App().FileObjects().state = c.serviceState;
        env.App().Script().fileRestricted = c.restricted;
        M().chat.policyMode = c.policyMode;
        for (CMessageItemBase* row : rows)
            EXPECT_EQ(c.has, row->HasLocalFile()) << c.serviceState << c.restricted << c.policyMode << " kind "
                                                  << row->GetItemKind();
    }
}

TEST_F(FileRow, APictureDownloadedThroughTheCardOpensByItself) {
    struct Case {
        const wchar_t* name;
        int receiving;
        bool opens;
    } cases[] = {{L"Photo.JPG", TxState::ReceiveStarting, true},
                 {L"shot.png", TxState::Receiving, true},
                 {L"notes.pdf", TxState::Receiving, false},
                 {L"Photo.jpg", TxState::NotDownloaded, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring id = L"p" + std::to_wstring(n++);
        ns_qumo_messager::qMessageInfo& m = HoldFile(id.c_str(), c.name, 10);
        m.transferFlag = 1;  // on disk once received
        ActionLog log;
        CFileTransferItemUI* row = BuildWithLog(id.c_str(), log);
        row->SetTransferState(c.receiving);
        row->SetTransferState(TxState::Received);
        EXPECT_EQ(c.opens ? std::vector<int>{TxAction::Open} : std::vector<int>{}, log.actions);
        list->Remove(row);
    }
}

TEST_F(FileRow, ClicksByStateAndTheButtons) {
    HoldFile(L"c", L"c.pdf", 10);
    ActionLog log;
    CFileTransferItemUI* row = BuildWithLog(L"c", log);
    struct Case {
        int state;
        std::vector<int> actions;
    } cases[] = {{TxState::NotDownloaded, {TxAction::SaveAs}},
                 {TxState::Sent, {TxAction::Open}},
                 {TxState::SendFailed, {TxAction::ResumeOrRetry}},
                 {TxState::Refused, {TxAction::ResumeOrRetry}},
                 {TxState::ReceiveFailed, {TxAction::ResumeOrRetry}},
                 {TxState::SendStarting, {}},
                 {TxState::SendPaused, {}},
                 {TxState::Hidden, {}},
                 {TxState::ReceivePaused, {}}};
    for (const Case& c : cases) {
        log.actions.clear();
        row->SetTransferState(c.state);
        host->Layout();
        Later(600);  // apart from the last click: no double click
        host->Click(Middle(row->GetFileArea()));
        EXPECT_EQ(c.actions, log.actions) << c.state;
    }
    row->SetTransferState(TxState::Receiving);
    host->Layout();
    log.actions.clear();
    Later(600);
    host->Click(Middle(row->GetPauseButton()));
    Later(600);
    host->Click(Middle(row->GetCancelButton()));
    row->SetTransferState(TxState::ReceivePaused);
    host->Layout();
    Later(600);
    host->Click(Middle(row->GetResumeButton()));
    EXPECT_EQ((std::vector<int>{2, 1, 6}), log.actions);
}

TEST_F(FileRow, ANarrowCardShowsTheBarWithoutTheTips) {
    HoldFile(L"n", L"n.pdf", 10);
    CFileTransferItemUI* row = Build(L"n");
    for (int width : {200, 500}) {
        ::SetWindowPos(host->GetHWND(), nullptr, 0, 0, width, 400, SWP_NOMOVE | SWP_NOZORDER);
        host->Layout();
        const RECT area = row->GetFileArea()->GetPos();
        const bool wide = area.right - area.left >= 220;
        row->SetTransferState(TxState::Receiving);
        host->Layout();
        EXPECT_EQ(wide, row->GetTipsLabel()->IsVisible()) << width;
        row->SetTransferState(TxState::Received);
        EXPECT_TRUE(row->GetTipsLabel()->IsVisible()) << width;
    }
}

// The failure bar's resend asks for action 6; a resend the service refuses
// leaves the message unsent, and the rebuilt row shows the bar again.
TEST_F(FileRow, AResendTheServiceRefusesShowsTheFailureBarAgain) {
    for (int refused : {1, 0}) {
        SCOPED_TRACE(refused);
        const wchar_t* id = refused ? L"r1" : L"r0";
        ns_qumo_messager::qMessageInfo& m = HoldFile(id, L"mine.pdf", 10, true, 0);
        m.state = 4;
        m.localPath = FileInFolder(refused ? L"mine1.pdf" : L"mine0.pdf").c_str();
        CFileTransferItemUI* row = Build(id);
        ASSERT_TRUE(row->IsSendFailureShown());
        M().chat.sendResult = refused;
        env.Log().Clear();
        host->Click(Middle(row->GetResendButton()));
        NextTurn();
        EXPECT_EQ(1, env.Log().Count("Messenger.ResendFileMessage"));
        ASSERT_NE(Row(id), nullptr);
        EXPECT_EQ(refused != 0, Row(id)->IsSendFailureShown());
    }
}

// A resend the list does not take leaves the bar and tells nobody; one it
// takes hides the bar and tells the conversation. A click on the failed card
// (a retry) keeps the bar the same way.
TEST_F(FileRow, TheBarGoesOnlyWhenTheListTakesTheResend) {
    ns_qumo_messager::qMessageInfo& m = HoldFile(L"u", L"mine.pdf", 10, true, 0);
    m.state = 4;
    for (bool click : {false, true}) {
        for (bool refuse : {true, false}) {
            SCOPED_TRACE(std::to_string(click) + "," + std::to_string(refuse));
            ActionLog log;
            log.refuse = refuse;
            CFileTransferItemUI* row = BuildWithLog(L"u", log);
            ASSERT_TRUE(row->IsSendFailureShown());
            NotificationLog notices({NotifyCode::SessionChanged, NotifyCode::MessageResentItem},
                                    {NotifyCode::SessionChanged, NotifyCode::MessageResentItem});
            if (click) {
                Later(600);
                host->Click(Middle(row->GetFileArea()));
            } else {
                row->ResendMessage();
            }
            EXPECT_EQ(std::vector<int>{6}, log.actions);
            EXPECT_EQ(refuse, row->IsSendFailureShown());
            std::vector<std::pair<NotifyCode, std::wstring>> heard;
            for (const NotificationLog::Entry& e : notices.entries) heard.push_back({e.code, e.text.c_str()});
            const std::vector<std::pair<NotifyCode, std::wstring>> told = {{NotifyCode::MessageResentItem, kBen},
                                                                          {NotifyCode::SessionChanged, kBen}};
            EXPECT_EQ(refuse || click ? decltype(told){} : told, heard);
            list->Remove(row);
        }
    }
}

// A double click asks once: the second click of a pair is no new request,
// on the card as on its buttons; a click 600 ms later is one.
TEST_F(FileRow, ADoubleClickAsksForItsActionOnce) {
    HoldFile(L"dc", L"dc.pdf", 10);
    ActionLog log;
    CFileTransferItemUI* row = BuildWithLog(L"dc", log);
    struct Case {
        int state;
        DuiLib::CControlUI* target;
        int action;
    } cases[] = {{TxState::NotDownloaded, row->GetFileArea(), TxAction::SaveAs},
                 {TxState::Receiving, row->GetCancelButton(), TxAction::Cancel},
                 {TxState::ReceivePaused, row->GetResumeButton(), TxAction::ResumeOrRetry}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        row->SetTransferState(c.state);
        host->Layout();
        log.actions.clear();
        Later(600);
        host->Click(Middle(c.target));
        host->Click(Middle(c.target));
        EXPECT_EQ(std::vector<int>{c.action}, log.actions);
        Later(600);
        host->Click(Middle(c.target));
        EXPECT_EQ((std::vector<int>{c.action, c.action}), log.actions);
    }
}

// Right-clicking the card asks the list for the file's menu (kind 5).
TEST_F(FileRow, RightClickingTheCardAsksForTheFilesMenu) {
    HoldFile(L"mn", L"mn.pdf", 10);
    ActionLog log;
    CFileTransferItemUI* row = BuildWithLog(L"mn", log);
    RightClick(row->GetFileArea());
    EXPECT_TRUE(log.menus.empty());  // the list said not now
    log.menusAllowed = true;
    RightClick(row->GetFileArea());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 0}}), log.menus);
    EXPECT_EQ(L"mn", std::wstring(log.ids.back().c_str()));
}

// Done when: click a file card, the scripted save dialog answers, progress
// events move the bar, the download ends, and open reaches the opener.
TEST_F(FileRow, ClickingACardSavesDownloadsInStepsAndOpens) {
    HoldFile(L"dl", L"launch notes.pdf", 4000);
    CFileTransferItemUI* row = Build(L"dl");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(0, row->GetTransferState());
    const std::wstring target = FileInFolder(L"saved.pdf", nullptr);
    system.saveAs = target;
    Later(600);
    host->Click(Middle(row->GetFileArea()));
    EXPECT_TRUE(system.saveRequests.empty());  // one turn later
    NextTurn();
    ASSERT_EQ(1u, system.saveRequests.size());
    EXPECT_EQ(L"file-dl," + target + L",0,0", env.Log().ArgsOf("Messenger.DownloadFileTo"));
    row = Row(L"dl");
    EXPECT_EQ(8, row->GetTransferState());
    EXPECT_EQ(0, row->GetProgress());
    std::vector<int> seen;
    for (int step = 0; step < 4; ++step) {
        timers.Advance(100);
        seen.push_back(Row(L"dl")->GetProgressBar()->GetValue());
        EXPECT_EQ(9, Row(L"dl")->GetTransferState());
    }
    EXPECT_EQ((std::vector<int>{25, 50, 75, 100}), seen);
    timers.Advance(100);
    row = Row(L"dl");
    EXPECT_EQ(10, row->GetTransferState());
    EXPECT_FALSE(row->GetProgressBar()->IsVisible());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(target.c_str()));
    shell.calls.clear();
    host->Layout();
    Later(600);
    host->Click(Middle(row->GetFileArea()));
    NextTurn();
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_NE(std::wstring::npos, shell.calls[0].find(target)) << shell.calls[0];
}

// Text and file rows hand the sender's id to their avatar, whose card and
// clicks name the sender by it.
TEST_F(FileRow, TextAndFileRowsTellTheirAvatarTheSender) {
    HoldFile(L"sf", L"s.pdf", 1);
    ns_qumo_messager::qMessageInfo& text = HoldFile(L"st", L"", 0);
    text.type = 0;
    text.hasFile = 0;
    text.body = L"words";
    CMessageItemBase* rows[] = {Build(L"sf"), handler.AddMessage(RecordOf(L"st"), list, false)};
    ASSERT_NE(dynamic_cast<CTextMsgItemUI*>(rows[1]), nullptr);
    for (CMessageItemBase* row : rows) {
        auto* header = static_cast<CMessageItemWithHeaderAndAvatar*>(row);
        ASSERT_NE(header->GetAvatar(), nullptr) << row->GetItemKind();
        EXPECT_EQ(Text(kBen), header->GetAvatar()->GetUserId()) << row->GetItemKind();
    }
}

// A paused download goes on as a download when resumed: from where it
// stopped, to the path it was going to, ending with the file on disk.
TEST_F(FileRow, APausedDownloadResumesWhereItStopped) {
    HoldFile(L"pr", L"paused.pdf", 4000).canDownload = 1;
    const std::wstring target = FileInFolder(L"paused.pdf", nullptr);
    system.saveAs = target;
    Later(600);
    host->Click(Middle(Build(L"pr")->GetFileArea()));
    NextTurn();
    timers.Advance(100);
    EXPECT_EQ(25, Row(L"pr")->GetProgressBar()->GetValue());
    ASSERT_TRUE(helper->OnFileTransferAction(kBen, L"pr", 2));
    NextTurn();
    timers.Advance(300);
    EXPECT_EQ(13, Row(L"pr")->GetTransferState());
    ASSERT_TRUE(helper->OnFileTransferAction(kBen, L"pr", 6));
    NextTurn();
    std::vector<int> seen;
    for (int step = 0; step < 3; ++step) {
        timers.Advance(100);
        seen.push_back(Row(L"pr")->GetProgressBar()->GetValue());
        EXPECT_EQ(9, Row(L"pr")->GetTransferState());
    }
    EXPECT_EQ((std::vector<int>{50, 75, 100}), seen);
    timers.Advance(100);
    EXPECT_EQ(10, Row(L"pr")->GetTransferState());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(target.c_str()));
}

// A picture saved through its card opens by itself once the download's
// last step lands, with no second click.
TEST_F(FileRow, APictureSavedThroughItsCardOpensWhenTheDownloadEnds) {
    HoldFile(L"ph", L"Holiday.PNG", 4000);
    CFileTransferItemUI* row = Build(L"ph");
    const std::wstring target = FileInFolder(L"Holiday.PNG", nullptr);
    system.saveAs = target;
    Later(600);
    host->Click(Middle(row->GetFileArea()));
    NextTurn();
    shell.calls.clear();
    for (int step = 0; step < 4; ++step) timers.Advance(100);
    EXPECT_TRUE(shell.calls.empty());  // still moving
    timers.Advance(100);
    NextTurn();  // the open action
    NextTurn();  // the opener
    EXPECT_EQ(10, Row(L"ph")->GetTransferState());
    ASSERT_EQ(1u, shell.calls.size());
    EXPECT_NE(std::wstring::npos, shell.calls[0].find(target)) << shell.calls[0];
}

// A file kept by a storage provider is a link in every state but a failed
// send; it opens its second link string, else its fourth, through the host.
TEST_F(FileRow, AProviderFileIsALinkThatOpensThroughTheHost) {
    struct Case {
        const wchar_t* id;
        int transfer0;
        const wchar_t *second, *fourth, *opened;
    } cases[] = {
        {L"k1", 4, L"https://files.kovrano.test/a", L"https://files.kovrano.test/b", L"https://files.kovrano.test/a"},
        {L"k2", 13, L"", L"https://files.kovrano.test/b", L"https://files.kovrano.test/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        ns_qumo_messager::qMessageInfo& m = HoldFile(c.id, L"plan.docx", 300, false, c.transfer0);
        m.cloudFile.storageKind = 1;
        m.cloudFile.linkUrl = c.second;
        m.cloudFile.extraB = c.fourth;
        m.cloudFile.fileName = L"plan.docx";
        m.cloudFile.flags = 300;
        CFileTransferItemUI* row = Build(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(17, row->GetTransferState());
        EXPECT_FALSE(row->GetStatusIcon()->IsVisible());
        env.Log().Clear();
        Later(600);
        host->Click(Middle(row->GetFileArea()));
        EXPECT_EQ(std::wstring(L"5,") + c.opened, env.Log().ArgsOf("OpenWebPage"));
        row->SetTransferState(TxState::SendFailed);
        EXPECT_EQ(4, row->GetTransferState());
    }
    // A size the host gives as negative is no size, not four gigabytes.
    ns_qumo_messager::qMessageInfo& m = HoldFile(L"k3", L"plan.docx", 300, false, 4);
    m.cloudFile.storageKind = 2;
    m.cloudFile.fileName = L"plan.docx";
    m.cloudFile.flags = -1;
    EXPECT_EQ(0u, TipsOf(Build(L"k3")).find(FormatFileSize(0).c_str())) << TipsOf(Row(L"k3"));
}

// Hovering shows what a click would do, whole; leaving puts the state's
// line back.
TEST_F(FileRow, HoverTextsFollowTheState) {
    HoldFile(L"h", L"h.pdf", 2048);
    HoldFile(L"below", L"below.pdf", 10);
    CFileTransferItemUI* row = Build(L"h");
    CFileTransferItemUI* other = Build(L"below");
    const std::wstring size = FormatFileSize(2048).c_str();
    struct Case {
        int state;
        std::wstring hovered, left;
        bool redHovered;
    } cases[] = {
        {TxState::NotDownloaded, size + L" - " + S(33157), size, false},
        {TxState::Received, size + S(10651), size, false},
        {TxState::ReceiveFailed, size + L" - " + S(33158), size + L" - " + S(35000), true},
        {TxState::Refused, size + L" - " + S(35003), size + L" - " + S(35002), false},
        {TxState::Receiving, size, size, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.state == TxState::Received) Msg(kBen, L"h").transferFlag = 1;
        row->SetFileData(RecordOf(L"h"));
        row->SetErrorCode(0);
        row->SetTransferState(c.state);
        host->Layout();
        Hover(row->GetFileArea());
        EXPECT_EQ(c.hovered, TipsOf(row));
        EXPECT_EQ(c.redHovered ? kFileTipsRed : kFileTipsColour, row->GetTipsLabel()->GetTextColor());
        host->Layout();
        EXPECT_EQ(0, tktest::TextCutOff(row->GetTipsLabel())) << "the hovered line is cut";
        Hover(other->GetFileArea());
        EXPECT_EQ(c.left, TipsOf(row));
    }
}

// Screen readers hear the sender, time, file name and its status words; a
// failed send says so first.
TEST_F(FileRow, ScreenReadersHearTheFileAndWhetherItFailedToSend) {
    HoldFile(L"a1", L"agenda.pdf", 2048, false, 4);
    ns_qumo_messager::qMessageInfo& unsent = HoldFile(L"a2", L"draft.pdf", 2048, true, 0);
    unsent.state = 4;
    CFileTransferItemUI* received = Build(L"a1");
    CFileTransferItemUI* failed = Build(L"a2");
    const std::wstring text = received->GetAccessibleText().c_str();
    EXPECT_NE(std::wstring::npos, text.find(L"agenda.pdf " + std::wstring(FormatFileSize(2048).c_str()) + L" " +
                                            S(33157)))
        << text;
    EXPECT_EQ(L"\r\n", text.substr(text.size() - 2));
    EXPECT_EQ(text, std::wstring(received->GetAccDisplayName().GetData()));
    const std::wstring name = failed->GetAccDisplayName().GetData();
    EXPECT_EQ(0u, name.find(S(7621) + L" " + S(20430) + L".")) << name;
}

// Direction controls in a file's name or its sender's cannot turn them
// around: "report.pdf" + RLO + "gnp.exe" shows, and is offered for saving,
// as the program it is; the sender's name reads as written.
TEST_F(FileRow, NamesShowWithoutTheirDirectionControls) {
    for (auto& contact : env.App().EditData().contacts)
        if (contact.jid == kBen) contact.name = L"Ben \x202E" L"cod.\x202C Ortiz\x2067\x200F";
    HoldFile(L"rlo", L"report.pdf\x202Egnp.exe", 2048);
    CFileTransferItemUI* row = Build(L"rlo");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(L"report.pdfgnp.exe", std::wstring(row->GetNameLabel()->GetText().GetData()));
    EXPECT_EQ(L"report.pdfgnp.exe", std::wstring(row->GetNameLabel()->GetToolTip().GetData()));
    EXPECT_EQ(L"Ben cod. Ortiz", std::wstring(row->GetSenderLabel()->GetText().GetData()));
    const std::wstring heard = row->GetAccessibleText().c_str();
    EXPECT_NE(std::wstring::npos, heard.find(L"Ben cod. Ortiz")) << heard;
    EXPECT_NE(std::wstring::npos, heard.find(L"report.pdfgnp.exe")) << heard;
    Later(600);
    host->Click(Middle(row->GetFileArea()));
    NextTurn();
    ASSERT_EQ(1u, system.proposedNames.size());
    EXPECT_EQ(L"report.pdfgnp.exe", system.proposedNames[0]);
}
