// The quick search under the main window's search box, in the started module
// against the host stand-in's sample: keys typed as real window messages,
// the timers moved by hand, the host's answers on the same timers.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CAccProxy.h"
#include "CRichEditUI.h"
#include "Cmm/CmmConvert.h"
#include "chat/page/tests/MainWindowFixture.h"
#include "controls/CNewAvatarUI.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchWindowController.h"
#include "search/SearchGroupMembers.h"
#include "search/quick/CRecentSearchItem.h"
#include "search/quick/CSearchListItemBase.h"
#include "search/quick/CSearchMoreItem.h"
#include "search/quick/CSearchSessionItem.h"
#include "search/quick/CSearchWindow.h"
#include "search/quick/CSearchWindowModal.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using Rows = std::vector<std::string>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// `count` colleagues only the directory knows: ids `idStart`0, 1... and
// last names `lastStart`0, 1...
void AddDirectoryColleagues(HostSampleData& data, const wchar_t* idStart, const wchar_t* firstName,
                            const wchar_t* lastStart, int count) {
    for (int i = 0; i < count; ++i) {
        HostSampleData::DirectoryContact contact;
        contact.id = (idStart + std::to_wstring(i) + L"@dir.kovrano.test").c_str();
        contact.firstName = firstName;
        contact.lastName = (lastStart + std::to_wstring(i)).c_str();
        data.directory.push_back(contact);
    }
}

class QuickSearch : public pagetest::SampleMainWindowTest {
protected:
    static constexpr wchar_t kUnreadGroup[] = L"quartz-crew@conference.kovrano.test";
    static constexpr wchar_t kRoomSystem[] = L"quay-room@rooms.kovrano.test";

    QuickSearch() { signIn = true; }

    void SetUp() override {
        // Ten colleagues only the directory finds for "ben" (the sample's own
        // list may grow: these tests count their rows).
        HostSampleData& data = env.App().EditData();
        data.directory.clear();
        AddDirectoryColleagues(data, L"benji.", L"Benji", L"Dir", 10);
        // A group whose members the host has not read yet.
        ns_qumo_messager::qGroupInfo unread;
        unread.id = kUnreadGroup;
        unread.name = L"Quartz crew";
        unread.membersLoaded = 0;
        data.groups.push_back(unread);
        // A room system among the contacts.
        ns_qumo_messager::qBuddyInfo room;
        room.jid = kRoomSystem;
        room.name = L"Quay Room";
        room.roomSystem = 1;
        data.contacts.push_back(room);
        pagetest::SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        drivenwnd::LayOut(Main(), Pm());
        Window()->FocusSearchBox();
        drivenwnd::Pump();
    }

    CMainFrameWindow* Window() { return GetMainFrameController()->GetMainFrameWindow(); }
    CSearchWindowController* Controller() { return GetSearchWindowController(); }
    CSearchWindow* Popup() { return Controller() ? Controller()->GetPopup() : nullptr; }
    bool Shown() { return Popup() && Popup()->IsShown(); }
    DuiLib::CRichEditUI* Box() { return dynamic_cast<DuiLib::CRichEditUI*>(Window()->GetSearchBox()); }

    void Run(uint32_t ms) {
        timers.Advance(ms, 10);
        drivenwnd::Pump();
    }
    void Type(const wchar_t* text) {
        drivenwnd::Type(Main(), text);
        drivenwnd::Pump();
    }
    // The edit's key as the main window gets it (the box has the focus).
    void Key(UINT vk) {
        drivenwnd::Key(Main(), vk);
        drivenwnd::Pump();
    }
    // Types, lets the popup open and the host answer the local search.
    void TypeAndWait(const wchar_t* text) {
        Type(text);
        Run(500);
        Run(50);
    }
    // Empties the box, then types a new text and waits as above.
    void Retype(const wchar_t* text) {
        Box()->SetText(L"");
        drivenwnd::Pump();
        Run(500);
        TypeAndWait(text);
    }
    void AnswerDirectory(const wchar_t* key) {
        ASSERT_TRUE(env.App().RaiseMessengerEvent("OnSessionNoticeD", [key](ns_qumo_messager::IQumoMessengerUI& ui) {
            ui.OnSessionNoticeD(key, 0);
        }));
        drivenwnd::Pump();
    }
    Rows Shows() {
        Rows rows;
        if (Popup())
            for (const Text& row : Popup()->DescribeRows()) rows.push_back(N(row));
        return rows;
    }
    std::string Selected() {
        CListUIEx* list = Popup() ? Popup()->GetList() : nullptr;
        if (!list || list->GetCurSel() < 0) return "(none)";
        const Rows rows = Shows();
        // Rows lists the visible rows; the list's index counts hidden fixed rows too.
        int visible = -1;
        for (int i = 0; i <= list->GetCurSel(); ++i)
            if (list->GetItemAt(i)->IsVisible()) ++visible;
        return visible >= 0 && visible < static_cast<int>(rows.size()) ? rows[visible] : "?";
    }
};

