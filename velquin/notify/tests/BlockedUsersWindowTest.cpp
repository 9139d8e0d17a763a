// The blocked-contacts window, opened through the window container against
// the host stand-in and driven with real clicks and keys: the rows and their
// look, unblocking through the messenger (also refused), the unblock
// button's accessible name, the back end's changes and sign-out, and bad
// input (nothing blocked, ids without a contact, thousands of rows).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "DrivenWindows.h"
#include "SampleContacts.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notify/CBlockedUserManageWnd.h"
#include "strings/ResourceStrings.h"

namespace blockeduserstest {

using namespace drivenwnd;
using samplecontacts::Buddy;
using W = Cmm::CStringT<wchar_t>;

constexpr wchar_t kBlockedClass[] = L"QPBlockedUserManageWndClass";

std::string N(const W& text) { return Cmm::W2UTF8(text).c_str(); }
std::string N(const DuiLib::CDuiString& text) { return N(W(text.GetData())); }
std::string N(const wchar_t* text) { return N(W(text)); }
std::string S(int id) { return N(LoadResString(id)); }

void Blocked(ns_qumo_messager::qBuddyInfo& b) { b.blocked = 1; }

class BlockedUsersWindow : public ModuleWindows {
protected:
    void SetUp() override {
        HostSampleData& data = env.App().EditData();
        data.contacts = {
            Buddy(L"ann.berg@chat.test", L"Ann Berg", Blocked),
            Buddy(L"bea.north@chat.test", L"Bea North"),
            Buddy(L"carl.young@chat.test", L"Carl Young", Blocked),
            Buddy(L"dan.ext@chat.test", L"Dan Ext",
                  [](auto& b) {
                      b.blocked = 1;
                      b.external = 1;
                  }),
            Buddy(L"eva.stone@chat.test", L"Eva Stone", Blocked),
            Buddy(L"finn.lake@chat.test", L"Finn Lake", Blocked),
        };
        ModuleWindows::SetUp();
    }

    HostMessenger& M() { return env.App().Messenger(); }

    CBlockedUserManageWnd* Open() {
        container.ShowBlockedUsersWindow();
        Pump();
        window = WindowObject<CBlockedUserManageWnd>(kBlockedClass);
        if (window) LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    bool Shown(const wchar_t* name) { return C(name) && C(name)->IsVisible(); }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < window->RowCount(); ++i) {
            CBlockUserItem* row = window->RowAt(i);
            names.push_back(row ? N(row->GetAccessibleName()) : "<not a row>");
        }
        return names;
    }
    // Clicks row `index` (scrolled into view) with real mouse messages.
    void ClickRow(int index) {
        ASSERT_NE(window->List(), nullptr);
        window->List()->EnsureVisibleEx(index);
        LayOut(window->GetHWND(), window->GetPaintManager());
        Click(window->GetHWND(), window->RowAt(index));
        Pump();
    }
    void ClickNamed(const wchar_t* name) {
        LayOut(window->GetHWND(), window->GetPaintManager());
        Click(window->GetHWND(), C(name));
        Pump();
    }
    std::string AccName(DuiLib::CControlUI* control) {
        wchar_t buffer[512] = {};
        window->GetPaintManager()->SendNotify(control, L"query_acc_name", 512, reinterpret_cast<LPARAM>(buffer));
        return N(W(buffer));
    }

    CBlockedUserManageWnd* window = nullptr;
};

