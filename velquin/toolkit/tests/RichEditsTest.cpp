// Rich edits of the toolkit: line numbers, RTF streaming (the user's file
// only read), label rich edits, key/value rows, the keyword highlight label
// and the link-tracking message edit.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "ToolkitTestSupport.h"
#include "controls/CHighlightLabel.h"
#include "richedit/CKVHLayoutUI.h"
#include "richedit/CLabelRichEditUI.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "richedit/CRTFReader.h"
#include "richedit/CRichEditUIEx.h"

namespace {

using tktest::DuiHost;

// Hosts one control inside a layout (a root is never initialised).
template <class T>
struct Hosted {
    explicit Hosted(T* made = new T(), int cx = 400, int cy = 200) : control(made) {
        auto* root = new DuiLib::CVerticalLayoutUI();
        root->Add(control);
        host = std::make_unique<DuiHost>(root, cx, cy);
    }
    T* control;
    std::unique_ptr<DuiHost> host;
};

std::string ReadFile(const std::wstring& path) {
    std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(std::string(path.begin(), path.end()), std::ios::binary);
    out << bytes;
}

TEST(RichEditEx, LinesAreNumberedByParagraph) {
    Hosted<CRichEditUIEx> edit;
    edit.control->SetAttribute(L"showlinenumber", L"true");
    edit.control->DoInit();
    const int twoDigits = edit.control->GetGutterWidth();
    EXPECT_GT(twoDigits, 0);
    // "\r\n" is one break, a lone "\r" or "\n" one each.
    edit.control->SetText(L"one\r\ntwo\rthree\nfour");
    EXPECT_EQ(edit.control->GetLineNumberCount(), 4);
    edit.control->SetAttribute(L"fixedlinenumberwidth", L"30");
    edit.control->SetText(L"x");
    EXPECT_EQ(edit.control->GetGutterWidth(), 30);
    DWORD colour = 1;
    EXPECT_TRUE(ParseArgbColour(L"#FF112233", colour));
    EXPECT_EQ(colour, 0xFF112233u);
    EXPECT_FALSE(ParseArgbColour(L"#zz", colour));
    EXPECT_EQ(colour, 0xFF112233u);
}

TEST(RichEditEx, TheGutterStaysInsideARoundedBorder) {
    Hosted<CRichEditUIEx> edit(new CRichEditUIEx(), 200, 100);
    edit.control->SetAttribute(L"showlinenumber", L"true");
    edit.control->SetAttribute(L"linenumberbkcolor", L"#FFFF0000");
    edit.control->SetAttribute(L"borderround", L"16,16");
    edit.control->DoInit();
    edit.control->SetText(L"one\ntwo");
    edit.host->Layout();
    const RECT pos = edit.control->GetPos();
    COLORREF corner = 0, side = 0;
    edit.host->PaintOffscreen(200, 100, [&](HDC dc) {
        corner = ::GetPixel(dc, pos.left, pos.top);
        side = ::GetPixel(dc, pos.left + 1, (pos.top + pos.bottom) / 2);
    });
    EXPECT_EQ(side, RGB(255, 0, 0));
    EXPECT_NE(corner, RGB(255, 0, 0));
}

TEST(RichEditEx, AWrappedParagraphHasOneNumber) {
    Hosted<CRichEditUIEx> edit(new CRichEditUIEx(), 120, 200);
    edit.control->SetAttribute(L"showlinenumber", L"true");
    edit.control->SetWordWrap(true);
    edit.control->DoInit();
    edit.control->SetText(L"a long first paragraph that wraps over several lines\rshort");
    edit.host->Layout();
    ASSERT_GT(edit.control->GetLineCount(), 2);
    int numbered = 0;
    for (int line = 0; line < edit.control->GetLineCount(); ++line)
        numbered += edit.control->GetLineTable().count(edit.control->LineIndex(line)) != 0;
    EXPECT_EQ(numbered, 2);
}

TEST(RichEditEx, ScrollingPastWhatAThumbPositionCarriesLandsWhereAsked) {
    Hosted<CRichEditUIEx> edit(new CRichEditUIEx(), 300, 200);
    edit.control->EnableScrollBar(true, false);
    edit.control->DoInit();
    // Far more than 65,535 pixels of text.
    const int lines = 6000;
    std::wstring text;
    for (int i = 0; i < lines; ++i) text += L"line " + std::to_wstring(i) + L"\r";
    edit.control->SetText(text.c_str());
    edit.host->Layout();
    LONG min = 0, max = 0, pos = 0, page = 0;
    BOOL enabled = FALSE;
    ASSERT_EQ(edit.control->GetTextServices()->TxGetVScroll(&min, &max, &pos, &page, &enabled), S_OK);
    const int range = edit.control->GetScrollRange().cy;
    ASSERT_GT(range, 0xFFFF);
    const double lineHeight = static_cast<double>(max - min) / lines;
    // Down to the end, back up past and below 0xFFFF, and to the top.
    for (int target : {range, range - 300, 70000, 40000, 1234, 0}) {
        edit.control->SetScrollPos({0, target});
        const int now = edit.control->GetScrollPos().cy;
        EXPECT_LE(std::abs(now - target), page) << target;
        EXPECT_NEAR(edit.control->GetFirstVisibleLine(), now / lineHeight, 2.0) << target;
    }
}

class RtfFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = vqtest::MakeTempDir(L"rtf"); }
    std::wstring dir;
};

