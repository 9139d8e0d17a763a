// The windowless rich edit over riched20's text services: text, selection,
// undo, formats, lines, notifications and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DuiCtlTestWindow.h"
#include "DuiTestSupport.h"
#include "TestProcess.h"

using namespace DuiLib;

namespace {

struct NotifyLog : INotifyUI {
    std::vector<std::wstring> types;
    std::vector<TNotifyUI> msgs;
    RECT lastResize = {0, 0, 0, 0};  // copied: the record lives only during the call
    void Notify(TNotifyUI& msg) override {
        types.push_back(std::wstring(msg.sType));
        msgs.push_back(msg);
        if (msg.sType == L"richeditreqsize" && msg.lParam)
            lastResize = reinterpret_cast<const REQRESIZE*>(msg.lParam)->rc;
    }
    int Count(const wchar_t* type) const {
        int n = 0;
        for (const auto& t : types) n += t == type;
        return n;
    }
};

// A rich edit attached to a window-less paint manager, laid out at a
// fixed rectangle.
class RichEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        pm.Init(nullptr);
        edit = new CRichEditUI;
        pm.AttachDialog(edit);
        pm.AddNotifier(&log);
        edit->SetPos({0, 0, 300, 200});
        ASSERT_TRUE(edit->IsTextServicesReady());
    }
    void Type(const wchar_t* text) {
        for (const wchar_t* p = text; *p; ++p) {
            TEventUI e;
            e.Type = UIEVENT_CHAR;
            e.chKey = *p;
            e.wParam = *p;
            edit->DoEvent(e);
        }
    }
    void Key(UINT vk) {
        TEventUI e;
        e.Type = UIEVENT_KEYDOWN;
        e.chKey = TCHAR(vk);
        e.wParam = vk;
        edit->DoEvent(e);
    }

    CPaintManagerUI pm;
    CRichEditUI* edit = nullptr;  // owned by pm
    NotifyLog log;
};

}  // namespace

TEST_F(RichEditTest, TextRoundTrips) {
    const wchar_t* texts[] = {L"Hello world", L"", L"\x4F60\x597D \xD83D\xDE00 caf\xE9"};
    for (const wchar_t* t : texts) {
        edit->SetText(t);
        EXPECT_EQ(std::wstring(t), std::wstring(edit->GetText())) << t;
    }
    // A line end is the one "\r" the edit keeps, so an index into the text
    // is a character position.
    edit->SetText(L"line one\r\nline two\r\n\r\nfour");
    EXPECT_EQ(L"line one\rline two\r\rfour", std::wstring(edit->GetText()));
    EXPECT_EQ(edit->GetTextLength(), long(edit->GetText().GetLength()));
    EXPECT_EQ(L"line two", std::wstring(edit->GetTextRange(edit->LineIndex(1), edit->LineIndex(1) + 8)));
    // What the edit keeps is known without reading it, and reads back as set.
    const wchar_t* ends[] = {L"a\r\nb", L"a\nb", L"a\rb", L"a\r\r\nb", L"a\n\rb", L"\r\n\r\n", L"a\r\n",
                             L"a\r\r", L"a\x0B" L"b\tc\x2029" L"d\x85"};
    for (const wchar_t* t : ends) {
        edit->SetText(t);
        const std::wstring kept = CRichEditUI::StoredText(t).Str();
        EXPECT_EQ(std::wstring(edit->GetText()), kept) << t;
        edit->SetText(kept.c_str());
        EXPECT_EQ(std::wstring(edit->GetText()), kept) << t;
        // Each character of the text is found at its stored position.
        const std::wstring given = t;
        const std::vector<long> at = CRichEditUI::StoredPositions(t);
        ASSERT_EQ(at.size(), given.size() + 1) << t;
        EXPECT_EQ(at.back(), long(kept.size())) << t;
        for (size_t i = 0; i < given.size(); ++i) {
            if (given[i] != L'\r' && given[i] != L'\n') EXPECT_EQ(kept[size_t(at[i])], given[i]) << t << " at " << i;
        }
    }
    // A line end of two characters is one: what follows moves back by one.
    EXPECT_EQ(CRichEditUI::StoredPositions(L"a\r\nb\r\r\nc"), (std::vector<long>{0, 1, 1, 2, 3, 3, 3, 4, 5}));
    edit->SetText(L"Hello world");
    EXPECT_EQ(11, edit->GetTextLength());
    EXPECT_EQ(L"lo wo", std::wstring(edit->GetTextRange(3, 8)));
    edit->AppendText(L"!");
    EXPECT_EQ(L"Hello world!", std::wstring(edit->GetText()));
    edit->InsertText(5, L",");
    EXPECT_EQ(L"Hello, world!", std::wstring(edit->GetText()));
}

TEST_F(RichEditTest, SelectionReplaceUndoAndRedo) {
    edit->SetText(L"Hello world");
    edit->EmptyUndoBuffer();
    edit->SetSel(6, 11);
    long start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(6, start);
    EXPECT_EQ(11, end);
    EXPECT_EQ(L"world", std::wstring(edit->GetSelText()));
    edit->ReplaceSel(L"there", true);
    EXPECT_EQ(L"Hello there", std::wstring(edit->GetText()));
    ASSERT_TRUE(edit->CanUndo());
    EXPECT_TRUE(edit->Undo());
    EXPECT_EQ(L"Hello world", std::wstring(edit->GetText()));
    ASSERT_TRUE(edit->CanRedo());
    EXPECT_TRUE(edit->Redo());
    EXPECT_EQ(L"Hello there", std::wstring(edit->GetText()));
    // Without undo the replacement cannot be taken back.
    edit->EmptyUndoBuffer();
    edit->SetSelAll();
    edit->ReplaceSel(L"gone", false);
    EXPECT_FALSE(edit->CanUndo());
    edit->SetSelNone();
    edit->GetSel(start, end);
    EXPECT_EQ(start, end);
}

TEST_F(RichEditTest, TypingRespectsLimitReadOnlyAndReturn) {
    edit->SetWantReturn(false);
    edit->SetLimitText(5);
    Type(L"abcdefg");
    EXPECT_EQ(L"abcde", std::wstring(edit->GetText()));
    EXPECT_EQ(5, edit->GetLimitText());
    edit->SetLimitText(0);
    edit->SetReadOnly(true);
    Type(L"xy");
    EXPECT_EQ(L"abcde", std::wstring(edit->GetText()));
    edit->SetReadOnly(false);
    Type(L"xy");
    EXPECT_EQ(L"abcdexy", std::wstring(edit->GetText()));
    // Enter without want-return reports "return" and inserts nothing.
    Key(VK_RETURN);
    Type(L"\r");
    EXPECT_EQ(1, log.Count(L"return"));
    EXPECT_EQ(L"abcdexy", std::wstring(edit->GetText()));
    edit->SetWantReturn(true);
    Key(VK_RETURN);
    Type(L"\rz");
    EXPECT_EQ(L"abcdexy\rz", std::wstring(edit->GetText()));
}

