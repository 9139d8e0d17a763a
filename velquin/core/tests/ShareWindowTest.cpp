#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DrivenWindows.h"
#include "SampleContacts.h"
#include "chat/page/CBuddySelectBoxSingleElementUI.h"
#include "chat/popups/CBuddySelectBoxSearchWndItem.h"
#include "chat/services/ChatMessageItem.h"
#include "controls/CBuddySelectBoxUI.h"
#include "controls/CNewAvatarUI.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "toolkit/windows/CShareFileWnd.h"

// The share window as a user meets it: opened through the container for
// files or a message, typed into, driven with mouse and keys; the host's
// call log shows what was shared and searched.

namespace {

using W = Cmm::CStringT<wchar_t>;
using namespace drivenwnd;
using SingleElement = CBuddySelectBoxSingleElementUI<CBuddySelectBoxSearchWndItem>;

constexpr wchar_t kClass[] = L"QPShareFileWndClass";

// Records the notifications of some codes as "code:text".
class Notes : public INotifcationHandler {
public:
    explicit Notes(std::vector<NotifyCode> codes) {
        for (NotifyCode code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    ~Notes() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        std::wstring text;
        if (code == NotifyCode::ShareItemShared) text = reinterpret_cast<const W*>(data)->c_str() + std::wstring(L"=") +
                                reinterpret_cast<const W*>(value)->c_str();
        if (code == NotifyCode::NewMessageNotice) text = reinterpret_cast<const TextTripleRecord*>(value)->first.c_str();
        if (code == NotifyCode::SubscribePresence)
            for (const W& id : *reinterpret_cast<const std::vector<W>*>(data)) text += id.c_str() + std::wstring(L";");
        seen.push_back(std::to_wstring(NotifyNumber(code)) + L":" + text);
    }
    std::vector<std::wstring> seen;
};

using samplecontacts::Buddy;

ns_qumo_messager::qGroupInfo Group(const wchar_t* id, const wchar_t* name, std::function<void(ns_qumo_messager::qGroupInfo&)> more = nullptr) {
    ns_qumo_messager::qGroupInfo g;
    g.id = id;
    g.name = name;
    g.members = {L"ann.berg@chat.test", L"anita.ross@chat.test"};
    if (more) more(g);
    return g;
}

class ShareWindow : public drivenwnd::ModuleWindows {
protected:
    void SetUp() override {
        HostSampleData& data = env.App().EditData();
        data.contacts = {
            Buddy(L"ann.berg@chat.test", L"Ann Berg"),
            Buddy(L"anita.ross@chat.test", L"Anita Ross", [](auto& b) { b.policyState = 1; }),
            Buddy(L"andy.robot@chat.test", L"Andy Robot", [](auto& b) { b.robot = 1; }),
            Buddy(L"anders.blocked@chat.test", L"Anders Blocked", [](auto& b) { b.chatBlocked = 1; }),
            Buddy(L"anja.barrier@chat.test", L"Anja Barrier", [](auto& b) { b.marks[2] = 1; }),
            Buddy(L"anton.room@chat.test", L"Anton Room", [](auto& b) { b.kind = 8; }),
            Buddy(L"antje.plain@chat.test", L"Antje Plain", [](auto& b) { b.restricted = 0; }),
            Buddy(L"annika.guest@chat.test", L"Annika Guest", [](auto& b) { b.accountType = 1; }),
            Buddy(L"ansgar.ext@chat.test", L"Ansgar Ext", [](auto& b) { b.external = 1; }),
            Buddy(L"anouk.exempt@chat.test", L"Anouk Exempt", [](auto& b) { b.blockExempt = 1; }),
            Buddy(L"bo.long@chat.test", L"Bo Long", [](auto& b) { b.policyState = 2; }),
        };
        data.groups = {
            Group(L"grp-ants", L"Ant team"),
            Group(L"grp-pending", L"Ant pending", [](auto& g) { g.pending = 1; }),
            Group(L"grp-special", L"Ant special", [](auto& g) { g.special = 1; g.ownerJid = L"ann.berg@chat.test"; }),
            Group(L"grp-mine", L"Ant mine", [](auto& g) { g.special = 1; }),
            Group(L"grp-anja", L"Anja crew"),
        };
        data.directory.clear();
        HostSampleData::DirectoryContact dora;
        dora.id = L"dora.dir@chat.test";
        dora.firstName = L"Dora";
        dora.lastName = L"Dirk";
        data.directory.push_back(dora);
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        data.groups[3].ownerJid = env.App().Data().user.jid;
    }

