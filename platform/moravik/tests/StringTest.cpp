#include <gtest/gtest.h>

#include <map>

#include "Cmm/CmmString.h"

using Cmm::CStringT;

TEST(CmmString, FindReturnsPointerIntoStringOrNull) {
    CStringT<wchar_t> s(L"hello world");
    EXPECT_EQ(s.Find(L"world"), s.c_str() + 6);
    EXPECT_EQ(s.Find(L"absent"), nullptr);
    EXPECT_EQ(s.Find(static_cast<const wchar_t*>(nullptr)), nullptr);
    EXPECT_EQ(s.Find(L'o', 5), s.c_str() + 7);
    EXPECT_EQ(s.Find(L"o", 99), nullptr);
    EXPECT_EQ(s.FindIndex(L"world"), 6);
}

TEST(CmmString, FormatGrowsBeyondItsFirstBuffer) {
    CStringT<char> s;
    std::string big(1000, 'x');
    EXPECT_EQ(s.Format("%s-%d", big.c_str(), 42), 1003);
    EXPECT_EQ(s.Right(3), "-42");
    CStringT<wchar_t> w;
    w.Format(L"%04d%02d%02d_%02d%02d%02d", 2020, 9, 14, 9, 30, 5);
    EXPECT_EQ(w, L"20200914_093005");
    EXPECT_EQ(w.Format(nullptr), 0);
    EXPECT_TRUE(w.IsEmpty());
}

TEST(CmmString, TrimLowerCompareAndOrdering) {
    CStringT<wchar_t> s(L" \tMixed Case \r\n");
    EXPECT_EQ(s.Trim(), L"Mixed Case");
    EXPECT_EQ(s.MakeLower(), L"mixed case");
    EXPECT_EQ(CStringT<wchar_t>(L"ABC").CompareNoCase(L"abc"), 0);
    EXPECT_LT(CStringT<wchar_t>(L"abc").CompareNoCase(L"ABD"), 0);
    EXPECT_GT(CStringT<wchar_t>(L"abcd").CompareNoCase(L"ABC"), 0);
    EXPECT_GT(CStringT<wchar_t>(L"a").CompareNoCase(nullptr), 0);
    std::map<CStringT<char>, int> ordered{{"b", 2}, {"a", 1}};
    EXPECT_EQ(ordered.begin()->second, 1);
    EXPECT_TRUE(CStringT<char>("a") + "b" + 'c' == "abc");
    CStringT<char> null(static_cast<const char*>(nullptr));
    EXPECT_TRUE(null.IsEmpty());
}

TEST(CmmString, BufferCanBeFilledAndReleasedToALength) {
    CStringT<char> s;
    char* p = s.GetBuffer(10);
    memcpy(p, "abc\0zzz", 7);
    s.ReleaseBuffer();
    EXPECT_EQ(s, "abc");
    p = s.GetBuffer(5);
    memcpy(p, "hello", 5);
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "he");
    EXPECT_EQ(s.Mid(1), "e");
    EXPECT_EQ(s.Mid(9), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.GetAt(7), 0);
}

TEST(CmmString, ReplaceAllOccurrences) {
    CStringT<wchar_t> s(L"a.b.c");
    EXPECT_EQ(s.Replace(L".", L".."), 2);
    EXPECT_EQ(s, L"a..b..c");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
}
