// Web addresses and phone numbers found in chat texts and marked as links
// in a real rich edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UIlib.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/LinkDetection.h"

using namespace DuiLib;
using WideText = Cmm::CStringT<wchar_t>;

namespace {

class LinkMarking : public ::testing::Test {
protected:
    void SetUp() override {
        pm.Init(nullptr);
        edit = new CRichEditUI;
        pm.AttachDialog(edit);
        edit->SetPos({0, 0, 400, 200});
        ASSERT_TRUE(edit->IsTextServicesReady());
    }

    // The texts of the runs formatted as links, in text order.
    std::vector<std::wstring> Links() {
        const std::wstring text = edit->GetText().GetData();
        std::vector<std::wstring> runs;
        std::wstring run;
        for (size_t i = 0; i < text.size(); ++i) {
            edit->SetSel(static_cast<long>(i), static_cast<long>(i + 1));
            CHARFORMAT2W format = {};
            format.cbSize = sizeof(format);
            edit->GetSelectionCharFormat(format);
            const bool link = (format.dwMask & CFM_LINK) && (format.dwEffects & CFE_LINK);
            if (link) {
                EXPECT_EQ(RGB(0x0C, 0x63, 0xCE), format.crTextColor) << i;
                run += text[i];
            } else if (!run.empty()) {
                runs.push_back(run);
                run.clear();
            }
        }
        if (!run.empty()) runs.push_back(run);
        return runs;
    }

    // A new text takes the format of the old one's first character; the
    // marking starts from plain text.
    void SetPlainText(const wchar_t* text) {
        edit->SetText(text);
        edit->SetSel(0, -1);
        CHARFORMAT2W plain = {};
        plain.cbSize = sizeof(plain);
        plain.dwMask = CFM_LINK | CFM_COLOR;
        plain.dwEffects = CFE_AUTOCOLOR;
        edit->SetSelectionCharFormat(plain);
        edit->SetSel(-1, -1);
    }

    std::vector<std::wstring> Mark(const wchar_t* text) {
        SetPlainText(text);
        HighlightLinksAndPhones(edit);
        return Links();
    }

    CPaintManagerUI pm;
    CRichEditUI* edit = nullptr;  // owned by pm
};

using Runs = std::vector<std::wstring>;

}  // namespace

TEST(PhoneNumbers, WholeTextTestsAgreeWithBothPatterns) {
    struct Case {
        const wchar_t* text;
        int a;
        int b;
    };
    const Case cases[] = {
        {L"555-123-4567", 1, 1},     {L"+1 (0)20 1234 5678", 1, 0}, {L"123456", 1, 0},
        {L"12345", 0, 0},            {L"2024/01/01", 0, 0},         {L"(555) 123.4567", 0, 0},
        {L"call 5551234567", 0, 0},  {L"5551234567", 1, 1},         {L"", 0, 0},
        {L"555-123-4567 ", 0, 0},    {L"+44 20 7946 0958", 1, 0},   {L"1234567890123", 1, 0},
    };
    for (const Case& c : cases) {
        int a = -1;
        int b = -1;
        const bool any = FindPhoneNumbers(c.text, &a, &b, nullptr);
        EXPECT_EQ(c.a, a) << c.text;
        EXPECT_EQ(c.b, b) << c.text;
        EXPECT_EQ(c.a || c.b, any) << c.text;
    }
    WideText digits;
    EXPECT_FALSE(FindPhoneNumbers(L"(555) 123.4567", nullptr, nullptr, &digits));
    EXPECT_EQ(WideText(L"5551234567"), digits);
    FindPhoneNumbers(L"+1 (0)20-1234\t5678", nullptr, nullptr, &digits);
    EXPECT_EQ(WideText(L"+102012345678"), digits);
}