TEST_F(BlockedUsersWindow, OpensWithTheBlockedContactsAtEitherScale) {
    for (UINT scale : {100u, 150u}) {
        SCOPED_TRACE(scale);
        RestartContainerAt(scale);
        ASSERT_NE(Open(), nullptr);
        RECT r = {};
        window->GetWindowRect(&r);
        EXPECT_TRUE(window->IsWindowVisible());
        EXPECT_EQ(window->GetExStyle() & WS_EX_TOPMOST, static_cast<DWORD>(WS_EX_TOPMOST));
        EXPECT_EQ(window->GetStyle() & WS_THICKFRAME, static_cast<DWORD>(WS_THICKFRAME));
        EXPECT_EQ(r.right - r.left, MulDiv(560, static_cast<int>(scale), 100));
        EXPECT_EQ(N(C(L"lb_title")->GetText()), S(10680));
        EXPECT_EQ(N(C(L"btn_unblock")->GetText()), S(10689));
        EXPECT_EQ(N(C(L"btn_cancel")->GetText()), S(6017));
        EXPECT_EQ(N(C(L"lb_desc")->GetText()), S(10688));
        EXPECT_EQ(Names(), (std::vector<std::string>{"Ann Berg", "Carl Young", "Dan Ext " + S(20199), "Eva Stone",
                                                      "Finn Lake"}));
        EXPECT_TRUE(Shown(L"list"));
        EXPECT_FALSE(Shown(L"containerui_tip"));
        EXPECT_TRUE(C(L"btn_unblock")->IsEnabled());
        // Rows stand 32 logical pixels high at either scale.
        EXPECT_EQ(window->RowAt(0)->GetPos().bottom - window->RowAt(0)->GetPos().top, MulDiv(32, scale, 100));
        EXPECT_EQ(Calls("Messenger.GetBlockedBuddyJids"), 1);
        // Shown again: the same window, the list read again.
        container.ShowBlockedUsersWindow();
        Pump();
        EXPECT_EQ(WindowObject<CBlockedUserManageWnd>(kBlockedClass), window);
        EXPECT_EQ(Calls("Messenger.GetBlockedBuddyJids"), 2);
        window->DestroyWindow();
        Pump();
        env.Log().Clear();
    }
}

TEST_F(BlockedUsersWindow, TickedRowsAreUnblockedAndRemovedOnlyWhenTheMessengerAgrees) {
    ASSERT_NE(Open(), nullptr);
    ClickRow(0);
    ClickRow(2);
    EXPECT_TRUE(window->RowAt(0)->IsTicked());
    EXPECT_FALSE(window->RowAt(1)->IsTicked());
    EXPECT_TRUE(window->RowAt(2)->IsTicked());

    M().chat.unblockAnswer = 0;
    ClickNamed(L"btn_unblock");
    EXPECT_EQ(N(W(env.Log().ArgsOf("Messenger.UnblockContacts").c_str())), "ann.berg@chat.test;dan.ext@chat.test");
    EXPECT_EQ(window->RowCount(), 5);

    M().chat.unblockAnswer = 1;
    env.Log().Clear();
    ClickNamed(L"btn_unblock");
    EXPECT_EQ(N(W(env.Log().ArgsOf("Messenger.UnblockContacts").c_str())), "ann.berg@chat.test;dan.ext@chat.test");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Carl Young", "Eva Stone", "Finn Lake"}));
    EXPECT_TRUE(Shown(L"list"));

    // Nothing ticked: the messenger is not asked.
    env.Log().Clear();
    ClickNamed(L"btn_unblock");
    EXPECT_EQ(Calls("Messenger.UnblockContacts"), 0);

    // The last rows go: the tip takes the list's place.
    for (int i = 0; i < 3; ++i) ClickRow(i);
    ClickNamed(L"btn_unblock");
    EXPECT_EQ(window->RowCount(), 0);
    EXPECT_FALSE(Shown(L"list"));
    EXPECT_TRUE(Shown(L"containerui_tip"));
    EXPECT_EQ(N(C(L"lb_tip")->GetText()), S(11004));
    EXPECT_FALSE(C(L"btn_unblock")->IsEnabled());
}