TEST_F(RichEditTest, CharacterAndParagraphFormatsRoundTrip) {
    edit->SetText(L"Hello world");
    edit->SetSel(0, 5);
    CHARFORMAT2W cf = {};
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_COLOR;
    cf.dwEffects = CFE_BOLD;
    cf.crTextColor = RGB(200, 10, 20);
    ASSERT_TRUE(edit->SetSelectionCharFormat(cf));
    CHARFORMAT2W got = {};
    edit->SetSel(1, 4);
    edit->GetSelectionCharFormat(got);
    EXPECT_TRUE(got.dwMask & CFM_BOLD);
    EXPECT_TRUE(got.dwEffects & CFE_BOLD);
    EXPECT_FALSE(got.dwEffects & CFE_ITALIC);
    EXPECT_EQ(RGB(200, 10, 20), got.crTextColor);
    edit->SetSel(7, 10);
    CHARFORMAT2W plain = {};
    edit->GetSelectionCharFormat(plain);
    EXPECT_FALSE(plain.dwEffects & CFE_BOLD);
    // A selection across both runs is mixed: bold is not reported as valid.
    edit->SetSel(3, 8);
    CHARFORMAT2W mixed = {};
    edit->GetSelectionCharFormat(mixed);
    EXPECT_FALSE(mixed.dwMask & CFM_BOLD);

    PARAFORMAT2 pf = {};
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = PFA_CENTER;
    edit->SetSel(0, 0);
    ASSERT_TRUE(edit->SetParaFormat(pf));
    PARAFORMAT2 pgot = {};
    edit->GetParaFormat(pgot);
    EXPECT_EQ(PFA_CENTER, pgot.wAlignment);

    CHARFORMAT2W def = {};
    def.dwMask = CFM_COLOR;
    def.crTextColor = RGB(0, 0, 255);
    EXPECT_TRUE(edit->SetDefaultCharFormat(def));
    CHARFORMAT2W defGot = {};
    edit->GetDefaultCharFormat(defGot);
    EXPECT_EQ(RGB(0, 0, 255), defGot.crTextColor);
}

TEST_F(RichEditTest, LineAndPositionQueries) {
    edit->SetText(L"one\r\ntwo\r\nthree");
    EXPECT_EQ(3, edit->GetLineCount());
    EXPECT_EQ(4, edit->LineIndex(1));
    EXPECT_EQ(3, edit->LineLength(1));
    EXPECT_EQ(1, edit->LineFromChar(5));
    EXPECT_EQ(2, edit->LineFromChar(9));
    EXPECT_EQ(L"two\r", std::wstring(edit->GetLine(1, 20)));
    CDuiPoint first = edit->GetCharPos(0), second = edit->GetCharPos(4);
    EXPECT_GT(second.y, first.y);
    EXPECT_EQ(first.x, second.x);
    CDuiPoint inside = edit->GetCharPos(6);
    EXPECT_EQ(6, edit->CharFromPos({inside.x + 1, inside.y + 2}));
    // Word wrap breaks a long line into several at the edit's width.
    edit->SetText(L"word word word word word word word word word word word word word word");
    EXPECT_EQ(1, edit->GetLineCount());
    edit->SetWordWrap(true);
    edit->SetPos({0, 0, 80, 200});
    EXPECT_GT(edit->GetLineCount(), 2);
}

// Laid out again at the same size (a list row placed where it was, or one
// notch further) the text keeps its lines and follows the control; after a
// measurement at another width, the next layout wraps it at its own width.
TEST_F(RichEditTest, SameSizeKeepsTheLinesAndAMeasurementDoesNotLeaveItsWidth) {
    edit->SetMultiLine(true);
    edit->SetWordWrap(true);
    edit->SetText(L"word word word word word word word word word word word word word word");
    edit->SetPos({0, 0, 80, 200});
    const int lines = edit->GetLineCount();
    ASSERT_GT(lines, 2);
    const CDuiPoint before = edit->GetCharPos(20);
    const struct {
        RECT pos;
        bool measureWide;
    } steps[] = {
        {{0, 40, 80, 240}, false},
        {{10, 40, 90, 240}, true},
        {{10, 40, 90, 240}, true},
        {{0, 0, 80, 200}, false},
        {{0, 0, 80, 200}, false},
    };
    for (const auto& step : steps) {
        if (step.measureWide) {
            EXPECT_GT(edit->GetFitContentSize(9999).cx, 80);
        }
        edit->SetPos(step.pos);
        EXPECT_EQ(lines, edit->GetLineCount());
        const CDuiPoint now = edit->GetCharPos(20);
        EXPECT_EQ(before.x + step.pos.left, now.x);
        EXPECT_EQ(before.y + step.pos.top, now.y);
    }
}

// The services' own layout answers the content height the measure gives at
// the text's width, typed into or set, fitting the box or not; a measure
// at another width leaves no layout to read until the edit is placed again.
TEST_F(RichEditTest, TheLaidOutHeightIsTheMeasuredOneWithoutMeasuring) {
    edit->SetMultiLine(true);
    edit->SetWordWrap(true);
    const RECT pos = {0, 0, 120, 60};
    edit->SetPos(pos);
    std::wstring lines;
    for (int i = 0; i < 20; ++i) lines += L"line " + std::to_wstring(i) + L"\r";
    const std::wstring texts[] = {L"", L"short", L"one\rtwo\rthree",
                                  L"words that wrap words that wrap words that wrap words that wrap", lines};
    for (const std::wstring& text : texts) {
        edit->SetText(text.c_str());
        Type(L"x");
        const int laidOut = edit->GetLaidOutContentHeight();
        const RECT area = edit->GetTextRect();
        EXPECT_EQ(edit->GetFitContentSize(area.right - area.left).cy, laidOut) << text.size();
        EXPECT_GT(laidOut, 0);
        EXPECT_EQ(-1, edit->GetLaidOutContentHeight());
        edit->SetPos(pos);
        EXPECT_EQ(laidOut, edit->GetLaidOutContentHeight());
    }
}

TEST_F(RichEditTest, NaturalSizeGrowsWithContent) {
    edit->SetMultiLine(true);
    edit->SetWordWrap(true);
    edit->SetText(L"short");
    SIZE one = edit->GetFitContentSize(200);
    edit->SetText(L"short\r\nsecond line\r\nthird line");
    SIZE three = edit->GetFitContentSize(200);
    EXPECT_GT(one.cy, 0);
    EXPECT_GT(three.cy, 2 * one.cy);
    EXPECT_LE(three.cx, 200);
}

// A fill lays the text out once, at its end: the edit then wraps, measures
// and paints what the same changes make without one (a password edit stays
// masked), and what is read during the fill is the content as given.
TEST_F(RichEditTest, AFillEndsAsTheSameChangesWithoutOne) {
    edit->SetMultiLine(true);
    edit->SetWordWrap(true);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 120, -200, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, canvas);
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 16, 12);
    ReleaseDC(nullptr, screen);
    struct Shown {
        SIZE unwrapped, fit;
        int lines;
        CDuiPoint at;
        std::vector<DWORD> pixels;
    };
    auto show = [&](bool bulk) -> Shown {
        edit->SetText(L"");
        edit->SetPos({0, 0, 80, 200});
        if (bulk) edit->BeginFill(9999);
        edit->SetText(L"word word word word word word word word word word word word word word");
        CHARFORMAT2W bold = {};
        bold.cbSize = sizeof(bold);
        bold.dwMask = bold.dwEffects = CFM_BOLD;
        edit->SetSel(5, 9);
        edit->SetSelectionCharFormat(bold);
        edit->SetSel(12, 12);
        EXPECT_TRUE(edit->InsertBitmapWithID(picture, 5));
        if (bulk) {
            edit->BeginFill(40);  // nested: the outer fill holds
            edit->EndFill();
            CHARFORMAT2W read = {};
            read.cbSize = sizeof(read);
            edit->SetSel(5, 9);
            edit->GetSelectionCharFormat(read);
            EXPECT_TRUE((read.dwMask & CFM_BOLD) && (read.dwEffects & CFE_BOLD));
            EXPECT_EQ(L"word ", std::wstring(edit->GetTextRange(0, 5)));
            const auto objects = edit->GetObjectIds();
            EXPECT_EQ(1u, objects.size());
            EXPECT_TRUE(!objects.empty() && objects[0].first == 12);
            edit->EndFill();
        }
        edit->SetSel(-1, -1);
        Shown shown;
        shown.unwrapped = edit->GetFitContentSize(9999);
        shown.fit = edit->GetFitContentSize(80);
        edit->SetPos({0, 0, 80, 200});
        shown.lines = edit->GetLineCount();
        shown.at = edit->GetCharPos(40);
        RECT all = {0, 0, 120, 200};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        edit->DoPaint(dc, all);
        GdiFlush();
        const DWORD* px = static_cast<const DWORD*>(bits);
        shown.pixels.assign(px, px + 120 * 200);
        return shown;
    };
    std::vector<DWORD> plainPixels;
    for (bool password : {false, true}) {
        SCOPED_TRACE(password ? "password" : "plain");
        edit->SetPasswordMode(password);
        const Shown changes = show(false);
        const Shown filled = show(true);
        EXPECT_GT(changes.lines, 2);
        EXPECT_EQ(changes.lines, filled.lines);
        EXPECT_EQ(changes.unwrapped.cx, filled.unwrapped.cx);
        EXPECT_EQ(changes.unwrapped.cy, filled.unwrapped.cy);
        EXPECT_EQ(changes.fit.cy, filled.fit.cy);
        EXPECT_EQ(changes.at.x, filled.at.x);
        EXPECT_EQ(changes.at.y, filled.at.y);
        EXPECT_TRUE(changes.pixels == filled.pixels);
        if (password) EXPECT_FALSE(plainPixels == filled.pixels);
        else plainPixels = filled.pixels;
    }
    DeleteObject(picture);
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
}

