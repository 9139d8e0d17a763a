// The skin-tone popup of the emoji picker: its order, a choice, its place
// on screen and its closing.
#include "EmojiPickerFixture.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/emoji/CUnicodeEmojiSkintoneSelectWindow.h"
#include "utils/UIWindowUtils.h"

using namespace pickertest;

namespace {

class SkinTones : public EmojiPickerTest {
protected:
    CUnicodeEmojiSkintoneSelectWindow* OpenTones(RecordingSink& sink) {
        Open(sink);
        Click(Find(L"btn_emoji_panel_skin_tone"));
        return Panel()->GetSkinToneWindow();
    }
    static std::vector<std::wstring> Order(CUnicodeEmojiSkintoneSelectWindow& window) {
        std::vector<std::wstring> tones;
        for (int i = 0; i < CUnicodeEmojiSkintoneSelectWindow::kToneCount; ++i)
            tones.push_back(window.GetButton(i) ? window.GetButton(i)->GetUserData().GetData() : L"?");
        return tones;
    }
    void ClickTone(CUnicodeEmojiSkintoneSelectWindow& window, int index) {
        LayOutWindow(window.GetHWND());
        const RECT r = window.GetButton(index)->GetPos();
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(window.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(window.GetHWND(), WM_LBUTTONUP, 0, at);
    }
};

TEST_F(SkinTones, TheButtonOpensTheSixTonesWithTheCurrentOneFirst) {
    RecordingSink sink;
    CUnicodeEmojiSkintoneSelectWindow* window = OpenTones(sink);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(::IsWindowVisible(window->GetHWND()));
    wchar_t className[64] = {};
    ::GetClassNameW(window->GetHWND(), className, 64);
    EXPECT_STREQ(className, L"QPEmojiSkintoneSelectWndClass");
    EXPECT_EQ(Order(*window), (std::vector<std::wstring>{L"", L"1f3fb", L"1f3fc", L"1f3fd", L"1f3fe", L"1f3ff"}));
    EXPECT_NE(window->GetButton(0)->GetImage(), nullptr) << "the thumbs-up pictures load";
    H().SetSkinTone(L"1f3fd", 0);
    EXPECT_EQ(Order(*window), (std::vector<std::wstring>{L"1f3fd", L"", L"1f3fb", L"1f3fc", L"1f3fe", L"1f3ff"}));
    // It never takes the activation.
    EXPECT_EQ(::SendMessageW(window->GetHWND(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

TEST_F(SkinTones, AClickStoresTheToneAndClosesEvenForTheCurrentTone) {
    RecordingSink sink;
    CUnicodeEmojiSkintoneSelectWindow* window = OpenTones(sink);
    ASSERT_NE(window, nullptr);
    ClickTone(*window, 2);
    EXPECT_EQ(H().GetSkinTone(), Text(L"1f3fc"));
    EXPECT_FALSE(::IsWindowVisible(window->GetHWND()));
    // The panel's cells follow.
    EXPECT_EQ(Cell(L":thumbsup:")->GetTonedEmoji()->GetShortName(), Text(L":thumbsup_tone2:"));
    // The current tone again: nothing changes, the window still closes.
    Click(Find(L"btn_emoji_panel_skin_tone"));
    ASSERT_TRUE(::IsWindowVisible(window->GetHWND()));
    ClickTone(*window, 0);
    EXPECT_EQ(H().GetSkinTone(), Text(L"1f3fc"));
    EXPECT_FALSE(::IsWindowVisible(window->GetHWND()));
    // The picker stayed open all along.
    EXPECT_TRUE(::IsWindowVisible(PickerWindow()));
}

TEST_F(SkinTones, NearAScreenEdgeTheWindowStaysInTheWorkArea) {
    RecordingSink sink;
    CUnicodeEmojiSkintoneSelectWindow* window = OpenTones(sink);
    ASSERT_NE(window, nullptr);
    RECT work = {};
    ASSERT_TRUE(GetMonitorRect(&work, true, ::MonitorFromWindow(window->GetHWND(), MONITOR_DEFAULTTONEAREST)));
    for (POINT at : {POINT{work.right - 10, work.bottom - 5}, POINT{work.left - 50, work.top - 30}}) {
        window->ShowAt(at);
        RECT placed = {};
        ::GetWindowRect(window->GetHWND(), &placed);
        EXPECT_GE(placed.left, work.left);
        EXPECT_GE(placed.top, work.top);
        EXPECT_LE(placed.right, work.right);
        EXPECT_LE(placed.bottom, work.bottom);
        EXPECT_EQ(placed.right - placed.left, DuiLib::CHighDpi::ToPixel(185, window));
    }
}

TEST_F(SkinTones, ItClosesHalfASecondAfterTheMouseLeftAndKeepsThePickerOpen) {
    RecordingSink sink;
    CUnicodeEmojiSkintoneSelectWindow* window = OpenTones(sink);
    ASSERT_NE(window, nullptr);
    Picker()->StartHideTimer();
    ::SendMessageW(window->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    Pump();
    EXPECT_FALSE(Picker()->hideTimerRunning) << "moves over the tones keep the picker";
    EXPECT_FALSE(window->IsHideTimerRunning());
    ::SendMessageW(window->GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(-20, -20));
    EXPECT_TRUE(window->IsHideTimerRunning());
    timers.Advance(CUnicodeEmojiSkintoneSelectWindow::kHideDelayMs);
    EXPECT_FALSE(::IsWindowVisible(window->GetHWND()));
    ::ReleaseCapture();
}

}  // namespace