TEST_F(QuickSearch, TheListOpensFiveHundredMillisecondsAfterTheLastKey) {
    Type(L"be");
    Run(200);
    Type(L"n");  // the wait starts again
    Run(299);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(env.Log().WasCalled("SearchService.StartSearch"));
    Run(1);
    EXPECT_TRUE(Controller()->IsShowDelayRunning());
    Run(199);
    EXPECT_FALSE(Shown());
    Run(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(env.Log().Count("SearchService.StartSearch"), 1);
    EXPECT_EQ(env.Log().ArgsOf("SearchService.StartSearch").substr(0, 4), L"ben,");
}

TEST_F(QuickSearch, BenListsBenOrtizThenTheDirectorysAnswerSevenRowsAndTheMoreRow) {
    TypeAndWait(L"ben");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shows(), (Rows{"Search messages for \"ben\"", "Ben Ortiz", "---", "Browse files for \"ben\""}));
    // The first selectable row is selected.
    EXPECT_EQ(Selected(), "Search messages for \"ben\"");
    // Three characters also asked the directory.
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SearchDirectory"), L"ben");

    AnswerDirectory(L"BEN");
    const Rows rows = Shows();
    ASSERT_EQ(rows.size(), 11u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[0], "Search messages for \"ben\"");
    int sessions = 0;
    for (int i = 0; i < Popup()->GetList()->GetCount(); ++i)
        sessions += dynamic_cast<CSearchSessionItem*>(Popup()->GetList()->GetItemAt(i)) != nullptr;
    EXPECT_EQ(sessions, 7);
    ASSERT_NE(Popup()->GetMoreRow(), nullptr);
    EXPECT_EQ(Popup()->GetMoreRow()->GetMoreCount(), 4);  // eleven found, seven shown
    EXPECT_EQ(rows[8], "More contacts (4)");
    EXPECT_EQ(rows.back(), "Browse files for \"ben\"");
    // The selection stayed on its row.
    EXPECT_EQ(Selected(), "Search messages for \"ben\"");
    // The popup grew to its rows.
    RECT rect = {};
    ::GetWindowRect(Popup()->GetHWND(), &rect);
    EXPECT_EQ(rect.bottom - rect.top, 16 + 40 * 10 + 9);
}

// Everything a session row shows that it works out itself from its result.
std::string SessionRowLook(CSearchSessionItem* row) {
    auto* avatar = dynamic_cast<CNewAvatarUI*>(row->FindControl(
        [](DuiLib::CControlUI* control, LPVOID) -> DuiLib::CControlUI* {
            return dynamic_cast<CNewAvatarUI*>(control) ? control : nullptr;
        },
        nullptr, UIFIND_ALL));
    std::string look = N(row->GetId()) + "|" + std::to_string(row->GetKind()) + "|" + N(row->GetRowName()) + "|" +
                       std::to_string(row->GetMemberCount()) + "|external " + std::to_string(row->IsExternalShown()) +
                       "|" + N(row->GetAccessibleText()) + "|hot " + std::to_string(row->IsHot()) + "|selected " +
                       std::to_string(row->IsSelected());
    if (DuiLib::CLabelUI* name = row->GetNameLabel()) look += "|colour " + std::to_string(name->GetTextColor());
    if (avatar)
        look += "|avatar " + N(avatar->GetDisplayName()) + "," + N(avatar->GetImagePath()) + "," +
                N(avatar->GetInitials()) + "," + N(avatar->GetPresenceImage()) + "," +
                std::to_string(avatar->GetAvatarBkColor()) + "," + N(avatar->GetText().GetData());
    return look;
}

