// Office window recognition: Protected View titles and the window that
// replaces such a document, slide shows of a presentation, and the program
// tests, on titles alone and on real windows of this process (whose program
// is this test, not an office program).
#include <gtest/gtest.h>

#include <string>

#include "TrackingWindows.h"
#include "capture/OfficeWindows.h"

namespace {

using dvktest::TitledWindow;

struct TitleCase {
    const wchar_t* title;
    const wchar_t* className;  // null: not a Protected View title
    const wchar_t* exe;
    int kind;
};

TEST(OfficeWindows, ProtectedViewTitlesNameTheirApplication) {
    const TitleCase cases[] = {
        {L"Report.docx [Protected View] - Word", L"OpusApp", L"winword.exe", 1},
        {L"Report.docx (Protected View) - Word", L"OpusApp", L"winword.exe", 1},
        {L"Report.docx [Protected View] - Microsoft Word", L"OpusApp", L"winword.exe", 1},
        {L"Book1.xlsx  [Protected View] - Microsoft Excel", L"XLMAIN", L"excel.exe", 4},
        {L"Book1.xlsx [Protected View] - Excel", L"XLMAIN", L"excel.exe", 4},
        {L"Microsoft Excel - Book1.xlsx  [Protected View]", L"XLMAIN", L"excel.exe", 1},
        {L"Deck.pptx [Protected View] - PowerPoint", L"PPTFrameClass", L"powerpnt.exe", 2},
        {L"Deck.pptx [Protected View] - Microsoft PowerPoint", L"PPTFrameClass", L"powerpnt.exe", 2},
        // The last occurrence decides.
        {L"Protected View notes.docx [Protected View] - Word", L"OpusApp", L"winword.exe", 1},
        {L"Report.docx Protected View - Word", nullptr, nullptr, 0},
        {L"Report.docx [Protected View) - Word", nullptr, nullptr, 0},
        {L"Protected View] - Word", nullptr, nullptr, 0},
        {L"Book1.xlsx [Protected View]", nullptr, nullptr, 0},
        {L"Report.docx [Protected View", nullptr, nullptr, 0},
        {L"Notes.txt [Protected View] - Notepad", nullptr, nullptr, 0},
        {L"Report.docx [Protected View] - Wordpad", L"OpusApp", L"winword.exe", 1},  // a prefix test, as designed
        {L"", nullptr, nullptr, 0},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "title: " << std::string(c.title, c.title + wcslen(c.title)));
        ProtectedViewApp app = {};
        ASSERT_EQ(ParseProtectedViewTitle(c.title, &app), c.className != nullptr);
        if (!c.className) continue;
        EXPECT_STREQ(app.className, c.className);
        EXPECT_STREQ(app.exe, c.exe);
        EXPECT_EQ(app.kind, c.kind);
    }
}

struct AfterCase {
    size_t length;
    const wchar_t* candidate;
    const wchar_t* recorded;
    bool matches;
};

TEST(OfficeWindows, TheWindowAfterProtectedViewKeepsTheDocumentName) {
    const wchar_t* word = L"Report.docx [Protected View] - Word";
    const wchar_t* excel = L"Book1.xlsx  [Protected View] - Microsoft Excel";
    const AfterCase cases[] = {
        {11, L"Report.docx - Word", word, true},
        {11, L"Report.docx [Compatibility Mode] - Word", word, true},
        {11, L"Report.docx [Read-Only] - Word", word, true},
        {11, L"Report.docx [Read-Only] [Compatibility Mode] - Word", word, true},
        {11, L"Report.docx - Excel", word, false},
        {11, L"Other..docx - Word", word, false},
        {11, L"Report", word, false},
        {10, L"Book1.xlsx - Microsoft Excel", excel, true},
        {10, L"Book1.xlsx  [Compatibility Mode] - Microsoft Excel", excel, true},
        {10, L"Book1.xlsx  [Read-Only] [Compatibility Mode] - Microsoft Excel", excel, true},
        {10, L"Book1.xlsx [Compatibility Mode] - Microsoft Excel", excel, false},
        {40, L"Report.docx - Word", word, false},  // past the recorded title's end
    };
    for (const AfterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(MatchesAfterProtectedView(c.length, c.candidate, c.recorded), c.matches);
    }
}

