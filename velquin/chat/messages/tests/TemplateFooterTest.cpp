// The footer of app-template cards: its text and time, formatted runs and
// its icon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Cmm/CmmTime.h"
#include "chat/messages/template/CAppTemplateFooterItem.h"
#include "chat/messages/tests/TemplateElementFixture.h"
#include "richedit/CMarkdownUIRichEdit.h"

namespace chattest {
namespace {

// Milliseconds of a UTC calendar time.
int64_t UtcMs(WORD year, WORD month, WORD day, WORD hour, WORD minute) {
    SYSTEMTIME utc = {year, month, 0, day, hour, minute, 0, 0};
    FILETIME file = {};
    ::SystemTimeToFileTime(&utc, &file);
    ULARGE_INTEGER value;
    value.LowPart = file.dwLowDateTime;
    value.HighPart = file.dwHighDateTime;
    return static_cast<int64_t>(value.QuadPart / 10000) - 11644473600000LL;
}

// Runs the test in a time zone of its own, with daylight-saving time.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        const char* before = getenv("TZ");
        kept_ = before ? before : "";
        _putenv((std::string("TZ=") + zone).c_str());
        Cmm::CTime::ResetTimeZone();
    }
    ~ZoneScope() {
        _putenv(("TZ=" + kept_).c_str());
        Cmm::CTime::ResetTimeZone();
    }

private:
    std::string kept_;
};

struct FakeSubBody : ns_qumo_messager::IMessageTemplateSubBody {
    int GetType() override { return 0; }
    int GetFallbackText(TemplateText&) override { return 0; }
    int IsSupported() override { return 1; }
    int GetSideBarColor(TemplateText&) override { return 0; }
    int GetFooterText(TemplateText&) override { return 0; }
    int GetFooterIconUrl(TemplateText&) override { return 0; }
    int GetFooterTime(int64_t&) override { return 0; }
    int GetElements(ns_qumo_messager::TemplateElementList&) override { return 0; }
    int ParseFooterMarkdown(TemplateTextRuns& r) override {
        r = runs;
        return runs.empty() ? 0 : 1;
    }
    int GetFooterFallbackText(TemplateText&) override { return 0; }
    int IsFooterSupported() override { return 1; }
    TemplateTextRuns runs;
};