TEST_F(RichEditTest, NotificationsFollowTheEventMask) {
    // Changes are reported from the start, as in the framework's own edit.
    EXPECT_EQ(DWORD(ENM_CHANGE | ENM_LINK | ENM_DROPFILES), edit->GetEventMask());
    Type(L"a");
    EXPECT_EQ(1, log.Count(L"textchanged"));
    edit->SetEventMask(edit->GetEventMask() & ~ENM_CHANGE);
    Type(L"b");
    EXPECT_EQ(1, log.Count(L"textchanged"));
    edit->SetEventMask(edit->GetEventMask() | ENM_CHANGE);
    EXPECT_TRUE(edit->GetEventMask() & ENM_CHANGE);
    Type(L"c");
    EXPECT_EQ(2, log.Count(L"textchanged"));
    edit->SetText(L"set");
    EXPECT_GE(log.Count(L"textchanged"), 3);
    EXPECT_EQ(edit, log.msgs.back().pSender);
    edit->SetEventMask(ENM_REQUESTRESIZE);
    edit->SetText(L"one\r\ntwo\r\nthree");
    edit->RequestResize();
    ASSERT_GE(log.Count(L"richeditreqsize"), 1);
    int threeLines = log.lastResize.bottom - log.lastResize.top;
    edit->SetText(L"one");
    edit->RequestResize();
    EXPECT_GT(threeLines, 2 * (log.lastResize.bottom - log.lastResize.top));
}

TEST_F(RichEditTest, PromptShowsOnlyWhileEmpty) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 300, -200, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    auto inkCount = [&]() {
        RECT all = {0, 0, 300, 200};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        edit->DoPaint(dc, all);
        GdiFlush();
        int ink = 0;
        const DWORD* px = static_cast<const DWORD*>(bits);
        for (int i = 0; i < 300 * 200; ++i) ink += (px[i] & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    };
    EXPECT_EQ(0, inkCount());
    edit->SetPromptText(L"Type a message");
    int prompt = inkCount();
    EXPECT_GT(prompt, 0);
    edit->SetText(L"Typed text here");
    int text = inkCount();
    EXPECT_GT(text, 0);
    edit->SetText(L"");
    EXPECT_EQ(prompt, inkCount());
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST_F(RichEditTest, PicturesKeepTheirIds) {
    edit->SetText(L"ab");
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 16, 12);
    ReleaseDC(nullptr, screen);
    edit->SetSel(1, 1);
    ASSERT_TRUE(edit->InsertBitmapWithID(bmp, 42));
    edit->SetSel(-1, -1);
    ASSERT_TRUE(edit->InsertBitmapWithID(bmp, 7));
    DeleteObject(bmp);  // the edit keeps its own copy
    auto ids = edit->GetObjectIds();
    ASSERT_EQ(2u, ids.size());
    EXPECT_EQ(1, ids[0].first);
    EXPECT_EQ(42u, ids[0].second);
    EXPECT_EQ(7u, ids[1].second);
    EXPECT_EQ(4, edit->GetTextLength());
    EXPECT_FALSE(edit->InsertBitmapWithID(nullptr, 1));
}

// Pictures of one shared bitmap show and hand out that bitmap; it lives
// while a picture does and goes with the last one.
TEST_F(RichEditTest, PicturesShareABitmapUntilTheLastGoes) {
    edit->SetText(L"ab");
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 6, 5);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    const RECT all = {0, 0, 6, 5};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    SelectObject(dc, old);
    CRichEditUI::SharedBitmap shared = CRichEditUI::ShareBitmap(bmp);
    edit->SetSel(1, 1);
    ASSERT_TRUE(edit->InsertSharedBitmapWithID(shared, 3));
    edit->SetSel(-1, -1);
    ASSERT_TRUE(edit->InsertSharedBitmapWithID(shared, 4));
    shared.reset();
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(GetObjectType(bmp))) << "the pictures hold it";
    auto ids = edit->GetObjectIds();
    ASSERT_EQ(2u, ids.size());
    EXPECT_EQ(3u, ids[0].second);
    EXPECT_EQ(4u, ids[1].second);
    // Each picture hands out a copy of what it shows.
    IRichEditOle* ole = edit->GetRichEditOle();
    ASSERT_NE(ole, nullptr);
    for (LONG i = 0; i < 2; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof(reo);
        ASSERT_EQ(S_OK, ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ));
        IDataObject* data = nullptr;
        ASSERT_EQ(S_OK, reo.poleobj->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)));
        FORMATETC format = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
        STGMEDIUM medium = {};
        ASSERT_EQ(S_OK, data->GetData(&format, &medium));
        EXPECT_NE(medium.hBitmap, bmp);
        old = SelectObject(dc, medium.hBitmap);
        EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 5, 4)) << i;
        SelectObject(dc, old);
        ReleaseStgMedium(&medium);
        data->Release();
        reo.poleobj->Release();
    }
    ole->Release();
    DeleteDC(dc);
    edit->SetText(L"");
    EXPECT_EQ(0, static_cast<int>(GetObjectType(bmp))) << "gone with the last picture";
    EXPECT_EQ(nullptr, CRichEditUI::ShareBitmap(nullptr));
    EXPECT_FALSE(edit->InsertSharedBitmapWithID(nullptr, 1));
}

