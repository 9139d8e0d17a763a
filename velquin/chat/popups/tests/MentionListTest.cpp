// The mention list: typed "@" and "#" in the sample's group conversation,
// and the list driven through the window container with chosen candidates:
// its rows and limits, placement above the caret, keys, mouse and the
// presence of its visible rows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ConversationWindowFixture.h"
#include "chat/popups/CAtListWnd.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "controls/CNewAvatarUI.h"
#include "monitor/CMonitorList.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "utils/UITextUtils.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";
const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";

std::string N(const Text& text) { return std::string(text.GetString(), text.GetString() + text.GetLength()); }

// Writes what the list reports: "key|name|kind".
class PickSink : public IAtListWndSink {
public:
    void OnAtListItemSelected(const Text& key, const Text& name, const AtListItemKind* kind) override {
        picks.push_back(N(key) + "|" + N(name) + "|" + std::to_string(kind ? *kind : -1));
    }
    std::vector<std::string> picks;
};

class MentionList : public convtest::ConversationWindowTest {
protected:
    void SetUp() override {
        ConversationWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(Open(), nullptr);
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().CloseSessionWindows();
        ConversationWindowTest::TearDown();
    }
    // Shows the list for `candidates` of `kind` (1 members, 3 channels) at
    // `point` (logical screen units).
    CAtListWnd* Show(const std::vector<Text>& candidates, int kind = 1, POINT point = {400, 500}) {
        AtListRequest request;
        request.sessionService = GetChatSessionService();
        request.sink = &sink;
        request.point = point;
        request.candidates = candidates;
        request.kind = kind;
        request.paintManager = Pm();
        request.sessionId = kLaunch;
        CHVWndContainer::GetInstance().ShowAtList(Main(), request);
        return CHVWndContainer::GetInstance().GetAtList();
    }
    static std::vector<std::string> VisibleKeys(CAtListWnd* list) {
        std::vector<std::string> keys;
        for (int i = 0; i < list->GetRowCount(); ++i)
            if (list->GetRow(i)->IsVisible()) keys.push_back(N(list->GetRow(i)->GetKey()));
        return keys;
    }
    static std::string SelectedKey(CAtListWnd* list) {
        return list->GetSelectedRow() ? N(list->GetSelectedRow()->GetKey()) : "";
    }
    static RECT WindowRect(CAtListWnd* list) {
        RECT r = {};
        ::GetWindowRect(list->GetHWND(), &r);
        return r;
    }
    static std::vector<Text> People(int count, const wchar_t* prefix = L"p") {
        std::vector<Text> ids;
        for (int i = 0; i < count; ++i) ids.push_back(Text(prefix) + std::to_wstring(i).c_str() + L"@chat.kovrano.test");
        return ids;
    }
    PickSink sink;
};