    // Opens the window through the container for a message (the default)
    // or for files, laid out once.
    CShareFileWnd* Open(const std::vector<W>& files = {}) {
        if (files.empty()) {
            ChatMessageItem message;
            message.sessionId = L"ann.berg@chat.test";
            message.messageId = L"m-1";
            message.body = L"The plan for Friday";
            message.senderJid = L"ann.berg@chat.test";
            message.serverTime = 1700000000;
            message.mentionedJids = {L"anita.ross@chat.test"};
            container.ShowShareFileWindowForMessage(frame.GetHWND(), message);
        } else {
            for (size_t i = 0; i < files.size(); ++i)
                env.App().FileObjects().AddFile(W(files[i].c_str()), L"C:\\files\\report.pdf");
            container.ShowShareFileWindow(files, frame.GetHWND());
        }
        CShareFileWnd* window = WindowObject<CShareFileWnd>(kClass);
        if (window) LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }

    // Types `text` into the target box with key messages, then lets the
    // typing pause's timer fire.
    void Type(CShareFileWnd* window, const wchar_t* text) {
        window->TargetBox()->GetInput()->SetFocus();
        for (const wchar_t* c = text; *c; ++c) ::SendMessageW(window->GetHWND(), WM_CHAR, *c, 1);
        ::SendMessageW(window->GetHWND(), WM_TIMER, CShareFileWnd::kSearchTimer, 0);
        LayOut(window->GetHWND(), window->GetPaintManager());
    }

