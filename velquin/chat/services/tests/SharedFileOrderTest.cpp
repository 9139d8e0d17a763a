// When a shared file was shared, and the newest-first order of the
// all-files rows built on it.
#include "ChatTestSupport.h"

#include <algorithm>

#include "chat/services/ChatFileTimes.h"
#include "chat/services/SharedFileOrder.h"
#include "host/HostServiceObjects.h"

using namespace chatui;

namespace {

class SharedFileOrderTest : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        // "two" is shared in s1 and s2; "one" only has its own time; "Same"
        // and "same2" share at the same moment.
        Add(L"two", 50, {{L"s1", 100}, {L"s2", 300}});
        Add(L"one", 200, {});
        Add(L"Same", 0, {{L"s1", 150}});
        Add(L"same2", 0, {{L"s1", 150}});
    }
    void Add(const wchar_t* id, int64_t own, std::vector<std::pair<const wchar_t*, int64_t>> shares) {
        HostFileObjectProvider& files = env.App().FileObjects();
        files.AddFile(id, ChatText(L"C:\\files\\") + id);
        files.SetFileOwner(id, L"ada@chat.kovrano.test", own);
        for (const auto& share : shares) files.AddFileShare(id, share.first, share.second);
    }
    int64_t TimeOf(const wchar_t* id, const wchar_t* key) {
        void* file = GetHostFileObjectById(id);
        const int64_t time = GetSessionLatestTime(file, key);
        ReleaseHostFileObject(file);
        return time;
    }
    static SharedFileRow Row(const wchar_t* id, const wchar_t* key) {
        SharedFileRow row;
        row.id = id;
        row.key = key;
        return row;
    }
};

}  // namespace

TEST_F(SharedFileOrderTest, TheLatestShareOrTheShareInTheKeyedSession) {
    EXPECT_EQ(300, TimeOf(L"two", L""));  // the latest share, not the own time
    EXPECT_EQ(100, TimeOf(L"two", L"s1"));
    EXPECT_EQ(0, TimeOf(L"two", L"s9"));  // not shared there
    EXPECT_EQ(200, TimeOf(L"one", L""));  // never shared: its own time
    EXPECT_EQ(0, TimeOf(L"one", L"s1"));
    EXPECT_EQ(0, GetSessionLatestTime(nullptr, L""));
    EXPECT_EQ(0, env.App().FileObjects().OutstandingObjects());
}

TEST_F(SharedFileOrderTest, RowsSortNewestFirstByTheirOwnKeyWithGoneFilesLast) {
    std::vector<SharedFileRow> rows = {Row(L"gone", L""),    Row(L"two", L"s1"),  Row(L"Same", L"s1"),
                                       Row(L"one", L""),     Row(L"same2", L"s1"), Row(L"two", L"s2"),
                                       Row(L"gone2", L"s1")};
    std::stable_sort(rows.begin(), rows.end(), CompareSessionsByTimeThenName);
    std::vector<std::string> order;
    for (const SharedFileRow& row : rows) order.push_back(N(row.id) + "/" + N(row.key));
    // 300, 200, then 150 twice (the greater id ignoring case first), 100,
    // then the rows whose file is gone in their first order.
    EXPECT_EQ(order, (std::vector<std::string>{"two/s2", "one/", "same2/s1", "Same/s1", "two/s1", "gone/", "gone2/s1"}));
    // The same file under two keys: each row is timed with its own key.
    EXPECT_TRUE(CompareSessionsByTimeThenName(Row(L"two", L"s2"), Row(L"two", L"s1")));
    EXPECT_FALSE(CompareSessionsByTimeThenName(Row(L"two", L"s1"), Row(L"two", L"s2")));
    EXPECT_FALSE(CompareSessionsByTimeThenName(Row(L"gone", L""), Row(L"gone2", L"")));
    EXPECT_EQ(0, env.App().FileObjects().OutstandingObjects());
}
