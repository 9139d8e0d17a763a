#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>

#include "ErrorRecords.h"
#include "InstallerLog.h"
#include "StdPtrArray.h"
#include "StdString.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

TEST(StdString, InlineUpTo126CharactersThenHeap) {
    CStdString s(std::wstring(126, L'a').c_str());
    EXPECT_TRUE(s.IsInline());
    s.Append(L"b");
    EXPECT_FALSE(s.IsInline());
    EXPECT_EQ(s.GetLength(), 127);
    s.Assign(L"0123456789");
    EXPECT_TRUE(s.IsInline());
    EXPECT_EQ(s, L"0123456789");
    CStdString big(std::wstring(300, L'x').c_str());
    CStdString copy(big);
    copy.Truncate(5);
    EXPECT_EQ(copy, L"xxxxx");
    EXPECT_EQ(big.GetLength(), 300);  // deep copy
}

TEST(StdString, ReplaceFindMidAndTrim) {
    CStdString s(L"$bin$\\a;$bin$\\b");
    EXPECT_EQ(s.Replace(L"$bin$", L"C:\\x"), 2);
    EXPECT_EQ(s, L"C:\\x\\a;C:\\x\\b");
    CStdString grow(L"aa");
    EXPECT_EQ(grow.Replace(L"a", L"aa"), 2);  // inserted text is not searched again
    EXPECT_EQ(grow, L"aaaa");
    EXPECT_EQ(s.Find(L"x", 100), -1);
    EXPECT_EQ(s.Find(L'\\'), 2);
    EXPECT_EQ(s.ReverseFind(L'\\'), 11);
    EXPECT_EQ(s.Mid(2, 0), L"");
    EXPECT_EQ(s.Mid(11), L"\\b");
    EXPECT_EQ(s.Left(4), L"C:\\x");
    EXPECT_EQ(s.Right(2), L"\\b");
    CStdString q(L"  \"C:\\Program Files\\x\"  ");
    q.TrimLeft();
    q.TrimRight();
    q.TrimLeft(L'"');
    q.TrimRight(L'"');
    EXPECT_EQ(q, L"C:\\Program Files\\x");
    CStdString f;
    f.Format(L"%d-%s", 42, L"x");
    EXPECT_EQ(f, L"42-x");
    EXPECT_TRUE(CStdString(L"1").IsNotZero());
    EXPECT_FALSE(CStdString(L"0").IsNotZero());
}

TEST(StdPtrArray, GrowsToElevenThenDoubles) {
    CStdPtrArray a;
    int items[30];
    a.Add(&items[0]);
    EXPECT_EQ(a.GetCapacity(), 11);
    for (int i = 1; i < 11; ++i) a.Add(&items[i]);
    EXPECT_EQ(a.GetCapacity(), 22);
    EXPECT_TRUE(a.InsertAt(0, &items[20]));
    EXPECT_TRUE(a.InsertAt(a.GetSize(), &items[21]));
    EXPECT_FALSE(a.InsertAt(a.GetSize() + 1, &items[22]));
    EXPECT_EQ(a.GetAt(0), &items[20]);
    EXPECT_EQ(a.Find(&items[21]), 12);
    EXPECT_TRUE(a.Remove(0));
    EXPECT_FALSE(a.Remove(a.GetSize()));
    EXPECT_EQ(a.GetAt(-1), nullptr);
    EXPECT_EQ(a.Find(&items[29]), -1);
}

TEST(InstallerLog, LineFormatAndLevelTags) {
    FakeClock clock;
    ScopedLog log;
    LogLine(LOG_INFO) << "[Test::A] number:" << 42 << " wide:" << L"\u00e9";
    LogLine(LOG_WARNING) << "w";
    LogLine(LOG_ERROR) << "e" << CStdString();
    LogLine(5) << "f";
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 4u);
    std::string ids = "[" + std::to_string(GetCurrentProcessId()) + ":" + std::to_string(GetCurrentThreadId()) + " ] ";
    EXPECT_EQ(lines[0], ids + "[  INFO ] [09:05:07.4] [Test::A] number:42 wide:\xc3\xa9");
    EXPECT_EQ(lines[1], ids + "[WARNING] [09:05:07.4] w");
    EXPECT_EQ(lines[2], ids + "[ ERROR ] [09:05:07.4] eNULL");
    EXPECT_EQ(lines[3], ids + "[ FATAL ] [09:05:07.4] f");
    EXPECT_EQ(LogTimeStamp(), "2026/3/4-9:5:4");
}

// Lines written at once by several threads come out whole.
TEST(InstallerLog, ConcurrentLinesDoNotInterleave) {
    ScopedLog log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) LogLine(LOG_INFO) << "[T" << t << "] begin " << i << " middle " << i << " end";
        });
    }
    for (auto& th : threads) th.join();
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 800u);
    std::regex whole(R"(^\[\d+:\d+ \] \[  INFO \] \[\d\d:\d\d:\d\d\.\d+\] \[T(\d)\] begin (\d+) middle \2 end$)");
    for (const std::string& l : lines) EXPECT_TRUE(std::regex_match(l, whole)) << l;
}

TEST(ErrorRecords, SameCodeKeepsTheFirstRecordAndEveryLineIsLogged) {
    ScopedLog log;
    ClearErrorRecords();
    ErrorRecord r;
    EXPECT_FALSE(GetLastErrorRecord(&r));
    ErrorOccur(L"first", 10003, 4, "a", 0);
    ErrorOccur(L"second", 10003, 2, "b", 0);
    ASSERT_EQ(GetErrorRecords().size(), 1u);
    ASSERT_TRUE(GetLastErrorRecord(&r));
    EXPECT_EQ(r.reference, L"first");
    ErrorOccur(L"", 10006, 6, "", 5);
    ErrorOccur(L"x", 10003, 6, "c", 0);
    EXPECT_EQ(GetErrorRecords().size(), 3u);
    OccurFatal("DeleteFile failed", 5, L"C:\\x.lnk");
    EXPECT_EQ(GetErrorRecords().size(), 3u);
    EXPECT_TRUE(log.Contains("[ ERROR ] "));
    EXPECT_TRUE(log.Contains("[ErrorOccur] Code:10003 ctx:4 MSG:a System Error Code:0 Ref str:first"));
    EXPECT_TRUE(log.Contains("[ErrorOccur] Code:10006 ctx:6 MSG:NULL System Error Code:5 Ref str:"));
    EXPECT_TRUE(log.Contains("[OccurFatal] Code:10020 ctx:11 MSG:DeleteFile failed System Error Code:5 Ref str:C:\\x.lnk"));
    EXPECT_EQ(log.Count("[ErrorOccur]"), 4);
    ClearErrorRecords();
}

}  // namespace
