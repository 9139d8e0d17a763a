// Robot message bodies: the envelope unpacked through the host's codec, the
// rich text of the card's sections as label markup, and the button actions'
// grammar.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "Cmm/CmmConvert.h"
#include "chat/messages/MessageTextRules.h"
#include "chat/messages/robot/RobotActions.h"
#include "chat/messages/robot/RobotMessageXml.h"
#include "chat/messages/robot/RobotRichText.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "host/HostApp.h"
#include "host/HostRobot.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string Nested(int levels, const std::string& inner) {
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += "<p>";
    xml += inner;
    for (int i = 0; i < levels; ++i) xml += "</p>";
    return xml;
}

Text W(const std::string& utf8) { return Cmm::UTF82W(Cmm::CStringT<char>(utf8)); }

class RobotFormat : public chattest::ChatServicesFixture {};

// The envelope's payload decides: a `message` child makes the message a
// text (kind 0); a document stays a robot document (kind 11); a payload the
// parser must not see, or cannot read, comes back as the wrapped text.
TEST_F(RobotFormat, UnpackingTheEnvelope) {
    struct Case {
        const char* name;
        std::string payload;
        bool ok;
        int kind;
        std::string text;
    };
    const std::string deep = Nested(kRobotXmlMaxDepth + 1, "x");
    const std::string deepest = "<body>" + Nested(kRobotXmlMaxDepth - 1, "x") + "</body>";
    const Case cases[] = {
        {"message only", "<message>hello</message>", true, 0, "hello"},
        {"message after other sections", "<title>T</title><message>hi there</message>", true, 0, "hi there"},
        {"card", "<templateId>x</templateId><title>T</title>", true, 11,
         "<robot><templateId>x</templateId><title>T</title></robot>"},
        {"malformed", "<title>T", false, 11, "<robot><title>T</robot>"},
        {"too deep", deep, false, 11, "<robot>" + deep + "</robot>"},
        {"too deep behind a processing instruction", "<?pi >" + deep + "?>", false, 11,
         "<robot><?pi >" + deep + "?></robot>"},
        {"deepest allowed", deepest, true, 11, "<robot>" + deepest + "</robot>"},
        {"empty", "", false, 11, ""},
        {"message blanks condensed", "<title> T </title><message>  hi \n  there </message>", true, 0, "hi there"},
        {"card blanks kept", "<title> a  b </title>", true, 11, "<robot><title> a  b </title></robot>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text text = L"left over";
        int kind = -1;
        std::unique_ptr<TiXmlDocument> card(new TiXmlDocument);
        EXPECT_EQ(ExtractRobotMessageXml(HostRobotEnvelope(c.payload), text, kind, card), c.ok);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(text, W(c.text));
        // A card's document comes parsed as the card reads it: its texts
        // keep their blanks.
        ASSERT_EQ(card != nullptr, c.ok && c.kind == 11);
        if (!card) continue;
        TiXmlDocument again;
        {
            KeepWhiteSpace keep;
            again.Parse(Cmm::W2UTF8(text).c_str(), nullptr, TIXML_ENCODING_UTF8);
        }
        TiXmlPrinter handed, parsed;
        card->Accept(&handed);
        again.Accept(&parsed);
        EXPECT_EQ(handed.Str(), parsed.Str());
        const TiXmlElement* title = card->RootElement()->FirstChildElement("title");
        if (title && c.payload.find("<title> a") != std::string::npos) EXPECT_STREQ(title->GetText(), " a  b ");
    }
}

// Bodies that are no envelope, or whose payload the host cannot decode,
// unpack to nothing.
TEST_F(RobotFormat, BodiesThatAreNoEnvelopeGiveAnEmptyText) {
    const wchar_t* bodies[] = {
        L"plain words",                                   // not XML
        L"",                                              // nothing
        L"<other>PG1lc3NhZ2U+aGk8L21lc3NhZ2U+</other>",   // not rooted in robot
        L"<robot>!!not base64!!</robot>",                 // the codec refuses
        L"<robot><inner/></robot>",                       // no payload text
    };
    for (const wchar_t* body : bodies) {
        SCOPED_TRACE(testing::Message() << Cmm::W2UTF8(body).c_str());
        Text text = L"left over";
        int kind = -1;
        EXPECT_FALSE(ExtractRobotMessageXml(body, text, kind));
        EXPECT_EQ(kind, 11);
        EXPECT_TRUE(text.IsEmpty());
    }
    // Without the host's codec nothing can be decoded.
    env.App().SetServiceAvailable(HostService::TextCodec, false);
    Text text;
    int kind = 0;
    EXPECT_FALSE(ExtractRobotMessageXml(HostRobotEnvelope("<message>hi</message>"), text, kind));
    EXPECT_TRUE(text.IsEmpty());
}

// A 10 MB summary unpacks whole; the card cuts it to its budget later.
TEST_F(RobotFormat, ALargePayloadUnpacksWhole) {
    const std::string summary(10 * 1024 * 1024, 'x');
    Text text;
    int kind = 0;
    ASSERT_TRUE(ExtractRobotMessageXml(HostRobotEnvelope("<summary>" + summary + "</summary>"), text, kind));
    EXPECT_EQ(kind, 11);
    EXPECT_EQ(text.GetLength(), static_cast<int>(summary.size() + std::string("<robot><summary></summary></robot>").size()));
}

// The nesting is counted on the text: comments, character data and
// declarations do not count; empty elements open no level.
TEST(RobotFormatDepth, NestingIsCountedOnTheText) {
    struct Case {
        std::string xml;
        int limit;
        bool within;
    };
    const Case cases[] = {
        {Nested(3, "x"), 3, true},
        {Nested(4, "x"), 3, false},
        {"<a><b/><b/><b/></a>", 1, true},
        {"<a><!-- <b><c><d> --><![CDATA[<b><c>]]><?pi <b>?></a>", 1, true},
        {"<a title='<b><c>'><b x=\"/>\"></b></a>", 2, true},
        {"<a></a><a></a><a></a>", 1, true},
        {"<a><b><c>", 2, false},
        // The parser ends "<?" and "<!" nodes at their first ">": what
        // follows is counted even when a "?>" or a quote comes later.
        {"<?pi >" + Nested(3, "x") + "?>", 2, false},
        {"<?xml version='1.0'?><!DOCTYPE d '>" + Nested(3, "x") + "'>", 2, false},
        {"<!x>" + Nested(2, "x"), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(IsXmlNestingWithin(c.xml, c.limit), c.within);
    }
}

RobotRichText Convert(const std::string& xml, const wchar_t* font, const wchar_t* colour, unsigned budget) {
    TiXmlDocument doc;
    TiXmlBase::SetCondenseWhiteSpace(false);
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    TiXmlBase::SetCondenseWhiteSpace(true);
    return ConvertRobotRichText(doc.RootElement(), font, colour, budget);
}

// Each run is a font, its bold and colour, and its raw text; plain text
// needs no markup, a colour or a link does.
TEST(RobotFormatRichText, RunsBecomeMarkup) {
    struct Case {
        const char* name;
        std::string xml;
        const wchar_t* colour;
        const wchar_t* markup;
        const wchar_t* plain;
        bool needsMarkup;
    };
    const Case cases[] = {
        {"plain words", "<summary>plain words</summary>", L"", L"{f 12}{f 12}{r}plain words{/r}{/f}{/f}",
         L"plain words", false},
        {"keyword colour", "<summary><label style=\"color:Red;\">hot</label></summary>", L"",
         L"{f 12}{f 12}{c #FF0000}{r}hot{/r}{/c}{/f}{/f}", L"hot", true},
        {"colour without semicolon", "<summary><label style=\"color:Red\">hot</label></summary>", L"",
         L"{f 12}{f 12}{r}hot{/r}{/f}{/f}", L"hot", false},
        {"default colour on every run", "<title><label>a</label><label>b</label></title>", L"#2D8CFF",
         L"{f 12}{f 12}{c #2D8CFF}{r}a{/r}{/c}{/f}{f 12}{c #2D8CFF}{r}b{/r}{/c}{/f}{/f}", L"ab", true},
        {"bold link", "<body><a href=\"https://x.test/\" style=\"font-weight: bold\">go</a></body>", L"",
         L"{f 12}{f 12}{a https://x.test/}{b}{r}go{/r}{/b}{/a}{/f}{/f}", L"go", true},
        {"break and paragraph", "<body><label>a</label><br/><p><label>b</label></p></body>", L"",
         L"{f 12}{f 12}{r}a{/r}{/f}{n}{f 12}{f 12}{r}b{/r}{/f}{/f}{/f}", L"a\nb", false},
        {"unknown elements", "<body><video>v</video><label>a</label></body>", L"", L"{f 12}{f 12}{r}a{/r}{/f}{/f}",
         L"a", false},
        // A line break in a run's text breaks the line in markup too.
        {"line break in a styled run", "<summary><label style='font-weight:bold'>a\nb</label></summary>", L"",
         L"{f 12}{f 12}{b}{r}a{/r}{n}{r}b{/r}{/b}{/f}{/f}", L"a\nb", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RobotRichText out = Convert(c.xml, L"12", c.colour, 1024);
        EXPECT_EQ(out.markup, Text(c.markup));
        EXPECT_EQ(out.plain, Text(c.plain));
        EXPECT_EQ(out.needsMarkup, c.needsMarkup);
    }
}

// Each section spends its own budget over all its runs; no ellipsis.
TEST(RobotFormatRichText, BudgetsCutTheRuns) {
    struct Case {
        const char* name;
        std::string xml;
        unsigned budget;
        int shown;
        unsigned consumed;
    };
    const std::string x1500(1500, 'x');
    const std::string x600(600, 'y');
    const Case cases[] = {
        {"title", "<title>" + x1500 + "</title>", 128, 128, 128},
        {"summary", "<summary>" + x1500 + "</summary>", 1024, 1024, 1024},
        {"body", "<body>" + x1500 + x1500 + "</body>", 2048, 2048, 2048},
        {"footer", "<footer>" + x1500 + "</footer>", 100, 100, 100},
        {"two runs of 600", "<summary><label>" + x600 + "</label><label>" + x600 + "</label></summary>", 1024,
         1024, 1024},
        {"under budget", "<summary>short</summary>", 1024, 5, 5},
        {"nested paragraphs share it", "<summary><p>" + x600 + "</p><p>" + x600 + "</p></summary>", 1024, 1024, 1024},
        // A character of two units is never cut in half.
        {"a pair across the cut", "<title>" + std::string(127, 'x') + "\xF0\x9F\x98\x80</title>", 128, 127, 128},
        {"a pair just inside", "<title>" + std::string(126, 'x') + "\xF0\x9F\x98\x80z</title>", 128, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RobotRichText out = Convert(c.xml, L"12", L"", c.budget);
        EXPECT_EQ(out.plain.GetLength(), c.shown);
        EXPECT_EQ(out.consumed, c.consumed);
    }
    const RobotRichText two = Convert(cases[4].xml, L"12", L"", 1024);
    EXPECT_EQ(two.markup, L"{f 12}{f 12}{r}" + W(x600) + L"{/r}{/f}{f 12}{r}" + W(x600.substr(0, 424)) + L"{/r}{/f}{/f}");
}

// Markup from outside stays text: a run holding "{/r}" stays one raw text,
// an href holding markup characters makes no link, a colour that is no
// colour makes none.
TEST(RobotFormatRichText, MarkupFromThePayloadStaysText) {
    const RobotRichText run = Convert("<summary>a{/r}{c #FF0000}b</summary>", L"12", L"", 1024);
    EXPECT_EQ(run.markup, L"{f 12}{f 12}{r}a{{/r}{r}/r}{c #FF0000}b{/r}{/f}{/f}");
    EXPECT_EQ(run.plain, L"a{/r}{c #FF0000}b");
    EXPECT_EQ(RawMarkupRun(L"{/r}{/r}"), L"{r}{{/r}{r}/r}{{/r}{r}/r}{/r}");

    const RobotRichText link = Convert("<summary><a href=\"x}{c #FF0000}\">go</a></summary>", L"12", L"", 1024);
    EXPECT_EQ(link.markup, L"{f 12}{f 12}{r}go{/r}{/f}{/f}");
    EXPECT_FALSE(link.needsMarkup);
    const RobotRichText colour =
        Convert("<summary><label style=\"color:red}{a http://x.test};\">c</label></summary>", L"12", L"", 1024);
    EXPECT_EQ(colour.markup, L"{f 12}{f 12}{r}c{/r}{/f}{/f}");
}

TEST(RobotFormatStyle, BoldAndColours) {
    struct Case {
        const wchar_t* style;
        bool bold;
        const wchar_t* colour;
    };
    const Case cases[] = {
        {L"color:Red;", false, L"#FF0000"},
        {L"color: navy ;", false, L"#000080"},
        {L"color:FUCHSIA;font-weight:bold", true, L"#FF00FF"},
        {L"color:#12ab56;", false, L"#12ab56"},
        {L"color:#8012ab56;", false, L"#8012ab56"},
        {L"color:#GGG;", false, L""},
        {L"color:#12345;", false, L""},
        {L"color:;", false, L""},
        {L"color:r;", false, L""},
        {L"color:Red", false, L""},
        {L"color:crimson;", false, L""},
        {L"font-weight:bold", true, L""},
        {L"font-weight: normal; x:bold", true, L""},
        {L"bold; font-weight:normal", false, L""},
        {L"", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Cmm::W2UTF8(c.style).c_str());
        const RobotRunStyle style = ParseRobotRunStyle(c.style);
        EXPECT_EQ(style.bold, c.bold);
        EXPECT_EQ(style.colour, Text(c.colour));
    }
}

TEST(RobotFormatStyle, EveryKeywordHasItsValue) {
    const std::pair<const wchar_t*, const wchar_t*> keywords[] = {
        {L"Aqua", L"#00FFFF"},   {L"Black", L"#000000"},  {L"Blue", L"#0000FF"}, {L"Fuchsia", L"#FF00FF"},
        {L"Gray", L"#808080"},   {L"Green", L"#008000"},  {L"Lime", L"#00FF00"}, {L"Maroon", L"#800000"},
        {L"Navy", L"#000080"},   {L"Olive", L"#808000"},  {L"Orange", L"#FFA500"}, {L"Purple", L"#800080"},
        {L"Red", L"#FF0000"},    {L"Silver", L"#C0C0C0"}, {L"Teal", L"#008080"}, {L"White", L"#FFFFFF"},
        {L"Yellow", L"#FFFF00"},
    };
    for (const auto& k : keywords) {
        Text value;
        Text upper = k.first;
        upper.MakeUpper();
        EXPECT_TRUE(LookupRobotNamedColor(upper, value)) << Cmm::W2UTF8(k.first).c_str();
        EXPECT_EQ(value, Text(k.second));
    }
    Text value;
    EXPECT_FALSE(LookupRobotNamedColor(L"grey", value));
    EXPECT_FALSE(LookupRobotNamedColor(L"", value));
}

TEST(RobotFormatActions, Grammar) {
    using K = RobotActionKind;
    struct Case {
        const wchar_t* action;
        K kind;
        int mode;
        const wchar_t* text;
    };
    const Case cases[] = {
        {L"sendMsg(1, hello)", K::SendMessage, 1, L"hello"},
        {L"  SENDMSG ( '2' , '/poll new Lunch?' )  ", K::SendMessage, 2, L"/poll new Lunch?"},
        {L"sendmsg(2,\"quoted \")", K::SendMessage, 2, L"quoted"},
        {L"sendMsg(3, hello)", K::None, 0, L""},
        {L"sendMsg(0, hello)", K::None, 0, L""},
        {L"sendMsg(2 no comma)", K::SendMessage, 2, L"2 no comma"},
        {L"sendMsg(hello)", K::None, 0, L""},
        {L"sendMsg 1, hello", K::None, 0, L""},
        {L"sendMsg(1, hello", K::None, 0, L""},
        {L"sendMsg()", K::None, 0, L""},
        {L"copyMsg(2, 'ask me')", K::CopyMessage, 2, L"ask me"},
        {L"copyMsg ( 1 ,x)", K::CopyMessage, 1, L"x"},
        {L"sendHttpMsg(get, https://bot.test/ping)", K::HttpGet, 0, L"https://bot.test/ping"},
        {L"sendHttpMsg( 'POST' , \"http://bot.test/p?a=1\" )", K::HttpPost, 0, L"http://bot.test/p?a=1"},
        {L"sendHttpMsg(put, http://bot.test/)", K::None, 0, L""},
        {L"sendHttpMsg(get, file:///c:/windows/system32/calc.exe)", K::None, 0, L""},
        {L"sendHttpMsg(get, javascript:alert(1))", K::None, 0, L""},
        {L"sendHttpMsg(get, )", K::None, 0, L""},
        {L"openUrl(https://bot.test/)", K::None, 0, L""},
        {L"", K::None, 0, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Cmm::W2UTF8(c.action).c_str());
        const RobotAction action = ParseRobotAction(c.action);
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.mode, c.mode);
        EXPECT_EQ(action.text, Text(c.text));
    }
}

// Form fields of a POST: the first pair of a name wins, a pair without "="
// ends the list, values go through the host's decoder (kept raw when it
// refuses them).
TEST(RobotFormatActions, PostPairs) {
    HostBase64TextCodec codec;
    const RobotQueryDecoder decode = [&codec](const Text& raw, Text& out) {
        Cmm::CStringT<char> decoded;
        if (!codec.DecodeQueryValue(Cmm::W2UTF8(raw), decoded, 1)) return false;
        out = Cmm::UTF82W(decoded);
        return true;
    };
    using Fields = std::map<Text, Text>;
    struct Case {
        const wchar_t* url;
        const wchar_t* base;
        Fields fields;
    };
    const Case cases[] = {
        {L"http://bot.test/p?a=1&b=2&a=3", L"http://bot.test/p", {{L"a", L"1"}, {L"b", L"2"}}},
        {L"http://bot.test/p?a=1&b&c=3", L"http://bot.test/p", {{L"a", L"1"}}},
        {L"http://bot.test/p?b&c=3", L"http://bot.test/p", {}},
        {L"http://bot.test/p", L"http://bot.test/p", {}},
        {L"http://bot.test/p?", L"http://bot.test/p", {}},
        {L"http://bot.test/p?a=1&", L"http://bot.test/p", {{L"a", L"1"}}},
        {L"http://bot.test/p?q=%41+b&r=%G1&e=", L"http://bot.test/p", {{L"q", L"A b"}, {L"r", L"%G1"}, {L"e", L""}}},
        {L"http://bot.test/p?u=a?b=c", L"http://bot.test/p", {{L"u", L"a?b=c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Cmm::W2UTF8(c.url).c_str());
        Text base;
        Fields fields{{L"stale", L"x"}};
        SplitUrlQuery(c.url, base, fields, decode);
        EXPECT_EQ(base, Text(c.base));
        EXPECT_EQ(fields, c.fields);
    }
}

TEST(RobotFormatActions, QuotesAreStrippedOnce) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L" 'a' ", L"a"}, {L"\" a \"", L"a"}, {L"'a\"", L"'a\""}, {L"''b''", L"'b'"}, {L"'", L"'"}, {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(StripRobotQuotes(c.first), Text(c.second));
}

}  // namespace