TEST_F(RtfFiles, StreamingFixesBlackOnTheBytesAndLeavesTheFileAlone) {
    // The colour entry straddles the reader's first read of 4096 bytes.
    const std::string head = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator ";
    const std::string table = ";}{\\colortbl;";
    const std::string padding(4090 - head.size() - table.size(), 'x');
    std::string rtf = head + padding + table +
                      "\\red0\\green0\\blue0;}\\cf1 hello\\par second\\par third\\par fourth\\par fifth}";
    const size_t at = rtf.find("\\red0");
    ASSERT_LT(at, 4096u);
    ASSERT_GT(at + 18, 4096u);
    const std::wstring path = dir + L"\\snippet.rtf";
    WriteFile(path, rtf);
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);

    Hosted<DuiLib::CRichEditUI> edit;
    EXPECT_GT(StreamInFile(path.c_str(), edit.control, 0), 0);
    EXPECT_EQ(ReadFile(path), rtf);  // never written
    const std::wstring text = edit.control->GetText().GetData();
    EXPECT_NE(text.find(L"hello"), std::wstring::npos);
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    edit.control->SetSel(0, 1);
    edit.control->GetSelectionCharFormat(format);
    EXPECT_EQ(std::wstring(format.szFaceName), L"Consolas");
    EXPECT_EQ(format.crTextColor & 0xFFFFFF, RGB(1, 1, 1));

    // The reader alone: every delivered byte counts, and the fix-up is made
    // whatever the read sizes.
    CRTFReader reader(0, 0);
    ASSERT_TRUE(reader.OpenExisting(path.c_str()));
    std::string out;
    uint8_t buffer[7];
    for (uint32_t n; (n = reader.ReadNext(buffer, sizeof(buffer))) > 0;) out.append(reinterpret_cast<char*>(buffer), n);
    std::string fixed = rtf;
    fixed.replace(at, 18, "\\red1\\green1\\blue1");
    EXPECT_EQ(out, fixed);
    EXPECT_EQ(reader.GetDeliveredBytes(), static_cast<int64_t>(rtf.size()));
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(RtfFiles, LineLimitsByteLimitsAndBadFiles) {
    const std::wstring lines = dir + L"\\lines.rtf";
    WriteFile(lines, "l1\r\nl2\nl3\nl4\nl5\nl6\n");
    CRTFReader limited(3, 0);  // three lines asked: four at most
    ASSERT_TRUE(limited.OpenExisting(lines.c_str()));
    std::string out;
    uint8_t buffer[64];
    for (uint32_t n; (n = limited.ReadNext(buffer, sizeof(buffer))) > 0;) out.append(reinterpret_cast<char*>(buffer), n);
    EXPECT_EQ(out, "l1l2l3l4");
    CRTFReader capped(0, 5);
    ASSERT_TRUE(capped.OpenExisting(lines.c_str()));
    EXPECT_EQ(capped.ReadNext(buffer, sizeof(buffer)), 5u);
    EXPECT_EQ(capped.ReadNext(buffer, sizeof(buffer)), 0u);

    Hosted<DuiLib::CRichEditUI> edit;
    edit.control->SetText(L"before");
    EXPECT_EQ(StreamInFile((dir + L"\\missing.rtf").c_str(), edit.control, 0), 0);
    EXPECT_EQ(std::wstring(edit.control->GetText()), L"before");
    const std::wstring empty = dir + L"\\empty.rtf";
    WriteFile(empty, "");
    EXPECT_EQ(StreamInFile(empty.c_str(), edit.control, 0), 0);
    const std::wstring truncated = dir + L"\\truncated.rtf";
    WriteFile(truncated, "{\\rtf1\\ansi partial text");
    StreamInFile(truncated.c_str(), edit.control, 0);  // whatever the edit makes of it, nothing breaks
    EXPECT_EQ(ReadFile(truncated), "{\\rtf1\\ansi partial text");
    const std::wstring plain = dir + L"\\plain.rtf";
    WriteFile(plain, "just text, not rtf");
    StreamInFile(plain.c_str(), edit.control, 0);
    EXPECT_EQ(ReadFile(plain), "just text, not rtf");
}