// The session rows' looks, each beside the look of a row built afresh for
// the same result.
std::vector<std::pair<std::string, std::string>> SessionRowsBesideFreshOnes(CSearchWindow* popup) {
    std::vector<std::pair<std::string, std::string>> looks;
    std::vector<CSearchSessionItem*> rows;
    for (int i = 0; i < popup->GetList()->GetCount(); ++i)
        if (auto* row = dynamic_cast<CSearchSessionItem*>(popup->GetList()->GetItemAt(i))) rows.push_back(row);
    for (CSearchSessionItem* row : rows) {
        QuickSearchResult result;
        result.id = row->GetId();
        result.kind = row->GetKind();
        result.name = row->GetRowName();
        result.memberCount = row->GetMemberCount();
        CSearchSessionItem* fresh = popup->AddSessionRow(result, -1, row->CanChat());
        if (!fresh) continue;
        looks.emplace_back(SessionRowLook(row), SessionRowLook(fresh));
        popup->GetList()->Remove(fresh);
    }
    return looks;
}

TEST_F(QuickSearch, RowsShownAgainForADirectoryAnswerLookAsRowsBuiltForIt) {
    TypeAndWait(L"ben");
    ASSERT_TRUE(Shown());
    CSearchSessionItem* ortiz = nullptr;
    for (int i = 0; i < Popup()->GetList()->GetCount() && !ortiz; ++i)
        ortiz = dynamic_cast<CSearchSessionItem*>(Popup()->GetList()->GetItemAt(i));
    ASSERT_NE(ortiz, nullptr);
    ortiz->HoverItem(true);
    AnswerDirectory(L"ben");
    const Rows first = Shows();
    for (const auto& look : SessionRowsBesideFreshOnes(Popup())) EXPECT_EQ(look.first, look.second);

    // A second answer whose new colleagues come first: the rows shown
    // before now show other people. The first of them is hovered.
    CListUIEx* list = Popup()->GetList();
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* row = dynamic_cast<CSearchSessionItem*>(list->GetItemAt(i));
        if (!row) continue;
        row->HoverItem(true);
        break;
    }
    AddDirectoryColleagues(env.App().EditData(), L"aaben.", L"Aaben", L"Aardvark", 4);
    IHostMessenger* messenger = GetHostMessenger();
    ASSERT_NE(messenger, nullptr);
    messenger->SearchDirectory(L"ben");
    AnswerDirectory(L"ben");
    ASSERT_NE(Shows(), first);
    for (const auto& look : SessionRowsBesideFreshOnes(Popup())) EXPECT_EQ(look.first, look.second);
}

TEST_F(QuickSearch, DirectoryAnswersForAnOlderTextOrAfterThePopupHidIgnored) {
    TypeAndWait(L"ben");
    ASSERT_TRUE(Shown());
    const Rows before = Shows();
    AnswerDirectory(L"be");  // an older text
    EXPECT_EQ(Shows(), before);
    AnswerDirectory(L"ben");
    const Rows merged = Shows();
    ASSERT_NE(merged, before);
    // A repeated answer brings nothing new.
    AnswerDirectory(L"ben");
    EXPECT_EQ(Shows(), merged);
    // Hidden, with nothing pending: ignored, the text forgotten.
    Key(VK_ESCAPE);
    EXPECT_FALSE(Shown());
    AnswerDirectory(L"ben");
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Controller()->GetModel()->GetSearchText().IsEmpty());
}

TEST_F(QuickSearch, UpAndDownWalkTheRowsAndWrap) {
    TypeAndWait(L"ben");
    AnswerDirectory(L"ben");
    ASSERT_EQ(Selected(), "Search messages for \"ben\"");
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), "Ben Ortiz");
    Key(VK_UP);
    EXPECT_EQ(Selected(), "Search messages for \"ben\"");
    // Past the first row: nothing selected, then the last row.
    Key(VK_UP);
    EXPECT_EQ(Selected(), "(none)");
    Key(VK_UP);
    EXPECT_EQ(Selected(), "Browse files for \"ben\"");
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), "(none)");
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), "Search messages for \"ben\"");
    // The separator is never selected.
    for (int i = 0; i < 9; ++i) Key(VK_DOWN);
    EXPECT_EQ(Selected(), "Browse files for \"ben\"");
}