    static std::vector<std::wstring> ShownRows(CShareFileWnd* window) {
        std::vector<std::wstring> keys;
        for (int i = 0; i < window->RowsUsed(); ++i) {
            CBuddySelectBoxSearchWndItem* row = window->ResultRow(i);
            if (row && row->IsVisible()) keys.push_back(row->GetKey().c_str());
        }
        return keys;
    }
};

// The demo's own sample data, as the run command serves it.
class ShippedShareWindow : public ShareWindow {
protected:
    void SetUp() override {
        env.App().EditData() = HostSampleData::ShippedFile(L"host-sample-services.json", 0);
        ModuleWindows::SetUp();
    }
};

TEST_F(ShippedShareWindow, OffersTheSampleContactsOneMayChatWith) {
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Type(window, L"n");
    // Not offered: the guest account, the meeting room and the robot.
    EXPECT_EQ(ShownRows(window),
              (std::vector<std::wstring>{L"ben.ortiz@chat.kovrano.test", L"chen.wei@chat.kovrano.test",
                                         L"dana.kim@chat.kovrano.test", L"channel-design@conference.kovrano.test",
                                         L"frida.berg@chat.kovrano.test", L"group-launch@conference.kovrano.test"}));
}

TEST(SharedFileIds, ThreePartsOrTheKeyAlone) {
    struct Case {
        std::wstring id;
        const wchar_t *key, *second, *third;
        bool threeParts;
    } cases[] = {
        {L"f1", L"f1", L"", L"", false},
        {std::wstring(L"f2\0s-7\0m-9", 10), L"f2", L"s-7", L"m-9", true},
        {std::wstring(L"f3\0s-7", 6), L"f3", L"", L"", false},                 // two parts
        {std::wstring(L"f4\0a\0b\0c", 8), L"f4", L"", L"", false},             // four parts
        {std::wstring(L"f5\0\0m", 5), L"f5", L"", L"", false},                 // an empty middle
        {std::wstring(L"\0s\0m", 4), L"", L"", L"", false},                    // no key
        {L"", L"", L"", L"", false},
    };
    for (const Case& c : cases) {
        const SharedFileIdParts parts = SplitSharedFileId(W(c.id.data(), static_cast<int>(c.id.size())));
        SCOPED_TRACE(std::string(c.id.begin(), c.id.end()));
        EXPECT_EQ(std::wstring(parts.key.c_str()), c.key);
        EXPECT_EQ(std::wstring(parts.second.c_str()), c.second);
        EXPECT_EQ(std::wstring(parts.third.c_str()), c.third);
        EXPECT_EQ(parts.threeParts, c.threeParts);
    }
}

TEST_F(ShareWindow, ExclusionRulesInFileAndMessageMode) {
    struct Case {
        const wchar_t* id;
        bool inFiles, inMessages;  // excluded
    } cases[] = {
        {L"ann.berg@chat.test", false, false},
        {L"anita.ross@chat.test", true, false},   // policy state 1: files only
        {L"bo.long@chat.test", true, false},      // policy state 2
        {L"andy.robot@chat.test", true, true},
        {L"anders.blocked@chat.test", true, true},
        {L"anton.room@chat.test", true, true},
        {L"antje.plain@chat.test", true, true},   // not a contact one may chat with
        {L"annika.guest@chat.test", true, true},  // account type 1
        {L"ansgar.ext@chat.test", true, true},    // details hidden
        {L"anouk.exempt@chat.test", true, true},
        {L"nobody@chat.test", true, true},
        {L"grp-ants", false, false},
        {L"grp-pending", true, false},            // pending groups: files only
        {L"grp-special", true, true},             // special, not mine
        {L"grp-mine", false, false},              // special, mine
    };
    CShareFileWnd* files = Open({L"f1"});
    ASSERT_NE(files, nullptr);
    ASSERT_TRUE(files->IsFileMode());
    for (const Case& c : cases) EXPECT_EQ(files->IsExcluded(c.id), c.inFiles) << std::wstring(c.id).c_str();
    CShareFileWnd* message = Open();
    ASSERT_NE(message, nullptr);
    ASSERT_FALSE(message->IsFileMode());
    for (const Case& c : cases) EXPECT_EQ(message->IsExcluded(c.id), c.inMessages) << std::wstring(c.id).c_str();
}

TEST_F(ShareWindow, TypingListsRowsAndTheThirdCharacterSearchesTheDirectory) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        Scale(scale);
        env.Log().Clear();
        CShareFileWnd* window = Open();
        ASSERT_NE(window, nullptr);
        RECT r = {};
        ::GetWindowRect(window->GetHWND(), &r);
        EXPECT_NEAR(r.right - r.left, MulDiv(440, static_cast<int>(scale), 100), 2);
        EXPECT_EQ(std::wstring(window->GetPaintManager()->FindControl(L"title")->GetText().GetData()),
                  LoadResString(2944).GetString());
        Type(window, L"an");
        EXPECT_FALSE(env.Log().WasCalled("Messenger.SearchDirectory"));
        // Names that begin with the text first; hidden: the barrier contact.
        EXPECT_EQ(ShownRows(window), (std::vector<std::wstring>{L"anita.ross@chat.test", L"grp-anja",
                                                                L"ann.berg@chat.test", L"grp-mine", L"grp-pending",
                                                                L"grp-ants"}));
        Type(window, L"n");
        EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 1);
        EXPECT_EQ(env.Log().ArgsOf("Messenger.SearchDirectory"), L"ann");
        EXPECT_EQ(ShownRows(window), (std::vector<std::wstring>{L"ann.berg@chat.test"}));
        // Rows are laid out inside the list, one under the other.
        CBuddySelectBoxSearchWndItem* row = window->ResultRow(0);
        EXPECT_EQ(row->GetPos().bottom - row->GetPos().top, MulDiv(44, static_cast<int>(scale), 100));
        EXPECT_EQ(std::wstring(row->GetNameLabel()->GetText().GetData()), L"Ann Berg");
    }
}

