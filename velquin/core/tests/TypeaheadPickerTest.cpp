#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Cmm/QumoAppPropData.h"
#include "chat/page/CBuddySelectBoxSingleElementUI.h"
#include "chat/popups/CBuddySelectBoxSearchWndItem.h"
#include "RecordedWindows.h"
#include "SampleContacts.h"
#include "controls/CBuddyOrGroupSelectHandler.h"
#include "controls/CBuddySelectBoxUI.h"
#include "tests/ToolkitTestSupport.h"
#include "chat/popups/CBuddySelectBoxSearchResultWnd.h"
#include "windows/CPTAccNotifyWnd.h"

// A select box made a typeahead picker, typed into and driven with real key
// messages in a test window. The contact search results popup is a double
// that records what the picker hands the window container.

namespace {

using W = Cmm::CStringT<wchar_t>;
using Ids = std::vector<std::wstring>;

struct ShownRequest {
    Ids results;
    std::set<std::wstring> selected;
    std::wstring typed;
    int mode = 0;
    int takeFocus = 0;
    int width = 0;
    POINT point = {};
    IBuddySelectBoxSearchResultWndSink* sink = nullptr;
};
std::vector<ShownRequest>& Shown() {
    static std::vector<ShownRequest> shown;
    return shown;
}

class Results : public Recorded<CBuddySelectBoxSearchResultWnd> {
public:
    void SetSearchContext(const ContactSearchRequest& r) override {
        ShownRequest s;
        for (const W& id : r.results) s.results.push_back(id.c_str());
        for (const W& id : r.selectedIds) s.selected.insert(id.c_str());
        s.typed = r.typedText.c_str();
        s.mode = r.mode;
        s.takeFocus = r.takeFocus;
        s.width = r.width;
        s.point = r.point;
        s.sink = r.sink;
        Shown().push_back(s);
    }
    void PlaceBelow(int, POINT) override { ShowWindowCmd(SW_SHOWNOACTIVATE); }
    bool OnKey(UINT vk) override {
        Note("OnKey(" + std::to_string(vk) + ")");
        return true;
    }
};

using samplecontacts::Buddy;

DuiLib::CControlUI* Factory(const wchar_t* name) {
    if (wcscmp(name, L"BuddySelectBox") == 0) return new CBuddySelectBoxUI();
    if (wcscmp(name, L"BuddySelectBoxElement") == 0) return new CBuddySelectBoxElementUI();
    return nullptr;
}

class TypeaheadPicker : public RecordedWindowsModule {
protected:
    void SetUp() override {
        HostSampleData& data = env.App().EditData();
        data.contacts = {
            Buddy(L"ben.berg@chat.test", L"Ben Berg"),
            Buddy(L"bengt.robot@chat.test", L"Bengt Robot", [](auto& b) { b.robot = 1; }),
            Buddy(L"benno.blocked@chat.test", L"Benno Blocked", [](auto& b) { b.chatBlocked = 1; }),
            Buddy(L"benita.ext@chat.test", L"Benita Ext", [](auto& b) { b.external = 1; }),
            Buddy(L"bent.exempt@chat.test", L"Bent Exempt", [](auto& b) { b.blockExempt = 1; }),
            Buddy(L"benedikt.plain@chat.test", L"Benedikt Plain", [](auto& b) { b.restricted = 0; }),
            Buddy(L"benny.policy@chat.test", L"Benny Policy", [](auto& b) { b.policyState = 2; }),
            Buddy(L"bella.marked@chat.test", L"Bella Marked", [](auto& b) { b.marks[2] = 1; }),
        };
        ns_qumo_messager::qGroupInfo group;
        group.id = L"grp-bench";
        group.name = L"Bench team";
        group.special = 1;
        data.groups = {group};
        data.directory.clear();
        for (const wchar_t* id : {L"bernd.dir@chat.test", L"me"}) {
            HostSampleData::DirectoryContact contact;
            contact.id = id;
            contact.firstName = L"Bernd";
            contact.lastName = L"Dir";
            data.directory.push_back(contact);
        }
        RecordedWindowsModule::SetUp();
        if (HasFatalFailure()) return;
        env.App().EditData().directory[1].id = env.App().Data().user.jid;
        InstallDouble<CBuddySelectBoxSearchResultWnd, Results>("results");
        Shown().clear();
        Open(L"");
    }
    void TearDown() override {
        picker.reset();
        host.reset();
        RecordedWindowsModule::TearDown();
    }