// A filling edit is masked: Copy and Cut are refused (nothing reaches the
// text services) and leave the clipboard and the text as they were; once
// the fill ends they work.
TEST_F(RichEditTest, CopyAndCutAreRefusedDuringAFill) {
    auto clipboard = [](const wchar_t* put) {
        std::wstring text;
        if (!::OpenClipboard(nullptr)) return text;
        if (put) {
            ::EmptyClipboard();
            const size_t bytes = (wcslen(put) + 1) * sizeof(wchar_t);
            HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
            memcpy(::GlobalLock(mem), put, bytes);
            ::GlobalUnlock(mem);
            if (!::SetClipboardData(CF_UNICODETEXT, mem)) ::GlobalFree(mem);
        } else if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(::GlobalLock(data));
            ::GlobalUnlock(data);
        }
        ::CloseClipboard();
        return text;
    };
    edit->SetText(L"keep this");
    clipboard(L"before");
    const long reads = CRichEditUI::GetMaskedTextReads();
    edit->BeginFill(9999);
    edit->SetSel(0, 4);
    edit->Cut();
    edit->Copy();
    EXPECT_EQ(reads, CRichEditUI::GetMaskedTextReads()) << "a copy or cut reached the masked edit";
    edit->EndFill();
    EXPECT_EQ(L"keep this", std::wstring(edit->GetText()));
    EXPECT_EQ(L"before", clipboard(nullptr));
    edit->SetSel(0, 4);
    edit->Copy();
    EXPECT_EQ(L"keep", clipboard(nullptr));
    // Reads during a fill are what the count is for.
    edit->BeginFill(9999);
    edit->GetText();
    edit->GetTextRange(0, 4);
    edit->EndFill();
    EXPECT_EQ(reads + 2, CRichEditUI::GetMaskedTextReads());
}

TEST_F(RichEditTest, ClickOnADetectedLinkReportsItsRange) {
    edit->SetEventMask(ENM_LINK);
    ASSERT_TRUE(edit->SetAutoURLDetect(true));
    edit->SetText(L"see http://example.invalid/x now");
    CDuiPoint at = edit->GetCharPos(8);
    TEventUI e;
    e.ptMouse = {at.x + 2, at.y + 3};
    for (int type : {UIEVENT_BUTTONDOWN, UIEVENT_BUTTONUP}) {
        e.Type = type;
        edit->DoEvent(e);
    }
    ASSERT_EQ(1, log.Count(L"link"));
    const TNotifyUI& link = log.msgs.back();
    EXPECT_EQ(4u, link.wParam);
    EXPECT_EQ(L"http://example.invalid/x", std::wstring(edit->GetTextRange(long(link.wParam), long(link.lParam))));
}

TEST_F(RichEditTest, TypingAsksForResizeWhenTheMaskSaysSo) {
    edit->SetMultiLine(true);
    edit->SetWantReturn(true);
    edit->SetEventMask(ENM_REQUESTRESIZE);
    Type(L"a");
    int once = log.Count(L"richeditreqsize");
    EXPECT_EQ(1, once);
    Type(L"b");  // same height: nothing new to ask for
    EXPECT_EQ(once, log.Count(L"richeditreqsize"));
    int oneLine = log.lastResize.bottom - log.lastResize.top;
    Key(VK_RETURN);
    Type(L"\rc");
    EXPECT_GT(log.Count(L"richeditreqsize"), once);
    EXPECT_GT(log.lastResize.bottom - log.lastResize.top, oneLine);
    edit->Undo();
    edit->Undo();
    EXPECT_EQ(oneLine, log.lastResize.bottom - log.lastResize.top);
}

TEST_F(RichEditTest, ScrollBarFollowsTheTextServices) {
    edit->EnableScrollBar(true, false);
    edit->SetPos({0, 0, 200, 60});
    std::wstring lines;
    for (int i = 0; i < 30; ++i) lines += L"line " + std::to_wstring(i) + L"\r\n";
    edit->SetText(lines.c_str());
    CScrollBarUI* bar = edit->GetVerticalScrollBar();
    ASSERT_TRUE(bar != nullptr);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_GT(bar->GetScrollRange(), 0);
    EXPECT_EQ(0, edit->GetFirstVisibleLine());
    TEventUI wheel;
    wheel.Type = UIEVENT_SCROLLWHEEL;
    wheel.wParam = MAKEWPARAM(0, WORD(-WHEEL_DELTA));
    edit->DoEvent(wheel);
    edit->DoEvent(wheel);
    EXPECT_GT(edit->GetFirstVisibleLine(), 0);
    EXPECT_GT(bar->GetScrollPos(), 0);
    // Moving the bar scrolls the text.
    edit->SetScrollPos({0, 0});
    EXPECT_EQ(0, edit->GetFirstVisibleLine());
    // Tab goes into the text only when the edit wants it.
    edit->SetText(L"");
    Key(VK_TAB);
    Type(L"\t");
    EXPECT_EQ(L"\t", std::wstring(edit->GetText()));
    edit->SetWantTab(false);
    Type(L"\t");
    EXPECT_EQ(L"\t", std::wstring(edit->GetText()));
}

