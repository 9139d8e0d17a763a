// Code-snippet rows in a real list window with their list helper: the
// archive downloaded, unpacked and previewed; the view-more count; loads
// that fail (a broken or unsafe archive, a refused or endless download) and
// their retry; the collapse button; the menu's message id, save and copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "TestPaths.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"
#include "chat/messages/tests/FileRowFixture.h"
#include "chat/messages/tests/PlainWindowDouble.h"
#include "chat/popups/CCodeSnippetPreviewWnd.h"
#include "container/WindowFactory.h"
#include "menu/CDrawMenu.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace chattest;

std::wstring Archives() { return vqtest::ExeDir() + L"snippet-archives"; }

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool Shown(DuiLib::CControlUI* control) { return control && control->IsVisible(); }

// Records what a row asks of its menu sink.
class MenuRecorder : public ICodeSnippetMessageItemSink {
public:
    bool PrepareContextMenu() override { return true; }
    int ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI*, const Text&,
                        int menuKind, DuiLib::CControlUI*, int) override {
        shown.push_back(std::wstring(sessionId.c_str()) + L"," + messageId.c_str() + L"," +
                        std::to_wstring(itemKind) + L"," + std::to_wstring(menuKind));
        return 1;
    }
    int CountContextMenuItems(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&, int) override {
        return 0;
    }
    void OnItemHoverEnter(DuiLib::CControlUI*) override {}
    void OnItemHoverLeave(DuiLib::CControlUI*) override {}
    std::vector<std::wstring> shown;
};

// Stands in for the code preview window: a plain window that keeps what
// the container shows in it.
class PreviewDouble : public PlainWindowDouble<CCodeSnippetPreviewWnd> {
public:
    void LoadFile(const Cmm::CStringT<wchar_t>& path) override { shown.push_back(L"file|" + std::wstring(path.c_str())); }
    void SetSecondText(const Cmm::CStringT<wchar_t>& text) override {
        shown.push_back(L"session|" + std::wstring(text.c_str()));
    }
    static std::vector<std::wstring> shown;
};
std::vector<std::wstring> PreviewDouble::shown;

class SnippetRow : public FileRowFixture {
protected:
    void SetUp() override {
        FileRowFixture::SetUp();
        snippets = vqtest::MakeTempDir(L"snippet-rows");
        M().Data().fixtureFolder = Archives();
    }

    // A snippet message of Ben's (or the user's) whose file is `archive`;
    // with `local` set the archive is already in a folder of its own.
    ns_qumo_messager::qMessageInfo& HoldSnippet(const wchar_t* id, const wchar_t* archive, bool local,
                                                bool own = false) {
        ns_qumo_messager::qMessageInfo& m = HoldFile(id, archive, 100, own);
        m.type = 13;
        m.altId = Text(id) + L"-alt";
        if (local) {
            const std::wstring folder = snippets + id;
            ::CreateDirectoryW(folder.c_str(), nullptr);
            const std::wstring path = folder + L"\\{0D1E2F30-0000-4000-8000-000000000001}";
            ::CopyFileW((Archives() + L"\\" + archive).c_str(), path.c_str(), FALSE);
            m.localPath = path.c_str();
            m.transferFlag = 1;
            env.App().FileObjects().AddFile(m.fileId, m.localPath);
        }
        return m;
    }
    CCodeSnippetMsgItemUI* BuildSnippet(const wchar_t* id) {
        auto* row = dynamic_cast<CCodeSnippetMsgItemUI*>(handler.AddMessage(RecordOf(id), list, false));
        host->Layout();
        return row;
    }
    CCodeSnippetMsgItemUI* Snippet(const wchar_t* id) {
        return dynamic_cast<CCodeSnippetMsgItemUI*>(helper->FindMessageItem(id));
    }
    // The download's steps and its end run (the host's event timer).
    void DownloadEnds() {
        for (int step = 0; step < 5; ++step) timers.Advance(100);
        host->Layout();
    }
    std::wstring Label(DuiLib::CControlUI* control) { return control ? control->GetText().GetData() : L""; }
    // The message menu's entries, built hidden for the row.
    std::set<int> Entries(CCodeSnippetMsgItemUI* row) {
        CDrawMenu hidden;
        helper->BuildMessageMenu(kBen, row->GetMessageId(), &hidden, row->GetItemKind(), row, Text(), 0, false, 0);
        std::set<int> ids;
        for (int id = 1; id < 100; ++id)
            if (hidden.FindItem(id)) ids.insert(id);
        hidden.Destroy();
        return ids;
    }