TEST_F(QuickSearch, WithoutWrapUpFromTheFirstRowKeepsIt) {
    TypeAndWait(L"ben");
    ASSERT_EQ(Selected(), "Search messages for \"ben\"");
    Popup()->GetList()->SetWrapSelect(false);
    Key(VK_UP);
    EXPECT_EQ(Selected(), "Search messages for \"ben\"");
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), "Ben Ortiz");
    Popup()->GetList()->SetWrapSelect(true);
}

TEST_F(QuickSearch, EnterOnSearchMessagesOpensTheSearchViewAndKeepsTheText) {
    TypeAndWait(L"review");
    ASSERT_TRUE(Shown());
    ASSERT_EQ(Selected(), "Search messages for \"review\"");
    Key(VK_RETURN);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(GetMainFrameController()->IsSearchDetailViewVisible());
    EXPECT_TRUE(Box()->GetText().IsEmpty());
    // The search went to the history.
    EXPECT_EQ(env.Log().ArgsOf("SearchService.AddHistoryEntry").substr(0, 8), L"1,review");
    // Nothing pops up over the view afterwards.
    Run(1000);
    EXPECT_FALSE(Shown());
}

TEST_F(QuickSearch, AnEmptyBoxShowsTheHistoryAndDeleteRemovesARow) {
    // A search of each kind in the host's history.
    TypeAndWait(L"review");
    Key(VK_RETURN);
    GetMainFrameController()->ShowSearchDetail(false, -1, Text());
    Window()->FocusSearchBox();
    drivenwnd::Pump();
    Run(250);
    ASSERT_TRUE(Shown());
    Rows rows = Shows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], "# Recent searches");
    EXPECT_EQ(rows[1], "review");
    const size_t count = rows.size();
    Key(VK_DOWN);
    EXPECT_EQ(Selected(), "review");
    Key(VK_DELETE);
    EXPECT_EQ(env.Log().ArgsOf("SearchService.RemoveHistoryEntry").substr(0, 8), L"1,review");
    Run(10);
    rows = Shows();
    EXPECT_LE(rows.size(), count);
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "review"), rows.end());
    EXPECT_EQ(Shown(), rows.size() > 1);
}

TEST_F(QuickSearch, DeleteWithTextInTheBoxRemovesNoHistory) {
    TypeAndWait(L"ben");
    Key(VK_DELETE);
    EXPECT_FALSE(env.Log().WasCalled("SearchService.RemoveHistoryEntry"));
}

TEST_F(QuickSearch, HidingGoesThroughHideForScreenReadersAndTheController) {
    TypeAndWait(L"zzzqqq");
    // Nothing local: the function rows still show.
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Controller()->IsPresenceTimerRunning());
    // Nothing to show any more: the popup hides itself.
    Popup()->ClearResultRows();
    Popup()->RelayoutAndSelect();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(DuiLib::CAccProxy::GetLastNotifiedEvent(), static_cast<DWORD>(EVENT_SYSTEM_MENUPOPUPEND));
    EXPECT_FALSE(Controller()->IsPresenceTimerRunning());
    EXPECT_TRUE(Controller()->GetModel()->GetSearchText().IsEmpty());
}

TEST_F(QuickSearch, AOneCharacterKeywordNeverReachesTheDirectory) {
    // One or two letters search locally only (the first test types "ben"
    // at once and sees the directory asked).
    TypeAndWait(L"b");
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(env.Log().WasCalled("Messenger.SearchDirectory"));
    TypeAndWait(L"e");
    EXPECT_FALSE(env.Log().WasCalled("Messenger.SearchDirectory"));
}

// The box loses the focus (the popup hides and forgets its text) and takes
// it back: the popup shows again for the box's text, and the answer of
// that search is shown for it, not the history of an empty box.
TEST_F(QuickSearch, TheFocusLeavingAndComingBackShowsTheBoxTextsAnswer) {
    TypeAndWait(L"ben");
    ASSERT_TRUE(Shown());
    Pm()->SetFocus(nullptr);
    drivenwnd::Pump();
    EXPECT_FALSE(Shown());
    Window()->FocusSearchBox();
    drivenwnd::Pump();
    Run(500);
    Run(50);
    ASSERT_TRUE(Shown());
    const Rows rows = Shows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "Search messages for \"ben\"") << ::testing::PrintToString(rows);
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 2);
}