TEST(RichEditWindow, ClickFocusesAndTypedMessagesReachTheText) {
    auto* root = new CVerticalLayoutUI;
    auto* edit = new CRichEditUI;
    edit->SetFixedHeight(40);
    edit->SetWantReturn(false);
    edit->SetEventMask(ENM_CHANGE);
    root->Add(edit);
    DuiCtlTest::TestWindow window(root, 200, 100);
    window.Click({20, 20});
    EXPECT_TRUE(edit->IsFocused());
    for (wchar_t ch : std::wstring(L"hi!")) {
        ::SendMessageW(window.GetHWND(), WM_KEYDOWN, ch == L'!' ? '1' : ::toupper(ch), 1);
        ::SendMessageW(window.GetHWND(), WM_CHAR, ch, 1);
    }
    EXPECT_EQ(L"hi!", std::wstring(edit->GetText()));
    EXPECT_EQ(3, window.Count(L"textchanged"));
    window.Key(VK_RETURN);
    EXPECT_EQ(1, window.Count(L"return"));
    ::SendMessageW(window.GetHWND(), WM_KEYDOWN, VK_BACK, 1);
    ::SendMessageW(window.GetHWND(), WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(L"hi", std::wstring(edit->GetText()));
}

// Records the messages the edit hands its filter, and stops those it is
// told to.
class RecordingFilter : public IMessageFilterUI {
public:
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override {
        seen.push_back({uMsg, wParam, lParam});
        bHandled = uMsg == stop;
        return 0;
    }
    struct Seen {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Seen> seen;
    UINT stop = 0;
};

TEST(RichEditWindow, TheFilterSeesKeysAndTheContextMenuFirst) {
    auto* root = new CVerticalLayoutUI;
    auto* edit = new CRichEditUI;
    edit->SetFixedHeight(40);
    root->Add(edit);
    DuiCtlTest::TestWindow window(root, 200, 100);
    RecordingFilter filter;
    edit->SetMessageFilterHook(&filter);
    window.Click({20, 20});
    filter.stop = WM_CHAR;
    ::SendMessageW(window.GetHWND(), WM_CHAR, L'a', 1);
    EXPECT_EQ(L"", std::wstring(edit->GetText()));
    ASSERT_FALSE(filter.seen.empty());
    EXPECT_EQ(static_cast<UINT>(WM_CHAR), filter.seen.back().msg);
    // A right click's menu request reaches the filter as the window's
    // message, with the point in screen coordinates.
    filter.seen.clear();
    filter.stop = WM_CONTEXTMENU;
    ::SendMessageW(window.GetHWND(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 15));
    ::SendMessageW(window.GetHWND(), WM_RBUTTONUP, 0, MAKELPARAM(30, 15));
    POINT screen = {30, 15};
    ::ClientToScreen(window.GetHWND(), &screen);
    auto menu = std::find_if(filter.seen.begin(), filter.seen.end(),
                             [](const RecordingFilter::Seen& s) { return s.msg == WM_CONTEXTMENU; });
    ASSERT_NE(filter.seen.end(), menu);
    EXPECT_EQ(reinterpret_cast<WPARAM>(window.GetHWND()), menu->wParam);
    EXPECT_EQ(MAKELPARAM(screen.x, screen.y), menu->lParam);
    EXPECT_EQ(0, window.Count(L"menu"));
    // Without the filter the edit reports its menu as before.
    edit->SetMessageFilterHook(nullptr);
    edit->SetContextMenuUsed(true);
    ::SendMessageW(window.GetHWND(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.GetHWND()),
                   MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(1, window.Count(L"menu"));
}

TEST(RichEditWindow, SelectionChangesAreReportedWithTheNewSelection) {
    auto* root = new CVerticalLayoutUI;
    auto* edit = new CRichEditUI;
    edit->SetFixedHeight(40);
    edit->SetEventMask(ENM_CHANGE | ENM_SELCHANGE);
    root->Add(edit);
    DuiCtlTest::TestWindow window(root, 200, 100);
    window.Click({20, 20});
    window.Clear();
    ::SendMessageW(window.GetHWND(), WM_CHAR, L'a', 1);
    ::SendMessageW(window.GetHWND(), WM_CHAR, L'b', 1);
    ASSERT_GE(window.Count(L"richedit_selchange"), 2);
    TNotifyUI last;
    for (const TNotifyUI& msg : window.msgs)
        if (std::wstring(msg.sType) == L"richedit_selchange") last = msg;
    EXPECT_EQ(2u, last.wParam);
    EXPECT_EQ(2, last.lParam);
    window.Clear();
    edit->SetSel(0, 1);
    ASSERT_EQ(1, window.Count(L"richedit_selchange"));
    EXPECT_EQ(0u, window.msgs[0].wParam);
    EXPECT_EQ(1, window.msgs[0].lParam);
    // Without the mask bit nothing is reported.
    edit->SetEventMask(ENM_CHANGE);
    window.Clear();
    edit->SetSel(1, 1);
    EXPECT_EQ(0, window.Count(L"richedit_selchange"));
}

TEST(RichEditWindow, BuiltFromALayoutItReportsChangesAndHonoursTheEventMaskAttribute) {
    struct Case {
        const wchar_t* attribute;  // "" for none
        DWORD mask;
        int changes;               // "textchanged" after typing two characters
    } cases[] = {
        {L"", ENM_CHANGE | ENM_LINK | ENM_DROPFILES, 2},
        {L"eventmask=\"0x4000000\"", ENM_LINK, 0},
        {L"eventmask=\"ENM_CHANGE | ENM_SELCHANGE\"", ENM_CHANGE | ENM_SELCHANGE, 2},
        {L"eventmask=\"1\"", ENM_CHANGE, 2},
    };
    for (const Case& c : cases) {
        std::wstring xml = std::wstring(L"<VerticalLayout><RichEdit name=\"edit\" height=\"40\" ") + c.attribute +
                           L"/></VerticalLayout>";
        CControlUI* root = DuiCtlTest::BuildLayout(xml.c_str());
        ASSERT_TRUE(root != nullptr);
        DuiCtlTest::TestWindow window(root, 200, 100);
        auto* edit = static_cast<CRichEditUI*>(window.pm.FindControl(L"edit"));
        EXPECT_EQ(c.mask, edit->GetEventMask()) << c.attribute;
        window.Click({20, 20});
        for (wchar_t ch : std::wstring(L"ok")) {
            ::SendMessageW(window.GetHWND(), WM_KEYDOWN, ::toupper(ch), 1);
            ::SendMessageW(window.GetHWND(), WM_CHAR, ch, 1);
        }
        EXPECT_EQ(L"ok", std::wstring(edit->GetText())) << c.attribute;
        EXPECT_EQ(c.changes, window.Count(L"textchanged")) << c.attribute;
    }
}

TEST(RichEditWindow, StateImagesAndPromptAlignmentComeFromTheLayoutAndTheMouseMakesItHot) {
    CControlUI* root = DuiCtlTest::BuildLayout(
        L"<VerticalLayout><RichEdit name=\"edit\" height=\"40\" normalimage=\"res='N.SVG'\" hotimage=\"res='H.SVG'\" "
        L"focusedimage=\"res='F.SVG'\" promptalign=\"center\"/><Control name=\"below\"/></VerticalLayout>");
    ASSERT_TRUE(root != nullptr);
    DuiCtlTest::TestWindow window(root, 200, 100);
    auto* edit = static_cast<CRichEditUI*>(window.pm.FindControl(L"edit"));
    EXPECT_EQ(std::wstring(L"res='N.SVG'"), edit->GetNormalImage());
    EXPECT_EQ(std::wstring(L"res='H.SVG'"), edit->GetHotImage());
    EXPECT_EQ(std::wstring(L"res='F.SVG'"), edit->GetFocusedImage());
    EXPECT_EQ(std::wstring(L"center"), edit->GetPromptAlign());
    EXPECT_FALSE(edit->IsHot());
    ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    EXPECT_TRUE(edit->IsHot());
    ::SendMessageW(window.GetHWND(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 80));
    EXPECT_FALSE(edit->IsHot());
}

TEST(RichEditWindow, FloatingChildrenArePlacedPaintedAndClickedOverTheText) {
    CControlUI* root = DuiCtlTest::BuildLayout(
        L"<VerticalLayout><Control height=\"20\"/><RichEdit name=\"edit\" height=\"60\" inset=\"4,4,4,4\" "
        L"text=\"some text under the button\"><Button name=\"clear\" float=\"true\" pos=\"160,10,190,40\" "
        L"bkcolor=\"#FFFF0000\"/></RichEdit></VerticalLayout>");
    ASSERT_TRUE(root != nullptr);
    DuiCtlTest::TestWindow window(root, 200, 100);
    CControlUI* clear = window.pm.FindControl(L"clear");
    ASSERT_TRUE(clear != nullptr);
    EXPECT_EQ(L"160,30,190,60", duitest::RectText(clear->GetPos()));
    EXPECT_EQ(RGB(255, 0, 0), window.PaintedPixel(175, 45));
    window.Click({175, 45});
    EXPECT_EQ(1, window.Count(L"click"));
    EXPECT_EQ(clear, window.msgs.back().pSender);
    EXPECT_FALSE(window.pm.FindControl(L"edit")->IsFocused());
}

namespace {

// The whole window painted on white; the bounds of what is not white
// inside `within` (empty when nothing is), and the colour at a point.
struct Painted {
    explicit Painted(DuiCtlTest::TestWindow& window) {
        RECT all;
        ::GetClientRect(window.GetHWND(), &all);
        cx = all.right;
        cy = all.bottom;
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB};
        dc = ::CreateCompatibleDC(nullptr);
        void* p = nullptr;
        bmp = ::CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<const DWORD*>(p);
        old = ::SelectObject(dc, bmp);
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        window.pm.PaintTo(dc, all);
        ::GdiFlush();
    }
    ~Painted() {
        ::SelectObject(dc, old);
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
    }
    COLORREF At(int x, int y) const {
        DWORD px = bits[y * cx + x];
        return RGB((px >> 16) & 255, (px >> 8) & 255, px & 255);
    }
    RECT InkWithin(const RECT& within, COLORREF colour = CLR_INVALID) const {
        RECT ink = {within.right, within.bottom, within.left, within.top};
        for (int y = within.top; y < within.bottom; ++y)
            for (int x = within.left; x < within.right; ++x) {
                COLORREF c = At(x, y);
                if (colour == CLR_INVALID ? c == RGB(255, 255, 255) : c != colour) continue;
                ink = {std::min(ink.left, LONG(x)), std::min(ink.top, LONG(y)), std::max(ink.right, LONG(x + 1)),
                       std::max(ink.bottom, LONG(y + 1))};
            }
        return ink;
    }
    int cx = 0, cy = 0;
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    const DWORD* bits = nullptr;
};

// A layout with one rich edit "edit" of the given attributes, 10 pixels in
// from the window's edges, in a 200 x 100 window.
struct EditWindow {
    explicit EditWindow(const std::wstring& attributes)
        : window(DuiCtlTest::BuildLayout((L"<VerticalLayout inset=\"10,10,10,10\"><RichEdit name=\"edit\" " +
                                          attributes + L"/></VerticalLayout>").c_str()),
                 200, 100) {
        edit = static_cast<CRichEditUI*>(window.pm.FindControl(L"edit"));
    }
    DuiCtlTest::TestWindow window;
    CRichEditUI* edit = nullptr;
};

}  // namespace

TEST(RichEditLook, VerticalAlignmentPlacesTheTextInTheControl) {
    struct Case {
        const wchar_t* valign;
        const wchar_t* text;
        int where;  // -1 at the top, 0 centred, 1 at the bottom
    } cases[] = {
        {L"", L"Short", -1},
        {L"top", L"Short", -1},
        {L"center", L"Short", 0},
        {L"vcenter", L"Short", 0},
        {L"bottom", L"Short", 1},
        {L"middle", L"Short", -1},  // not a placement: ignored
        // Taller than the control: from the top, so it can scroll.
        {L"center", L"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", -1},
    };
    for (const Case& c : cases) {
        EditWindow w(std::wstring(L"height=\"60\" textcolor=\"#FF000000\" valign=\"") + c.valign + L"\" text=\"" +
                     c.text + L"\"");
        ASSERT_TRUE(w.edit != nullptr);
        RECT pos = w.edit->GetPos();
        Painted painted(w.window);
        RECT ink = painted.InkWithin(pos);
        ASSERT_LT(ink.top, ink.bottom) << c.valign;
        int above = ink.top - pos.top, below = pos.bottom - ink.bottom;
        if (c.where < 0) EXPECT_LT(above, 6) << c.valign << " " << above << "/" << below;
        if (c.where == 0) EXPECT_LE(std::abs(above - below), 4) << c.valign << " " << above << "/" << below;
        if (c.where > 0) EXPECT_LT(below, 6) << c.valign << " " << above << "/" << below;
        // The text services place the characters where they are drawn.
        CDuiPoint first = w.edit->GetCharPos(0);
        EXPECT_LE(first.y, ink.top) << c.valign;
        EXPECT_GT(first.y + 4, ink.top - 4) << c.valign;
    }
}

TEST(RichEditLook, VerticalCentringFollowsTheTextAndClicksFindIt) {
    EditWindow w(L"height=\"80\" valign=\"center\" multiline=\"true\" textcolor=\"#FF000000\"");
    // The text services take the text's place from the last paint (Wine).
    w.edit->SetText(L"one");
    RECT pos = w.edit->GetPos();
    { Painted painted(w.window); }
    int oneLine = w.edit->GetCharPos(0).y;
    w.edit->SetText(L"one\r\ntwo");
    { Painted painted(w.window); }
    int twoLines = w.edit->GetCharPos(0).y;
    EXPECT_LT(twoLines, oneLine);  // the block grew: it starts higher
    EXPECT_GT(twoLines, pos.top);
    // A click on the second line's text puts the caret there.
    CDuiPoint second = w.edit->GetCharPos(6);
    DuiCtlTest::TestWindow::Click(w.window.GetHWND(), {second.x + 1, second.y + 4});
    long start = -1, end = -1;
    w.edit->GetSel(start, end);
    EXPECT_GE(start, 5);
    EXPECT_LE(start, 8);
}

// Moved (a list row scrolled), an edit whose moves keep the services'
// layout draws, answers positions and takes clicks where it now stands,
// exactly as one told its new place; resized, it wraps for the new size.
TEST(RichEditLook, AMovedEditDrawsAndHitsWhereItStandsWhetherMovesKeepTheLayoutOrNot) {
    struct Step {
        SIZE move;      // moved by this...
        int widthDiff;  // ...or placed again this much wider
    } steps[] = {{{0, 30}, 0}, {{25, -12}, 0}, {{0, 0}, -40}, {{-5, 20}, 0}};
    for (bool keep : {false, true}) {
        EditWindow w(L"width=\"150\" height=\"60\" multiline=\"true\" wordwrap=\"true\" textcolor=\"#FF000000\"");
        ASSERT_TRUE(w.edit != nullptr);
        w.edit->SetMoveKeepsLayout(keep);
        w.edit->SetText(L"move me along with the row and keep my lines");
        RECT pos = w.edit->GetPos();
        int lines = w.edit->GetLineCount();
        ASSERT_GT(lines, 1);
        RECT ink;
        {
            Painted painted(w.window);
            ink = painted.InkWithin({0, 0, painted.cx, painted.cy});
        }
        ASSERT_LT(ink.left, ink.right);
        for (const Step& step : steps) {
            const CDuiPoint before = w.edit->GetCharPos(10);
            if (step.widthDiff) {
                pos.right += step.widthDiff;
                w.edit->SetPos(pos);
            } else {
                ::OffsetRect(&pos, step.move.cx, step.move.cy);
                w.edit->Move(step.move);
            }
            ASSERT_TRUE(::EqualRect(&pos, &w.edit->GetPos()));
            Painted painted(w.window);
            const RECT now = painted.InkWithin({0, 0, painted.cx, painted.cy});
            const CDuiPoint at = w.edit->GetCharPos(10);
            if (step.widthDiff) {
                EXPECT_GT(w.edit->GetLineCount(), lines) << keep;  // narrower: more lines
                lines = w.edit->GetLineCount();
            } else {
                EXPECT_EQ(lines, w.edit->GetLineCount()) << keep;
                EXPECT_EQ(before.x + step.move.cx, at.x) << keep;
                EXPECT_EQ(before.y + step.move.cy, at.y) << keep;
                EXPECT_EQ(ink.left + step.move.cx, now.left) << keep;
                EXPECT_EQ(ink.top + step.move.cy, now.top) << keep;
                EXPECT_EQ(ink.bottom + step.move.cy, now.bottom) << keep;
            }
            // The character under a point, and a click there, are that
            // character's (a click close to the last one selects its word).
            EXPECT_EQ(10, w.edit->CharFromPos({at.x + 1, at.y + 4})) << keep;
            w.window.Click({at.x + 1, at.y + 4});
            long start = -1, end = -1;
            w.edit->GetSel(start, end);
            EXPECT_GE(start, 8) << keep;
            EXPECT_LE(start, 11) << keep;
            EXPECT_GE(end, 10) << keep;
            // Without the selection's colour for the next step's ink.
            w.edit->SetSel(0, 0);
            Painted plain(w.window);
            ink = plain.InkWithin({0, 0, plain.cx, plain.cy});
        }
    }
}

TEST(RichEditLook, HorizontalAlignmentAppliesToEveryParagraph) {
    struct Case {
        const wchar_t* align;
        int where;  // -1 left, 0 centred, 1 right
    } cases[] = {
        {L"left", -1}, {L"center", 0}, {L"right", 1}, {L"left,singleline", -1}, {L"sideways", -1},
    };
    for (const Case& c : cases) {
        EditWindow w(std::wstring(L"height=\"60\" textcolor=\"#FF000000\" align=\"") + c.align + L"\"");
        // Text set after the attribute, with a second paragraph, takes it too.
        w.edit->SetText(L"Mid\r\nMid");
        RECT pos = w.edit->GetPos();
        Painted painted(w.window);
        for (int line = 0; line < 2; ++line) {
            CDuiPoint at = w.edit->GetCharPos(w.edit->LineIndex(line));
            RECT band = {pos.left, at.y, pos.right, at.y + 10};
            RECT ink = painted.InkWithin(band);
            ASSERT_LT(ink.left, ink.right) << c.align << " line " << line;
            int before = ink.left - pos.left, after = pos.right - ink.right;
            if (c.where < 0) EXPECT_LT(before, 6) << c.align;
            if (c.where == 0) EXPECT_LE(std::abs(before - after), 6) << c.align << " " << before << "/" << after;
            if (c.where > 0) EXPECT_LT(after, 8) << c.align;
        }
    }
}

TEST(RichEditLook, OutlineIsAFrameInTheBorderColourAndHighContrastHasItsOwnSwitch) {
    const COLORREF white = RGB(255, 255, 255), red = RGB(255, 0, 0), green = RGB(0, 255, 0);
    const COLORREF windowText = ::GetSysColor(COLOR_WINDOWTEXT);
    struct Case {
        const wchar_t* attributes;
        bool highContrast;
        bool focused;
        COLORREF edge;  // on the edit's left edge, away from the text
    } cases[] = {
        {L"", false, false, white},
        {L"outline=\"true\" bordercolor=\"#FFFF0000\"", false, false, red},
        {L"outline=\"true\" bordercolor=\"#FFFF0000\" focusbordercolor=\"#FF00FF00\"", false, true, green},
        {L"outline=\"true\"", false, false, white},  // no colour, no frame
        {L"outline=\"false\" bordercolor=\"#FFFF0000\"", false, false, white},
        {L"outline=\"true\" bordercolor=\"#FFFF0000\"", true, false, white},
        {L"outline=\"true\" bordercolor=\"#FFFF0000\" highcontrast_showborder=\"false\"", true, false, white},
        {L"highcontrast_showborder=\"true\"", true, false, windowText},
        {L"highcontrast_showborder=\"true\"", false, false, white},
    };
    for (const Case& c : cases) {
        EditWindow w(std::wstring(L"height=\"60\" ") + c.attributes);
        w.window.pm.ForceHighContrast(c.highContrast ? 1 : 0);
        if (c.focused) w.edit->SetFocus();
        RECT pos = w.edit->GetPos();
        Painted painted(w.window);
        EXPECT_EQ(c.edge, painted.At(pos.left, pos.bottom - 3)) << c.attributes << " hc " << c.highContrast;
        EXPECT_EQ(c.edge, painted.At(pos.right - 1, pos.bottom - 3)) << c.attributes << " hc " << c.highContrast;
        EXPECT_EQ(white, painted.At(pos.left + 2, pos.bottom - 3)) << c.attributes;  // one pixel wide
    }
}

namespace {

DWORD CALLBACK StreamFromString(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* read) {
    auto* text = reinterpret_cast<std::string*>(cookie);
    LONG n = std::min<LONG>(cb, LONG(text->size()));
    memcpy(buffer, text->data(), size_t(n));
    text->erase(0, size_t(n));
    *read = n;
    return 0;
}

// The clipboard holds a red word as rich text and as plain text.
void PutRedWordOnClipboard(HWND owner) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    auto put = [](UINT format, const void* data, size_t size) {
        HGLOBAL mem = ::GlobalAlloc(GMEM_MOVEABLE, size);
        memcpy(::GlobalLock(mem), data, size);
        ::GlobalUnlock(mem);
        if (!::SetClipboardData(format, mem)) ::GlobalFree(mem);
    };
    const char rtf[] = "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 RED}";
    put(::RegisterClipboardFormatW(L"Rich Text Format"), rtf, sizeof(rtf));
    put(CF_UNICODETEXT, L"RED", sizeof(L"RED"));
    ::CloseClipboard();
}

}  // namespace

TEST(RichEditLook, WithoutWantRichColourAllTextTakesTheTextColour) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    for (bool want : {true, false}) {
        EditWindow w(std::wstring(L"height=\"60\" font=\"0\" textcolor=\"#FF0000FF\" wantrichcolor=\"") +
                     (want ? L"true" : L"false") + L"\"");
        w.window.pm.AddFont(0, L"Tahoma", 28, true, false, false);
        w.edit->SetFont(0);
        // Rich text streamed in with a red word, and a run coloured after.
        std::string rtf = "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 RRR\\cf0  BBB}";
        EDITSTREAM es = {reinterpret_cast<DWORD_PTR>(&rtf), 0, &StreamFromString};
        LRESULT r = 0;
        w.edit->TxSendMessage(EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es), &r);
        ASSERT_EQ(L"RRR BBB", std::wstring(w.edit->GetText())) << want;
        CHARFORMAT2W cf = {};
        w.edit->SetSel(0, 2);
        w.edit->GetSelectionCharFormat(cf);
        EXPECT_EQ(want ? red : blue, cf.crTextColor) << want;
        CHARFORMAT2W green = {};
        green.dwMask = CFM_COLOR;
        green.crTextColor = RGB(0, 160, 0);
        w.edit->SetSel(4, 7);
        w.edit->SetSelectionCharFormat(green);
        w.edit->SetSel(5, 6);
        w.edit->GetSelectionCharFormat(cf);
        EXPECT_EQ(want ? RGB(0, 160, 0) : blue, cf.crTextColor) << want;
        // Pasted rich text.
        PutRedWordOnClipboard(w.window.GetHWND());
        w.edit->SetSel(-1, -1);
        w.edit->Paste();
        ASSERT_EQ(L"RRR BBBRED", std::wstring(w.edit->GetText())) << want;
        w.edit->SetSel(8, 9);
        w.edit->GetSelectionCharFormat(cf);
        EXPECT_EQ(want ? red : blue, cf.crTextColor) << want;
        w.edit->SetSelNone();
        Painted painted(w.window);
        RECT reds = painted.InkWithin(w.edit->GetPos(), red);
        EXPECT_EQ(want, reds.left < reds.right) << want;
    }
    // Inserting, pasting, undo and redo stay single steps.
    EditWindow w(L"height=\"60\" textcolor=\"#FF0000FF\" wantrichcolor=\"false\"");
    w.edit->SetText(L"one");
    w.edit->EmptyUndoBuffer();
    w.edit->SetSel(-1, -1);
    w.edit->ReplaceSel(L" two", true);
    ASSERT_TRUE(w.edit->CanUndo());
    EXPECT_TRUE(w.edit->Undo());
    EXPECT_EQ(L"one", std::wstring(w.edit->GetText()));
    EXPECT_TRUE(w.edit->Redo());
    EXPECT_EQ(L"one two", std::wstring(w.edit->GetText()));
    PutRedWordOnClipboard(w.window.GetHWND());
    w.edit->SetSel(-1, -1);
    w.edit->Paste();
    EXPECT_EQ(L"one twoRED", std::wstring(w.edit->GetText()));
    EXPECT_TRUE(w.edit->Undo());
    EXPECT_EQ(L"one two", std::wstring(w.edit->GetText()));
    // A new text colour reaches every character.
    w.edit->SetTextColor(0xFFFF0000);
    CHARFORMAT2W cf = {};
    w.edit->SetSel(0, -1);
    w.edit->GetSelectionCharFormat(cf);
    EXPECT_TRUE(cf.dwMask & CFM_COLOR);
    EXPECT_EQ(red, cf.crTextColor);
}