TEST(LabelRichEdit, ShortensWithATooltipAndCopiesTheWholeText) {
    Hosted<CLabelRichEditUI> label(new CLabelRichEditUI(), 60, 60);
    label.control->SetFixedWidth(60);
    label.control->SetAttribute(L"autotooltip", L"true");
    label.control->SetText(L"Hi");
    label.host->Layout();
    EXPECT_EQ(std::wstring(label.control->GetToolTip()), L"");  // fits: no tooltip
    label.control->SetText(L"WWWWWWWWWWWWWWWWWWWWWWWWWW");
    label.host->Layout();
    const std::wstring shown = label.control->GetText().GetData();
    EXPECT_LT(shown.size(), 26u);
    EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
    EXPECT_EQ(std::wstring(label.control->GetToolTip()), L"WWWWWWWWWWWWWWWWWWWWWWWWWW");
    // A text of 5 characters that never fits ends as 2 characters and "...".
    label.control->SetFixedWidth(1);
    label.control->SetText(L"ABCDE");
    label.host->Layout();
    EXPECT_EQ(std::wstring(label.control->GetText()), L"AB...");

    label.control->SetFixedWidth(60);
    label.control->SetText(L"WWWWWWWWWWWWWWWWWWWWWWWWWW");
    label.host->Layout();
    label.control->SetFocus();
    label.control->SetSelAll();
    {
        tktest::HeldKeys ctrl({VK_CONTROL});
        label.host->Send(WM_KEYDOWN, 'C', 1);
    }
    EXPECT_EQ(tktest::ClipboardText(), L"WWWWWWWWWWWWWWWWWWWWWWWWWW");
}

std::vector<std::wstring> g_opened;
bool CaptureOpen(LPCTSTR address) {
    g_opened.push_back(address);
    return true;
}

TEST(LinkOpening, OnlyWebAndMailAddressesFromMessagesOpen) {
    struct Case {
        const wchar_t* address;
        const wchar_t* opened;
    } cases[] = {
        {L"https://kovrano.test/a", L"https://kovrano.test/a"},
        {L"HTTP://kovrano.test", L"HTTP://kovrano.test"},
        {L"mailto:ben@kovrano.test", L"mailto:ben@kovrano.test"},
        {L"www.kovrano.test", L"http://www.kovrano.test"},
        {L"file:///C:/Windows/notepad.exe", nullptr},
        {L"C:\\Windows\\notepad.exe", nullptr},
        {L"javascript:alert(1)", nullptr},
        {L"\\\\server\\share", nullptr},
        {L"www.", nullptr},
        {L"https://x\"; calc", nullptr},
        {L"", nullptr},
    };
    DuiLib::CRichEditUI::SetLinkOpener(&CaptureOpen);
    for (const Case& c : cases) {
        g_opened.clear();
        EXPECT_EQ(DuiLib::CRichEditUI::OpenLinkAddress(c.address), c.opened != nullptr) << c.address;
        EXPECT_EQ(g_opened, c.opened ? std::vector<std::wstring>{c.opened} : std::vector<std::wstring>{}) << c.address;
    }
    DuiLib::CRichEditUI::SetLinkOpener(nullptr);
}

class RecordingHandler : public IKVHLayoutUIEventHandler {
public:
    void OnKVHLinkActivated(CLinkRichEditUI*, int kind) override { events.push_back(L"link:" + std::to_wstring(kind)); }
    void OnKVHMenuRequested(CLinkRichEditUI*) override { events.push_back(L"menu"); }
    std::vector<std::wstring> events;
};