TEST_F(QuickSearch, LocalAnswersForAnotherRequestAreIgnored) {
    TypeAndWait(L"ben");
    const Rows rows = Shows();
    for (const wchar_t* id : {L"", L"stale-id", L"default_local_req"}) {
        const Text text(id);
        SendRecord<NotifyCode::SearchRequestAnswered>(text);
        drivenwnd::Pump();
        EXPECT_EQ(Shows(), rows) << N(text);
    }
    // The stored id in another case still counts: the rows are built again.
    Text upper = Controller()->GetLocalRequestId();
    upper.MakeUpper();
    Popup()->ClearResultRows();
    ASSERT_EQ(Popup()->GetMessagesRow(), nullptr);
    SendRecord<NotifyCode::SearchRequestAnswered>(upper);
    drivenwnd::Pump();
    EXPECT_NE(Popup()->GetMessagesRow(), nullptr);
}

TEST_F(QuickSearch, TypingPartOfContactRequestsOffersThatRow) {
    // With a screen reader about, rows get their accessibility objects.
    const bool accessible = DuiLib::CAccProxy::IsAccessibilityEnabled();
    DuiLib::CAccProxy::EnableAccessibility(true);
    TypeAndWait(L"contact");
    ASSERT_TRUE(Shown());
    const Rows rows = Shows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), N(LoadResString(2763))), rows.end())
        << ::testing::PrintToString(rows);
    // Every row is read out as a menu entry.
    for (int i = 0; i < Popup()->GetList()->GetCount(); ++i) {
        auto* row = dynamic_cast<CSearchListItemBase*>(Popup()->GetList()->GetItemAt(i));
        if (!row || row->GetAccessibleText().IsEmpty()) continue;
        DuiLib::CAccProxy* proxy = row->GetAccProxyObject();
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->GetAccRole(), 0x0Cu) << N(row->GetAccessibleText());
    }
    DuiLib::CAccProxy::EnableAccessibility(accessible);
    // Another word does not bring it.
    Retype(L"zzzqqq");
    const Rows other = Shows();
    EXPECT_EQ(std::find(other.begin(), other.end(), N(LoadResString(2763))), other.end());
}

TEST_F(QuickSearch, ALocalSearchTheHostCannotQueueStillShowsThePopup) {
    env.App().Search().startsSearches = 0;
    TypeAndWait(L"ben");
    ASSERT_TRUE(Shown());
    const Rows rows = Shows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "Search messages for \"ben\"");
    EXPECT_EQ(Selected(), "Search messages for \"ben\"");
    // The answer came under the fixed id, which is used up.
    EXPECT_TRUE(Controller()->GetLocalRequestId().IsEmpty());
}

TEST_F(QuickSearch, AGroupWithoutMembersAsksTheHostForThem) {
    TypeAndWait(L"quartz");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(env.Log().ArgsOf("GroupMemberReader.LoadMembers"), Text(kUnreadGroup));
    // Once the reader knows the group it is read again instead.
    RequestSearchGroupMembers(kUnreadGroup);
    EXPECT_EQ(env.Log().ArgsOf("GroupMemberReader.RefreshMembers"), Text(kUnreadGroup));
}

TEST_F(QuickSearch, TheAccountKindFollowsTheAccountTypeAndItsMeetOption) {
    struct Case {
        int32_t type;
        int option;
        int kind;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 16, 2}, Case{2, 16, 4}, Case{2, 0, 3}, Case{7, 0, 0}}) {
        env.App().Messenger().chat.myAccountType = c.type;
        env.App().Script().accountOption = c.option;
        EXPECT_EQ(Controller()->GetAccountKind(), c.kind) << c.type << "," << c.option;
    }
    // Without the user's own contact the kind is unknown.
    env.App().Messenger().chat.hasMyself = false;
    EXPECT_EQ(Controller()->GetAccountKind(), 0);
    env.App().Messenger().chat.hasMyself = true;
    // A room system's row tells a type-2 account that it cannot call it.
    env.App().Messenger().chat.myAccountType = 2;
    env.App().Script().accountOption = 0;
    TypeAndWait(L"quay");
    ASSERT_TRUE(Shown());
    CSearchSessionItem* room = Popup()->FindSessionRow(kRoomSystem);
    ASSERT_NE(room, nullptr) << ::testing::PrintToString(Shows());
    const Text name = room->GetAccessibleText();
    EXPECT_NE(name.Find(LoadResString(64122).GetString()), nullptr) << N(name);
}

}  // namespace
