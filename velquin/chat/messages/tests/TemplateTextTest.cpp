// Template texts: the back-end's formatted runs written into a message rich
// edit (styles, quote lines, mentions, links, pictures), the web links and
// phone numbers found in plain text, whole-text styles, colours, sizes and
// measuring.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <richole.h>
#include <string>
#include <utility>
#include <vector>

#include "TestPaths.h"
#include "chat/messages/renderers/TextBodyLimit.h"
#include "chat/messages/tests/TemplateTextFixture.h"
#include "chat/services/tests/SampleIds.h"
#include "entry/ModuleResources.h"
#include "images/TPictureData.h"
#include "chat/services/PhoneNumberMatcher.h"

namespace chattest {
namespace {

using Range = std::pair<int, int>;

std::vector<Range> KindRanges(ProbeMarkdownEdit* edit, int kind) {
    std::vector<Range> out;
    for (const TextLinkInfo& link : edit->Links())
        if (link.kind == kind) out.push_back({link.start, link.end});
    return out;
}

// What the two template expressions register, searched as a backtracking
// ECMAScript engine does: each expression from 0, every match's end the next
// start; first all matches of the first, then of the second, each range
// once (none overlapping one taken before).
std::vector<Range> ExpectedPhoneLinks(const std::wstring& shown) {
    const std::wstring text = shown + L" ";
    std::vector<Range> found;
    for (auto pattern : {PhoneNumberMatcher::kGrouped, PhoneNumberMatcher::kPlain}) {
        const std::wregex expression(PhoneNumberMatcher::Expression(pattern, false), std::regex::ECMAScript);
        size_t pos = 0;
        std::wsmatch match;
        while (pos + 1 < text.size() &&
               std::regex_search(text.cbegin() + static_cast<long>(pos), text.cend(), match, expression)) {
            const int start = static_cast<int>(pos + match.position(0));
            const int end = start + static_cast<int>(match.length(0));
            pos = static_cast<size_t>(end);
            if (start >= end) break;
            const bool overlaps = std::any_of(found.begin(), found.end(),
                                              [&](const Range& r) { return r.first < end && start < r.second; });
            if (!overlaps) found.push_back({start, end});
        }
    }
    return found;
}

using TemplateText = TemplateTextFixture;

// Quote blocks are set off by an empty line and indented; a leading blank
// line without any quote stays one line.
TEST_F(TemplateText, QuoteLinesAreSetOffAndIndented) {
    struct Case {
        std::vector<TemplateTextRun> runs;
        std::wstring shown;
        int indentedAt;  // -1 none
        int plainAt;     // a position whose paragraph has no indent
    };
    TemplateTextRun quoted = TextRun(L"a");
    quoted.quote = 1;
    TemplateTextRun quotedAfter = TextRun(L"c");
    quotedAfter.quote = 1;
    const std::vector<Case> cases = {
        {{quoted, TextRun(L"\n"), TextRun(L"b")}, L"a\r\rb", 0, 3},
        {{TextRun(L"b"), TextRun(L"\n"), quotedAfter}, L"b\r\rc", 3, 0},
        {{TextRun(L"\n"), TextRun(L"b")}, L"\rb", -1, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        RenderTemplateTextRuns(nullptr, nullptr, edit, c.runs, nullptr);
        EXPECT_EQ(c.shown, Shown());
        if (c.indentedAt >= 0) EXPECT_EQ(240, ParaAt(c.indentedAt).dxStartIndent) << c.shown.size();
        EXPECT_EQ(0, ParaAt(c.plainAt).dxStartIndent);
    }
}

// Each kind of run: the text shown, the link registered (kind, range,
// display text, target) and the plain-text copy.
TEST_F(TemplateText, RunsRegisterTheirLinks) {
    struct Case {
        const char* name;
        std::vector<TemplateTextRun> runs;
        std::wstring shown;
        int kind;
        Range range;
        std::wstring display, target, plain;
    };
    TemplateTextRun url = TextRun(L"site"), phone = TextRun(L"desk"), mail = TextRun(L"write"), user = TextRun(L"Ben");
    url.url = L"https://docs.kovrano.test/a";
    phone.phone = L"+14155550100";
    mail.email = L"ben@kovrano.test";
    user.userId = sampleids::kBen;
    TemplateTextRun ann = TextRun(L"Ann"), lee = TextRun(L" Lee"), all = TextRun(L"all");
    ann.mentionId = L"ann-1";
    lee.mentionId = L"ann-1";
    lee.continuation = 1;
    all.atAll = 1;
    TemplateTextRun first = TextRun(L"one"), second = TextRun(L"two");
    first.url = second.url = L"https://a.kovrano.test";
    const std::vector<Case> cases = {
        {"url", {TextRun(L"see "), url}, L"see site", kLinkUrl, {4, 8}, L"site", url.url.c_str(), L"see site"},
        {"phone", {phone}, L"desk", kLinkPhone, {0, 4}, L"desk", phone.phone.c_str(), L"desk"},
        {"email", {mail}, L"write", kLinkEmail, {0, 5}, L"write", mail.email.c_str(), L"write"},
        {"user", {user}, L"@Ben", kLinkUser, {0, 4}, L"@Ben", sampleids::kBen, L"@Ben"},
        {"mention", {ann, lee}, L"@Ann Lee", kLinkMention, {0, 8}, L"Ann Lee", L"ann-1", L"@Ann Lee"},
        {"everybody", {all}, L"@all", kLinkMention, {0, 4}, L"all", L"all", L"@all"},
        {"two links", {first, second}, L"onetwo", kLinkUrl, {3, 6}, L"two", L"https://a.kovrano.test", L"onetwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        edit->ClearLinkRanges();
        Text plain;
        RenderTemplateTextRuns(nullptr, nullptr, edit, c.runs, &plain);
        EXPECT_EQ(c.shown, Shown());
        EXPECT_EQ(c.plain, std::wstring(plain.c_str()));
        const TextLinkInfo link = edit->Links().empty() ? TextLinkInfo() : edit->Links().back();
        EXPECT_EQ(c.kind, link.kind);
        EXPECT_EQ(c.range, Range(link.start, link.end));
        EXPECT_EQ(c.display, std::wstring(link.text.GetData()));
        EXPECT_EQ(c.target, std::wstring(link.data.GetData()));
        const CHARFORMAT2W format = FormatAt(c.range.first, c.range.second);
        // Every link has the link effect but a highlighted one, which the
        // edit finds itself.
        EXPECT_EQ(!link.ownLook, (format.dwEffects & CFE_LINK) != 0);
    }
}

// Markup in a run's text is text: it adds no link, colour or format.
TEST_F(TemplateText, MarkupInRunsStaysText) {
    const std::vector<std::wstring> texts = {
        L"{a}x{/a} {/r}", L"{c #FF0000}red{/c}", L"<a href=\"x\">y</a>", L"[b](mailto:x@y.test) **z**",
    };
    for (const std::wstring& text : texts) {
        Fresh();
        edit->ClearLinkRanges();
        Text plain;
        RenderTemplateTextRuns(nullptr, nullptr, edit, {TextRun(text.c_str())}, &plain);
        EXPECT_EQ(text, Shown());
        EXPECT_EQ(text, std::wstring(plain.c_str()));
        EXPECT_TRUE(edit->Links().empty()) << text.c_str();
        const CHARFORMAT2W format = FormatAt(0, static_cast<int>(text.size()));
        EXPECT_FALSE(format.dwEffects & (CFE_LINK | CFE_BOLD | CFE_UNDERLINE)) << text.c_str();
        EXPECT_NE(RGB(0xFF, 0, 0), format.crTextColor);
    }
}

// Links are blue and underlined; users, and mentions of the signed-in user,
// are white on the highlight, in their own look (without the link effect,
// whose look a rich edit paints over their colours); mentions are bold.
TEST_F(TemplateText, LinkColoursFollowWhoIsMeant) {
    struct Case {
        const char* name;
        TemplateTextRun run;
        COLORREF text;
        bool highlighted, bold;
    };
    TemplateTextRun url = TextRun(L"site"), me = TextRun(L"Ada"), other = TextRun(L"Ann"), user = TextRun(L"Ben");
    url.url = L"https://a.kovrano.test";
    me.mentionId = Text(sampleids::kAda).MakeUpper();
    other.mentionId = sampleids::kBen;
    user.userId = sampleids::kBen;
    const COLORREF blue = RGB(0x0C, 0x63, 0xCE), white = RGB(0xFF, 0xFF, 0xFF);
    const std::vector<Case> cases = {
        {"url", url, blue, false, false},
        {"my mention", me, white, true, true},
        {"other mention", other, blue, false, true},
        {"user", user, white, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        edit->ClearLinkRanges();
        RenderTemplateTextRuns(nullptr, nullptr, edit, {c.run}, nullptr);
        const int length = edit->GetTextLength();
        const CHARFORMAT2W format = FormatAt(0, length);
        EXPECT_EQ(c.text, format.crTextColor);
        EXPECT_EQ(2, format.bUnderlineType);
        EXPECT_EQ(c.bold, (format.dwEffects & CFE_BOLD) != 0);
        EXPECT_EQ(c.highlighted, !(format.dwEffects & CFE_AUTOBACKCOLOR) && format.crBackColor == RGB(0x0E, 0x71, 0xEB));
        EXPECT_EQ(c.highlighted, !(format.dwEffects & CFE_LINK));
        ASSERT_FALSE(edit->Links().empty());
        EXPECT_EQ(c.highlighted, edit->Links().back().ownLook);
    }
}

// Bold, italic, strikethrough and code apply to their runs only; code is
// Consolas at 13 pixels (195 twips at 96 DPI).
TEST_F(TemplateText, RunFlagsFormatTheirRange) {
    TemplateTextRun bold = TextRun(L"B"), italic = TextRun(L"I"), strike = TextRun(L"S"), code = TextRun(L"x=1");
    bold.bold = italic.italic = strike.strikethrough = code.code = 1;
    RenderTemplateTextRuns(nullptr, nullptr, edit, {TextRun(L"p"), bold, italic, strike, code}, nullptr);
    ASSERT_EQ(L"pBISx=1", Shown());
    struct Case {
        int at;
        DWORD effect;
    };
    for (const Case& c : {Case{0, 0}, Case{1, CFE_BOLD}, Case{2, CFE_ITALIC}, Case{3, CFE_STRIKEOUT}}) {
        const DWORD effects = FormatAt(c.at, c.at + 1).dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_STRIKEOUT);
        EXPECT_EQ(c.effect, effects) << c.at;
    }
    const CHARFORMAT2W codeFormat = FormatAt(4, 7);
    EXPECT_STREQ(L"Consolas", codeFormat.szFaceName);
    HDC screen = ::GetDC(nullptr);
    const int perInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(13 * 1440 / perInch, codeFormat.yHeight);
    EXPECT_STRNE(L"Consolas", FormatAt(0, 1).szFaceName);
}

// A picture run is one placeholder picture in the edit, its text and a
// blank in the copy, and an entry of the image list.
TEST_F(TemplateText, PictureRunsStandInWithAPlaceholder) {
    TemplateTextRun picture;
    picture.imageUrl = L"https://img.kovrano.test/p.png";
    picture.imageText = L"[chart]";
    std::vector<TemplateLinkRange> images(3);  // cleared first
    Text plain;
    RenderTemplateTextRuns(nullptr, &images, edit, {TextRun(L"a "), picture, TextRun(L" b")}, &plain);
    EXPECT_EQ(L"a [chart]  b", std::wstring(plain.c_str()));
    ASSERT_EQ(1u, images.size());
    EXPECT_EQ(kLinkImage, images[0].kind);
    EXPECT_EQ(Range(2, 3), Range(images[0].start, images[0].end));
    EXPECT_EQ(L"[chart]", std::wstring(images[0].text.GetData()));
    const auto objects = edit->GetObjectIds();
    ASSERT_EQ(1u, objects.size());
    EXPECT_EQ(2, objects[0].first);
    EXPECT_EQ(5, edit->GetTextLength());
    // A downloaded picture replaces the placeholder; one that cannot be read
    // leaves the text alone.
    EXPECT_FALSE(InsertTemplateImage(L"C:\\nowhere\\missing.png", edit, 2, 3, false));
    EXPECT_EQ(1u, edit->GetObjectIds().size());
}

// A downloaded picture alone on its line keeps to 360 pixels of width (180
// when small); one inside text to 16 pixels of height, then 360 of width.
TEST_F(TemplateText, DownloadedPicturesAreScaledForTheirPlace) {
    const std::wstring dir = vqtest::MakeTempDir(L"template pictures");
    auto picture = [&](int width, int height) {
        TPictureData image;
        const std::wstring path = dir + L"\\p" + std::to_wstring(width) + L"x" + std::to_wstring(height) + L".png";
        EXPECT_TRUE(image.LoadFromResource(GetResourceModule(), L"MARKDOWN_INLINE_IMAGE_PLACEHOLDER.PNG", L"QPIMGRES"));
        EXPECT_TRUE(image.Resize(width, height, false));
        EXPECT_TRUE(image.SaveAsPng(path.c_str()));
        return path;
    };
    struct Case {
        const wchar_t* text;  // the picture replaces the character at 1
        SIZE file;
        bool small;
        SIZE shown;
    };
    const Case cases[] = {
        {L"a\r \rb", {800, 400}, false, {360, 180}}, {L"a\r \rb", {800, 400}, true, {180, 90}},
        {L"a\r ", {300, 200}, false, {300, 200}},    {L"a b", {40, 32}, false, {20, 16}},
        {L"a b", {2000, 40}, false, {360, 7}},        {L"a b", {10, 10}, true, {10, 10}},
    };
    for (const Case& c : cases) {
        Fresh();
        edit->SetText(c.text);
        const int at = c.text[1] == L'\r' ? 2 : 1;
        ASSERT_TRUE(InsertTemplateImage(picture(c.file.cx, c.file.cy).c_str(), edit, at, at + 1, c.small));
        IRichEditOle* ole = edit->GetRichEditOle();
        ASSERT_NE(nullptr, ole);
        REOBJECT object = {};
        object.cbStruct = sizeof(object);
        ASSERT_EQ(S_OK, ole->GetObject(0, &object, REO_GETOBJ_NO_INTERFACES));
        ole->Release();
        EXPECT_NEAR(c.shown.cx, ::MulDiv(object.sizel.cx, 96, 2540), 1) << c.file.cx << "x" << c.file.cy;
        EXPECT_NEAR(c.shown.cy, ::MulDiv(object.sizel.cy, 96, 2540), 1) << c.file.cx << "x" << c.file.cy;
    }
}

// Web links found in plain text: registered once, without the punctuation
// that ends a sentence, never over a link a run registered.
TEST_F(TemplateText, WebLinksInPlainText) {
    struct Case {
        std::wstring text;
        std::vector<Range> links;
    };
    const std::vector<Case> cases = {
        {L"see https://a.kovrano.test/x. Then", {{4, 28}}},
        {L"end http://a.kovrano.test/y.", {{4, 27}}},
        {L"(https://a.kovrano.test/w_(1))", {{1, 29}}},
        {L"two https://a.kovrano.test, HTTPS://b.kovrano.test;", {{4, 26}, {28, 50}}},
        {L"no link here", {}},
    };
    for (const Case& c : cases) {
        Fresh();
        edit->ClearLinkRanges();
        edit->SetText(c.text.c_str());
        DetectWebLinks(nullptr, edit);
        EXPECT_EQ(c.links, KindRanges(edit, kLinkUrl)) << c.text.c_str();
        for (const TextLinkInfo& link : edit->Links())
            EXPECT_EQ(std::wstring(link.text.GetData()), std::wstring(link.data.GetData()));
    }
    // A run's link keeps its place.
    Fresh();
    edit->ClearLinkRanges();
    TemplateTextRun run = TextRun(L"https://a.kovrano.test");
    run.url = L"https://b.kovrano.test";
    RenderTemplateTextRuns(nullptr, nullptr, edit, {run}, nullptr);
    ASSERT_EQ(1u, edit->Links().size());
    EXPECT_EQ(L"https://b.kovrano.test", std::wstring(edit->Links()[0].data.GetData()));
}

// Phone numbers: the matches of the two template expressions (found here in
// linear time), each number once.
TEST_F(TemplateText, PhoneNumbersMatchTheTemplateExpressions) {
    const std::vector<std::wstring> texts = {
        L"call 555-123-4567 now",
        L"(+44)-20-7946-0958",
        L"+1 415 555 0100 and +1-415-555-0100",
        L"12345678901 or 1234/5678901",
        L"tel 0044(0)20-1234-5678, fax (020)\t7946\t0958",
        L"2025-12-05 14:22 ref 123456",
        L"1234567890123456789012345678901234567890",
        std::wstring(300, L'7'),
        L"x123456789y 987654321",
    };
    for (const std::wstring& text : texts) {
        Fresh();
        edit->ClearLinkRanges();
        edit->SetText(text.c_str());
        DetectPhoneNumbers(edit);
        const std::vector<Range> expected = ExpectedPhoneLinks(text);
        EXPECT_EQ(expected, KindRanges(edit, kLinkUrl)) << text.substr(0, 60).c_str();
        for (const TextLinkInfo& link : edit->Links())
            EXPECT_EQ(text.substr(link.start, link.end - link.start), std::wstring(link.data.GetData()));
    }
}

// A field of 100,000 digits: matched in linear time with the matches the
// expressions give on any run of digits long enough (the figures are the
// template bench's).
TEST(TemplateTextHelpers, AHundredThousandDigitsMatchAsAShortRunDoes) {
    const int length = 100000, shortRun = 300;
    const std::vector<Range> tail = ExpectedPhoneLinks(std::wstring(shortRun, L'4'));
    std::vector<Range> expected;
    for (const Range& r : tail) expected.push_back({r.first + length - shortRun, r.second + length - shortRun});
    ASSERT_FALSE(expected.empty());
    std::vector<Range> found = TemplatePhoneRanges(std::wstring(length, L'4').c_str());
    ASSERT_FALSE(found.empty());
    // Overlapping matches of the second expression are not registered.
    found.erase(std::remove_if(found.begin() + 1, found.end(),
                               [&](const Range& r) { return r.first < found[0].second && found[0].first < r.second; }),
                found.end());
    EXPECT_EQ(expected, found);
}

// Formatted runs past the text rows' limit: the edit shows the first
// characters and an ellipsis, formats and links stop at the cut, nothing
// past it is shown (pictures included), and the plain text keeps every run.
TEST_F(TemplateText, RunsPastTheLimitShowTheirStartAndReadWhole) {
    const int limit = textbody::kMaxShownChars;
    const std::wstring digits(100000, L'4'), link(2500, L'x');
    TemplateTextRun intro = TextRun(L"Intro ");
    intro.bold = 1;
    TemplateTextRun longLink = TextRun(link.c_str());
    longLink.url = L"https://kovrano.test/long";
    TemplateTextRun mention = TextRun(L"Ben");
    mention.mentionId = sampleids::kBen;
    TemplateTextRun picture;
    picture.imageUrl = L"https://img.kovrano.test/p.png";
    picture.imageText = L"[chart]";
    struct Case {
        const char* name;
        std::vector<TemplateTextRun> runs;
        std::wstring shown, plain;
        std::vector<Range> runLinks;  // of kind 1, besides numbers found in the shown text
    };
    const Case cases[] = {
        {"one long field", {TextRun(digits.c_str())}, digits.substr(0, limit) + textbody::kEllipsis, digits, {}},
        {"cut inside a link, runs after it",
         {intro, longLink, mention, picture},
         L"Intro " + link.substr(0, limit - 6) + textbody::kEllipsis,
         L"Intro " + link + L"@Ben[chart] ",
         {{6, limit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        edit->ClearLinkRanges();
        std::vector<TemplateLinkRange> images;
        Text plain;
        RenderTemplateTextRuns(nullptr, &images, edit, c.runs, &plain);
        EXPECT_EQ(c.shown, Shown());
        EXPECT_EQ(c.plain, std::wstring(plain.c_str()));
        const std::vector<Range> links = KindRanges(edit, kLinkUrl);
        for (const Range& link : c.runLinks) EXPECT_NE(std::find(links.begin(), links.end(), link), links.end());
        for (const TextLinkInfo& link : edit->Links()) EXPECT_LE(link.end, limit);
        EXPECT_TRUE(KindRanges(edit, kLinkMention).empty());
        EXPECT_TRUE(images.empty());
        EXPECT_TRUE(edit->GetObjectIds().empty());
    }
    EXPECT_TRUE(FormatAt(0, 5).dwEffects & CFE_BOLD);
}

// The style of a whole text: its colour (only a valid one), the link and
// highlight colours, bold and italic.
TEST_F(TemplateText, WholeTextStyles) {
    struct Case {
        const char* name;
        TemplateTextStyle style;
        COLORREF colour;
        DWORD effects;
    };
    auto style = [](const wchar_t* colour, int bold, int italic, int link, int highlighted) {
        TemplateTextStyle s;
        s.color = colour;
        s.bold = bold;
        s.italic = italic;
        s.link = link;
        s.highlighted = highlighted;
        return s;
    };
    const COLORREF text = RGB(0x23, 0x23, 0x33);
    const std::vector<Case> cases = {
        {"default", TemplateTextStyle(), text, 0},
        {"own colour", style(L"#6C6C7F", 1, 0, 0, 0), RGB(0x6C, 0x6C, 0x7F), CFE_BOLD},
        {"link", style(L"#6C6C7F", 0, 1, 1, 0), RGB(0x0C, 0x63, 0xCE), CFE_ITALIC},
        {"highlight wins", style(L"#6C6C7F", 0, 0, 1, 1), RGB(0xFF, 0xFF, 0xFF), 0},
        {"bad colour", style(L"#GGG", 0, 0, 0, 0), text, 0},
        {"empty colour", style(L"", 0, 0, 0, 0), text, 0},
        {"markup", style(L"#112233;{/r}", 0, 0, 0, 0), text, 0},
    };
    edit->SetText(L"some text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApplyTemplateTextStyle(edit, c.style);
        const CHARFORMAT2W format = FormatAt(0, 9);
        EXPECT_EQ(c.colour, format.crTextColor);
        EXPECT_EQ(c.effects, format.dwEffects & (CFE_BOLD | CFE_ITALIC));
        long start = 0, end = 0;
        edit->GetSel(start, end);
        EXPECT_EQ(start, end);
    }
}

// Hexadecimal colours and the CSS colour keywords; nothing else.
TEST(TemplateTextHelpers, ColoursAreTakenOnlyWhenWellFormed) {
    struct Case {
        const wchar_t* text;
        bool valid;
        uint32_t argb;
    };
    const Case cases[] = {
        {L"#0E71EB", true, 0xFF0E71EBu},  {L"#800e71eb", true, 0xFF0E71EBu}, {L"#GGG", false, 0xFF232333u},
        {L"", false, 0xFF232333u},        {L"0E71EB", false, 0xFF232333u},   {L"#0E71E", false, 0xFF232333u},
        {L"#0E71EB0", false, 0xFF232333u}, {L"#0E71EB;", false, 0xFF232333u}, {L"# E71EB", false, 0xFF232333u},
        {L"red", true, 0xFFFF0000u},      {L"Navy", true, 0xFF000080u},      {L"reddish", false, 0xFF232333u},
    };
    for (const Case& c : cases) {
        uint32_t argb = 0;
        EXPECT_EQ(c.valid, ParseTemplateColor(c.text, &argb)) << c.text;
        EXPECT_EQ(c.argb, ParseArgbColor(c.text)) << c.text;
    }
    EXPECT_EQ(0x00EB710Eu, ParseColorRef(L"#0E71EB"));
}

TEST(TemplateTextHelpers, FileSizes) {
    const std::pair<int64_t, const wchar_t*> cases[] = {
        {0, L"0 bytes"},          {-5, L"0 bytes"},          {1, L"1 bytes"},
        {1023, L"1023 bytes"},    {1024, L"1 KB"},           {1536, L"2 KB"},
        {1048576, L"1.0 MB"},     {1572864, L"1.5 MB"},      {1073741824, L"1.0 GB"},
        {5368709120LL, L"5.0 GB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(std::wstring(text), FormatTemplateFileSize(bytes).c_str()) << bytes;
}

TEST_F(TemplateText, SignedInUserAndSymbolFont) {
    EXPECT_TRUE(IsSignedInUserId(sampleids::kAda));
    EXPECT_TRUE(IsSignedInUserId(Text(sampleids::kAda).MakeUpper()));
    EXPECT_FALSE(IsSignedInUserId(sampleids::kBen));
    EXPECT_FALSE(IsSignedInUserId(L""));
    const Text face = GetSymbolFontName();
    EXPECT_TRUE(face == L"Segoe UI Symbol" || face == L"Tahoma") << face.c_str();
    EXPECT_EQ(face, GetSymbolFontName());
}

// Fitting adds the insets to the text's measured size; line tops are
// measured from the text area, a missing line answers the fixed height.
TEST_F(TemplateText, FittingAndLineTops) {
    edit->SetInset(RECT{5, 6, 7, 8});
    edit->SetText(L"first line\rsecond line\rthird line");
    host->Layout();
    const SIZE natural = GetRichEditNaturalSize(edit, 300 - 12);
    FitRichEditToWidth(edit, 300);
    host->Layout();
    EXPECT_EQ(natural.cx + 12, edit->GetFixedWidth());
    EXPECT_EQ(natural.cy + 14, edit->GetFixedHeight());
    EXPECT_EQ(0, GetLineTop(edit, 0));
    const int second = GetLineTop(edit, 1);
    EXPECT_GT(second, 0);
    EXPECT_GT(GetLineTop(edit, 2), second);
    EXPECT_EQ(edit->GetFixedHeight(), GetLineTop(edit, 40));
    EXPECT_EQ(0, GetLineTop(nullptr, 0));
}

}  // namespace
}  // namespace chattest