TEST_F(BlockedUsersWindow, ARowsLookFollowsItsTickAndHighlight) {
    ASSERT_NE(Open(), nullptr);
    CBlockUserItem* row = window->RowAt(1);
    struct Case {
        bool highlighted, ticked;
        const char* image;
        DWORD colour;
        int font;
    } cases[] = {
        {true, true, "res='list_item_selected.svg|:#FF0C68D5' restype='QPIMGRES' corner='12,12,12,12'", 0xFFFFFFFF, 7},
        {false, true, "res='list_item_selected.svg' restype='QPIMGRES' corner='12,12,12,12'", 0xFFFFFFFF, 7},
        {true, false, "res='list_item_hover.svg' restype='QPIMGRES' corner='12,12,12,12'", 0xFF232333, 6},
        {false, false, "", 0xFF232333, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image));
        row->UpdateLook(c.highlighted, c.ticked);
        EXPECT_EQ(N(row->Background()->GetBkImage()), c.image);
        for (DuiLib::CLabelUI* label : {row->UserNameLabel(), row->ExternalSign()}) {
            EXPECT_EQ(label->GetTextColor(), c.colour);
            EXPECT_EQ(label->GetFont(), c.font);
        }
    }
    // A click ticks the row (it is selected too); a second click unticks it.
    ClickRow(1);
    EXPECT_TRUE(row->IsTicked());
    EXPECT_EQ(N(row->Background()->GetBkImage()), std::string(cases[0].image));
    ClickRow(1);
    EXPECT_FALSE(row->IsTicked());
    EXPECT_EQ(N(row->Background()->GetBkImage()), std::string(cases[2].image));
    EXPECT_EQ(row->UserNameLabel()->GetTextColor(), 0xFF232333u);
    // Another row selected: the first loses its highlight.
    ClickRow(0);
    EXPECT_EQ(N(row->Background()->GetBkImage()), "");
}

TEST_F(BlockedUsersWindow, TheUnblockButtonNamesTheTickedRowsForScreenReaders) {
    ASSERT_NE(Open(), nullptr);
    DuiLib::CControlUI* unblock = C(L"btn_unblock");
    EXPECT_EQ(AccName(unblock), S(10689));
    ClickRow(2);
    EXPECT_EQ(AccName(unblock), S(10689) + ", Dan Ext " + S(20199));
    EXPECT_EQ(AccName(window->RowAt(2)), "Dan Ext " + S(20199));
    for (int i : {0, 1, 3, 4}) ClickRow(i);
    EXPECT_EQ(AccName(unblock), S(10689) + ", Ann Berg, Carl Young, Dan Ext " + S(20199) + ", " + S(5503));
    // A small buffer takes what fits.
    wchar_t small[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
    window->GetPaintManager()->SendNotify(unblock, L"query_acc_name", 6, reinterpret_cast<LPARAM>(small));
    EXPECT_EQ(N(W(small)), S(10689).substr(0, 5));
}

TEST_F(BlockedUsersWindow, FollowsTheBlockListAndClosesAtSignOut) {
    ASSERT_NE(Open(), nullptr);
    ClickRow(0);
    env.App().EditData().contacts[1].blocked = 1;  // Bea blocked elsewhere
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionsChanged, 0, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann Berg", "Bea North", "Carl Young", "Dan Ext " + S(20199),
                                                  "Eva Stone", "Finn Lake"}));
    for (int i = 0; i < window->RowCount(); ++i) EXPECT_FALSE(window->RowAt(i)->IsTicked());

    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    Pump();
    EXPECT_EQ(::FindWindowW(kBlockedClass, nullptr), nullptr);
    // The object stays with the container; the next showing makes the window again.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(window->RowCount(), 6);
}