TEST(RichEditLook, UIFontsComeFromTheManagerAndFollowIt) {
    auto face = [](CRichEditUI* edit) {
        CHARFORMAT2W cf = {};
        edit->GetDefaultCharFormat(cf);
        return std::make_pair(std::wstring(cf.szFaceName), LONG(cf.yHeight));
    };
    {
        EditWindow w(L"height=\"60\" font=\"2\"");
        w.window.pm.AddFont(2, L"Arial", 20, false, false, false);
        w.edit->SetFont(2);
        auto arial = face(w.edit);
        EXPECT_EQ(L"Arial", arial.first);
        // The manager remakes its fonts: a family replaced, a new scale.
        w.window.pm.ReplaceFontFamily(L"Arial", L"Courier New");
        { Painted painted(w.window); }
        EXPECT_EQ(L"Courier New", face(w.edit).first);
        w.window.pm.SetScaleFactor(200);
        w.window.pm.UpdateLayout();
        auto scaled = face(w.edit);
        EXPECT_EQ(L"Courier New", scaled.first);
        EXPECT_NEAR(2 * arial.second, scaled.second, 40);
    }
    {
        EditWindow w(L"height=\"60\" font=\"2\" use_uifonts=\"false\"");
        w.window.pm.AddFont(2, L"Arial", 20, false, false, false);
        w.edit->SetFont(2);
        EXPECT_EQ(L"Tahoma", face(w.edit).first);
        w.edit->SetFont(L"Courier New", 16, false, false, false);
        EXPECT_EQ(L"Courier New", face(w.edit).first);
        w.window.pm.ReplaceFontFamily(L"Arial", L"Verdana");
        { Painted painted(w.window); }
        EXPECT_EQ(L"Courier New", face(w.edit).first);
        // Switched on, the manager's font is taken at once.
        w.edit->SetUseUIFonts(true);
        EXPECT_EQ(L"Verdana", face(w.edit).first);
    }
    {
        // An edit kept apart (a pool's) and attached again: to the same
        // manager it keeps that font, to another it takes the other's.
        EditWindow a(L"height=\"60\""), b(L"height=\"60\"");
        a.window.pm.AddFont(2, L"Arial", 20, false, false, false);
        b.window.pm.AddFont(2, L"Verdana", 20, false, false, false);
        CRichEditUI loose;
        loose.SetFont(2);
        for (auto [manager, expected] : {std::make_pair(&a.window.pm, L"Arial"), std::make_pair(&a.window.pm, L"Arial"),
                                         std::make_pair(&b.window.pm, L"Verdana"), std::make_pair(&a.window.pm, L"Arial")}) {
            loose.SetManager(manager, nullptr, false);
            EXPECT_EQ(expected, face(&loose).first);
            loose.SetManager(nullptr, nullptr, false);
        }
    }
}

