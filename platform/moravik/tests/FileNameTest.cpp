#include <gtest/gtest.h>

#include "Cmm/CmmFileName.h"

namespace {

TEST(FileName, OnlyFullLocalPathsOfPlainNamesAreSafe) {
    struct Case {
        const wchar_t* path;
        bool safe;
    };
    const Case cases[] = {
        {L"C:\\Users\\ada\\UpcomingMeetingHeader\\1B4E28BA", true},
        {L"c:/users/ada/header.png", true},
        {L"C:\\a\\..\\Windows\\win.ini", false},
        {L"C:\\a\\.\\b", false},
        {L"header.png", false},
        {L"\\Users\\ada\\header.png", false},
        {L"\\\\server\\share\\header.png", false},
        {L"\\\\?\\C:\\header.png", false},
        {L"\\\\.\\PhysicalDrive0", false},
        {L"C:\\a\\header.png:stream", false},
        {L"C:\\a\\*.png", false},
        {L"C:\\a\\NUL", false},
        {L"C:\\a\\com1.txt", false},
        {L"C:\\a\\header.png.", false},
        {L"C:\\a\\header.png ", false},
        {L"C:\\a\\", false},
        {L"C:\\", false},
        {L"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Cmm::IsSafePath(c.path), c.safe) << c.path;
    EXPECT_FALSE(Cmm::IsSafePath(nullptr));
}

}  // namespace