TEST_F(BlockedUsersWindow, ConversationChangesReloadOnlyWhenTheyTouchTheBlockList) {
    // A reload drops every tick: the first row stays ticked when the list was
    // left alone.
    struct Case {
        const char* what;
        std::vector<W> ids;
        int blockIndex;  // contact blocked meanwhile (-1: none)
        bool reloads;
    };
    const Case cases[] = {
        {"a conversation with someone not blocked", {L"bea.north@chat.test", L"group-17"}, -1, false},
        {"an empty list", {}, -1, false},
        {"a listed contact", {L"group-17", L"carl.young@chat.test"}, -1, true},
        {"a contact blocked meanwhile", {L"bea.north@chat.test"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(Open(), nullptr);
        ClickRow(0);
        ASSERT_TRUE(window->RowAt(0)->IsTicked());
        if (c.blockIndex >= 0) env.App().EditData().contacts[c.blockIndex].blocked = 1;
        SendRecord<NotifyCode::SessionsChanged>(c.ids, 1);
        EXPECT_EQ(window->RowAt(0)->IsTicked(), !c.reloads);
        EXPECT_EQ(window->RowCount(), c.blockIndex >= 0 ? 6 : 5);
        if (c.blockIndex >= 0) env.App().EditData().contacts[c.blockIndex].blocked = 0;
        ::DestroyWindow(window->GetHWND());
        Pump();
    }
}

TEST_F(BlockedUsersWindow, AReloadLeavesNoRowTickedSelectedOrHovered) {
    ASSERT_NE(Open(), nullptr);
    ClickRow(1);
    ClickRow(3);
    window->List()->SelectItem(3, false, false);
    window->RowAt(1)->HoverItem(true);
    // One contact fewer: the rows left are those of a fresh list.
    env.App().EditData().contacts[0].blocked = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionsChanged, 0, 0);
    LayOut(window->GetHWND(), window->GetPaintManager());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Carl Young", "Dan Ext " + S(20199), "Eva Stone", "Finn Lake"}));
    for (int i = 0; i < window->RowCount(); ++i) {
        SCOPED_TRACE(i);
        CBlockUserItem* row = window->RowAt(i);
        EXPECT_FALSE(row->IsTicked());
        EXPECT_FALSE(row->IsSelected());
        EXPECT_FALSE(row->IsHot());
        EXPECT_EQ(N(row->Background()->GetBkImage()), "");
        EXPECT_EQ(row->UserNameLabel()->GetTextColor(), 0xFF232333u);
    }
    EXPECT_EQ(window->List()->GetCurSel(), -1);
    // Unblocking from the reloaded list names the contact of the row.
    ClickRow(0);
    ClickNamed(L"btn_unblock");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dan Ext " + S(20199), "Eva Stone", "Finn Lake"}));
}

TEST_F(BlockedUsersWindow, CancelAndEscapeClose) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        ASSERT_NE(Open(), nullptr);
        if (escape) Key(window->GetHWND(), VK_ESCAPE);
        else ClickNamed(L"btn_cancel");
        Pump();
        EXPECT_EQ(::FindWindowW(kBlockedClass, nullptr), nullptr);
    }
}

TEST_F(BlockedUsersWindow, BadInputHasADefinedResult) {
    // Nothing blocked: the layout's tip stays, the button as the layout has it.
    for (auto& contact : env.App().EditData().contacts) contact.blocked = 0;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(window->RowCount(), 0);
    EXPECT_FALSE(Shown(L"list"));
    EXPECT_TRUE(Shown(L"containerui_tip"));
    EXPECT_FALSE(C(L"btn_unblock")->IsEnabled());

    // Ids without a contact get no row, but the list shows.
    M().chat.blockedWithoutContact = {L"ghost@chat.test", L""};
    env.App().EditData().contacts[4].blocked = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionsChanged, 0, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Eva Stone"}));
    EXPECT_TRUE(Shown(L"list"));
    EXPECT_TRUE(C(L"btn_unblock")->IsEnabled());

    // Five thousand blocked contacts all get their rows.
    auto& contacts = env.App().EditData().contacts;
    M().chat.blockedWithoutContact.clear();
    for (int i = 0; i < 5000; ++i) {
        const std::wstring id = L"user" + std::to_wstring(i) + L"@chat.test";
        const std::wstring name = L"User " + std::to_wstring(i);
        contacts.push_back(Buddy(id.c_str(), name.c_str(), Blocked));
    }
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionsChanged, 0, 0);
    ASSERT_EQ(window->RowCount(), 5001);
    EXPECT_EQ(N(window->RowAt(5000)->GetAccessibleName()), "User 4999");

    // After the container is torn down the window's notifications reach nothing.
    container.Uninit();
    Pump();
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionsChanged, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    EXPECT_EQ(::FindWindowW(kBlockedClass, nullptr), nullptr);
}

}  // namespace blockeduserstest
