// A conversation in the real main window used as a person does: keys are
// posted to the window and run through the host's message loop, whose
// TranslateMessage makes each key's character; the selection moves with
// Shift and the arrows; pictures come from the clipboard; buttons are
// clicked with mouse messages. What reaches the messenger is read from the
// host stand-in's record of each send.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoundComposeFixture.h"
#include "ScratchFilesFixture.h"
#include "chat/conversation/panel/UploadFileChooser.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/tests/RichEditPictures.h"
#include "menu/CSafeDrawMenu.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// A key down and up while `modifiers` are held, posted to `window` and run
// through the host's loop as the system delivers a real key.
void Press(HostEnvironment& env, HWND window, UINT vk, std::initializer_list<int> modifiers = {}) {
    tktest::HeldKeys held(modifiers);
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(window, WM_KEYDOWN, vk, scan | 1);
    ::PostMessageW(window, WM_KEYUP, vk, scan | 0xC0000001);
    env.PumpPending();
}

// The part of a recorded send between its body and its end-to-end value:
// mentions, style ranges by kind and emoji, in the stand-in's order.
std::wstring RangesOf(const std::wstring& send) {
    const size_t body = send.find(L",body=\"");
    size_t end = body == std::wstring::npos ? body : send.find(L'"', body + 7);
    while (end != std::wstring::npos && send[end - 1] == L'\\') end = send.find(L'"', end + 1);
    const size_t e2e = send.find(L",e2e=");
    if (end == std::wstring::npos || e2e == std::wstring::npos) return L"?";
    return send.substr(end + 1, e2e - end - 1);
}

std::wstring Span(int start, int end) { return L"[" + std::to_wstring(start) + L":" + std::to_wstring(end) + L"]"; }

class TypedCompose : public convtest::BoundComposeTest {
protected:
    void SetUp() override {
        convtest::BoundComposeTest::SetUp();
        if (HasFatalFailure()) return;
        Click(panel->composeBox);
        ASSERT_TRUE(panel->composeBox->IsFocused());
    }
    void Press(UINT vk, std::initializer_list<int> modifiers = {}) { ::Press(env, Main(), vk, modifiers); }
    // Each character as the key that makes it, with Shift where the layout
    // needs it.
    void TypeKeys(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p) {
            const SHORT key = ::VkKeyScanW(*p);
            ASSERT_NE(key, -1) << int(*p);
            if (HIBYTE(key) & 1)
                Press(LOBYTE(key), {VK_SHIFT});
            else
                Press(LOBYTE(key));
        }
    }
    // Shift+Left `count` times: the last `count` characters typed are selected.
    void SelectBack(int count) {
        for (int i = 0; i < count; ++i) Press(VK_LEFT, {VK_SHIFT});
    }
    // Ctrl+I types a tab as well, which the box refuses until its timer.
    void Italic() {
        Press('I', {VK_CONTROL});
        FireThreadTimers();
    }
    // The clipboard is the display's, shared with other programs: it holds
    // a test's picture only while the test pastes it.
    bool PutPictureOnClipboard() {
        std::vector<uint32_t> pixels(16 * 16, 0xFF20A040u);
        HBITMAP bitmap = ::CreateBitmap(16, 16, 1, 32, pixels.data());
        bool put = false;
        if (::OpenClipboard(Main())) {
            ::EmptyClipboard();
            put = ::SetClipboardData(CF_BITMAP, bitmap) != nullptr;  // the clipboard owns it now
            ::CloseClipboard();
        }
        if (!put) ::DeleteObject(bitmap);
        return put;
    }
    void EmptyClipboard() {
        if (!::OpenClipboard(Main())) return;
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    void TearDown() override {
        EmptyClipboard();
        convtest::BoundComposeTest::TearDown();
    }
    const SendMessageParams& LastSend() { return env.App().Messenger().LastSend(); }
};

