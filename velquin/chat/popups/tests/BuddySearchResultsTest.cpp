// The buddy search results under a select box, shown through the window
// container over the main window: the rows' limits, the restricted notice,
// exclusions, selection and keys, placement by style, and what reaches the
// picker.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "chat/popups/CBuddySelectBoxSearchResultWnd.h"
#include "container/CHVWndContainer.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "strings/ResourceStrings.h"
#include "windows/CShadowFrame.h"
#include "windows/IBuddySelectBoxSearchResultWndSink.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kRestrictedDana[] = L"dana.kim@chat.kovrano.test";  // behind the information barrier here
const wchar_t kResultChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kResultBen[] = L"ben.ortiz@chat.kovrano.test";

std::string Utf8Of(const Text& text) { return std::string(text.GetString(), text.GetString() + text.GetLength()); }

class PickerSink : public IBuddySelectBoxSearchResultWndSink {
public:
    void OnItemChecked(CBuddySelectBoxSearchWndItem* item, bool add, CBuddySelectBoxUI*) override {
        events.push_back((add ? "checked " : "unchecked ") + (item ? Utf8Of(item->GetKey()) : std::string("?")));
    }
    void OnItemPicked(const Text& id, CBuddySelectBoxUI*) override { events.push_back("picked " + Utf8Of(id)); }
    std::vector<std::string> events;
};

class BuddySearchResults : public pagetest::SampleMainWindowTest {
protected:
    BuddySearchResults() { signIn = true; }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        // The barrier's mark on Dana.
        for (auto& contact : env.App().EditData().contacts)
            if (contact.jid == Text(kRestrictedDana)) contact.marks[2] = 1;
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().CloseSessionWindows();
        SampleMainWindowTest::TearDown();
    }
    CBuddySelectBoxSearchResultWnd* Show(const std::vector<Text>& candidates, int mode = 2, const Text& typed = L"x",
                                         std::set<Text> excluded = {}, int reset = 1, int style = 0) {
        ContactSearchRequest request;
        request.parent = Main();
        request.sink = &sink;
        request.point = {100, 200};
        request.width = 300;
        request.rowLimit = 6;
        request.results = candidates;
        request.selectedIds = excluded;
        request.mode = mode;
        request.refill = 1;
        request.resetSelection = reset;
        request.style = style;
        request.typedText = typed;
        CHVWndContainer::GetInstance().ShowContactSearchResults(request, Pm()->GetRoot());
        return CHVWndContainer::GetInstance().GetContactSearchResults();
    }
    static std::vector<Text> People(int count) {
        std::vector<Text> ids;
        for (int i = 0; i < count; ++i) ids.push_back(Text(L"p") + std::to_wstring(i).c_str() + L"@chat.kovrano.test");
        return ids;
    }
    static std::vector<std::string> VisibleKeys(CBuddySelectBoxSearchResultWnd* popup) {
        std::vector<std::string> keys;
        for (int i = 0; popup->GetRow(i); ++i)
            if (popup->GetRow(i)->IsVisible()) keys.push_back(Utf8Of(popup->GetRow(i)->GetKey()));
        return keys;
    }
    static RECT WindowRect(CBuddySelectBoxSearchResultWnd* popup) {
        RECT r = {};
        ::GetWindowRect(popup->GetHWND(), &r);
        return r;
    }
    PickerSink sink;
};