TEST_F(ShareWindow, RestrictedMatchesShowTheirNoteOnly) {
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    DuiLib::CPaintManagerUI* pm = window->GetPaintManager();
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> rows;
        bool someNote, ibNote;
    } cases[] = {
        {L"anja", {L"grp-anja"}, true, false},  // a group shows, the barrier contact does not
        {L"anja.b", {}, false, true},
        {L"ann", {L"ann.berg@chat.test"}, false, false},
    };
    for (const Case& c : cases) {
        window->TargetBox()->GetInput()->SetText(L"");
        Type(window, c.text);
        EXPECT_EQ(ShownRows(window), c.rows) << std::wstring(c.text).c_str();
        EXPECT_EQ(pm->FindControl(L"lable_some_restricted_error")->IsVisible(), c.someNote);
        EXPECT_EQ(pm->FindControl(L"line_some_restricted_error")->IsVisible(), c.someNote);
        EXPECT_EQ(pm->FindControl(L"lable_ib_restricted_error")->IsVisible(), c.ibNote);
    }
}

TEST_F(ShareWindow, KeysPickATargetAndEnterSharesTheMessageOnce) {
    CNewTipXWndMgr::GetInstance().ClearAll();
    Notes notes({NotifyCode::NewMessageNotice});
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->GetHWND();
    Type(window, L"an");
    // Rows: Anita, (the barrier contact, hidden), Anja crew, Ann, three groups.
    ASSERT_EQ(ShownRows(window).size(), 6u);
    DuiLib::CListUI* list = window->ResultsList();
    Key(hwnd, VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 0);
    Key(hwnd, VK_DOWN);  // over the hidden row
    EXPECT_EQ(list->GetCurSel(), 2);
    Key(hwnd, VK_UP);
    Key(hwnd, VK_UP);  // before the first comes the last
    EXPECT_EQ(list->GetCurSel(), 6);
    Key(hwnd, VK_DOWN);  // and after the last the first
    EXPECT_EQ(list->GetCurSel(), 0);
    Key(hwnd, VK_DOWN);
    Key(hwnd, VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 3);
    Key(hwnd, VK_RETURN);  // in the edit: picks the highlighted row
    CBuddySelectBoxUI* box = window->TargetBox();
    ASSERT_EQ(box->GetCount(), 2);
    auto* picked = dynamic_cast<SingleElement*>(box->GetItemAt(1));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(std::wstring(picked->GetId().c_str()), L"ann.berg@chat.test");
    EXPECT_TRUE(window->GetPaintManager()->FindControl(L"btn_share")->IsEnabled());
    EXPECT_TRUE(box->GetInputText().IsEmpty());
    EXPECT_EQ(env.Log().Count("Messenger.SendMessage"), 0);
    Key(hwnd, VK_RETURN);  // elsewhere, with one target: shares
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(env.Log().Count("Messenger.SendMessage"), 1);
    const SendMessageParams& sent = env.App().Messenger().LastSend();
    EXPECT_EQ(std::wstring(sent.sessionId.c_str()), L"ann.berg@chat.test");
    EXPECT_EQ(std::wstring(sent.body.c_str()), L"The plan for Friday");
    EXPECT_TRUE(sent.mentions.empty());
    EXPECT_EQ(notes.seen, (std::vector<std::wstring>{L"140:ann.berg@chat.test"}));
    ASSERT_EQ(CNewTipXWndMgr::GetInstance().GetShownTips().size(), 1u);
    CNewTipXWndMgr::GetInstance().ClearAll();
}

