#include <gtest/gtest.h>

#include "C7zWrap.h"
#include "CabPackageHelper.h"
#include "FolderStream.h"
#include "PackageCodes.h"
#include "TestSupport.h"

using namespace insttest;
using QumoInstaller::C7zPackageHepler;
using QumoInstaller::CFolderStream;

namespace {

// The package's files as the tools wrote them.
void ExpectFullPackage(const std::wstring& dest) {
    EXPECT_EQ(ReadText(dest + L"\\readme.txt"), "Kovrano Meetings\r\n");
    EXPECT_EQ(ReadText(dest + L"\\res\\strings.txt"), "strings\r\n");
    EXPECT_EQ(ReadText(dest + L"\\a..b.txt"), "two dots inside\r\n");
    EXPECT_EQ(ReadText(dest + L"\\Signed.dll"), ReadText(Fixture(L"..\\TrustProbeProduct.dll")));
    EXPECT_EQ(ReadText(dest + L"\\data.bin").size(), 200000u);
    EXPECT_TRUE(Exists(dest + L"\\Install.xml"));
}

// Makes the streamed decoder's window only as large as the dictionary (64 KB
// in full-smalldict.7z), so it wraps around many times within the block and
// the decoder keeps waiting for its window to be copied out.
struct SmallWindow {
    SmallWindow() { CFolderStream::SetMinimumWindow(0); }
    ~SmallWindow() { CFolderStream::SetMinimumWindow(16u << 20); }
};

// Every method the packages use; the archive's attributes come along, and
// the extraction notes which files it wrote are program images.
TEST(PackageExtraction, SevenZipMethods) {
    for (const wchar_t* name : {L"full.7z", L"full-bcj2.7z", L"full-lzma2.7z", L"full-arm.7z", L"full-smalldict.7z"}) {
        std::wstring dest = TempFolder(L"x7");
        CExtractedFiles record;
        SmallWindow small;
        ASSERT_EQ(C7zPackageHepler::Extract7zFile(Fixture(name).c_str(), dest.c_str(), &record), 0) << name;
        ExpectFullPackage(dest);
        EXPECT_TRUE(GetFileAttributesW((dest + L"\\readonly.txt").c_str()) & FILE_ATTRIBUTE_READONLY) << name;
        EXPECT_FALSE(GetFileAttributesW((dest + L"\\readme.txt").c_str()) & FILE_ATTRIBUTE_READONLY) << name;
        EXPECT_EQ(record.IsProgram(dest + L"\\Signed.dll"), 1) << name;
        EXPECT_EQ(record.IsProgram(dest + L"\\res\\..\\Unsigned.dll"), 1) << name;
        EXPECT_EQ(record.IsProgram(dest + L"\\RES\\strings.txt"), 0) << name;
        EXPECT_EQ(record.IsProgram(dest + L"\\not-in-the-package.dll"), -1) << name;
        // Large enough to be decoded and filtered in several steps; every
        // file's checksum was checked on the way.
        EXPECT_EQ(ReadText(dest + L"\\big.bin").size(), 40 * (ReadText(dest + L"\\Signed.dll").size() + 4096)) << name;
    }
}

TEST(PackageExtraction, CabinetThroughFdi) {
    std::wstring dest = TempFolder(L"xcab");
    ASSERT_EQ(CQumoCabPackageHelper::ExtractCabFile(nullptr, Fixture(L"full.cab").c_str(), dest.c_str()), 0);
    ExpectFullPackage(dest);
}

TEST(PackageExtraction, FailureCodes) {
    std::wstring dest = TempFolder(L"xbad");
    struct Case {
        const wchar_t* file;
        int sevenZip;
        int cab;
    } cases[] = {
        {L"missing.7z", kPkgCannotOpen, kCabBadInput},
        {L"full.cab", kPkgCannotOpen, 0},  // a cabinet given to the 7z path
        {L"full.7z", 0, kCabBadInput},
        {L"truncated.7z", kPkgCannotOpen, kCabBadInput},
        {L"corrupt.7z", kPkgDecode, kCabBadInput},
        // The SDK's decoder knows the x86 and ARM filters, not PowerPC's.
        {L"full-ppc.7z", kPkgDecode, kCabBadInput},
        {L"truncated.cab", kPkgCannotOpen, kCabFailed},
    };
    for (const Case& c : cases) {
        std::wstring d = TempFolder(L"xcase");
        EXPECT_EQ(C7zPackageHepler::Extract7zFile(Fixture(c.file).c_str(), d.c_str()), c.sevenZip) << c.file;
        std::wstring d2 = TempFolder(L"xcase");
        EXPECT_EQ(CQumoCabPackageHelper::ExtractCabFile(nullptr, Fixture(c.file).c_str(), d2.c_str()), c.cab) << c.file;
    }
    EXPECT_EQ(C7zPackageHepler::Extract7zFile(L"", dest.c_str()), kPkgEmptyPath);
    EXPECT_EQ(C7zPackageHepler::Extract7zFile(Fixture(L"full.7z").c_str(), L""), kPkgEmptyPath);
    EXPECT_EQ(CQumoCabPackageHelper::ExtractCabFile(nullptr, L"", dest.c_str()), kCabBadInput);
}

// Entry names that would land outside the destination are refused for both
// formats, and nothing is written outside.
TEST(PackageExtraction, UnsafeNamesAreRefused) {
    for (const wchar_t* kind : {L"dotdot", L"drive", L"root"}) {
        std::wstring outer = TempFolder(L"xevil");
        std::wstring dest = outer + L"\\inner";
        CreateDirectoryW(dest.c_str(), nullptr);
        wchar_t cwd[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, cwd);
        SetCurrentDirectoryW(dest.c_str());  // "C:evil.txt" would land here
        int seven = C7zPackageHepler::Extract7zFile(Fixture((std::wstring(L"unsafe-") + kind + L".7z").c_str()).c_str(),
                                                    dest.c_str());
        int cab = CQumoCabPackageHelper::ExtractCabFile(
            nullptr, Fixture((std::wstring(L"unsafe-") + kind + L".cab").c_str()).c_str(), dest.c_str());
        SetCurrentDirectoryW(cwd);
        EXPECT_EQ(seven, kPkgBadName) << kind;
        EXPECT_EQ(cab, kPkgBadName) << kind;
        EXPECT_EQ(SnapshotFolder(outer).size(), 1u) << kind;  // only "inner", empty
        EXPECT_FALSE(Exists(L"C:\\evil.txt"));
    }
}

// An entry refused in the middle of a block ends the extraction there: the
// files before it are written, and the decoder, waiting for its window to be
// copied out, is stopped rather than waited for.
TEST(PackageExtraction, EntryTooLongStopsMidBlock) {
    SmallWindow small;
    std::wstring dest = TempFolder(L"xlong");
    EXPECT_EQ(C7zPackageHepler::Extract7zFile(Fixture(L"long-name.7z").c_str(), dest.c_str()), kPkgBadName);
    EXPECT_EQ(ReadText(dest + L"\\A.bin").size(), 1000000u);
    EXPECT_EQ(SnapshotFolder(dest).size(), 1u);
}

TEST(PackageExtraction, DiskFullBecomes10016) {
    FaultyFileIo io;
    io.failWrites = true;
    io.error = ERROR_DISK_FULL;
    EXPECT_EQ(C7zPackageHepler::Extract7zFile(Fixture(L"full.7z").c_str(), TempFolder(L"xfull").c_str()), kPkgDiskFull);
    io.writes = 0;
    EXPECT_EQ(CQumoCabPackageHelper::ExtractCabFile(nullptr, Fixture(L"full.cab").c_str(), TempFolder(L"xfull").c_str()),
              kPkgDiskFull) << io.writes;
    io.error = ERROR_ACCESS_DENIED;
    EXPECT_EQ(C7zPackageHepler::Extract7zFile(Fixture(L"full.7z").c_str(), TempFolder(L"xfull").c_str()), kPkgWriteFile);
    EXPECT_EQ(CQumoCabPackageHelper::ExtractCabFile(nullptr, Fixture(L"full.cab").c_str(), TempFolder(L"xfull").c_str()),
              kCabFailed);
}

TEST(PackageExtraction, ExistingFolderEntryFails) {
    std::wstring dest = TempFolder(L"xdir");
    CreateDirectoryW((dest + L"\\res").c_str(), nullptr);
    EXPECT_EQ(C7zPackageHepler::Extract7zFile(Fixture(L"full.7z").c_str(), dest.c_str()), kPkgMakeFolder);
}

}  // namespace