// The wall-clock time of the instant on a 12-hour clock with a four-digit
// year; no time for 0, negative or unrepresentable instants.
TEST(FooterTime, LocalWallClockOfTheInstant) {
    ZoneScope zone("PST8PDT");
    struct Case {
        const char* name;
        int64_t ms;
        const wchar_t* text;
    } cases[] = {
        {"afternoon", UtcMs(2026, 1, 15, 20, 30), L"01/15/2026 12:30 PM"},
        {"past midnight", UtcMs(2026, 2, 2, 8, 5), L"02/02/2026 12:05 AM"},
        {"evening, a day earlier", UtcMs(2025, 12, 1, 3, 59), L"11/30/2025 07:59 PM"},
        {"zero", 0, L""},
        {"negative", -3600000, L""},
        {"beyond the calendar", INT64_MAX, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(FormatTemplateFooterTime(c.ms).c_str()), c.text) << c.name;
}

// In daylight-saving time the footer shows the wall clock of the instant,
// not an hour less. The runtime reads its zone's rules once per process, so
// the check runs in a process of its own that starts in the zone.
TEST(FooterTimeDeathTest, DaylightSavingTimeShowsTheWallClock) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ZoneScope zone("PST8PDT");
    const auto summer = [] {
        return std::wstring(FormatTemplateFooterTime(UtcMs(2026, 7, 1, 12, 0)).c_str()) == L"07/01/2026 05:00 AM" &&
               std::wstring(FormatTemplateFooterTime(UtcMs(2026, 10, 31, 19, 45)).c_str()) == L"10/31/2026 12:45 PM";
    };
    EXPECT_EXIT(std::exit(summer() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

class TemplateFooter : public TemplateElementFixture {
protected:
    CAppTemplateFooterItem* Footer(const TemplateFooterInfo& info) {
        auto* footer = Place(new CAppTemplateFooterItem(&host->pm, nullptr));
        footer->SetFooter(info);
        Layout();
        return footer;
    }
    static TemplateFooterInfo Info(const wchar_t* text, int64_t time, const wchar_t* iconUrl = L"") {
        TemplateFooterInfo info;
        info.hasFooter = 1;
        info.text = text;
        info.time = time;
        info.iconUrl = iconUrl;
        return info;
    }
};

// One blank between the text and the time, and only when both are there.
TEST_F(TemplateFooter, TextAndTimeJoinedByOneBlank) {
    ZoneScope zone("PST8PDT");
    const int64_t winter = UtcMs(2026, 1, 15, 20, 30);
    struct Case {
        const char* name;
        const wchar_t* text;
        int64_t time;
        const wchar_t* shown;
    } cases[] = {
        {"both", L"Sent by Pollbot", winter, L"Sent by Pollbot 01/15/2026 12:30 PM"},
        {"no time", L"Sent by Pollbot", 0, L"Sent by Pollbot"},
        {"negative time", L"Sent by Pollbot", -1, L"Sent by Pollbot"},
        {"time only", L"", winter, L"01/15/2026 12:30 PM"},
        {"nothing", L"", 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppTemplateFooterItem* footer = Footer(Info(c.text, c.time));
        EXPECT_EQ(std::wstring(footer->GetFooterText().c_str()), c.shown);
        EXPECT_EQ(std::wstring(footer->GetEdit()->GetText().GetData()), c.shown);
        EXPECT_EQ(footer->m_richMode, 0);
        Text readable;
        footer->GetReadableText(readable);
        EXPECT_EQ(std::wstring(readable.c_str()), std::wstring(c.shown) + L".\r\n");
    }
}

// A very long footer text shows its first characters and an ellipsis; read
// out, it is whole.
TEST_F(TemplateFooter, VeryLongTextShowsItsStartAndReadsWhole) {
    const std::wstring text(5000, L'x');
    CAppTemplateFooterItem* footer = Footer(Info(text.c_str(), 0));
    EXPECT_EQ(std::wstring(footer->GetEdit()->GetText().GetData()), text.substr(0, 2000) + L"\x2026");
    Text readable;
    footer->GetReadableText(readable);
    EXPECT_EQ(std::wstring(readable.c_str()), text + L".\r\n");
}

// Formatted runs end with the time as a run of its own, after a blank.
TEST_F(TemplateFooter, FormattedFooterEndsWithTheTimeRun) {
    ZoneScope zone("PST8PDT");
    FakeSubBody subBody;
    TemplateTextRun run;
    run.text = L"Pollbot";
    run.bold = 1;
    subBody.runs = {run};
    TemplateFooterInfo info = Info(L"Pollbot", UtcMs(2026, 1, 15, 20, 30));
    info.subBody = &subBody;
    CAppTemplateFooterItem* footer = Footer(info);
    EXPECT_EQ(footer->m_richMode, 1);
    EXPECT_EQ(std::wstring(footer->GetFooterText().c_str()), L"Pollbot 01/15/2026 12:30 PM");
    ASSERT_FALSE(footer->m_renderedPlainText.IsEmpty());
    EXPECT_EQ(std::wstring(footer->m_renderedPlainText.c_str()), L"Pollbot 01/15/2026 12:30 PM");
}

// The icon shows once a picture arrives; a file that is no picture, or a
// failed download, leaves it hidden; a footer that goes first hears nothing.
TEST_F(TemplateFooter, IconShownOnlyForAPicture) {
    const wchar_t kIcon[] = L"https://kovrano.test/icon.png";
    const wchar_t kBroken[] = L"https://kovrano.test/broken.png";
    ServePicture(kIcon, L"icon.png");
    vqtest::WriteFileBytes(folder + L"broken.png", "not a picture");
    M().chat.webFiles[kBroken] = folder + L"broken.png";

    CAppTemplateFooterItem* shown = Footer(Info(L"Poll", 0, kIcon));
    CAppTemplateFooterItem* broken = Footer(Info(L"Poll", 0, kBroken));
    CAppTemplateFooterItem* missing = Footer(Info(L"Poll", 0, L"https://kovrano.test/none.png"));
    CAppTemplateFooterItem* none = Footer(Info(L"Poll", 0));
    EXPECT_FALSE(shown->GetIcon()->IsVisible());
    EXPECT_FALSE(shown->GetPendingIconRequest().IsEmpty());
    EXPECT_TRUE(none->GetPendingIconRequest().IsEmpty());
    Answer();
    EXPECT_TRUE(shown->GetIcon()->IsVisible());
    EXPECT_FALSE(std::wstring(shown->GetIcon()->GetBkImage()).empty());
    EXPECT_TRUE(shown->GetPendingIconRequest().IsEmpty());
    for (CAppTemplateFooterItem* hidden : {broken, missing, none}) EXPECT_FALSE(hidden->GetIcon()->IsVisible());

    // Known now: a second footer shows the file at once.
    EXPECT_TRUE(Footer(Info(L"Poll", 0, kIcon))->GetIcon()->IsVisible());

    // The footer goes while its icon is on the way.
    M().chat.webFiles[L"https://kovrano.test/late.png"] = M().chat.webFiles[kIcon];
    CAppTemplateFooterItem* gone = Footer(Info(L"Poll", 0, L"https://kovrano.test/late.png"));
    ASSERT_FALSE(gone->GetPendingIconRequest().IsEmpty());
    body->Remove(gone);
    Answer();
}

// An icon that arrives late narrows the line; when the text wraps then,
// the card makes the footer taller, so no line is cut.
TEST_F(TemplateFooter, ALateIconThatWrapsTheLineMakesTheFooterTaller) {
    const auto height = [](DuiLib::CControlUI* c) { return c->GetPos().bottom - c->GetPos().top; };
    // The longest run of words that still fits one line without the icon.
    std::wstring text = L"wwwww";
    int oneLine = 0;
    for (int words = 1; words < 100; ++words) {
        const std::wstring longer = text + L" wwwww";
        CAppTemplateFooterItem* probe = Footer(Info(longer.c_str(), 0));
        const int h = height(probe);
        body->Remove(probe);
        if (oneLine && h > oneLine) break;
        if (!oneLine) oneLine = h;
        text = longer;
    }
    const wchar_t kIcon[] = L"https://kovrano.test/late-icon.png";
    ServePicture(kIcon, L"late-icon.png");
    CAppTemplateFooterItem* footer = Footer(Info(text.c_str(), 0, kIcon));
    ASSERT_EQ(height(footer), oneLine);
    Answer();
    Layout();
    ASSERT_TRUE(footer->GetIcon()->IsVisible());
    EXPECT_GT(height(footer), oneLine);
    EXPECT_EQ(height(footer), footer->EstimateSize(SIZE{footer->GetPos().right - footer->GetPos().left, 400}, true).cy);
}

// The line is as tall as its text or the icon with its padding, whichever
// is taller; nothing without the line.
TEST_F(TemplateFooter, HeightFollowsTheLineAndTheIcon) {
    CAppTemplateFooterItem* footer = Footer(Info(L"Poll", 0));
    DuiLib::CControlUI* icon = footer->GetIcon();
    const RECT padding = icon->GetPadding();
    EXPECT_GE(footer->EstimateSize(SIZE{400, 300}, false).cy, icon->GetFixedHeight() + padding.top + padding.bottom);
    footer->GetEdit()->SetVisible(false);
    EXPECT_EQ(footer->EstimateSize(SIZE{400, 300}, false).cy, 0);
    EXPECT_EQ(footer->EstimateSize(SIZE{400, 300}, false).cx, 400);
}

}  // namespace
}  // namespace chattest