TEST(KeyValueRow, EnterOpensItsOwnAddressForKind4AndAsksTheHandlerOtherwise) {
    Hosted<CKVHLayoutUI> row;
    RecordingHandler handler;
    row.control->handler = &handler;
    row.control->SetKeyText(L"Web");
    row.control->SetValueText(L"www.kovrano.test");
    row.control->SetValueLinkMode(true);
    ASSERT_NE(row.control->GetValue(), nullptr);
    EXPECT_EQ(row.control->GetInterface(L"ContactInfoUI"), row.control);
    row.control->GetValue()->SetLinkAddress(L"www.kovrano.test");
    DuiLib::CRichEditUI::SetLinkOpener(&CaptureOpen);
    g_opened.clear();
    row.control->GetValue()->SetFocus();
    row.control->actionKind = 4;
    row.host->Key(VK_RETURN);
    tktest::Pump();
    EXPECT_EQ(g_opened, std::vector<std::wstring>{L"http://www.kovrano.test"});
    EXPECT_TRUE(handler.events.empty());
    row.control->actionKind = 2;
    row.host->Key(VK_SPACE);
    EXPECT_EQ(handler.events, std::vector<std::wstring>{L"link:2"});
    // Without a handler nothing is delivered.
    row.control->handler = nullptr;
    row.host->Key(VK_RETURN);
    EXPECT_EQ(handler.events.size(), 1u);
    DuiLib::CRichEditUI::SetLinkOpener(nullptr);
}

TEST(KeyValueRow, AShortValueSitsInTheMiddleOfItsRow) {
    auto* root = new DuiLib::CVerticalLayoutUI();
    root->SetBkColor(0xFFFFFFFF);
    auto* row = new CKVHLayoutUI();
    row->SetFixedHeight(20);
    root->Add(row);
    DuiHost host(root, 300, 60);
    row->SetKeyText(L"Phone");
    row->SetKeyAttribute(L"width", L"60");
    row->SetValueText(L"12");
    host.Layout();
    CLinkRichEditUI* value = row->GetValue();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetTextVAlign(), static_cast<UINT>(DT_VCENTER));
    EXPECT_EQ(value->GetTextAlign(), static_cast<UINT>(DT_LEFT));
    EXPECT_TRUE(value->IsOutline());
    EXPECT_FALSE(value->IsHighContrastShowBorder());
    EXPECT_TRUE(value->IsWantRichColor());
    EXPECT_TRUE(value->IsUseUIFonts());
    const RECT pos = value->GetPos();
    ASSERT_EQ(pos.bottom - pos.top, 20);
    RECT ink = {pos.right, pos.bottom, pos.left, pos.top};
    host.PaintOffscreen(300, 60, [&](HDC dc) {
        for (int y = pos.top; y < pos.bottom; ++y)
            for (int x = pos.left; x < pos.right; ++x)
                if (::GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
    });
    ASSERT_LT(ink.top, ink.bottom);
    // The line is centred in the row: the digits' ink has about as much
    // room above as below (at the top it would be 3 above and 8 below).
    const int above = ink.top - pos.top, below = pos.bottom - ink.bottom;
    EXPECT_GE(above, 4) << above << "/" << below;
    EXPECT_LE(std::abs(above - below), 2) << above << "/" << below;
}

TEST(HighlightLabel, BandsEveryOccurrenceIgnoringCase) {
    struct Case {
        const wchar_t* text;
        const wchar_t* keyword;
        std::vector<int> positions;
    } cases[] = {
        {L"Ann and Dan", L"an", {0, 4, 9}},
        {L"aaa", L"aa", {0}},       // non-overlapping
        {L"hello", L"HELLO", {0}},  // case ignored
        {L"abab", L"ab", {0, 2}},   // adjacent
        {L"text", L"", {}},         // an empty keyword: no band
    };
    for (const Case& c : cases) {
        Hosted<CHighlightLabel> label(new CHighlightLabel(), 300, 40);
        label.control->SetText(c.text);
        label.control->SetHighlightText(c.keyword);
        EXPECT_EQ(label.control->GetMatchPositions(), c.positions) << c.text;
        label.host->PaintOffscreen(300, 40);
        EXPECT_EQ(label.control->GetBands().size(), c.positions.size()) << c.text;
        const auto& bands = label.control->GetBands();
        for (size_t i = 1; i < bands.size(); ++i) EXPECT_LE(bands[i - 1].right, bands[i].left) << c.text;
    }
    // The bands follow the label's text: a row given a new text under the
    // same keyword shows that text's occurrences, none past its end.
    {
        Hosted<CHighlightLabel> row(new CHighlightLabel(), 300, 40);
        row.control->SetHighlightText(L"an");
        row.control->SetText(L"Ann and Dan");
        EXPECT_EQ(row.control->GetMatchPositions(), (std::vector<int>{0, 4, 9}));
        row.control->SetText(L"Dan");
        EXPECT_EQ(row.control->GetMatchPositions(), (std::vector<int>{1}));
        row.host->PaintOffscreen(300, 40);
        EXPECT_EQ(row.control->GetBands().size(), 1u);
    }
    CHighlightLabel label;
    label.SetText(L"x");
    label.SetAttribute(L"hightlightcolor", L"#80112233");
    EXPECT_EQ(label.GetHighlightColour(), 0x80112233u);
    label.SetAttribute(L"hightlightcolor", L"red");
    EXPECT_EQ(label.GetHighlightColour(), 0x80112233u);
}