TEST_F(BuddySearchResults, AtMost101VisibleResultsAndExcludedOnesNeverCount) {
    struct Case {
        const char* what;
        std::vector<Text> candidates;
        std::set<Text> excluded;
        size_t visible;
    };
    std::vector<Text> withExcluded = People(150);
    const Case cases[] = {
        {"150 people", People(150), {}, 101},
        {"150 people, 10 already chosen", withExcluded, {withExcluded.begin(), withExcluded.begin() + 10}, 101},
        {"three, one chosen", {kResultBen, kResultChen, L"p1@chat.kovrano.test"}, {kResultChen}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuddySelectBoxSearchResultWnd* popup = Show(c.candidates, 2, L"p", c.excluded);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(static_cast<size_t>(popup->GetVisibleRowCount()), c.visible);
        for (const std::string& key : VisibleKeys(popup)) {
            for (const Text& chosen : c.excluded) EXPECT_NE(key, Utf8Of(chosen));
        }
    }
    // The rest of the 150 get no row.
    CBuddySelectBoxSearchResultWnd* popup = Show(People(150), 2, L"p");
    EXPECT_EQ(popup->GetList()->GetCount(), 101);
    // Six rows tall at most.
    EXPECT_EQ(WindowRect(popup).bottom - WindowRect(popup).top, MulDiv(6 * 44, popup->GetScaleFactor(), 100));
}

TEST_F(BuddySearchResults, OnlyRestrictedMatchesShowTheNoticeForATypedText) {
    CBuddySelectBoxSearchResultWnd* popup = Show({kRestrictedDana}, 2, L"da");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetVisibleRowCount(), 0);
    ASSERT_NE(popup->GetRestrictedLabel(), nullptr);
    EXPECT_TRUE(popup->GetRestrictedLabel()->IsVisible());
    EXPECT_EQ(Utf8Of(popup->GetRestrictedLabel()->GetText().GetData()), Utf8Of(LoadResString(33606)));
    EXPECT_EQ(WindowRect(popup).bottom - WindowRect(popup).top,
              MulDiv(popup->GetRestrictedLabel()->GetFixedHeight(), popup->GetScaleFactor(), 100));
    // Without a typed text nothing shows at all.
    popup = Show({kRestrictedDana}, 2, L"");
    EXPECT_FALSE(popup->GetRestrictedLabel()->IsVisible());
    EXPECT_EQ(popup->ComputeHeight(), 0);
    // With someone to show, the notice stays away.
    popup = Show({kRestrictedDana, kResultChen}, 2, L"da");
    EXPECT_FALSE(popup->GetRestrictedLabel()->IsVisible());
    EXPECT_EQ(VisibleKeys(popup), std::vector<std::string>{Utf8Of(kResultChen)});
    // The e-mail mode shows restricted people too.
    popup = Show({kRestrictedDana}, 6, L"da");
    EXPECT_EQ(VisibleKeys(popup), std::vector<std::string>{Utf8Of(kRestrictedDana)});
    EXPECT_FALSE(popup->GetRestrictedLabel()->IsVisible());
}

TEST_F(BuddySearchResults, SelectionKeysAndTheResetFlag) {
    CBuddySelectBoxSearchResultWnd* popup = Show({kResultBen, kResultChen, L"p1@chat.kovrano.test"});
    ASSERT_NE(popup, nullptr);
    DuiLib::CListUI* list = popup->GetList();
    EXPECT_EQ(list->GetCurSel(), 0);
    list->SetWrapSelect(false);
    EXPECT_TRUE(popup->OnKey(VK_DOWN));
    EXPECT_TRUE(popup->OnKey(VK_DOWN));
    EXPECT_EQ(list->GetCurSel(), 2);
    popup->OnKey(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 2);
    list->SetWrapSelect(true);
    popup->OnKey(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 0);
    popup->OnKey(VK_UP);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_FALSE(popup->OnKey(VK_LEFT));
    // A refill without the reset flag keeps the place; with it, the first.
    popup = Show({kResultBen, kResultChen, L"p1@chat.kovrano.test"}, 2, L"x", {}, 0);
    EXPECT_EQ(popup->GetList()->GetCurSel(), 2);
    popup = Show({kResultBen, kResultChen, L"p1@chat.kovrano.test"}, 2, L"x", {}, 1);
    EXPECT_EQ(popup->GetList()->GetCurSel(), 0);
    // Enter reports the selected row to the picker.
    popup->OnKey(VK_DOWN);
    EXPECT_TRUE(popup->OnKey(VK_RETURN));
    EXPECT_EQ(sink.events, std::vector<std::string>{"picked " + Utf8Of(kResultChen)});
    // A hidden popup has no picker to tell.
    CHVWndContainer::GetInstance().HideBuddySelectResults();
    popup->OnItemChosen(kResultBen);
    EXPECT_EQ(sink.events.size(), 1u);
}

// A row's check box reports that row, wherever the keys moved the selection.
TEST_F(BuddySearchResults, ACheckBoxReportsItsOwnRowNotTheSelection) {
    CBuddySelectBoxSearchResultWnd* popup = Show({kResultBen, kResultChen}, 0);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetRow(1), nullptr);
    popup->OnKey(VK_DOWN);
    ASSERT_EQ(popup->GetList()->GetCurSel(), 1);
    popup->OnItemChecked(popup->GetRow(0)->GetGroupRecord(), true);
    BuddySearchGroupRecord stranger;
    popup->OnItemChecked(stranger, true);
    EXPECT_EQ(sink.events, std::vector<std::string>{"checked " + Utf8Of(popup->GetRow(0)->GetKey())});
}

