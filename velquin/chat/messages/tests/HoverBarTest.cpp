// The hover bar of a conversation's list: placed in the row under the
// pointer, its buttons by the message's state, "more" opening the menu
// under itself.
#include <gtest/gtest.h>

#include "chat/messages/list/CMessageHoverOptionSession.h"
#include "chat/messages/tests/MessageMenuFixture.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class HoverBar : public chattest::MessageMenuFixture {
protected:
    CMessageHoverOptionSession* Bar() {
        return dynamic_cast<CMessageHoverOptionSession*>(helper.GetHoverOptionBar());
    }
};

// Where the menu window stood while it was open.
RECT g_menuRect;
CDrawMenu* g_watchedMenu = nullptr;

void CALLBACK NoteMenuAndClose(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    if (!g_watchedMenu) return;
    ::GetWindowRect(g_watchedMenu->m_hWnd, &g_menuRect);
    g_watchedMenu->Close();
}

// The pointer resting on a row shows the bar in it; "more" opens the row's
// menu under the button with the whole text selected for copying.
TEST_F(HoverBar, HoverShowsTheBarAndMoreOpensTheMenuUnderIt) {
    CTextMsgItemUI* row = BuildText(Held(L"h1", L"hover over me", sampleids::kAda));
    ASSERT_NE(row, nullptr);
    // The list tells the row it is hovered (the stand-in list does not do
    // it for the mouse yet); the rest is real input.
    row->HoverItem(true);
    CMessageHoverOptionSession* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetItem(), row);
    EXPECT_EQ(bar->GetParent(), row->GetMenuContainer());
    EXPECT_TRUE(bar->IsVisible());
    ASSERT_NE(bar->GetMoreButton(), nullptr);
    ASSERT_TRUE(bar->GetMoreButton()->IsVisible());
    host->Layout();

    host->Click(Middle(bar->GetMoreButton()));
    EXPECT_TRUE(bar->GetMoreButton()->IsFocused());
    EXPECT_NE(nullptr, menu.FindItem(kMenuCopyText));  // the whole text is selected
    EXPECT_EQ(std::wstring(L"hover over me"), std::wstring(row->GetSelectedText().c_str()));
    g_watchedMenu = &menu;
    g_menuRect = RECT{};
    ::SetTimer(nullptr, 0, 50, NoteMenuAndClose);
    vqtest::PumpFor(600);
    g_watchedMenu = nullptr;
    const RECT button = bar->GetMoreButton()->GetPos();
    POINT below{button.left, button.bottom};
    ::ClientToScreen(host->GetHWND(), &below);
    EXPECT_EQ(below.x, g_menuRect.left);
    EXPECT_EQ(below.y, g_menuRect.top);

    // The pointer leaving hides the bar.
    row->HoverItem(false);
    EXPECT_FALSE(bar->IsVisible());
}

// Buttons by the message's state: an undelivered message offers no
// reaction nor reply, but still its menu.
TEST_F(HoverBar, ButtonsFollowTheMessagesState) {
    struct Case {
        const wchar_t* id;
        int state;
        bool reaction, comment, more;
    };
    const Case cases[] = {
        {L"s1", 2, true, true, true},
        {L"s2", 4, false, false, true},
    };
    for (const Case& c : cases) {
        CTextMsgItemUI* row = BuildText(Held(c.id, L"state words", sampleids::kAda, c.state));
        ASSERT_NE(row, nullptr);
        // The list shows no bar over a failed send: ask the bar itself.
        CMessageHoverOptionSession* bar = Bar();
        ASSERT_NE(bar, nullptr);
        bar->ShowForItem(row);
        ASSERT_TRUE(bar->GetMoreButton());
        EXPECT_EQ(c.reaction, bar->GetEmojiButton()->IsVisible()) << c.state;
        EXPECT_EQ(c.comment, bar->GetCommentButton()->IsVisible()) << c.state;
        EXPECT_EQ(c.more, bar->GetMoreButton()->IsVisible()) << c.state;
        helper.OnItemHoverLeave(row);
    }
}

// Hovering the same row again asks nothing again; a row removed with the
// bar inside leaves the bar to its list.
TEST_F(HoverBar, SameRowTwiceAsksOnceAndARemovedRowKeepsNoBar) {
    CTextMsgItemUI* row = BuildText(Held(L"r1", L"first row", sampleids::kAda));
    CTextMsgItemUI* next = BuildText(Held(L"r2", L"second row", sampleids::kAda));
    ASSERT_TRUE(row && next);
    helper.OnItemHoverEnter(row);
    env.Log().Clear();
    helper.OnItemHoverEnter(row);
    EXPECT_EQ(0, env.Log().Count("Session.GetMessageById"));
    CMessageHoverOptionSession* bar = Bar();
    handler.RemoveItem(list, row);
    vqtest::Pump();  // rows go at the end of the message turn
    EXPECT_EQ(nullptr, bar->GetItem());
    helper.OnItemHoverEnter(next);
    EXPECT_EQ(bar, Bar());
    EXPECT_EQ(bar->GetParent(), next->GetMenuContainer());
    EXPECT_TRUE(bar->IsVisible());
}

}  // namespace