    void Open(const wchar_t* attributes) {
        picker.reset();
        std::wstring xml = L"<Window size=\"320,200\"><VerticalLayout><BuddySelectBox name=\"box\" height=\"30\" ";
        xml += attributes;
        xml += L"/><Control/></VerticalLayout></Window>";
        host = std::make_unique<tktest::DuiHost>(xml.c_str(), &Factory, 320, 200);
        box = static_cast<CBuddySelectBoxUI*>(host->Find(L"box"));
        ASSERT_NE(box, nullptr);
        ::SetForegroundWindow(host->GetHWND());
        ::SetActiveWindow(host->GetHWND());
        host->Layout();
        picker = std::make_unique<CBuddyOrGroupSelectHandler>(&host->pm, host.get());
        picker->Attach(box);
    }

    // Keys as the message loop delivers them: the window's filters first.
    // Answers whether a filter consumed the key.
    bool Key(UINT vk) {
        MSG msg = {host->GetHWND(), WM_KEYDOWN, vk, 1, 0, {0, 0}};
        const bool consumed = DuiLib::CPaintManagerUI::TranslateMessage(&msg);
        if (!consumed) ::DispatchMessageW(&msg);
        return consumed;
    }
    void Type(const wchar_t* text) {
        box->GetInput()->SetFocus();
        for (const wchar_t* c = text; *c; ++c) host->Send(WM_CHAR, *c, 1);
    }
    // Types and waits until the typing pause has passed.
    void TypeAndPause(const wchar_t* text) {
        Type(text);
        tktest::PumpFor(450);
    }
    // What the picker's searches asked of the host, in order.
    Ids Searches() {
        Ids seen;
        for (const auto& call : env.Log().Calls())
            if (call.name == "Messenger.SearchLocal" || call.name == "Messenger.SearchDirectory")
                seen.push_back(std::wstring(call.name.begin() + 10, call.name.end()) + L":" +
                               call.args.substr(0, call.args.find(L',')));
        return seen;
    }
    Ids ElementIds() {
        Ids ids;
        for (CBuddySelectBoxElementUI* e : box->Elements()) ids.push_back(e->GetId().c_str());
        return ids;
    }