// Each row is typed into the empty box and sent with Enter: Shift+Enter
// breaks the line and sends nothing, Ctrl+B, Ctrl+I and Ctrl+Shift+X style the selection,
// Ctrl+Shift+8 makes the caret's line a bullet. A line break is one
// character ("\r") in the body, as it is in the box, so every range after
// it still covers what was styled.
TEST_F(TypedCompose, ShortcutsShapeTheOneTextSendThatEnterMakes) {
    struct Case {
        const char* what;
        std::function<void()> type;
        const wchar_t* body;
        const wchar_t* ranges;
    };
    const Case cases[] = {
        {"line break",
         [&] {
             TypeKeys(L"one");
             Press(VK_RETURN, {VK_SHIFT});
             TypeKeys(L"two");
         },
         L"one\rtwo", L""},
        {"bold",
         [&] {
             TypeKeys(L"plain bold");
             SelectBack(4);
             Press('B', {VK_CONTROL});
         },
         L"plain bold", L",style1=[6:9]"},
        {"italic",
         [&] {
             TypeKeys(L"an aside");
             SelectBack(5);
             Italic();
         },
         L"an aside", L",style2=[3:7]"},
        // Ctrl+Shift+X's character (24) would complete a cut: the clipboard
        // would take the last deleted text (the "x").
        {"strikeout",
         [&] {
             TypeKeys(L"keep thisx");
             Press(VK_BACK);
             SelectBack(4);
             EmptyClipboard();
             Press('X', {VK_CONTROL, VK_SHIFT});
             EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT)) << "strikeout wrote the clipboard";
         },
         L"keep this", L",style3=[5:8]"},
        {"bullet on the last line",
         [&] {
             TypeKeys(L"list");
             Press(VK_RETURN, {VK_SHIFT});
             TypeKeys(L"item");
             Press('8', {VK_CONTROL, VK_SHIFT});
         },
         L"list\ritem", L",style4=[5:8]"},
        {"all of them after line breaks",
         [&] {
             TypeKeys(L"Hello world");
             Press(VK_RETURN, {VK_SHIFT});
             TypeKeys(L"first point");
             Press(VK_HOME);
             for (int i = 0; i < 5; ++i) Press(VK_RIGHT, {VK_SHIFT});
             Press('B', {VK_CONTROL});
             Press(VK_END);
             Press(VK_RETURN, {VK_SHIFT});
             TypeKeys(L"second");
             SelectBack(6);
             Italic();
             Press(VK_END);
             Press('8', {VK_CONTROL, VK_SHIFT});
         },
         L"Hello world\rfirst point\rsecond", L",style1=[12:16],style2=[24:29],style4=[24:29]"},
    };
    for (const Case& c : cases) {
        const size_t before = Sends().size();
        c.type();
        EXPECT_EQ(Sends().size(), before) << c.what << ": sent before Enter";
        Press(VK_RETURN);
        const std::vector<std::wstring> sends = Sends();
        ASSERT_EQ(sends.size(), before + 1) << c.what;
        EXPECT_EQ(std::wstring(LastSend().body.c_str()), c.body) << c.what << ": " << sends.back();
        EXPECT_EQ(LastSend().kind, 0) << c.what;
        EXPECT_EQ(RangesOf(sends.back()), c.ranges) << c.what;
        EXPECT_EQ(panel->composeBox->GetTextLength(), 0) << c.what;
    }
}

