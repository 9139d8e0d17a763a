#include <gtest/gtest.h>

#include "EntryNames.h"

namespace {

// A name may hold dots inside its parts, but nothing that climbs out of the
// destination, names a drive, a stream or the root, or is empty.
TEST(EntryNames, OnlyNamesInsideTheDestinationAreSafe) {
    EXPECT_TRUE(IsSafeEntryName(L"a..b\\c..d.txt"));
    EXPECT_TRUE(IsSafeEntryName(L"sub/.hidden"));
    for (const wchar_t* bad : {L"", L"..", L"a\\..\\b", L"../x", L"C:\\x", L"c:x", L"\\x", L"/x", L"\\\\srv\\s\\x",
                               L"x:stream", L"a\\.."})
        EXPECT_FALSE(IsSafeEntryName(bad)) << bad;
}

}  // namespace