// A row reused for someone who cannot be found shows that key, not the
// person it showed before.
TEST_F(BuddySearchResults, AReusedRowForAnUnknownKeyShowsTheKey) {
    CBuddySelectBoxSearchResultWnd* popup = Show({kResultBen});
    ASSERT_NE(popup, nullptr);
    auto* name = static_cast<DuiLib::CLabelUI*>(popup->GetRow(0)->FindSubControl(L"lb_name"));
    ASSERT_NE(name, nullptr);
    const std::wstring ben = name->GetText().GetData();
    EXPECT_NE(ben.find(L"Ben"), std::wstring::npos);
    popup = Show({L"nobody@chat.kovrano.test"});
    EXPECT_EQ(std::wstring(name->GetText().GetData()), L"nobody@chat.kovrano.test");
}

TEST_F(BuddySearchResults, APressOnARowPicksItAndTheFocusStaysWithTheOwner) {
    CBuddySelectBoxSearchResultWnd* popup = Show({kResultBen, kResultChen});
    ASSERT_NE(popup, nullptr);
    drivenwnd::LayOut(popup->GetHWND(), popup->GetPaintManager());
    const RECT r = popup->GetRow(1)->GetPos();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(::SendMessageW(popup->GetHWND(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Main()), 0),
              MA_NOACTIVATE);
    ::SendMessageW(popup->GetHWND(), WM_MOUSEMOVE, 0, at);
    EXPECT_TRUE(popup->GetRow(1)->IsSelected());
    ::SendMessageW(popup->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(popup->GetHWND(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(sink.events, std::vector<std::string>{"picked " + Utf8Of(kResultChen)});
    wchar_t name[64] = {};
    ::GetClassNameW(popup->GetHWND(), name, 64);
    EXPECT_EQ(std::wstring(name), L"QPSearchResultsClass");
    EXPECT_TRUE(::GetWindowLongW(popup->GetHWND(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
}

TEST_F(BuddySearchResults, TheStyleChoosesTheBorderAndTheShadow) {
    struct Case {
        int style;
        int border;
        const char* shadow;
    };
    for (const Case& c : {Case{0, 3, "editdefaultbk_new.png"}, Case{1, 5, "Menu_bk_default.png"}}) {
        SCOPED_TRACE(c.style);
        CHVWndContainer::GetInstance().CloseSessionWindows();  // the style is taken at creation
        CBuddySelectBoxSearchResultWnd* popup = Show({kResultBen, kResultChen}, 2, L"x", {}, 1, c.style);
        ASSERT_NE(popup, nullptr);
        const UINT scale = popup->GetScaleFactor();
        const int border = MulDiv(c.border, scale, 100);
        const RECT r = WindowRect(popup);
        EXPECT_EQ(r.left, 100 + border);
        EXPECT_EQ(r.top, 200 + border);
        EXPECT_EQ(r.right - r.left, 300 - 2 * border);
        Text image;
        RECT corners = {}, margins = {};
        popup->GetShadowImage(image, corners, margins);
        EXPECT_EQ(Utf8Of(image), c.shadow);
        // The shadow comes after the first paint.
        ::UpdateWindow(popup->GetHWND());
        drivenwnd::Pump();
        EXPECT_TRUE(popup->HasShadowWindow());
    }
}

TEST_F(BuddySearchResults, VisibleRowsAreAnnouncedAndRefreshedOnBuddyNews) {
    CBuddySelectBoxSearchResultWnd* popup = Show(People(20));
    ASSERT_NE(popup, nullptr);
    drivenwnd::LayOut(popup->GetHWND(), popup->GetPaintManager());
    EXPECT_TRUE(popup->AnnounceVisibleRows());
    EXPECT_EQ(popup->GetPresence().Subscribed().size(), 6u);
    EXPECT_FALSE(popup->AnnounceVisibleRows());  // nothing new in view
    std::vector<Text> gathered;
    SendRecordToFill<NotifyCode::CollectVisibleContacts>(gathered);
    EXPECT_EQ(gathered.size(), 6u);
    // A list notice restarts the 500 ms announce timer.
    popup->GetList()->SetScrollPos(SIZE{0, 44});
    ASSERT_NE(popup->GetAnnounceTimer(), 0u);
    EXPECT_EQ(timers.ElapseOf(popup->GetAnnounceTimer()), 500u);
    // News of a buddy refills its row.
    popup = Show({kResultBen});
    for (auto& contact : env.App().EditData().contacts)
        if (contact.jid == Text(kResultBen)) contact.name = L"Ben Ortiz-Vale";
    SendRecord<NotifyCode::BuddyChanged>(Text(kResultBen));
    EXPECT_EQ(Utf8Of(popup->GetRow(0)->GetNameLabel()->GetText().GetData()), "Ben Ortiz-Vale");
}

}  // namespace