TEST_F(MentionList, AllComesFirstThenTheMembersInTheGivenOrder) {
    CAtListWnd* list = Show({kDana, kLaunch, kChen});
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(::IsWindowVisible(list->GetHWND()));
    EXPECT_EQ(VisibleKeys(list), (std::vector<std::string>{N(kLaunch), N(kDana), N(kChen)}));
    // Pictures and badges come with the avatar timer.
    drivenwnd::LayOut(list->GetHWND(), list->GetPaintManager());
    timers.Fire(list->GetAvatarTimer());
    CQumoAtListItemUI* all = list->GetRow(0);
    EXPECT_EQ(all->GetKind(), kAtListItemAll);
    EXPECT_EQ(N(all->GetLabel()->GetText().GetData()), "all");
    EXPECT_EQ(N(all->GetAvatar()->GetImagePath()), "NPT_CHAT_ICON_AT_ALL.PNG");
    CQumoAtListItemUI* dana = list->GetRow(1);
    EXPECT_EQ(dana->GetKind(), kAtListItemMember);
    EXPECT_EQ(N(dana->GetLabel()->GetText().GetData()), "Dana Kim");
    EXPECT_EQ(N(dana->GetDisplayText()), "Dana Kim<dana.kim@kovrano.test>");
    EXPECT_EQ(N(dana->GetSecondaryText()), "dana.kim@kovrano.test");
    EXPECT_TRUE(dana->GetAvatar()->IsVisible());
    EXPECT_EQ(dana->GetAvatar()->GetFixedWidth(), 24);
    // The first row is selected, in the selection colours.
    EXPECT_EQ(SelectedKey(list), N(kLaunch));
    EXPECT_EQ(all->GetBkColor(), 0xFF0E71EBu);
    EXPECT_EQ(all->GetLabel()->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(dana->GetBkColor(), 0xFFFFFFFFu);
    EXPECT_EQ(dana->GetLabel()->GetTextColor(), 0xFF3A3C3Eu);
    // The popup never takes the focus from the compose box.
    EXPECT_NE(::GetActiveWindow(), list->GetHWND());
    EXPECT_TRUE(::GetWindowLongW(list->GetHWND(), GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    EXPECT_EQ(::GetWindow(list->GetHWND(), GW_OWNER), Main());
}

TEST_F(MentionList, RowLimitsAndBadCandidates) {
    struct Case {
        const char* what;
        std::vector<Text> candidates;
        size_t visible;
        bool withAll;
    };
    std::vector<Text> withAll = People(300);
    withAll.insert(withAll.begin() + 150, kLaunch);
    const Case cases[] = {
        {"300 members", People(300), 257, false},
        {"300 members and all", withAll, 257, true},
        {"a member twice", {kDana, kChen, L"DANA.KIM@chat.kovrano.test", kDana}, 2, false},
        {"empty ids", {L"", kDana, L""}, 1, false},
        {"unknown ids", People(3, L"nobody"), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAtListWnd* list = Show(c.candidates);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(static_cast<size_t>(list->GetVisibleRowCount()), c.visible);
        EXPECT_EQ(list->GetRow(0)->IsAll(), c.withAll);
    }
    // Fewer candidates hide the surplus rows; they come back when needed.
    CAtListWnd* list = Show({kDana});
    EXPECT_EQ(list->GetVisibleRowCount(), 1);
    EXPECT_EQ(list->GetRowCount(), 257);
    // An unknown person keeps the initials of the display text on the colour
    // of the key, without picture or badge.
    list = Show(People(1, L"nobody"));
    drivenwnd::LayOut(list->GetHWND(), list->GetPaintManager());
    list->RefreshVisibleAvatars();
    CNewAvatarUI* avatar = list->GetRow(0)->GetAvatar();
    EXPECT_TRUE(avatar->GetImagePath().IsEmpty());
    EXPECT_TRUE(avatar->GetPresenceImage().IsEmpty());
    EXPECT_EQ(avatar->GetAvatarBkColor(), GetColorForName(L"nobody0@chat.kovrano.test"));
    // Account type 1 is never offered.
    for (auto& contact : env.App().EditData().contacts)
        if (contact.jid == Text(kChen)) contact.accountType = 1;
    list = Show({kDana, kChen});
    EXPECT_EQ(VisibleKeys(list), (std::vector<std::string>{N(kDana)}));
}

TEST_F(MentionList, SixRowsTallAtMostAndOneRowAboveThePoint) {
    struct Case {
        int rows;
        int shownRows;
    };
    for (const Case& c : {Case{7, 6}, Case{3, 3}, Case{6, 6}, Case{1, 1}}) {
        SCOPED_TRACE(c.rows);
        CAtListWnd* list = Show(People(c.rows), 1, POINT{400, 600});
        ASSERT_NE(list, nullptr);
        const RECT inset = list->GetList()->GetInset();
        EXPECT_EQ(list->ComputeSize().cy, c.shownRows * 32 + inset.top + inset.bottom);
        const RECT r = WindowRect(list);
        const UINT scale = list->GetScaleFactor();
        EXPECT_EQ(r.right - r.left, MulDiv(150, scale, 100));
        EXPECT_EQ(r.left, MulDiv(400, scale, 100));
        // Its bottom stands one row above the point.
        EXPECT_EQ(r.bottom, MulDiv(600 - 32, scale, 100));
        CHVWndContainer::GetInstance().HideAtList();
    }
}

TEST_F(MentionList, ChannelsAreWiderAndAReusedListTakesTheWidthOfItsLastFill) {
    std::vector<Text> channels;
    if (IHostMessenger* messenger = GetChatSessionService()->GetMessenger()) messenger->SearchChannels(L"", channels);
    ASSERT_FALSE(channels.empty());
    CAtListWnd* list = Show(channels, 3);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetVisibleRowCount(), 0);
    EXPECT_TRUE(list->IsChannelMode());
    EXPECT_EQ(list->GetFixedWidth(), 250);
    CQumoAtListItemUI* row = list->GetRow(0);
    EXPECT_EQ(row->GetKind(), kAtListItemChannel);
    EXPECT_FALSE(row->GetAvatar()->IsVisible());
    EXPECT_EQ(N(row->GetLabel()->GetText().GetData()), "#" + N(row->GetNameText()));
    EXPECT_FALSE(row->IsAll());
    // The same list asked for members again is as wide as members want.
    list = Show({kDana});
    EXPECT_FALSE(list->IsChannelMode());
    EXPECT_EQ(list->GetFixedWidth(), 150);
    const RECT r = WindowRect(list);
    EXPECT_EQ(r.right - r.left, MulDiv(150, list->GetScaleFactor(), 100));
}

TEST_F(MentionList, TheAnchorStaysWhileTheUserTypesAndGoesWithAPick) {
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    data->SetSessionFlag(L"is_at_text_empty", 0);
    CAtListWnd* list = Show({kDana, kChen}, 1, POINT{300, 500});
    EXPECT_EQ(list->GetAnchor().x, 300);
    EXPECT_FALSE(data->GetSessionFlag(L"is_at_text_empty", 0));
    // The caret moved on as letters were typed: the list stays.
    list = Show({kDana}, 1, POINT{340, 500});
    EXPECT_EQ(WindowRect(list).left, MulDiv(300, list->GetScaleFactor(), 100));
    list->PickSelected();
    EXPECT_EQ(list->GetAnchor().x, 0);
    EXPECT_EQ(list->GetAnchor().y, 0);
    list = Show({kDana}, 1, POINT{340, 500});
    EXPECT_EQ(WindowRect(list).left, MulDiv(340, list->GetScaleFactor(), 100));
}

// The list stands at the caret: when the conversation's window moves or is
// resized it no longer does, and it hides; typing into that window keeps it.
TEST_F(MentionList, TheOwnersMoveOrSizeHidesItTypingDoesNot) {
    for (UINT message : {UINT(WM_MOVE), UINT(WM_SIZE)}) {
        SCOPED_TRACE(message);
        CAtListWnd* list = Show({kDana, kChen});
        ASSERT_TRUE(::IsWindowVisible(list->GetHWND()));
        ::SendMessageW(Pm()->GetPaintWindow(), WM_KEYDOWN, 'D', 1);
        EXPECT_TRUE(::IsWindowVisible(list->GetHWND()));
        RECT client = {};
        ::GetClientRect(Pm()->GetPaintWindow(), &client);
        ::SendMessageW(Pm()->GetPaintWindow(), message, 0, MAKELPARAM(client.right, client.bottom));
        EXPECT_FALSE(::IsWindowVisible(list->GetHWND()));
    }
}

TEST_F(MentionList, NearTheScreensEdgeItMovesIntoTheWorkAreaAndTwoHigher) {
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CAtListWnd* list = Show({kDana, kChen}, 1, POINT{10000, 10000});
    ASSERT_NE(list, nullptr);
    const RECT r = WindowRect(list);
    const UINT scale = list->GetScaleFactor();
    RECT logical = {10000, 10000 - list->ComputeSize().cy - 32, 10000 + 150, 10000 - 32};
    FitRectIntoMonitor(&logical, true, list);
    EXPECT_EQ(r.left, MulDiv(logical.left, scale, 100));
    EXPECT_EQ(r.top, MulDiv(logical.top - 2, scale, 100));
    EXPECT_LE(r.right, work.right);
}

TEST_F(MentionList, TabPicksTheOnlyCandidateOrMovesTheSelection) {
    struct Case {
        const char* what;
        std::vector<Text> candidates;
        bool shift;
        const char* picked;    // empty: nothing picked
        const char* selected;  // the selected key afterwards (when nothing was picked)
    };
    const std::string dana = N(kDana) + "|Dana Kim|3";
    const Case cases[] = {
        {"one row", {kDana}, false, dana.c_str(), ""},
        {"all and one member", {kLaunch, kDana}, false, dana.c_str(), ""},
        {"two members", {kDana, kChen}, false, "", "chen.wei@chat.kovrano.test"},
        {"two members with Shift", {kDana, kChen}, true, "", "chen.wei@chat.kovrano.test"},  // wraps up
        {"three rows", {kLaunch, kDana, kChen}, false, "", "dana.kim@chat.kovrano.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.picks.clear();
        CAtListWnd* list = Show(c.candidates);
        ASSERT_NE(list, nullptr);
        {
            tktest::HeldKeys held(c.shift ? std::initializer_list<int>{VK_SHIFT} : std::initializer_list<int>{});
            list->OnKey(VK_TAB);
        }
        if (*c.picked) {
            EXPECT_EQ(sink.picks, std::vector<std::string>{c.picked});
            EXPECT_FALSE(::IsWindowVisible(list->GetHWND()));
            EXPECT_EQ(env.Log().ArgsOf("Messenger.RequestBuddyInfo", env.Log().Count("Messenger.RequestBuddyInfo") - 1),
                      std::wstring(L"1,") + kDana);
        } else {
            EXPECT_TRUE(sink.picks.empty());
            EXPECT_EQ(SelectedKey(list), c.selected);
        }
    }
}

TEST_F(MentionList, ArrowsMoveAmongVisibleRowsAndWrapOnlyWithTheListsOption) {
    CAtListWnd* list = Show({kDana, kChen});
    ASSERT_NE(list, nullptr);
    list->GetList()->SetWrapSelect(false);
    list->OnKey(VK_DOWN);
    EXPECT_EQ(SelectedKey(list), N(kChen));
    list->OnKey(VK_DOWN);
    EXPECT_EQ(SelectedKey(list), N(kChen));
    list->OnKey(VK_LEFT);
    list->OnKey(VK_RIGHT);
    EXPECT_EQ(SelectedKey(list), N(kChen));
    list->GetList()->SetWrapSelect(true);
    list->OnKey(VK_DOWN);
    EXPECT_EQ(SelectedKey(list), N(kDana));
    list->OnKey(VK_UP);
    EXPECT_EQ(SelectedKey(list), N(kChen));
    // Keys reach the popup as window messages too; Escape hides it.
    ::SendMessageW(list->GetHWND(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(SelectedKey(list), N(kDana));
    ::SendMessageW(list->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(::IsWindowVisible(list->GetHWND()));
    EXPECT_TRUE(sink.picks.empty());
}

TEST_F(MentionList, WithNoVisibleRowKeysChangeNothingAndEnterOnlyHides) {
    CAtListWnd* list = Show({kDana});
    ASSERT_NE(list, nullptr);
    list->FillMembers({});
    EXPECT_EQ(list->GetVisibleRowCount(), 0);
    list->AdjustPosition(POINT{400, 500});
    list->OnKey(VK_DOWN);
    list->OnKey(VK_UP);
    list->OnKey(VK_TAB);
    EXPECT_EQ(list->GetSelectedRow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(list->GetHWND()));
    ::SendMessageW(list->GetHWND(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(::IsWindowVisible(list->GetHWND()));
    EXPECT_TRUE(sink.picks.empty());
    // Zero candidates from the conversation: the container fills nothing
    // and the list shows what it had.
    list = Show({});
    EXPECT_EQ(list->GetVisibleRowCount(), 0);
}

TEST_F(MentionList, HoverSelectsAndShowsTheAddressAndAClickPicks) {
    CAtListWnd* list = Show({kLaunch, kDana, kChen});
    ASSERT_NE(list, nullptr);
    DuiLib::CPaintManagerUI* pm = list->GetPaintManager();
    drivenwnd::LayOut(list->GetHWND(), pm);
    CQumoAtListItemUI* dana = list->GetRow(1);
    const RECT r = dana->GetPos();
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessageW(list->GetHWND(), WM_MOUSEMOVE, 0, at);
    EXPECT_EQ(SelectedKey(list), N(kDana));
    HWND tip = ::FindWindowW(L"tooltips_class32", nullptr);
    ASSERT_NE(tip, nullptr);
    wchar_t text[128] = {};
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = list->GetHWND();
    tool.uId = reinterpret_cast<UINT_PTR>(list->GetHWND());
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(text), L"dana.kim@kovrano.test");
    ::SendMessageW(list->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(list->GetHWND(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(sink.picks, std::vector<std::string>{N(kDana) + "|Dana Kim|3"});
    EXPECT_FALSE(::IsWindowVisible(list->GetHWND()));
}

TEST_F(MentionList, VisibleRowsAreAnnouncedForPresenceAndRefreshedOnBuddyNews) {
    CAtListWnd* list = Show(People(20));
    ASSERT_NE(list, nullptr);
    drivenwnd::LayOut(list->GetHWND(), list->GetPaintManager());
    ASSERT_NE(list->GetSubscriptionTimer(), 0u);
    ASSERT_NE(list->GetAvatarTimer(), 0u);
    EXPECT_EQ(timers.ElapseOf(list->GetSubscriptionTimer()), 500u);
    EXPECT_EQ(timers.ElapseOf(list->GetAvatarTimer()), 200u);
    const int before = env.Log().Count("Messenger.RequestBuddyInfo");
    timers.Fire(list->GetSubscriptionTimer());
    // The six rows in view, not the twenty filled.
    EXPECT_EQ(list->GetPresence().Subscribed().size(), 6u);
    EXPECT_EQ(env.Log().Count("Messenger.RequestBuddyInfo"), before + 1);
    // The centre gathering the ids to keep gets these.
    std::vector<Text> gathered;
    SendRecordToFill<NotifyCode::CollectVisibleContacts>(gathered);
    EXPECT_EQ(gathered.size(), 6u);
    // A buddy's news refreshes its row.
    CAtListWnd* same = Show({kDana});
    ASSERT_EQ(same, list);
    for (auto& contact : env.App().EditData().contacts)
        if (contact.jid == Text(kDana)) contact.name = L"Dana Kim-Lee";
    SendRecord<NotifyCode::BuddyChanged>(Text(kDana));
    EXPECT_EQ(N(list->GetRow(0)->GetLabel()->GetText().GetData()), "Dana Kim-Lee");
}

TEST_F(MentionList, ARequestFromAnotherSinkOrKeyMakesANewList) {
    CAtListWnd* first = Show({kDana});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Show({kChen}), first);
    PickSink other;
    AtListRequest request;
    request.sessionService = GetChatSessionService();
    request.sink = &other;
    request.candidates = {kDana};
    request.paintManager = Pm();
    request.sessionId = kLaunch;
    EXPECT_FALSE(first->IsSameRequest(request, Main()));
    request.sink = &sink;
    request.sessionId = L"GROUP-LAUNCH@conference.kovrano.test";
    EXPECT_TRUE(first->IsSameRequest(request, Main()));
    EXPECT_FALSE(first->IsSameRequest(request, nullptr));
    wchar_t name[64] = {};
    ::GetClassNameW(first->GetHWND(), name, 64);
    EXPECT_EQ(std::wstring(name), L"QPAtListWndClass");
}

}  // namespace

namespace {

// Real characters and keys in the conversation's compose box.
class MentionTyped : public MentionList {
protected:
    void SetUp() override {
        MentionList::SetUp();
        if (HasFatalFailure()) return;
        ::SetForegroundWindow(Main());
        ASSERT_NE(ComposeBox(), nullptr);
        ComposeBox()->SetFocus();
        LandDeferredFocus();
    }
    CAtListWnd* Shown() {
        drivenwnd::Pump();
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        return container.IsAtListVisible() ? container.GetAtList() : nullptr;
    }
    Text Box() { return Text(ComposeBox()->GetText().GetData()); }
};

TEST_F(MentionTyped, AtListsTheGroupDaNarrowsItAndEnterSendsTheMention) {
    TypeText(L"@");
    CAtListWnd* list = Shown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetFixedWidth(), 150);
    EXPECT_TRUE(list->GetRow(0)->IsAll());
    EXPECT_GT(list->GetVisibleRowCount(), 6);
    // Above the caret.
    POINT caret = {};
    ::GetCaretPos(&caret);
    ::ClientToScreen(Main(), &caret);
    RECT r = {};
    ::GetWindowRect(list->GetHWND(), &r);
    EXPECT_LT(r.bottom, caret.y + MulDiv(25, list->GetScaleFactor(), 100));
    TypeText(L"da");
    list = Shown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(VisibleKeys(list), std::vector<std::string>{N(kDana)});
    Key(VK_RETURN);
    EXPECT_FALSE(CHVWndContainer::GetInstance().IsAtListVisible());
    EXPECT_NE(std::wstring(Box().GetString()).find(L"Dana Kim"), std::wstring::npos) << N(Box());
    EXPECT_EQ(std::wstring(Box().GetString()).find(L"@da"), std::wstring::npos) << N(Box());
    panel->SendComposedMessage();
    const std::vector<std::wstring> sends = Sends();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NE(sends[0].find(L"@dana.kim@chat.kovrano.test["), std::wstring::npos) << sends[0];
}

TEST_F(MentionTyped, TabPicksTheOnlyMemberAndEscapeCloses) {
    TypeText(L"@da");
    ASSERT_NE(Shown(), nullptr);
    Key(VK_TAB);
    EXPECT_FALSE(CHVWndContainer::GetInstance().IsAtListVisible());
    EXPECT_NE(std::wstring(Box().GetString()).find(L"Dana Kim"), std::wstring::npos) << N(Box());
    EXPECT_EQ(std::wstring(Box().GetString()).find(L'\t'), std::wstring::npos);
    TypeText(L" @");
    ASSERT_NE(Shown(), nullptr);
    Key(VK_DOWN);
    EXPECT_NE(Shown(), nullptr);
    Key(VK_ESCAPE);
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(MentionTyped, HashListsChannels) {
    TypeText(L"#");
    CAtListWnd* list = Shown();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsChannelMode());
    EXPECT_EQ(list->GetFixedWidth(), 250);
    ASSERT_GT(list->GetVisibleRowCount(), 0);
    EXPECT_EQ(list->GetRow(0)->GetKind(), kAtListItemChannel);
    const Text name = list->GetRow(0)->GetNameText();
    Key(VK_RETURN);
    EXPECT_NE(std::wstring(Box().GetString()).find(name.GetString()), std::wstring::npos) << N(Box());
}

}  // namespace