TEST_F(ShareWindow, FilesAreSharedByIdOrByTheirPartsAndARefusalKeepsTheWindow) {
    const std::wstring parts(L"f2\0s-7\0m-9", 10);
    const std::wstring twoParts(L"f3\0s-7", 6);
    for (int pass = 0; pass < 4; ++pass) {
        const bool refuse = pass % 2 != 0;
        const UINT scale = pass < 2 ? 100u : 150u;
        SCOPED_TRACE(std::to_string(scale) + (refuse ? "% refused" : "%"));
        Scale(scale);
        env.Log().Clear();
        env.App().FileObjects().refusedShares.clear();
        if (refuse) env.App().FileObjects().refusedShares.insert(L"f1");
        Notes notes({NotifyCode::ShareItemShared});
        CShareFileWnd* window = Open({L"f1", W(parts.data(), 10), W(twoParts.data(), 6)});
        ASSERT_NE(window, nullptr);
        HWND hwnd = window->GetHWND();
        EXPECT_EQ(std::wstring(window->GetPaintManager()->FindControl(L"title")->GetText().GetData()),
                  LoadResString(20354).GetString());
        Type(window, L"ann");
        ASSERT_EQ(ShownRows(window), (std::vector<std::wstring>{L"ann.berg@chat.test"}));
        Click(hwnd, window->ResultRow(0));  // a press on a row picks it
        LayOut(hwnd, window->GetPaintManager());
        Click(hwnd, window->GetPaintManager()->FindControl(L"btn_share"));
        Pump();
        EXPECT_EQ(env.Log().ArgsOf("FileObjectProvider.ShareFileToSession"), L"f1,ann.berg@chat.test");
        EXPECT_EQ(env.Log().ArgsOf("FileObjectProvider.ShareFilePartsToSession"), L"s-7,m-9,ann.berg@chat.test");
        EXPECT_EQ(env.Log().ArgsOf("FileObjectProvider.ShareFileToSession", 1), L"f3,ann.berg@chat.test");
        EXPECT_EQ(::IsWindow(hwnd) != FALSE, refuse);
        std::vector<std::wstring> shared = {L"174:f2=share-s-7", L"174:f3=share-f3"};
        if (!refuse) shared.insert(shared.begin(), L"174:f1=share-f1");
        EXPECT_EQ(notes.seen, shared);
    }
}

TEST_F(ShareWindow, AFileRowReadsAsItsVisibleTexts) {
    struct Accessibility {
        bool was = DuiLib::CAccProxy::IsAccessibilityEnabled();
        Accessibility() { DuiLib::CAccProxy::EnableAccessibility(true); }
        ~Accessibility() { DuiLib::CAccProxy::EnableAccessibility(was); }
    } names;
    CShareFileWnd* window = Open({L"f1"});
    ASSERT_NE(window, nullptr);
    auto* files = static_cast<DuiLib::CListUI*>(window->GetPaintManager()->FindControl(L"sharefileslist"));
    ASSERT_NE(files, nullptr);
    auto* row = new DuiLib::CListContainerElementUI();
    for (const wchar_t* text : {L"report.pdf", L"hidden", L"", L"2 MB"}) {
        auto* label = new DuiLib::CLabelUI();
        label->SetText(text);
        label->SetVisible(std::wstring(text) != L"hidden");
        row->Add(label);
    }
    files->Add(row);
    EXPECT_EQ(std::wstring(row->GetAccProxyObject()->GetAccFullName().GetData()), L"report.pdf\r\n2 MB");
}

TEST_F(ShareWindow, DirectoryAnswersAddRowsForTheTypedTextOnly) {
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Type(window, L"dor");
    EXPECT_TRUE(ShownRows(window).empty());
    // The messenger's answer, as it reaches the main UI object.
    auto answer = [this](const wchar_t* keyword) {
        static_cast<ns_qumo_messager::IQumoMessengerUI*>(MainUI())->OnSessionNoticeD(keyword, 0);
    };
    answer(L"other");
    EXPECT_FALSE(env.Log().WasCalled("Messenger.AddDirectoryMatches"));
    answer(L"DOR");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.AddDirectoryMatches"), L"dora.dir@chat.test,0");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.WatchDirectoryMatches"), L"dora.dir@chat.test");
    LayOut(window->GetHWND(), window->GetPaintManager());
    EXPECT_EQ(ShownRows(window), (std::vector<std::wstring>{L"dora.dir@chat.test"}));
    EXPECT_EQ(std::wstring(window->ResultRow(0)->GetNameLabel()->GetText().GetData()), L"Dora Dirk");
}

