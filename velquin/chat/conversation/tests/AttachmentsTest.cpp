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
    // A PNG of `side` pixels padded to exactly `size` bytes.
    Text MakePaddedPng(const wchar_t* name, int side, int64_t size) {
        const Text path = MakePng(name, side);
        ResizeFile(path, size);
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

// An image the controller hands over goes as a picture of its kind, from
// a copy in the session's folder; a file that is no image kind sends nothing.
TEST_F(Attachments, ImagesTheControllerHandsOverGoAsPictures) {
    CChatMsgController* controller = panel->GetMsgController();
    ASSERT_NE(controller, nullptr);
    controller->SendImage(MakePng(L"handed.png", 8), 0);
    const auto pictures = SendsOfKind(5);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NE(pictures[0].find(L"handed"), std::wstring::npos) << pictures[0];
    EXPECT_EQ(pictures[0].find(folder.c_str()), std::wstring::npos) << "sent from the session's folder";

    controller->SendImage(MakeFile(L"handed.txt", 4), 0);
    EXPECT_EQ(SendsOfKind(5).size() + SendsOfKind(6).size() + SendsOfKind(1).size(), 1u);
}

// Below 4 MiB a screenshot goes as it is (PNG); from 4 MiB on it is saved
// again as JPEG and goes as that. The sizes are made exact by padding a
// small PNG (readers stop at its end).
TEST_F(Attachments, ScreenshotsFromFourMebibytesOnGoAsJpeg) {
    auto padded = [&](const wchar_t* name, int64_t size) { return MakePaddedPng(name, 16, size); };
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

// In an end-to-end conversation a picture below 15360 bytes is its own
// preview; from 15360 on it is shrunk as JPEG until it is below, and the
// send carries those bytes. A picture that cannot shrink goes without one,
// and so do GIFs.
TEST_F(Attachments, PreviewsEndBelowTheirLimitOrAreLeftOut) {
    env.App().Messenger().chat.policyMode = 2;
    ASSERT_NE(panel->GetSessionEndToEndValue(), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(panel->PrepareImagePreview(5, MakePaddedPng(L"below.png", 16, kMaxPreviewBytes - 1), bytes));
    EXPECT_EQ(bytes.size(), static_cast<size_t>(kMaxPreviewBytes - 1));

    const Text at = MakePaddedPng(L"at.png", 16, kMaxPreviewBytes);
    ASSERT_TRUE(panel->PrepareImagePreview(5, at, bytes));
    EXPECT_GT(bytes.size(), 0u);
    EXPECT_LT(bytes.size(), static_cast<size_t>(kMaxPreviewBytes));
    EXPECT_FALSE(panel->PrepareImagePreview(6, at, bytes));
    EXPECT_FALSE(panel->PrepareImagePreview(5, MakePaddedPng(L"dot.png", 1, 20000), bytes));
    EXPECT_TRUE(bytes.empty());

    int reason = 0;
    EXPECT_EQ(panel->TrySendImageFile(at, reason, Text()), 1);
    const auto pictures = SendsOfKind(5);
    ASSERT_EQ(pictures.size(), 1u);
    const size_t preview = pictures[0].find(L"preview=");
    ASSERT_NE(preview, std::wstring::npos) << pictures[0];
    const int sent = std::stoi(pictures[0].substr(preview + 8));
    EXPECT_GT(sent, 0) << pictures[0];
    EXPECT_LT(sent, kMaxPreviewBytes) << pictures[0];
}

// A dropped shortcut to a picture sends the picture as a picture message.
TEST_F(Attachments, DroppedShortcutsSendWhatTheyPointTo) {
    const Text target = MakePng(L"pointed.png", 8);
    const Text link = Track(folder + L"\\pointed.lnk");
    ASSERT_TRUE(MakeShortcut(link, target));
    bool handled = false;
    panel->OnDropFiles(MakeDrop({link}), handled);
    EXPECT_TRUE(handled);
    const auto pictures = SendsOfKind(5);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NE(pictures[0].find(L"pointed"), std::wstring::npos) << pictures[0];
    EXPECT_EQ(pictures[0].find(L".lnk"), std::wstring::npos) << pictures[0];
    EXPECT_TRUE(SendsOfKind(10).empty());
}

// A pasted picture whose file the capture folder already holds goes as that
// file: the bitmap is not written again.
TEST_F(Attachments, PastedPicturesAlreadySavedGoAsTheirFile) {
    const Text captureFolder = panel->GetCaptureFolder();
    ASSERT_FALSE(captureFolder.IsEmpty());
    ::CreateDirectoryW(captureFolder.c_str(), nullptr);
    const Text saved = Track(captureFolder + L"\\vq-pasted-saved.png");
    std::vector<uint32_t> pixels(8 * 8, 0xFF3366CCu);
    HBITMAP small = ::CreateBitmap(8, 8, 1, 32, pixels.data());
    ASSERT_TRUE(SaveBitmapAsPng(small, saved));
    ::DeleteObject(small);
    FILETIME before = {};
    HANDLE file = ::CreateFileW(saved.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ::GetFileTime(file, nullptr, nullptr, &before);
    const DWORD sizeBefore = ::GetFileSize(file, nullptr);
    ::CloseHandle(file);

    std::vector<uint32_t> other(64 * 64, 0xFF000000u);
    HBITMAP bitmap = ::CreateBitmap(64, 64, 1, 32, other.data());
    EXPECT_FALSE(panel->SendImageObject(L"C:\\elsewhere\\vq-pasted-saved.png", bitmap, Text()).IsEmpty());
    ::DeleteObject(bitmap);
    const auto pictures = SendsOfKind(5);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NE(pictures[0].find(L"vq-pasted-saved.png"), std::wstring::npos) << pictures[0];
    FILETIME after = {};
    file = ::CreateFileW(saved.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ::GetFileTime(file, nullptr, nullptr, &after);
    EXPECT_EQ(::GetFileSize(file, nullptr), sizeBefore);
    ::CloseHandle(file);
    EXPECT_EQ(::CompareFileTime(&before, &after), 0);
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