    std::unique_ptr<tktest::DuiHost> host;
    CBuddySelectBoxUI* box = nullptr;
    std::unique_ptr<CBuddyOrGroupSelectHandler> picker;
};

TEST_F(TypeaheadPicker, TypingBenSearchesLocallyAtOnceAndTheDirectoryFromTheThirdLetter) {
    env.Log().Clear();
    Type(L"b");
    tktest::PumpFor(100);
    Type(L"e");
    tktest::PumpFor(100);
    // Nothing yet: each key restarted the 300 ms pause.
    EXPECT_TRUE(Searches().empty());
    tktest::PumpFor(400);
    EXPECT_EQ(Searches(), Ids{L"SearchLocal:be"});
    ASSERT_EQ(Shown().size(), 1u);
    env.Log().Clear();
    Type(L"n");
    const DWORD typed = ::GetTickCount();
    while (Shown().size() < 2 && ::GetTickCount() - typed < 2000) tktest::PumpFor(5);
    const DWORD waited = ::GetTickCount() - typed;
    EXPECT_GE(waited, 280u);
    EXPECT_EQ(Searches(), (Ids{L"SearchDirectory:ben", L"SearchLocal:ben"}));
    ASSERT_EQ(Shown().size(), 2u);
    const ShownRequest& shown = Shown().back();
    EXPECT_EQ(shown.typed, L"ben");
    EXPECT_EQ(shown.results, (Ids{L"ben.berg@chat.test", L"benita.ext@chat.test", L"benny.policy@chat.test"}));
    EXPECT_EQ(shown.takeFocus, 1);
    EXPECT_EQ(shown.mode, 2);
    EXPECT_EQ(shown.sink, picker.get());
    EXPECT_EQ(shown.width, box->GetPos().right - box->GetPos().left);
    POINT below = {box->GetPos().left, box->GetPos().bottom + 2};
    ::ClientToScreen(host->GetHWND(), &below);
    EXPECT_EQ(shown.point.x, below.x);
    EXPECT_EQ(shown.point.y, below.y);
    EXPECT_TRUE(container.IsContactSearchResultsVisible(box));
}

TEST_F(TypeaheadPicker, TheOptionsDecideWhichCandidatesAreOffered) {
    struct Case {
        const char* what;
        std::function<void(CBuddyOrGroupSelectHandler&)> set;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {"defaults", [](auto&) {},
         {L"ben.berg@chat.test", L"benita.ext@chat.test", L"benny.policy@chat.test", L"bella.marked@chat.test"}},
        {"third check hides external", [](auto& p) { p.thirdCheck = true; },
         {L"ben.berg@chat.test", L"benny.policy@chat.test", L"bella.marked@chat.test"}},
        {"group and type drop policy 2", [](auto& p) { p.groupAndType = true; },
         {L"ben.berg@chat.test", L"benita.ext@chat.test", L"bella.marked@chat.test"}},
        {"second flag and check off", [](auto& p) { p.secondBuddyFlag = p.secondCheck = false; },
         {L"ben.berg@chat.test", L"benno.blocked@chat.test", L"benita.ext@chat.test", L"bent.exempt@chat.test",
          L"benny.policy@chat.test", L"bella.marked@chat.test"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(L"");
        c.set(*picker);
        box->SetText(L"be");
        host->pm.SetTimer(box, CBuddyOrGroupSelectHandler::kSearchTimer, 1);
        tktest::PumpFor(50);
        Ids got;
        for (const W& id : picker->GetResults()) got.push_back(id.c_str());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(TypeaheadPicker, DirectoryResultsCountOnlyForTheTextStillTyped) {
    TypeAndPause(L"ber");
    ASSERT_EQ(Shown().size(), 1u);
    auto answer = [this](const wchar_t* text) {
        static_cast<ns_qumo_messager::IQumoMessengerUI*>(MainUI())->OnSessionNoticeD(text, 0);
    };
    answer(L"be");  // an older text
    EXPECT_FALSE(env.Log().WasCalled("Messenger.AddDirectoryMatches"));
    EXPECT_EQ(Shown().size(), 1u);
    answer(L"BER");
    // The signed-in user, also in the directory's answer, is never offered.
    EXPECT_EQ(env.Log().ArgsOf("Messenger.AddDirectoryMatches"), L"bernd.dir@chat.test,0");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.WatchDirectoryMatches"), L"bernd.dir@chat.test");
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown().back().results, (Ids{L"ben.berg@chat.test", L"bernd.dir@chat.test"}));
    EXPECT_EQ(Shown().back().takeFocus, 0);
}

TEST_F(TypeaheadPicker, PopupKeysGoToThePopupAndEscapeHidesIt) {
    EXPECT_FALSE(Key(VK_DOWN));  // no popup: the key passes
    TypeAndPause(L"ben");
    ASSERT_TRUE(container.IsContactSearchResultsVisible(box));
    WindowLog().clear();
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_TRUE(Key(VK_UP));
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_FALSE(Key('X'));
    EXPECT_EQ(WindowLog(), (std::vector<std::string>{"results.OnKey(40)", "results.OnKey(38)",
                                                      "results.OnKey(13)"}));
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_FALSE(container.IsContactSearchResultsVisible(box));
    EXPECT_FALSE(Key(VK_ESCAPE));  // hidden: Escape is the window's again
}

TEST_F(TypeaheadPicker, MovingTheWindowHidesThePopup) {
    TypeAndPause(L"ben");
    ASSERT_TRUE(container.IsContactSearchResultsVisible(box));
    ::SetWindowPos(host->GetHWND(), nullptr, 80, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(container.IsContactSearchResultsVisible(box));
}

TEST_F(TypeaheadPicker, APickBecomesAnElementOnceAndEmptiesTheInput) {
    TypeAndPause(L"ben");
    picker->OnItemPicked(L"ben.berg@chat.test", box);
    EXPECT_EQ(ElementIds(), Ids{L"ben.berg@chat.test"});
    EXPECT_EQ(std::wstring(box->Elements()[0]->GetText().GetData()), L"Ben Berg");
    EXPECT_TRUE(box->GetInputText().IsEmpty());
    Type(L"ben");
    picker->OnItemPicked(L"ben.berg@chat.test", box);  // already there
    EXPECT_EQ(ElementIds().size(), 1u);
    EXPECT_EQ(std::wstring(box->GetInputText().c_str()), L"ben");
    picker->OnItemPicked(L"bernd.dir@chat.test", nullptr);  // another box
    picker->OnItemPicked(L"unknown@chat.test", box);        // shown by its id
    EXPECT_EQ(ElementIds(), (Ids{L"ben.berg@chat.test", L"unknown@chat.test"}));
    // A later showing marks the box's ids and the owner's as chosen.
    picker->preselectedIds = {L"owner@chat.test"};
    TypeAndPause(L"be");
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back().selected,
              (std::set<std::wstring>{L"ben.berg@chat.test", L"owner@chat.test", L"unknown@chat.test"}));
}

TEST_F(TypeaheadPicker, CheckingAddsOrRemovesANamedElement) {
    CBuddySelectBoxSearchWndItem row(&host->pm, host.get(), nullptr);
    row.SetKey(L"ben.berg@chat.test");
    Type(L"ben");
    picker->OnItemChecked(&row, true, box);
    EXPECT_EQ(ElementIds(), Ids{L"ben.berg@chat.test"});
    EXPECT_TRUE(box->GetInputText().IsEmpty());
    picker->OnItemChecked(&row, true, box);  // already there
    EXPECT_EQ(ElementIds().size(), 1u);
    row.SetKey(L"unknown@chat.test");  // no name, and no fallback to the id
    picker->OnItemChecked(&row, true, box);
    EXPECT_EQ(ElementIds(), Ids{L"ben.berg@chat.test"});
    row.SetKey(L"grp-bench");  // a group: its name
    picker->OnItemChecked(&row, true, box);
    EXPECT_EQ(ElementIds(), (Ids{L"ben.berg@chat.test", L"grp-bench"}));
    EXPECT_EQ(std::wstring(box->Elements()[1]->GetText().GetData()), L"Bench team");
    row.SetKey(L"ben.berg@chat.test");
    picker->OnItemChecked(&row, false, box);
    EXPECT_EQ(ElementIds(), Ids{L"grp-bench"});
}

TEST_F(TypeaheadPicker, InSingleElementModeAPickReplacesTheInputWithARow) {
    Open(L"multielements=\"false\"");
    picker->mode = 3;
    TypeAndPause(L"ben");
    picker->OnItemPicked(L"ben.berg@chat.test", box);
    using Single = CBuddySelectBoxSingleElementUI<CBuddySelectBoxSearchWndItem>;
    Single* single = nullptr;
    for (int i = 0; i < box->GetCount() && !single; ++i) single = dynamic_cast<Single*>(box->GetItemAt(i));
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetId(), L"ben.berg@chat.test");
    EXPECT_EQ(single->GetOwner(), box);
    ASSERT_NE(single->GetRow(), nullptr);
    EXPECT_EQ(single->GetRow()->GetKey(), L"ben.berg@chat.test");
    EXPECT_EQ(static_cast<int>(single->GetRow()->GetMode()), 3);
    EXPECT_TRUE(box->GetInputText().IsEmpty());
}

TEST_F(TypeaheadPicker, WithSuggestANoResultSearchShowsTheDefaultListOnce) {
    box->GetInput()->SetFocus();
    picker->suggest = true;
    Shown().clear();
    TypeAndPause(L"zzz");
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back().typed, L"zzz");
    // Every contact the filter keeps, for this showing only.
    EXPECT_EQ(Shown().back().results, (Ids{L"ben.berg@chat.test", L"benita.ext@chat.test", L"benny.policy@chat.test",
                                           L"bella.marked@chat.test"}));
    EXPECT_TRUE(picker->GetResults().empty());
}

TEST_F(TypeaheadPicker, LosingTheFocusHidesThePopup) {
    TypeAndPause(L"ben");
    ASSERT_TRUE(container.IsContactSearchResultsVisible(box));
    host->pm.SetFocus(nullptr);
    EXPECT_FALSE(container.IsContactSearchResultsVisible(box));
}

TEST_F(TypeaheadPicker, ModeOneUsesTheFirstLocalSearch) {
    picker->mode = 1;
    TypeAndPause(L"ben");
    EXPECT_TRUE(env.Log().WasCalled("Messenger.SearchContacts"));
    ASSERT_FALSE(Shown().empty());
    // The first local search also finds group conversations by name.
    const Ids& shown = Shown().back().results;
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"grp-bench"), shown.end());
}

