// The compose area's ties to the rest of the window: the greeting in a
// robot's conversation, the typing time the chat list shows, screenshots
// kept from a window a profile card stands over, and where the mention list
// goes under the caret.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ConversationWindowFixture.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/CChatDataManager.h"
#include "container/CHVWndContainer.h"
#include "registry/PTUIAccessors.h"

namespace {

class ComposeHooks : public convtest::ConversationWindowTest {
protected:
    CChatListItem* ChatListRow() {
        CChatPageController* page = GetChatPageController();
        CChatListController* list = page ? page->GetChatList() : nullptr;
        CChatListPanel* listPanel = list ? list->GetPanel() : nullptr;
        return listPanel ? listPanel->FindSessionItem(panel->GetSessionId()) : nullptr;
    }
};

// The greeting button of a robot's conversation hands the robot the greeting
// behind the robot's command word, not behind any other text of the contact.
TEST_F(ComposeHooks, TheRobotGetsTheGreetingAsItsCommand) {
    ASSERT_NE(Open(L"pollbot@bots.kovrano.test"), nullptr);
    panel->SendWave();
    const std::wstring command = env.Log().ArgsOf("Session.SendCommand", 0).c_str();
    EXPECT_EQ(0u, command.find(L"pollbot@bots.kovrano.test,poll Say hello")) << command;
    EXPECT_EQ(1u, Sends().size());
}

// While the user types, the conversation's chat-list row carries the time
// the typing started; an emptied box clears it.
TEST_F(ComposeHooks, TheChatListRowTakesTheTypingTime) {
    ASSERT_NE(Open(), nullptr);
    CChatListItem* row = ChatListRow();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(ComposeBox(), nullptr);
    ComposeBox()->SetFocus();
    TypeText(L"hi");
    EXPECT_NE(0, panel->typingStartTime);
    EXPECT_EQ(panel->typingStartTime, row->GetTypingTime());
    Key('A', {VK_CONTROL});
    Key(VK_DELETE);
    EXPECT_EQ(0, panel->typingStartTime);
    EXPECT_EQ(0, row->GetTypingTime());
}

// A profile card opened by a click covers the window: the screenshot is
// dropped until it goes.
TEST_F(ComposeHooks, AClickedProfileCardKeepsTheScreenshotOut) {
    ASSERT_NE(Open(), nullptr);
    ::ShowWindow(Main(), SW_SHOWNOACTIVATE);
    LayOut();
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
    ::ReleaseDC(nullptr, screen);
    CChatProfileCardWnd* card = CHVWndContainer::GetInstance().FindOrCreateProfileCard(Text(), true);
    ASSERT_NE(card, nullptr);
    card->clickMode = 1;
    panel->PlaceCapturedImage(bitmap, L"C:\\shots\\a.png");
    EXPECT_EQ(0, panel->CountComposeObjects());
    card->clickMode = 0;
    panel->PlaceCapturedImage(bitmap, L"C:\\shots\\b.png");
    EXPECT_EQ(1, panel->CountComposeObjects());
    ::DeleteObject(bitmap);
}

// The mention list stands 25 units below the caret, in screen coordinates.
TEST_F(ComposeHooks, TheMentionListAnchorIsBelowTheCaret) {
    ASSERT_NE(Open(), nullptr);
    ::ShowWindow(Main(), SW_SHOWNOACTIVATE);
    LayOut();
    ASSERT_NE(ComposeBox(), nullptr);
    ComposeBox()->SetFocus();
    TypeText(L"abc");
    POINT caret = {0, 0};
    ASSERT_TRUE(::GetCaretPos(&caret));
    ::ClientToScreen(Main(), &caret);
    ASSERT_EQ(100u, panel->GetScaleFactor());
    const POINT anchor = panel->GetMentionListAnchor();
    EXPECT_EQ(caret.x, anchor.x);
    EXPECT_EQ(caret.y + 25, anchor.y);
    // Without a shown list nothing moves (and nothing fails).
    panel->RepositionMentionList();
}


// A new layout (a DPI change) leaves the compose box plain; a hidden panel
// marks its session so its rows are redone when it shows again.
TEST_F(ComposeHooks, ALayoutChangeResetsTheBoxAndMarksAHiddenSession) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(ComposeBox(), nullptr);
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    ComposeBox()->SetFocus();
    TypeText(L"word");
    ComposeBox()->SetSel(0, 4);
    Key('B', {VK_CONTROL});
    ASSERT_TRUE(panel->GetInputBoxHelper().GetSelectionStyles().bold);
    panel->ReLayout();
    ComposeBox()->SetSel(0, 4);
    EXPECT_FALSE(panel->GetInputBoxHelper().GetSelectionStyles().bold);
    EXPECT_FALSE(data->GetSessionFlag(panel->GetSessionId(), 4));
    panel->SetVisible(false);
    panel->ReLayout();
    EXPECT_TRUE(data->GetSessionFlag(panel->GetSessionId(), 4));
    panel->SetVisible(true);
}

}  // namespace