TEST(UrlEnd, StopsAtTheFirstCharacterOutsideTheAddressSet) {
    EXPECT_EQ(3, FindUrlEnd(WideText(L"abc def")));
    EXPECT_EQ(1, FindUrlEnd(WideText(L"a\"b")));
    EXPECT_EQ(-1, FindUrlEnd(WideText(L"abc")));
    EXPECT_EQ(-1, FindUrlEnd(WideText(L"http://x.y/p?q=1&r=[2]#f;a,b.")));
    EXPECT_EQ(4, FindUrlEnd(WideText(L"http\x00E9")));
    EXPECT_EQ(2, FindUrlEnd(WideText(L"ab\tc")));
    EXPECT_EQ(1, FindUrlEnd(WideText(L"a<b")));
    EXPECT_EQ(-1, FindUrlEnd(WideText()));
}

TEST(AddressPieces, FollowEachOtherWithoutGaps) {
    const CTextMsgEmojiParser parser;
    std::vector<WideText> pieces;
    parser.SplitAddressList(L"alpha, beta ", pieces);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ(WideText(L"alpha, "), pieces[0]);
    EXPECT_EQ(WideText(L"beta "), pieces[1]);
    parser.SplitAddressList(L"alpha, beta", pieces);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(WideText(L"alpha, "), pieces[0]);
    parser.SplitAddressList(L"word", pieces);
    ASSERT_EQ(1u, pieces.size());
    parser.SplitAddressList(L"a\x00E9" L"b ", pieces);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ(WideText(L"a"), pieces[0]);
    EXPECT_EQ(WideText(L"\x00E9" L"b "), pieces[1]);

    std::vector<EmojiRange> ranges;
    parser.FindWordsAll(L"http:/a http:/b https:/c", {L"https:/", L"http:/", L"https:/", L""}, ranges);
    ASSERT_EQ(3u, ranges.size());
    EXPECT_EQ(16, ranges[0].start);
    EXPECT_EQ(0, ranges[1].start);
    EXPECT_EQ(14, ranges[2].end);
    parser.ShiftRanges(ranges, 5);
    EXPECT_EQ(21, ranges[0].start);
    EXPECT_EQ(19, ranges[2].end);
}

TEST_F(LinkMarking, AddressesKeepWhatBelongsToThemAndLoseTrailingPunctuation) {
    EXPECT_EQ(Runs{L"http://x/y"}, Mark(L"see http://x/y), ok"));
    EXPECT_EQ(Runs{L"http://x/y(1))"}, Mark(L"(see http://x/y(1))"));
    EXPECT_EQ(Runs{L"http://x/c(d)"}, Mark(L"a http://x/c(d) e"));
    EXPECT_EQ(Runs{L"http://x/(a)b"}, Mark(L"(see http://x/(a)b), more"));
    EXPECT_EQ(Runs{L"HTTPS://X/Y"}, Mark(L"go to HTTPS://X/Y now"));
    EXPECT_EQ(Runs{}, Mark(L"ftp://x and www.x.test"));
    EXPECT_EQ(Runs{L"http://a.test/"}, Mark(L"http://a.test/. next"));
    EXPECT_EQ(Runs({L"http://a.test", L"https://b.test/p"}), Mark(L"http://a.test, https://b.test/p; ok"));
    // At the end of the text nothing is trimmed.
    EXPECT_EQ(Runs({L"https://b.test/p;"}), Mark(L"https://b.test/p;"));
    EXPECT_EQ(Runs{L"https://kovrano.test/join/123"}, Mark(L"join https://kovrano.test/join/123\x00E9"));
}

TEST_F(LinkMarking, PhoneNumbersAfterADigitAreLeftToTheSecondPattern) {
    EXPECT_EQ(Runs{L"555-123-4567"}, Mark(L"call 555-123-4567 today"));
    EXPECT_EQ(Runs{L"+1 (0)20 1234 5678"}, Mark(L"office +1 (0)20 1234 5678."));
    // The first pattern's match "234567890" follows a digit; the second
    // pattern still finds the number as a whole.
    EXPECT_EQ(Runs{L"1234567890"}, Mark(L"id 1234567890 x"));
    EXPECT_EQ(Runs{}, Mark(L"dates 2024/01/01 and 12345"));
}