// A link made by the link effect (no detection), in a read-only edit: the
// click reports its range as "link" and then "richedit_link".
TEST_F(RichEditTest, ClickOnALinkOfTheLinkEffectReportsRicheditLink) {
    edit->SetEventMask(ENM_LINK | ENM_CHANGE);
    ASSERT_TRUE(edit->SetAutoURLDetect(false));
    edit->SetText(L"Plans for the launch Edit");
    edit->SetReadOnly(true);
    edit->SetSel(21, 25);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_LINK | CFM_COLOR;
    format.dwEffects = CFE_LINK;
    format.crTextColor = RGB(0x0C, 0x63, 0xCE);
    ASSERT_TRUE(edit->SetSelectionCharFormat(format));
    edit->SetSelNone();
    auto click = [&](long character) {
        const CDuiPoint at = edit->GetCharPos(character);
        TEventUI e;
        e.ptMouse = {at.x + 2, at.y + 3};
        for (int type : {UIEVENT_BUTTONDOWN, UIEVENT_BUTTONUP}) {
            e.Type = type;
            edit->DoEvent(e);
        }
    };
    click(3);  // plain text
    EXPECT_EQ(0, log.Count(L"richedit_link"));
    click(22);
    ASSERT_EQ(1, log.Count(L"link"));
    ASSERT_EQ(1, log.Count(L"richedit_link"));
    const TNotifyUI& link = log.msgs.back();
    EXPECT_EQ(std::wstring(L"richedit_link"), std::wstring(link.sType));
    EXPECT_EQ(L"Edit", std::wstring(edit->GetTextRange(long(link.wParam), long(link.lParam))));
}