TEST_F(ShareWindow, VisibleBuddiesAreSubscribedOnceAndKeptWhenTheListIsRebuilt) {
    // The chat's subscription manager also hears 258; paused, it leaves the
    // messenger's calls to the window.
    CNotificationCenter::GetInstance().Send(NotifyCode::PresenceSubscriptionControl, 0, 2);
    Notes notes({NotifyCode::SubscribePresence});
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Type(window, L"an");
    ::SendMessageW(window->GetHWND(), WM_TIMER, CShareFileWnd::kPresenceTimer, 0);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SubscribePresence"), L"anita.ross@chat.test;ann.berg@chat.test,0");
    EXPECT_EQ(notes.seen, (std::vector<std::wstring>{L"258:anita.ross@chat.test;ann.berg@chat.test;"}));
    ::SendMessageW(window->GetHWND(), WM_TIMER, CShareFileWnd::kPresenceTimer, 0);
    EXPECT_EQ(env.Log().Count("Messenger.SubscribePresence"), 1);
    std::vector<W> rebuilt = {L"zed@chat.test"};
    SendRecordToFill<NotifyCode::CollectVisibleContacts>(rebuilt);
    EXPECT_EQ(rebuilt, (std::vector<W>{L"zed@chat.test", L"anita.ross@chat.test", L"ann.berg@chat.test"}));
    EXPECT_EQ(env.Log().Count("Messenger.SubscribePresence"), 2);
}

TEST_F(ShareWindow, AtMostOneHundredAndOneRowsAreFilled) {
    HostSampleData& data = env.App().EditData();
    for (int i = 0; i < 150; ++i) {
        const std::wstring jid = L"zz" + std::to_wstring(1000 + i) + L"@chat.test";
        data.contacts.push_back(Buddy(jid.c_str(), (L"Zz " + std::to_wstring(1000 + i)).c_str()));
    }
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Type(window, L"zz");
    EXPECT_EQ(window->Candidates().size(), 150u);
    EXPECT_EQ(window->RowsUsed(), 101);
    EXPECT_EQ(ShownRows(window).size(), 101u);
    // A chosen target and the window's extra ids are not listed again.
    window->ExtraSelectedIds().insert(L"zz1000@chat.test");
    window->OnItemChosen(L"zz1001@chat.test");
    window->TargetBox()->GetInput()->SetText(L"zz");  // the single target hides the input
    window->SearchTypedText();
    const std::vector<std::wstring> rows = ShownRows(window);
    EXPECT_EQ(rows.front(), L"zz1002@chat.test");
    EXPECT_EQ(rows.size(), 101u);
}

TEST_F(ShareWindow, ReopenedClosedByItsButtonsAndOwnerLoss) {
    // Asked twice: the first window makes way for the second.
    CShareFileWnd* first = Open();
    ASSERT_NE(first, nullptr);
    HWND firstWindow = first->GetHWND();
    CShareFileWnd* second = Open();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(::IsWindow(firstWindow));
    int windows = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND w, LPARAM n) -> BOOL {
        wchar_t name[64] = {};
        ::GetClassNameW(w, name, 64);
        if (std::wstring(name) == kClass) ++*reinterpret_cast<int*>(n);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    EXPECT_EQ(windows, 1);
    // Closed by its own Cancel and by Escape.
    for (const wchar_t* how : {L"btn_cancel", L"escape"}) {
        CShareFileWnd* window = Open();
        ASSERT_NE(window, nullptr);
        HWND hwnd = window->GetHWND();
        if (std::wstring(how) == L"escape") Key(hwnd, VK_ESCAPE);
        else Click(hwnd, window->GetPaintManager()->FindControl(how));
        Pump();
        EXPECT_FALSE(::IsWindow(hwnd)) << std::wstring(how).c_str();
    }
    // A DPI change while shown, then the owner goes away with the window.
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->GetHWND();
    Type(window, L"an");
    RECT suggested = {};
    ::GetWindowRect(hwnd, &suggested);
    suggested.right = suggested.left + 660;
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    LayOut(hwnd, window->GetPaintManager());
    EXPECT_EQ(ShownRows(window).size(), 6u);
    EXPECT_EQ(window->ResultRow(0)->GetPos().bottom - window->ResultRow(0)->GetPos().top, 66);
    frame.DestroyWindow();
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    container.Uninit();
}