    std::wstring snippets;
};

}  // namespace

TEST_F(SnippetRow, DownloadsTheArchiveUnpacksItAndShowsFiveLines) {
    HoldSnippet(L"s1", L"fizzbuzz.py.zip", false);
    CCodeSnippetMsgItemUI* row = BuildSnippet(L"s1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(12, row->GetItemKind());
    EXPECT_TRUE(Shown(row->GetWaitingArea()));
    EXPECT_FALSE(Shown(row->GetMessageArea()));
    const std::wstring args = env.Log().ArgsOf("Messenger.DownloadFileTo");
    EXPECT_EQ(0u, args.find(L"file-s1,"));
    EXPECT_NE(std::wstring::npos, args.find(L"\\CodeSnippet\\{")) << args;
    const int waitingHeight = row->GetHeight();

    DownloadEnds();
    row = Snippet(L"s1");
    ASSERT_TRUE(row->IsSnippetShown());
    EXPECT_EQ(0, row->GetSnippetState());
    EXPECT_FALSE(Shown(row->GetWaitingArea()));
    EXPECT_FALSE(Shown(row->GetFailureArea()));
    EXPECT_TRUE(Shown(row->GetMessageArea()));
    EXPECT_EQ(L"fizzbuzz", Label(row->GetTitleLabel()));
    EXPECT_EQ(L"Language: Python", Label(row->GetTypeLabel()));
    EXPECT_EQ(5, row->GetPreviewEdit()->GetLineCount());
    EXPECT_EQ(0u, std::wstring(row->GetPreviewEdit()->GetText().GetData()).find(L"def fizzbuzz(n):"));
    EXPECT_TRUE(Shown(row->GetViewMoreLabel()));
    EXPECT_EQ(L"View 35 more lines", Label(row->GetViewMoreLabel()));
    EXPECT_TRUE(Exists((row->GetCodeFilePath()).c_str()));
    EXPECT_GT(row->GetHeight(), waitingHeight);
    EXPECT_FALSE(host->pm.FireTimer(row, CCodeSnippetMsgItemUI::kDownloadTimer)) << "the time-out stopped";
}

// The label counts the lines the five-line preview leaves out; without a
// usable count it stays hidden.
TEST_F(SnippetRow, ViewMoreCountsTheLinesThePreviewLeavesOut) {
    const struct {
        const wchar_t* id;
        const wchar_t* archive;  // 40 lines, or 3
        const char* totalLines;
        const wchar_t* label;  // null: hidden
    } cases[] = {
        {L"v1", L"fizzbuzz.py.zip", "40", L"View 35 more lines"},
        {L"v2", L"fizzbuzz.py.zip", "6", L"View 1 more lines"},
        {L"v3", L"fizzbuzz.py.zip", "5", nullptr},
        {L"v4", L"fizzbuzz.py.zip", "-1", nullptr},
        {L"v5", L"fizzbuzz.py.zip", "99999999999", nullptr},
        {L"v6", L"base.py.zip", "3", nullptr},
        {L"v7", L"base.py.zip", "40", L"View 37 more lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::wstring path = HoldSnippet(c.id, c.archive, true).localPath.c_str();
        const std::wstring folder = path.substr(0, path.rfind(L'\\'));
        const std::wstring name = c.archive;
        const Text base = (folder + L"\\" + name.substr(0, name.find(L'.'))).c_str();
        ASSERT_TRUE(CCodeSnippetMsgItemUI::UnpackArchive(folder.c_str(), path.c_str(), base, L".py"));
        ASSERT_TRUE(vqtest::WriteFileBytes((base + L"._properties").c_str(),
                                           std::string("{\"type\":\"Python\",\"total_lines\":") + c.totalLines + "}"));
        CCodeSnippetMsgItemUI* row = BuildSnippet(c.id);
        ASSERT_TRUE(row && row->IsSnippetShown());
        EXPECT_EQ(c.label != nullptr, Shown(row->GetViewMoreLabel()));
        if (c.label) {
            EXPECT_EQ(c.label, Label(row->GetViewMoreLabel()));
        }
    }
    EXPECT_FALSE(env.Log().WasCalled("Messenger.DownloadFileTo"));
}

// An archive that does not give the snippet's files fails once nothing
// more is on its way, instead of waiting; the retry fetches it again.
TEST_F(SnippetRow, AnArchiveThatDoesNotUnpackFailsAndRetryFetchesIt) {
    for (const wchar_t* archive : {L"notazip.py.zip", L"unsafe.py.zip"}) {
        SCOPED_TRACE(archive);
        const std::wstring id = std::wstring(L"b-") + archive;
        HoldSnippet(id.c_str(), archive, false);
        CCodeSnippetMsgItemUI* row = BuildSnippet(id.c_str());
        ASSERT_TRUE(row && Shown(row->GetWaitingArea()));
        DownloadEnds();
        row = Snippet(id.c_str());
        EXPECT_EQ(11, row->GetSnippetState());
        EXPECT_TRUE(Shown(row->GetFailureArea()));
        EXPECT_FALSE(Shown(row->GetWaitingArea()));
        const std::wstring base = row->GetBasePath().c_str();
        const std::wstring folder = base.substr(0, base.rfind(L'\\'));
        EXPECT_FALSE(Exists(folder + L"\\evil.py"));
        EXPECT_FALSE(Exists(folder.substr(0, folder.rfind(L'\\')) + L"\\evil.py"));
        EXPECT_FALSE(Exists(folder + L"\\sub"));
        // Entries named absolutely or climbing are not taken for the
        // rendering and metadata they would be once cleaned.
        EXPECT_FALSE(Exists(folder + L"\\unsafe._rtf"));
        EXPECT_FALSE(Exists(folder + L"\\unsafe._properties"));

        // Shown again (a refresh of the list): it fails at once, without a download.
        env.Log().Clear();
        row->LoadSnippet(false, 0);
        EXPECT_EQ(11, row->GetSnippetState());
        EXPECT_FALSE(env.Log().WasCalled("Messenger.DownloadFileTo"));

        Later(600);
        host->Click(Middle(row->GetRetryControl()));
        EXPECT_EQ(1, env.Log().Count("Messenger.DownloadFileTo"));
        EXPECT_TRUE(Shown(Snippet(id.c_str())->GetWaitingArea()));
        DownloadEnds();
    }
}

TEST_F(SnippetRow, ARefusedOrEndlessDownloadFails) {
    M().chat.downloadAnswer = 0;
    HoldSnippet(L"r1", L"base.py.zip", false);
    CCodeSnippetMsgItemUI* refused = BuildSnippet(L"r1");
    EXPECT_EQ(11, refused->GetSnippetState());
    EXPECT_TRUE(Shown(refused->GetFailureArea()));
    EXPECT_FALSE(host->pm.FireTimer(refused, CCodeSnippetMsgItemUI::kDownloadTimer)) << "nothing to wait for";

    M().chat.downloadAnswer = 1;
    HostMessenger::TransferSteps endlessSteps;
    endlessSteps.stepMs = 3600 * 1000;
    M().ScriptTransferSteps(endlessSteps);
    HoldSnippet(L"r2", L"base.py.zip", false);
    CCodeSnippetMsgItemUI* endless = BuildSnippet(L"r2");
    EXPECT_TRUE(Shown(endless->GetWaitingArea()));
    // The accepted request started the row's time-out; its expiry fails the
    // load and stops it.
    ASSERT_TRUE(host->pm.FireTimer(endless, CCodeSnippetMsgItemUI::kDownloadTimer));
    EXPECT_EQ(11, endless->GetSnippetState());
    EXPECT_FALSE(host->pm.FireTimer(endless, CCodeSnippetMsgItemUI::kDownloadTimer));
    EXPECT_TRUE(Shown(endless->GetFailureArea()));
}

// Clicking "View N more lines" shows the whole code file for the
// conversation in the preview window.
TEST_F(SnippetRow, ViewMoreOpensTheWholeCodeInThePreview) {
    HoldSnippet(L"p1", L"fizzbuzz.py.zip", true);
    CCodeSnippetMsgItemUI* row = BuildSnippet(L"p1");
    ASSERT_TRUE(row && row->IsSnippetShown());
    ASSERT_TRUE(Shown(row->GetViewMoreLabel()));
    PreviewDouble::shown.clear();
    WindowFactory<CCodeSnippetPreviewWnd>::Override() = [] { return new PreviewDouble; };
    host->Click(Middle(row->GetViewMoreLabel()));
    WindowFactory<CCodeSnippetPreviewWnd>::Override() = nullptr;
    EXPECT_EQ(PreviewDouble::shown, (std::vector<std::wstring>{L"file|" + std::wstring(row->GetCodeFilePath().c_str()),
                                                               std::wstring(L"session|") + kBen}));
}

TEST_F(SnippetRow, CollapsingShrinksTheRowAndExpandingBringsItIntoView) {
    HoldSnippet(L"c1", L"fizzbuzz.py.zip", true);
    CCodeSnippetMsgItemUI* row = BuildSnippet(L"c1");
    ASSERT_TRUE(row && row->IsSnippetShown());
    const int open = row->GetHeight();
    // The list follows a control when the user collapses: it stops.
    ASSERT_TRUE(list->ScrollControlIntoView(row->GetBody(), 6, true, 0));
    host->Click(Middle(row->GetCollapseButton()));
    EXPECT_FALSE(list->IsScrollAnchor(row->GetBody()));
    host->Layout();
    EXPECT_FALSE(Shown(row->GetBody()));
    EXPECT_LT(row->GetHeight(), open);
    host->Click(Middle(row->GetCollapseButton()));
    host->Layout();
    EXPECT_TRUE(Shown(row->GetBody()));
    EXPECT_EQ(open, row->GetHeight());

    // Expanded at the foot of the view, the row scrolls up into it.
    for (const wchar_t* id : {L"c2", L"c3", L"c4", L"c5"}) {
        HoldSnippet(id, L"fizzbuzz.py.zip", true);
        ASSERT_NE(BuildSnippet(id), nullptr);
    }
    CCodeSnippetMsgItemUI* low = Snippet(L"c4");
    list->SetScrollPos({0, 0});
    host->Layout();
    ASSERT_GT(low->GetPos().top, list->GetPos().bottom) << "starts below the view";
    low->GetCollapseButton()->Selected(true);
    host->Layout();
    ASSERT_FALSE(Shown(low->GetBody()));
    // Its collapsed card just inside the view's foot.
    const RECT view = list->GetPos();
    list->SetScrollPos({0, list->GetScrollPos().cy + low->GetPos().bottom - view.bottom + 2});
    host->Layout();
    ASSERT_LE(low->GetPos().bottom, view.bottom);
    host->Click(Middle(low->GetCollapseButton()));
    host->Layout();
    host->Layout();
    EXPECT_TRUE(Shown(low->GetBody()));
    EXPECT_LE(low->GetPos().bottom, view.bottom);
    EXPECT_GE(low->GetPos().top, view.top);
}

// The menu is asked for with the message's own id, not its second id: the
// list finds the row, and so its copy, save and edit, by that id.
TEST_F(SnippetRow, TheMenuNamesTheMessageByItsOwnId) {
    HoldSnippet(L"m1", L"base.py.zip", true);
    CCodeSnippetMsgItemUI* row = BuildSnippet(L"m1");
    ASSERT_TRUE(row && row->IsSnippetShown());
    MenuRecorder recorder;
    row->SetSink(&recorder);
    RightClick(row->GetPreviewEdit());
    ASSERT_EQ(1u, recorder.shown.size());
    EXPECT_EQ(std::wstring(kBen) + L",m1,12,0", recorder.shown[0]);
    row->SetSink(helper.get());

    const std::set<int> entries = Entries(row);
    EXPECT_TRUE(entries.count(kMenuSaveSnippet));
    EXPECT_TRUE(entries.count(kMenuCopySnippet));
    EXPECT_FALSE(entries.count(kMenuEditSnippet)) << "someone else's snippet";
    EXPECT_FALSE(entries.count(kMenuShareFile)) << "snippets may not be downloaded here";

    M().chat.features[2] = 1;  // snippets may be downloaded and edited here
    HoldSnippet(L"m2", L"base.py.zip", true, true);
    CCodeSnippetMsgItemUI* own = BuildSnippet(L"m2");
    ASSERT_TRUE(own && own->IsSnippetShown());
    EXPECT_TRUE(Entries(own).count(kMenuEditSnippet));
    EXPECT_TRUE(Entries(own).count(kMenuShareFile));
}

// Save copies the code file where the user chose; a copy that fails says so
// on the chat page for five seconds, as a picture's failed save does.
TEST_F(SnippetRow, SavingCopiesTheCodeFileAndAFailureShowsTheBanner) {
    HoldSnippet(L"f1", L"base.py.zip", true);
    CCodeSnippetMsgItemUI* row = BuildSnippet(L"f1");
    ASSERT_TRUE(row && row->IsSnippetShown());
    Entries(row);  // the menu the command comes from
    system.saveAs = snippets + L"saved.py";
    helper->OnMenuCommand(kMenuSaveSnippet);
    ASSERT_FALSE(system.saveRequests.empty());
    EXPECT_EQ(OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, system.saveRequests.back().Flags);
    std::string saved;
    ASSERT_TRUE(vqtest::ReadFileBytes(snippets + L"saved.py", &saved));
    EXPECT_EQ("import sys\nprint(sys.argv)\nprint('{done}')\n", saved);
    EXPECT_TRUE(page->banners.empty());

    Entries(row);
    system.saveAs = snippets + L"no-such-folder\\saved.py";
    helper->OnMenuCommand(kMenuSaveSnippet);
    ASSERT_EQ(1u, page->banners.size());
    EXPECT_EQ("The file could not be saved.|5000|0", page->banners[0]);
}

// A send that failed (the list's state 4) shows the header's failure bar;
// its resend asks the messenger again and takes the bar away.
TEST_F(SnippetRow, AFailedSendShowsTheBarAndResendTakesItAway) {
    HoldSnippet(L"u1", L"base.py.zip", true, true);
    CCodeSnippetMsgItemUI* row = BuildSnippet(L"u1");
    ASSERT_TRUE(row && row->IsSnippetShown());
    EXPECT_FALSE(row->IsSendFailed());
    row->LoadSnippet(false, CCodeSnippetMsgItemUI::kSnippetSendFailed);
    host->Layout();
    EXPECT_TRUE(row->IsSendFailed());
    EXPECT_TRUE(row->IsSendFailureShown());
    EXPECT_TRUE(row->IsSnippetShown()) << "the code stays shown";
    EXPECT_EQ(0u, std::wstring(row->GetAccDisplayName().GetData()).find(L"Message Failed to send."));
    Later(600);
    host->Click(Middle(row->GetResendButton()));
    EXPECT_EQ(0u, env.Log().ArgsOf("Messenger.ResendFileMessage").find(std::wstring(kBen) + L",u1,"));
    row = Snippet(L"u1");
    EXPECT_FALSE(row->IsSendFailureShown());
    EXPECT_EQ(0, row->GetSnippetState());
}

class SnippetWindow : public SnippetRow {};

// Ctrl+Shift+C in the preview copies the whole code file, not the five
// lines shown; the menu's copy does the same.
TEST_F(SnippetWindow, CtrlShiftCInThePreviewCopiesTheWholeCodeFile) {
    HoldSnippet(L"k1", L"fizzbuzz.py.zip", true);
    CCodeSnippetMsgItemUI* row = BuildSnippet(L"k1");
    ASSERT_TRUE(row && row->IsSnippetShown());
    Text code;
    ASSERT_TRUE(CCodeSnippetMsgItemUI::ReadCodeFile(row->GetCodeFilePath(), code));
    std::wstring expected;
    for (const wchar_t* p = code.c_str(); *p; ++p) {
        if (*p == L'\n') expected += L'\r';
        expected += *p;
    }
    EmptyClipboard();
    host->Click(Middle(row->GetPreviewEdit()));
    {
        tktest::HeldKeys chord({VK_CONTROL, VK_SHIFT});
        host->Send(WM_KEYDOWN, 'C', 1);
        host->Send(WM_CHAR, 3, 1);
        host->Send(WM_KEYUP, 'C', 0xC0000001);
    }
    EXPECT_EQ(expected, ReadClipboardText());
    EXPECT_GT(std::count(expected.begin(), expected.end(), L'\n'), 35);

    EmptyClipboard();
    Entries(row);
    helper->OnMenuCommand(kMenuCopySnippet);
    EXPECT_EQ(expected, ReadClipboardText());
}