class MarkdownEdit : public ::testing::Test {
protected:
    void Link(UINT message, int start, int end) {
        ENLINK link = {};
        link.msg = message;
        link.chrg.cpMin = start;
        link.chrg.cpMax = end;
        edit.control->OnTxNotify(EN_LINK, &link);
    }
    int Posted(UINT message) {
        int n = 0;
        MSG msg;
        while (::PeekMessageW(&msg, edit.host->GetHWND(), message, message, PM_REMOVE)) ++n;
        return n;
    }
    Hosted<CMarkdownUIRichEdit> edit;
};

TEST_F(MarkdownEdit, HoverReportsEachLinkOnceAndClicksPostByKind) {
    edit.control->SetText(L"hi @Ben see www.kovrano.test");
    TextLinkInfo mention;
    mention.kind = 1;
    mention.start = 3;
    mention.end = 7;
    mention.text = L"@Ben";
    mention.data = L"ben@chat.kovrano.test";
    edit.control->AddLinkRange(mention);
    EXPECT_FALSE(edit.control->IsRangeFree(5, 10));
    EXPECT_TRUE(edit.control->IsRangeFree(8, 10));
    DuiLib::TEventUI enter;
    enter.Type = DuiLib::UIEVENT_MOUSEENTER;
    edit.control->DoEvent(enter);
    DuiLib::TEventUI move;
    move.Type = DuiLib::UIEVENT_MOUSEMOVE;

    Link(WM_SETCURSOR, 3, 7);
    EXPECT_EQ(std::wstring(edit.control->GetToolTip()), L"ben@chat.kovrano.test");
    edit.control->DoEvent(move);
    Link(WM_SETCURSOR, 3, 7);
    edit.control->DoEvent(move);  // the same link: no second report
    EXPECT_EQ(edit.host->Count(L"mouseenterlink"), 1);
    Link(WM_SETCURSOR, 12, 28);
    edit.control->DoEvent(move);  // another link: reported again
    EXPECT_EQ(edit.host->Count(L"mouseenterlink"), 2);
    DuiLib::TEventUI leave;
    leave.Type = DuiLib::UIEVENT_MOUSELEAVE;
    edit.control->DoEvent(leave);
    EXPECT_EQ(edit.host->Count(L"mouseleavelink"), 1);
    EXPECT_FALSE(edit.control->IsLinkHovered());

    Link(WM_SETCURSOR, 3, 7);
    Link(WM_LBUTTONUP, 3, 7);
    EXPECT_EQ(Posted(WM_MARKDOWN_REGISTERED_LINK), 1);
    Link(WM_SETCURSOR, 12, 28);
    Link(WM_LBUTTONUP, 12, 28);
    EXPECT_EQ(Posted(WM_MARKDOWN_PLAIN_LINK), 1);
    EXPECT_EQ(std::wstring(edit.control->GetLinkAddress()), L"www.kovrano.test");
    // A later click on another plain link opens that link, not the first.
    edit.control->SetText(L"hi @Ben see www.kovrano.test or www.other.test");
    Link(WM_SETCURSOR, 32, 46);
    Link(WM_LBUTTONUP, 32, 46);
    EXPECT_EQ(Posted(WM_MARKDOWN_PLAIN_LINK), 1);
    EXPECT_EQ(std::wstring(edit.control->GetLinkAddress()), L"www.other.test");
    // An address the owner gave the edit stays what its clicks open.
    edit.control->SetLinkAddress(L"https://kovrano.test/own");
    Link(WM_SETCURSOR, 12, 28);
    Link(WM_LBUTTONUP, 12, 28);
    EXPECT_EQ(std::wstring(edit.control->GetLinkAddress()), L"https://kovrano.test/own");
    // The registered record found is the last of equal ones.
    mention.data = L"second";
    edit.control->AddLinkRange(mention);
    EXPECT_EQ(std::wstring(edit.control->FindLinkRange(3, 7, L"@Ben").data), L"second");
    EXPECT_EQ(edit.control->FindLinkRange(3, 8, L"@Ben").kind, 0);
    const SIZE natural = GetRichEditNaturalSize(edit.control, 200);
    EXPECT_GT(natural.cy, 0);
}

}  // namespace
