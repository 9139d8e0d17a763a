// The tip at a conversation's emoji button: shown without the focus for two
// seconds, a second tip restarting the two seconds with its text.
#include "ReactionPopupsFixture.h"
#include "chat/popups/CEmojiNotificationWnd.h"

namespace reacttest {
namespace {

class EmojiTip : public ReactionPopups {};

TEST_F(EmojiTip, ShowsAtTheButtonWithoutTheFocusAndGoesAfterTwoSeconds) {
    DuiLib::CControlUI* button = row;  // any visible control of the conversation
    CEmojiNotificationWnd tip;
    tip.ShowAtButton(button, L"This image cannot be added to your custom emoji.");
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_NE(::GetActiveWindow(), tip.GetHWND());
    EXPECT_EQ(::SendMessageW(tip.GetHWND(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    ASSERT_NE(tip.GetTextControl(), nullptr);
    EXPECT_EQ(std::wstring(tip.GetTextControl()->GetText().GetData()), std::wstring(L"This image cannot be added to your custom emoji."));
    EXPECT_EQ(tip.GetTextControl()->GetMaxWidth(), 180);
    // A second request within the two seconds: the new text, the window
    // above the button.
    tip.ShowAtButton(button, L"again");
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(std::wstring(tip.GetTextControl()->GetText().GetData()), std::wstring(L"again"));
    RECT window = {}, buttonRect = button->GetPos();
    tip.GetWindowRect(&window);
    POINT buttonTop = {buttonRect.left, buttonRect.top};
    ::ClientToScreen(host->GetHWND(), &buttonTop);
    EXPECT_LE(window.bottom, buttonTop.y + 1);
    ::SendMessageW(tip.GetHWND(), WM_TIMER, CEmojiNotificationWnd::kHideTimer, 0);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_TRUE(tip.Hide()) << "hiding a hidden tip is harmless";
}

}  // namespace
}  // namespace reacttest