namespace {

// A text taller than the box: the input area grows by exactly what the text
// grew, as measured, though the height comes from the box's own layout.
TEST_F(ComposeHooks, AnOverflowingTextGrowsTheInputAreaByItsHeight) {
    ASSERT_NE(Open(), nullptr);
    ::ShowWindow(Main(), SW_SHOWNOACTIVATE);
    DuiLib::CRichEditUI* box = ComposeBox();
    ASSERT_TRUE(box && panel->wholeInput);
    panel->minInputHeight = 0;
    auto fit = [box] { return box->GetFitContentSize(box->GetPos().right - box->GetPos().left).cy; };
    box->SetText(L"one line");
    panel->ResizeInputArea();
    LayOut();
    const int oneLine = fit(), shortHeight = panel->wholeInput->GetFixedHeight(true);
    box->SetText(L"first line\rsecond line\rthird line\rand a fourth one that is long enough to wrap in the box once");
    LayOut();
    ASSERT_GT(box->GetScrollRange().cy, 0);  // it overflows the box
    panel->ResizeInputArea();
    ASSERT_LT(panel->wholeInput->GetFixedHeight(true), box->GetMaxHeight(true));
    EXPECT_EQ(shortHeight + fit() - oneLine, panel->wholeInput->GetFixedHeight(true));
}

// The key that makes the text overflow the box brings its scroll bar at
// once, before the box is laid out again: the input area grows at that key
// by the lines the text takes at the box's text width (as the box then
// shows them), not by fewer lines measured at the whole box's width.
TEST_F(ComposeHooks, TheInputAreaGrowsAtTheKeyThatBringsTheScrollBar) {
    ASSERT_NE(Open(), nullptr);
    ::ShowWindow(Main(), SW_SHOWNOACTIVATE);
    DuiLib::CRichEditUI* box = ComposeBox();
    ASSERT_TRUE(box && panel->wholeInput);
    panel->minInputHeight = 0;
    LayOut();
    box->SetFocus();
    auto barShown = [box] { return box->GetVerticalScrollBar() && box->GetVerticalScrollBar()->IsVisible(); };
    ASSERT_FALSE(barShown());
    // Short words typed key by key (no layout between them) until the bar
    // comes.
    int key = 0;
    for (; key < 2000 && !barShown(); ++key) TypeText(key % 4 == 3 ? L" " : L"w");
    ASSERT_TRUE(barShown());
    const int atKey = panel->wholeInput->GetFixedHeight(true);
    ASSERT_LT(atKey, box->GetMaxHeight(true));
    // The box laid out where it stands now shows the same lines; asked
    // again, the input area keeps its height.
    box->SetPos(box->GetPos(), false);
    panel->ResizeInputArea();
    EXPECT_EQ(atKey, panel->wholeInput->GetFixedHeight(true)) << "key " << key;
}

// A line wider than the box wraps (nothing scrolls out of view sideways),
// and the input area grows by the height its lines take at the box's text
// width.
TEST_F(ComposeHooks, ALongLineWrapsAndTheInputAreaGrowsWithItsLines) {
    ASSERT_NE(Open(), nullptr);
    ::ShowWindow(Main(), SW_SHOWNOACTIVATE);
    DuiLib::CRichEditUI* box = ComposeBox();
    ASSERT_TRUE(box && panel->wholeInput);
    panel->minInputHeight = 0;
    auto fit = [box] {
        const RECT area = box->GetTextRect();
        return box->GetFitContentSize(area.right - area.left).cy;
    };
    box->SetText(L"one line");
    LayOut();
    panel->ResizeInputArea();
    LayOut();
    const int oneLine = fit(), shortHeight = panel->wholeInput->GetFixedHeight(true);
    std::wstring words;
    for (int i = 0; i < 30; ++i) words += L"word ";
    box->SetText(words.c_str());
    LayOut();
    panel->ResizeInputArea();
    LayOut();
    EXPECT_GT(box->GetLineCount(), 1);
    const RECT area = box->GetTextRect();
    EXPECT_LT(box->GetCharPos(static_cast<long>(words.size()) - 1).x, area.right);
    ASSERT_LT(panel->wholeInput->GetFixedHeight(true), box->GetMaxHeight(true));
    EXPECT_EQ(shortHeight + fit() - oneLine, panel->wholeInput->GetFixedHeight(true));
}

}  // namespace
