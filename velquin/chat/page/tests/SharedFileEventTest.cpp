// What the file rows read of a file event: the transfer's request, file,
// percentage (held to 0-100) and failure.
#include <gtest/gtest.h>

#include "chat/page/SharedFileEvent.h"

TEST(SharedFileEvent, TransferProgressTakesRequestFileAndAHeldPercentage) {
    struct Case {
        int kind, a, hostCode;
        int percent;
        bool failed;
    } cases[] = {
        {0, 40, 0, 40, false}, {0, -5, 0, 0, false}, {0, 250, 0, 100, false}, {10, 100, 0, 100, false},
        {10, 100, 5003, 100, true},
    };
    for (const Case& c : cases) {
        ChatActionRecord record;
        record.kind = c.kind;
        record.second = L"req-1";
        record.third = L"file-1";
        record.a = c.a;
        const TransferProgress progress = TransferProgressOf(record, c.hostCode);
        EXPECT_EQ(progress.status, c.kind);
        EXPECT_EQ(progress.requestId, Cmm::CStringT<wchar_t>(L"req-1"));
        EXPECT_EQ(progress.fileId, Cmm::CStringT<wchar_t>(L"file-1"));
        EXPECT_EQ(progress.percent, c.percent) << c.a;
        EXPECT_EQ(progress.failed, c.failed) << c.hostCode;
    }
}