TEST_F(ShareWindow, ResultRowsShowTheirModes) {
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    env.App().EditData().contacts[0].external = 1;
    struct Case {
        const wchar_t* key;
        BuddySearchItemMode mode;
        const wchar_t* name;
        bool enabled, avatar, external;
    } cases[] = {
        {L"grp-ants", kBuddySearchGroupWithCheck, L"Ant team (2)", true, false, false},
        {L"grp-ants", kBuddySearchBuddyOrGroup, L"Ant team", true, true, false},
        {L"ann.berg@chat.test", kBuddySearchBuddy, L"Ann Berg", true, true, true},
        {L"ann.berg@chat.test", kBuddySearchSecondText, L"second", false, false, true},
        {L"ann.berg@chat.test", kBuddySearchGroupRecord, L"Crew (7)", false, false, true},
        {L"ann.berg@chat.test", kBuddySearchNameAndEmail, L"Ann Berg <ann.berg@chat.test>", true, false, true},
        {L"who@chat.test", kBuddySearchNameAndEmail, L"who@chat.test", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.name).c_str());
        auto* row = new CBuddySelectBoxSearchWndItem(window->GetPaintManager(), window, window);
        window->ResultsList()->Add(row);
        row->SetKey(c.key);
        row->SetMode(c.mode);
        row->SetSecondText(L"second");
        row->SetGroupRecord({L"Crew", 7, L"Ann Berg"});
        row->UpdateContent();
        EXPECT_EQ(std::wstring(row->GetNameLabel()->GetText().GetData()), c.name);
        EXPECT_EQ(row->IsEnabled(), c.enabled);
        EXPECT_EQ(row->GetAvatar()->GetParent()->IsVisible(), c.avatar);
        EXPECT_EQ(row->GetManager()->FindSubControlByName(row, L"icon_external")->IsVisible(), c.external);
    }
    // A selected row draws white on blue.
    CBuddySelectBoxSearchWndItem* row = window->ResultRow(window->ResultsList()->GetCount() - 1);
    row->Select(true);
    EXPECT_EQ(row->GetManager()->FindSubControlByName(row, L"item_searched")->GetBkColor(), 0xFF0E71EBu);
    EXPECT_EQ(row->GetNameLabel()->GetTextColor(), 0xFFFFFFFFu);
}

TEST_F(ShareWindow, AChosenTargetsCloseButtonRemovesIt) {
    struct Accessibility {
        bool was = DuiLib::CAccProxy::IsAccessibilityEnabled();
        Accessibility() { DuiLib::CAccProxy::EnableAccessibility(true); }
        ~Accessibility() { DuiLib::CAccProxy::EnableAccessibility(was); }
    } names;  // a screen reader asks for names
    CShareFileWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnItemChosen(L"ann.berg@chat.test");
    window->OnItemChosen(L"ann.berg@chat.test");  // already there: nothing more
    CBuddySelectBoxUI* box = window->TargetBox();
    ASSERT_EQ(box->GetCount(), 2);
    LayOut(window->GetHWND(), window->GetPaintManager());
    auto* picked = dynamic_cast<SingleElement*>(box->GetItemAt(1));
    ASSERT_NE(picked, nullptr);
    DuiLib::CControlUI* close = picked->GetRow()->GetExtraIcon();
    ASSERT_TRUE(close->IsVisible());
    EXPECT_NE(std::wstring(close->GetAccProxyObject()->GetAccDisplayName()).find(L"Ann Berg"), std::wstring::npos);
    // The token spans the box, and its close button sits at the right end.
    EXPECT_EQ(picked->GetPos().right - picked->GetPos().left,
              box->GetPos().right - box->GetPos().left - 8);  // less the box's inset
    Click(window->GetHWND(), close);
    Pump();
    EXPECT_EQ(box->GetCount(), 1);
    EXPECT_FALSE(window->GetPaintManager()->FindControl(L"btn_share")->IsEnabled());
}

}  // namespace