TEST_F(TypeaheadPicker, ResultCountsAreAnnounced) {
    container.Init();  // the module's announcer
    ASSERT_NE(GetAnnouncerHolder().window, nullptr);
    DuiLib::CAccProxy::EnableAccessibility(true);
    auto announced = [] { return std::wstring(GetAnnouncerHolder().window->GetAlertLabel()->GetText()); };
    TypeAndPause(L"ben");
    EXPECT_EQ(announced(), L"ben, 3 results");
    box->SetText(L"");
    TypeAndPause(L"bella");  // only marked results
    EXPECT_EQ(announced(), L"No results for bella\nSome results are not shown because of your organization's "
                           L"communication policy.");
    box->SetText(L"");
    TypeAndPause(L"zzz");
    EXPECT_EQ(announced(), L"No results for zzz");
    EXPECT_FALSE(container.IsContactSearchResultsVisible(nullptr));
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST_F(TypeaheadPicker, EmailModeOffersCachedAlternateHosts) {
    picker->mode = 6;
    Cmm::GetQumoAppPropData()->WriteValue(L"com.qumo.client.scheduler.alternatehost.cache",
                                          L"ben.berg@chat.test;benji@else.test;not an address;bo@else.test;ben-team", L"PT", 0);
    TypeAndPause(L"ben");
    Cmm::GetQumoAppPropData()->RemoveValue(L"com.qumo.client.scheduler.alternatehost.cache", L"PT");
    ASSERT_FALSE(Shown().empty());
    // Each cached text holding the typed one goes in front (the last one first),
    // unless it is already offered.
    EXPECT_EQ(Shown().back().results, (Ids{L"ben-team", L"benji@else.test", L"ben.berg@chat.test",
                                           L"benita.ext@chat.test", L"benny.policy@chat.test"}));
    EXPECT_EQ(Shown().back().mode, 6);
}

TEST_F(TypeaheadPicker, ABoxDestroyedWithItsSearchPendingIsLetGo) {
    Type(L"ben");
    host.reset();  // the window and its box go before the pause ends
    box = nullptr;
    tktest::PumpFor(400);
    EXPECT_EQ(picker->GetBox(), nullptr);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.SearchDirectory"));
    picker->Attach(nullptr);
}

}  // namespace
