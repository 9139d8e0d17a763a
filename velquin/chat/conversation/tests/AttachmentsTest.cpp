// Pictures and screenshots a conversation sends: which kind a file goes
// as, the copy into the session's folder and its limit, and the screenshot
// that is re-encoded when it is large.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ScratchFilesFixture.h"
#include "chat/conversation/panel/FileSendRules.h"
#include "chat/conversation/panel/ImageSendRules.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

class Attachments : public convtest::ScratchFilesTest {
protected:
    // A PNG of `side` pixels square.
    Text MakePng(const wchar_t* name, int side) {
        std::vector<uint32_t> pixels(static_cast<size_t>(side) * side, 0xFF3366CCu);
        HBITMAP bitmap = ::CreateBitmap(side, side, 1, 32, pixels.data());
        const Text path = Track(folder + L"\\" + name);
        EXPECT_TRUE(SaveBitmapAsPng(bitmap, path));
        ::DeleteObject(bitmap);
        return path;
    }
    // A copy the panel made in the session's folder goes with the test.
    void TrackCopy(const Text& copy) {
        if (!copy.IsEmpty()) made.push_back(copy);
    }

};

// A copy for sending may hold 8 MiB exactly; one byte more is refused with
// reason 1.
TEST_F(Attachments, CopiesIntoTheSessionFolderUpToTheirLimit) {
    Text copy;
    int reason = 0;
    ASSERT_TRUE(panel->CopyToSessionFolder(MakeFile(L"limit.png", 8388608), copy, reason));
    TrackCopy(copy);
    EXPECT_EQ(::GetFileAttributesW(copy.c_str()) == INVALID_FILE_ATTRIBUTES, false);
    EXPECT_NE(copy.FindIndex(L"limit"), -1);
    // The same name again gets a name of its own.
    Text second;
    ASSERT_TRUE(panel->CopyToSessionFolder(folder + L"\\limit.png", second, reason));
    TrackCopy(second);
    EXPECT_NE(second, copy);

    reason = 0;
    EXPECT_FALSE(panel->CopyToSessionFolder(MakeFile(L"over.png", 8388609), copy, reason));
    EXPECT_EQ(reason, 1);
    EXPECT_FALSE(panel->CopyToSessionFolder(folder + L"\\missing.png", copy, reason));
}

// A real picture goes as a picture message of its kind (a copy in the
// session's folder); a file that only says ".gif" goes as a file.
TEST_F(Attachments, PicturesGoByKindAndNamesAloneDoNotMakePictures) {
    int reason = 0;
    EXPECT_EQ(panel->TrySendImageFile(MakePng(L"shot.png", 8), reason, Text()), 1);
    const auto pictures = SendsOfKind(5);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NE(pictures[0].find(L"shot"), std::wstring::npos) << pictures[0];
    EXPECT_EQ(pictures[0].find(folder.c_str()), std::wstring::npos) << "sent from the session's folder";

    EXPECT_EQ(panel->TrySendImageFile(MakeFile(L"fake.gif", 40, "not a picture"), reason, Text()), 0);
    EXPECT_EQ(panel->TrySendImageFile(Text(), reason, Text()), 1);
    EXPECT_EQ(panel->SendImageFile(MakeFile(L"notes.txt", 4), Text()), Text());
    EXPECT_EQ(SendsOfKind(5).size() + SendsOfKind(6).size() + SendsOfKind(1).size(), 1u);
}

// Below 4 MiB a screenshot goes as it is (PNG); from 4 MiB on it is saved
// again as JPEG and goes as that. The sizes are made exact by padding a
// small PNG (readers stop at its end).
TEST_F(Attachments, ScreenshotsFromFourMebibytesOnGoAsJpeg) {
    auto padded = [&](const wchar_t* name, int64_t size) {
        const Text path = MakePng(name, 16);
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER at;
        at.QuadPart = size;
        ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file);
        ::CloseHandle(file);
        return path;
    };
    EXPECT_FALSE(panel->SendScreenshotFile(padded(L"below.png", kScreenshotPngBytes - 1), Text(), true).IsEmpty());
    ASSERT_EQ(SendsOfKind(5).size(), 1u);
    EXPECT_TRUE(SendsOfKind(1).empty());

    const Text at = padded(L"at.png", kScreenshotPngBytes);
    Track(at + L".jpg");
    EXPECT_FALSE(panel->SendScreenshotFile(at, Text(), true).IsEmpty());
    const auto jpegs = SendsOfKind(1);
    ASSERT_EQ(jpegs.size(), 1u);
    EXPECT_NE(jpegs[0].find(L"at.png.jpg"), std::wstring::npos) << jpegs[0];
    EXPECT_TRUE(panel->SendScreenshotFile(folder + L"\\gone.png", Text(), true).IsEmpty());
}

// Each preview round shrinks the picture; one that cannot shrink any more
// ends the rounds.
TEST(PreviewShrink, FactorsShrinkAndStopAtOne) {
    EXPECT_FLOAT_EQ(PreviewShrinkFactor(15360), 1.0f);
    EXPECT_FLOAT_EQ(PreviewShrinkFactor(100), 1.0f);
    EXPECT_FLOAT_EQ(PreviewShrinkFactor(15360 * 4), 2.0f);
    EXPECT_GT(PreviewShrinkFactor(15361), 1.0f);
}

}  // namespace
