#include <gtest/gtest.h>

#include <climits>

#include "Cmm/CmmConvert.h"

using Cmm::CStringT;

TEST(CmmConvert, StringToIntAcceptsWholeNumbersOnly) {
    struct Case {
        const wchar_t* text;
        bool ok;
        int value;
    } cases[] = {
        {L"42", true, 42},           {L"  -7 ", true, -7},     {L"+3", true, 3},
        {L"2147483647", true, INT_MAX}, {L"-2147483648", true, INT_MIN},
        {L"2147483648", false, 0},   {L"", false, 0},          {L"12a", false, 0},
        {L"-", false, 0},            {L"1 2", false, 0},       {L"0x10", false, 0},
    };
    for (const Case& c : cases) {
        int v = 99;
        EXPECT_EQ(Cmm::StringToInt(CStringT<wchar_t>(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 99) << c.text;
    }
    int64_t big = 0;
    EXPECT_TRUE(Cmm::StringToInt(CStringT<char>("-9223372036854775808"), big));
    EXPECT_EQ(big, INT64_MIN);
    EXPECT_FALSE(Cmm::StringToInt(CStringT<char>("9223372036854775808"), big));
    EXPECT_EQ(Cmm::Int64ToString(INT64_MIN), L"-9223372036854775808");
    EXPECT_EQ(Cmm::Int64ToStringA(81234567890LL), "81234567890");
}

TEST(CmmConvert, StringToBoolKnowsFourSpellings) {
    bool v = false;
    EXPECT_TRUE(Cmm::StringToBool(CStringT<wchar_t>(L"TRUE"), v));
    EXPECT_TRUE(v);
    EXPECT_TRUE(Cmm::StringToBool(CStringT<char>("0"), v));
    EXPECT_FALSE(v);
    v = true;
    EXPECT_FALSE(Cmm::StringToBool(CStringT<char>("yes"), v));
    EXPECT_TRUE(v);
}

TEST(CmmConvert, IsNewerVersionComparesFieldsAsNumbers) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool newer;
    } cases[] = {
        {L"5.10", L"5.9", true},    {L"5.9", L"5.10", false}, {L"5.9.1", L"5.9", true},
        {L"5.9", L"5.9.0", false},  {L"1.0", L"", true},      {L"", L"", false},
        {L"", L"1.0", false},       {L"6.0.0 (123)", L"5.99", true}, {L"5.9", L"5.9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cmm::IsNewerVersion(c.a, c.b), c.newer) << c.a << L" vs " << c.b;
}

TEST(CmmConvert, UrlDecodingFitsTheSourceLengthBuffer) {
    const char* src = "a%20b+c%2Fd%zz%4";
    char buf[32];
    int n = cmm_urldec(src, buf);
    EXPECT_STREQ(buf, "a b c/d%zz%4");  // malformed escapes are kept
    EXPECT_EQ(n, 12);
    EXPECT_EQ(cmm_urldec(nullptr, buf), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(cmm_urldec("x", nullptr), 0);
    char exact[4];  // strlen("%41") + 1: decoding never writes past the source's length
    EXPECT_EQ(cmm_urldec("%41", exact), 1);
    EXPECT_STREQ(exact, "A");
}

TEST(CmmConvert, Utf8RoundTrip) {
    CStringT<wchar_t> w(L"Emil Nov\x00e1k \x4f1a\x8bae");
    EXPECT_EQ(Cmm::UTF82W(Cmm::W2UTF8(w)), w);
    EXPECT_EQ(Cmm::W2UTF8(CStringT<wchar_t>()), "");
}

TEST(CmmConvert, UrlEncodingKeepsUnreservedAndDecodesBack) {
    EXPECT_EQ(Cmm::A2URL("a b/c~d\xc3\xa9"), "a+b%2Fc~d%C3%A9");
    char buf[64];
    EXPECT_EQ(cmm_urlenc("", buf), 0);
    EXPECT_EQ(cmm_urlenc(nullptr, buf), 0);
    Cmm::CStringT<char> encoded = Cmm::A2URL("x&y=1 2");
    char back[64];
    cmm_urldec(encoded.c_str(), back);
    EXPECT_STREQ(back, "x&y=1 2");
    EXPECT_EQ(Cmm::IntToString(-12), L"-12");
    EXPECT_EQ(Cmm::BoolToString(true), L"true");
    int64_t v = 0;
    EXPECT_TRUE(Cmm::StringToInt64(L"81234567890", v));
    EXPECT_EQ(v, 81234567890LL);
}