namespace {

// The rows from the highest to the lowest dark pixel of each area of the
// window painted on white: for a line of capitals, their height on the
// screen.
std::vector<int> InkHeights(DuiCtlTest::TestWindow& window, std::initializer_list<RECT> areas) {
    RECT all;
    ::GetClientRect(window.GetHWND(), &all);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(window.pm.GetPaintDC(), all.right, all.bottom);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    window.pm.PaintTo(dc, all);
    std::vector<int> heights;
    for (const RECT& area : areas) {
        int top = -1, bottom = -1;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF c = ::GetPixel(dc, x, y);
                if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) {
                    if (top < 0) top = y;
                    bottom = y;
                    break;
                }
            }
        heights.push_back(top < 0 ? 0 : bottom - top + 1);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return heights;
}

// The edit's text in the manager's font stands as tall on the screen as a
// label's in that font, whatever dots per inch the screen has: the text
// services turn the twips they are given into pixels at the screen's.
TEST(RichEditScreenDpi, TheTextIsAsTallAsTheManagersFont) {
    HDC screen = ::GetDC(nullptr);
    const int perInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    if (const char* expected = std::getenv("VQ_EXPECT_SCREEN_DPI")) ASSERT_EQ(perInch, std::atoi(expected));
    auto* column = new CVerticalLayoutUI;
    auto* edit = new CRichEditUI;
    auto* label = new CLabelUI;
    column->Add(edit);
    column->Add(label);
    DuiCtlTest::TestWindow window(column, 400, 200);
    window.pm.SetScaleFactor(CHighDpi::CalculateScaleFactor(static_cast<UINT>(perInch)));
    window.pm.AddFont(1, L"Tahoma", 20, false, false, false);
    for (CControlUI* c : std::initializer_list<CControlUI*>{edit, label}) c->SetFixedHeight(80);
    edit->SetFont(1);
    label->SetFont(1);
    edit->SetText(L"HHHH");
    label->SetText(L"HHHH");
    window.pm.UpdateLayout();
    const std::vector<int> heights = InkHeights(window, {edit->GetPos(), label->GetPos()});
    const int shown = heights[0], font = heights[1];
    ASSERT_GT(font, 5);
    EXPECT_NEAR(shown, font, 1) << perInch << " dots per inch";
}

// The same at 150 %: this program run again, its test above alone, in a
// session whose screen reports 144 dots per inch.
TEST(RichEditScreenDpi, At150PercentTheTextIsAsTallAsTheManagersFont) {
    HKEY desktop = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                nullptr, &desktop, nullptr),
              ERROR_SUCCESS);
    DWORD saved = 0, size = sizeof(saved), type = 0;
    const bool had = ::RegQueryValueExW(desktop, L"LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&saved),
                                        &size) == ERROR_SUCCESS;
    const DWORD wanted = 144;
    ::RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&wanted), sizeof(wanted));
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    ::SetEnvironmentVariableW(L"VQ_EXPECT_SCREEN_DPI", L"144");
    const vqtest::ProcessResult run =
        vqtest::RunProcess(self, L"--gtest_filter=RichEditScreenDpi.TheTextIsAsTallAsTheManagersFont", 60000);
    ::SetEnvironmentVariableW(L"VQ_EXPECT_SCREEN_DPI", nullptr);
    if (had)
        ::RegSetValueExW(desktop, L"LogPixels", 0, type, reinterpret_cast<const BYTE*>(&saved), sizeof(saved));
    else
        ::RegDeleteValueW(desktop, L"LogPixels");
    ::RegCloseKey(desktop);
    ASSERT_TRUE(run.started && run.finished);
    EXPECT_EQ(run.exitCode, 0u) << "the edit's text at 144 dots per inch (the child's output above)";
}

}  // namespace