TEST(OfficeWindows, TheReplacingWindowIsFoundOnTheDocumentsThread) {
    TitledWindow document(L"OpusApp", L"Report.docx [Protected View] - Word", RECT{10, 10, 210, 110});
    // The right class and title, but the program is this test, not Word.
    EXPECT_FALSE(DetectProtectedView(document.Handle()));
    DWORD pid = GetCurrentProcessId();
    EXPECT_TRUE(IsAppWindow(document.Handle(), L"DRAVOSK_TESTS.EXE", pid, L"OpusApp"));
    EXPECT_FALSE(IsAppWindow(document.Handle(), L"winword.exe", pid, L"OpusApp"));
    EXPECT_FALSE(IsAppWindow(document.Handle(), L"dravosk_tests.exe", pid, L"opusapp"));
    EXPECT_TRUE(CompareStringNoCase(WindowImageName(document.Handle()).c_str(), L"dravosk_tests.exe"));

    RecordProtectedViewDocument(document.Handle(), 1);
    EXPECT_EQ(FindWindowAfterProtectedView(), nullptr);  // the document itself does not match
    TitledWindow other(L"OpusApp", L"Other.docx - Word", RECT{10, 10, 210, 110});
    TitledWindow editing(L"OpusApp", L"Report.docx [Compatibility Mode] - Word", RECT{10, 10, 210, 110});
    EXPECT_EQ(FindWindowAfterProtectedView(), editing.Handle());
    EXPECT_EQ(GetProtectedViewKind(), 1);
}

TEST(OfficeWindows, SlideShowsAreRecognisedByTitleOnOneMonitor) {
    TitledWindow editor(L"PPTFrameClass", L"Deck.pptx - PowerPoint", RECT{10, 10, 210, 110});
    TitledWindow show(L"screenClass", L"PowerPoint Slide Show - [Deck.pptx]", RECT{20, 20, 220, 120});
    TitledWindow viewer(L"screenClass", L"PowerPoint Slide Show - Deck.pptx", RECT{20, 20, 220, 120});
    TitledWindow other(L"screenClass", L"PowerPoint Slide Show - [Other.pptx]", RECT{20, 20, 220, 120});
    TitledWindow named(L"dvk popup", L"Slide Show - [Deck.pptx]", RECT{20, 20, 220, 120});
    EXPECT_TRUE(IsSlideShowOf(editor.Handle(), show.Handle()));    // the name in brackets
    EXPECT_TRUE(IsSlideShowOf(editor.Handle(), viewer.Handle()));  // "PowerPoint" and the name
    EXPECT_FALSE(IsSlideShowOf(editor.Handle(), other.Handle()));
    EXPECT_TRUE(IsSlideShowOf(editor.Handle(), named.Handle()));
    EXPECT_FALSE(IsSlideShowWindowOf(named.Handle(), editor.Handle()));  // not the slide-show class
    EXPECT_TRUE(IsSlideShowWindowOf(show.Handle(), editor.Handle()));

    // This display has one monitor: a window titled as the editor is the
    // slide show in the editor's place, tracked and not a second window.
    TitledWindow inPlace(L"screenClass", L"Deck.pptx - PowerPoint - Presenter", RECT{20, 20, 220, 120});
    EXPECT_FALSE(IsSlideShowOf(editor.Handle(), inPlace.Handle()));
    EXPECT_TRUE(IsTrackedSlideShow(inPlace.Handle()));
    EXPECT_FALSE(IsTrackedSlideShow(show.Handle()));
    EXPECT_FALSE(IsTrackedSlideShow(nullptr));
    // The single-monitor tracking asks for the presentation program itself.
    EXPECT_FALSE(TrackSlideShowOnSingleMonitor(editor.Handle(), show.Handle()));
    EXPECT_FALSE(IsPowerPointWindow(editor.Handle()));
    EXPECT_FALSE(IsOneNoteWindow(editor.Handle()));
    EXPECT_FALSE(IsWpsWindow(editor.Handle()));

    // A candidate whose title stays empty for half a second is none.
    TitledWindow untitled(L"screenClass", L"", RECT{20, 20, 220, 120});
    DWORD start = GetTickCount();
    EXPECT_FALSE(IsSlideShowOf(editor.Handle(), untitled.Handle()));
    EXPECT_GE(GetTickCount() - start, 400u);
}

}  // namespace