TEST_F(LinkMarking, EachPassStartsWithAnEmptySet) {
    SetPlainText(L"http://a.test 555-123-4567");
    MarkedRangeSet marked;
    HighlightLinks(edit, marked);
    HighlightPhoneNumbers(edit, marked);
    EXPECT_EQ(2u, marked.size());
    EXPECT_EQ(1u, marked.count({0, 12}));
    EXPECT_EQ(1u, marked.count({14, 26}));
    // The same set formats nothing twice; a fresh pass formats again.
    edit->SetSel(0, -1);
    CHARFORMAT2W plain = {};
    plain.cbSize = sizeof(plain);
    plain.dwMask = CFM_LINK;
    edit->SetSelectionCharFormat(plain);
    HighlightLinks(edit, marked);
    EXPECT_EQ(Runs{}, Links());
    HighlightLinksAndPhones(edit);
    EXPECT_EQ(Runs({L"http://a.test", L"555-123-4567"}), Links());
    HighlightLinksAndPhones(nullptr);
}

// Peer texts of a megabyte, on the text-level search (the rich edit of the
// platform takes minutes just to lay out such a text).
TEST(LinkAndPhoneSearch, AMegabyteOfDigitsOrBracketsCompletes) {
    using Ranges = std::vector<std::pair<int, int>>;
    const size_t half = (1 << 20) / 2;  // characters: a megabyte of UTF-16
    const WideText digits(std::wstring(half, L'7'));
    EXPECT_EQ(Ranges{}, FindPhoneRanges(digits));
    EXPECT_EQ(Ranges{}, FindLinkRanges(digits));
    int a = -1;
    EXPECT_FALSE(FindPhoneNumbers(digits, &a, nullptr, nullptr));
    EXPECT_EQ(0, a);

    std::wstring brackets = L"http://x/";
    brackets.append(half, L')');
    EXPECT_EQ(Ranges({{0, 9}}), FindLinkRanges(brackets + L" "));
    // Only the ")" that closes the address's own "(" stays with it.
    EXPECT_EQ(Ranges({{0, 11}}), FindLinkRanges(L"http://x/(" + brackets.substr(9) + L" (((("));
    // Without a blank after it the address keeps everything to the end.
    EXPECT_EQ(Ranges({{0, static_cast<int>(brackets.size())}}), FindLinkRanges(brackets));

    // Many short candidates: every other character may end a number.
    std::wstring spaced;
    for (size_t i = 0; i < 32768; ++i) spaced += L"1 ";
    EXPECT_EQ(Ranges{}, FindPhoneRanges(spaced));
    std::wstring numbers;
    while (numbers.size() < 65536) numbers += L"555-123-4567 x ";
    const Ranges found = FindPhoneRanges(numbers);
    // Each number once by either pattern.
    EXPECT_EQ(2 * (numbers.size() / 15), found.size());
    EXPECT_EQ(std::make_pair(15, 27), found[1]);
}

// Every address a prefix finds is a range; the message rows take only the
// first address of each piece between separators.
TEST(LinkAndPhoneSearch, TheFirstAddressOfAPieceCanStandForItsOthers) {
    using Ranges = std::vector<std::pair<int, int>>;
    struct Case {
        const wchar_t* text;
        Ranges all;
        Ranges firstPerPiece;
    } const cases[] = {
        {L"https://a.test/http://b.test", {{0, 28}, {15, 28}}, {{0, 28}}},
        {L"https://a.test<http://b.test", {{0, 14}, {15, 28}}, {{0, 14}}},
        {L"see https://a.test http://b.test", {{4, 18}, {19, 32}}, {{4, 18}, {19, 32}}},
        {L"no address", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.all.size() << " addresses");
        EXPECT_EQ(c.all, FindLinkRanges(c.text));
        EXPECT_EQ(c.firstPerPiece, FindLinkRanges(c.text, true));
    }
}