// The window's client area painted on white into a bitmap of its own.
struct PaintedWindow {
    PaintedWindow(HWND window, DuiLib::CPaintManagerUI* pm) {
        RECT all;
        ::GetClientRect(window, &all);
        HDC screen = ::GetDC(window);
        dc = ::CreateCompatibleDC(screen);
        bitmap = ::CreateCompatibleBitmap(screen, all.right, all.bottom);
        ::ReleaseDC(window, screen);
        old = ::SelectObject(dc, bitmap);
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        pm->PaintTo(dc, all);
    }
    ~PaintedWindow() {
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    PaintedWindow(const PaintedWindow&) = delete;
    PaintedWindow& operator=(const PaintedWindow&) = delete;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// The window painted; the box's pixels of its characters
// [from, to) on their line, row by row: each pixel's darkness (0 white,
// 255 black).
std::vector<std::vector<int>> DrawnCharacters(HWND window, DuiLib::CPaintManagerUI* pm, DuiLib::CRichEditUI* box,
                                              long from, long to) {
    const PaintedWindow painted(window, pm);
    HDC dc = painted.dc;
    const POINT start = box->GetCharPos(from), end = box->GetCharPos(to);
    const RECT boxAt = box->GetPos();
    const int lineHeight = box->Scale(20);
    std::vector<std::vector<int>> rows;
    for (int y = std::max<int>(start.y - 2, boxAt.top); y < std::min<int>(start.y + lineHeight + 2, boxAt.bottom); ++y) {
        std::vector<int> row;
        for (int x = start.x; x < end.x; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y);
            row.push_back(255 - (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
        }
        rows.push_back(row);
    }
    return rows;
}

int Ink(const std::vector<std::vector<int>>& rows) {
    int ink = 0;
    for (const auto& row : rows)
        for (int dark : row) ink += dark;
    return ink;
}

// The box draws what the format shortcuts set on a selection: of "word
// word" the second word, styled, is drawn otherwise than the plain first
// (bold with more ink, strikeout with a line across it), and the style
// goes on with what is typed after it.
TEST_F(TypedCompose, TheBoxDrawsTheStylesItsShortcutsSet) {
    struct Case {
        const char* what;
        std::function<void()> style;
        bool moreInk, lineAcross;
    };
    const Case cases[] = {
        {"bold", [&] { Press('B', {VK_CONTROL}); }, true, false},
        {"italic", [&] { Italic(); }, false, false},
        {"strikeout", [&] { Press('X', {VK_CONTROL, VK_SHIFT}); }, false, true},
    };
    for (const Case& c : cases) {
        panel->composeBox->SetText(L"");
        TypeKeys(L"word word");
        SelectBack(4);
        c.style();
        Press(VK_END);
        LayOut();
        const auto plain = DrawnCharacters(Main(), Pm(), panel->composeBox, 0, 4);
        const auto styled = DrawnCharacters(Main(), Pm(), panel->composeBox, 5, 9);
        ASSERT_GT(Ink(plain), 10 * 255) << c.what << ": the plain word is not drawn";
        EXPECT_TRUE(plain != styled) << c.what << ": drawn as the plain word";
        if (c.moreInk) EXPECT_GT(Ink(styled), Ink(plain) * 11 / 10) << c.what;
        if (c.lineAcross) {
            const int width = static_cast<int>(styled.front().size());
            const bool across = std::any_of(styled.begin(), styled.end(), [width](const std::vector<int>& row) {
                return std::count_if(row.begin(), row.end(), [](int dark) { return dark > 128; }) >= width * 8 / 10;
            });
            EXPECT_TRUE(across) << c.what << ": no line drawn across the word";
        }
        EmptyClipboard();
    }
}

// A legacy emoji typed as its shortcut between words stands on the line as
// a letter does: the picture's bottom on the text's baseline.
TEST_F(TypedCompose, ATypedEmojiStandsOnTheBaseline) {
    TypeKeys(L"xx :smile: xx");
    LayOut();
    const auto objects = panel->composeBox->GetObjectIds();
    ASSERT_EQ(objects.size(), 1u) << "one picture";
    const long picture = objects.begin()->first;
    const PaintedWindow painted(Main(), Pm());
    const emojitest::DrawnBottoms at =
        emojitest::BottomsOnTheLine(painted.dc, panel->composeBox, 0, 2, picture);
    ASSERT_GE(at.textBottom, 0);
    ASSERT_GE(at.pictureBottom, 0);
    EXPECT_NEAR(at.pictureBottom, at.textBottom, 1) << "the picture's bottom against the baseline";
}

// Text, a legacy emoji typed as its shortcut (the blank after it makes the
// picture), more text in bold and a picture pasted with Ctrl+V: Enter sends
// the text, with the emoji's code text and its range where the picture
// stood and the bold range moved past the code, then the picture as a
// picture message of its own.
TEST_F(TypedCompose, TextEmojiTextAndAPastedPictureGoAsOneTextThenOnePicture) {
    ASSERT_FALSE(panel->GetCaptureFolder().IsEmpty()) << "the pasted picture needs a folder";
    CEmojiHelper* emoji = GetEmojiHelper();
    IEmojiItem* smile = emoji ? emoji->FindLegacyEmojiByShortcut(L":smile:") : nullptr;
    ASSERT_NE(smile, nullptr);
    Text code;
    emoji->GetLegacyEmojiText(smile->GetId(), code);
    ASSERT_FALSE(code.IsEmpty());

    TypeKeys(L"see");
    Press(VK_RETURN, {VK_SHIFT});
    TypeKeys(L"look :smile: here");
    EXPECT_EQ(panel->composeBox->GetObjectIds().size(), 1u) << "the shortcut became one picture";
    SelectBack(4);
    Press('B', {VK_CONTROL});
    Press(VK_END);

    // The key down alone: its character would paste the picture a second
    // time (see CtrlVThroughTheLoopPastesThePictureOnce).
    ASSERT_TRUE(PutPictureOnClipboard());
    Key('V', {VK_CONTROL});
    EmptyClipboard();
    ASSERT_EQ(panel->composeBox->GetObjectIds().size(), 2u) << "the pasted picture is in the box";
    EXPECT_TRUE(Sends().empty());

    Press(VK_RETURN);
    const std::vector<std::wstring> sends = Sends();
    ASSERT_EQ(sends.size(), 2u);
    // "see", the line break, "look ": the code text stands at 9; "here"
    // follows it and the blank.
    const int at = 9, bold = at + code.GetLength() + 1;
    const std::wstring body = L"body=\"see\\rlook " + std::wstring(code.c_str()) + L" here\"";
    EXPECT_EQ(sends[0].compare(0, 2, L"0,"), 0) << sends[0];
    EXPECT_NE(sends[0].find(body), std::wstring::npos) << sends[0];
    EXPECT_EQ(RangesOf(sends[0]), L",style1=" + Span(bold, bold + 3) + L",emoji" + Span(at, at + code.GetLength() - 1) +
                                      code.c_str());
    EXPECT_EQ(sends[1].compare(0, 2, L"5,"), 0) << sends[1];
    EXPECT_EQ(panel->composeBox->GetTextLength(), 0);
    EXPECT_TRUE(panel->composeBox->GetObjectIds().empty());
}

// Ctrl+V through the loop: the compose box's shortcut pastes the picture
// when the key goes down; the character the loop made of the key (22) must
// not reach the input handler, which would paste the picture again.
TEST_F(TypedCompose, CtrlVThroughTheLoopPastesThePictureOnce) {
    TypeKeys(L"pic");
    ASSERT_TRUE(PutPictureOnClipboard());
    Press('V', {VK_CONTROL});
    EmptyClipboard();
    EXPECT_EQ(panel->composeBox->GetObjectIds().size(), 1u);
}

// Upload from the computer through the button: with no cloud storage the
// click goes straight to the file chooser and the chosen file is sent; with
// four the menu of storages and the computer opens instead.
class TypedUpload : public convtest::ScratchFilesTest {
protected:
    // Answers the chosen paths and remembers how it was asked.
    struct Chooser : IUploadFileChooser {
        bool Choose(HWND owner, LPOFNHOOKPROC hook, std::vector<Text>& out) override {
            ++calls;
            askedBy = owner;
            withHook = hook != nullptr;
            out = paths;
            return true;
        }
        std::vector<Text> paths;
        int calls = 0;
        HWND askedBy = nullptr;
        bool withHook = false;
    };
    void TearDown() override {
        SetUploadFileChooser(nullptr);
        if (CSafeDrawMenu* menu = CChatMsgPanel::GetUploadMenu()) menu->Close();
        convtest::ScratchFilesTest::TearDown();
    }
};

TEST_F(TypedUpload, TheButtonChoosesFilesAtOnceWithoutStoragesAndOpensTheMenuWithFour) {
    const struct {
        std::vector<int32_t> storages;
        bool menu;
    } cases[] = {{{}, false}, {{1, 2, 3, 4}, true}};
    Chooser chooser;
    SetUploadFileChooser(&chooser);
    chooser.paths = {MakeFile(L"notes.txt", 12)};
    for (const auto& c : cases) {
        env.App().Messenger().chat.cloudStorageKinds = c.storages;
        const int asked = chooser.calls;
        const size_t sent = SendsOfKind(10).size();
        DuiLib::CControlUI* button = panel->FindSubControl(L"btn_upload");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsVisible());
        Click(button);
        drivenwnd::Pump();
        CSafeDrawMenu* menu = CChatMsgPanel::GetUploadMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->IsVisible(), c.menu) << c.storages.size();
        EXPECT_EQ(chooser.calls - asked, c.menu ? 0 : 1) << c.storages.size();
        const std::vector<std::wstring> files = SendsOfKind(10);
        ASSERT_EQ(files.size() - sent, c.menu ? 0u : 1u) << c.storages.size();
        if (c.menu) {
            for (int item : {80, 81, 82, 83, 84}) EXPECT_NE(menu->FindItem(item), nullptr) << item;
            menu->Close();
        } else {
            EXPECT_EQ(chooser.askedBy, Main());
            EXPECT_TRUE(chooser.withHook);
            EXPECT_NE(files.back().find(L",file=" + std::wstring(chooser.paths[0].c_str())), std::wstring::npos)
                << files.back();
        }
    }
}

}  // namespace
