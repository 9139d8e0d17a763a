// The zip wrapper on archives written byte by byte: names that try to leave
// the base folder, attributes and times by host system, and broken,
// truncated and encrypted archives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "chat/services/ZipEntryRules.h"
#include "chat/services/ZipExtraction.h"
#include "ZipFixture.h"

namespace {

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

std::string Contents(const std::wstring& path) {
    std::string bytes;
    vqtest::ReadFileBytes(path, &bytes);
    return bytes;
}

uint64_t WriteTimeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

uint64_t Ticks(const FILETIME& time) { return (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

ZipFixtureEntry Entry(const std::string& name, const std::string& data) {
    ZipFixtureEntry entry;
    entry.name = name;
    entry.data = data;
    return entry;
}

// An archive written to a fresh folder, with "base\" below it as the base
// folder.
class ZipArchiveTest : public ::testing::Test {
protected:
    void Write(const std::vector<ZipFixtureEntry>& entries) { Write(BuildZipArchive(entries)); }
    void Write(const std::string& bytes) {
        root = vqtest::MakeTempDir(L"zip");
        base = root + L"base\\";
        archive = root + L"fixture.zip";
        ASSERT_TRUE(vqtest::WriteFileBytes(archive, bytes));
    }
    ZipHandle* Open() {
        ZipHandle* handle = OpenZipFile(archive.c_str());
        if (handle) {
            EXPECT_EQ(kZipOk, SetUnzipBaseFolder(handle, base.c_str()));
        }
        return handle;
    }
    // Lists and extracts every entry the way the callers do; the results of
    // the extractions, in order.
    std::vector<uint32_t> ExtractAll() {
        std::vector<uint32_t> results;
        ZipHandle* handle = Open();
        if (!handle) return results;
        ZipEntryInfo info;
        for (int i = 0; GetZipItem(handle, &info, i) == kZipOk; ++i) {
            UnzipZipItem(handle, i, info.name);
            results.push_back(GetLastZipResult());
        }
        EXPECT_EQ(kZipOk, CloseZipFile(handle));
        return results;
    }

    std::wstring root;
    std::wstring base;
    std::wstring archive;
};

}  // namespace

TEST(ZipEntryNames, AreCleanedOfDrivesLeadingSeparatorsAndClimbingParts) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"..\\..\\evil.dll", L"evil.dll"}, {L"p/../q/r.txt", L"q/r.txt"}, {L"C:\\p\\q.txt", L"p\\q.txt"},
        {L"/etc/a.txt", L"etc/a.txt"},      {L"a/b/c.txt", L"a/b/c.txt"},  {L"a\\..\\..\\b", L"..\\b"},
        {L"\\\\?\\C:\\x", L"?\\C:\\x"},   {L"D:/../e", L"../e"},         {L"", L""},
    };
    for (const auto& c : cases) {
        std::wstring name = c.first;
        CleanZipEntryName(name);
        EXPECT_EQ(std::wstring(c.second), name) << c.first;
    }
    const std::pair<const wchar_t*, bool> targets[] = {
        {L"a/b.txt", true},   {L"..\\b", false},   {L"a/../b", false}, {L"x/..", false},
        {L"\\x", false},      {L"c:x", false},     {L"f.txt:s", false}, {L"a/. ./b", false},
        {L"a/.../b", false},  {L"./a/.b", true},   {L"", true},
        {L"nul", false},      {L"a/CON.txt", false}, {L"com1", false}, {L"Lpt9.py", false},
        {L"aux .x", false},   {L"conout$", false}, {L"com0", true},  {L"console.txt", true},
        {L"nul/x", false},    {L"com10", true},
    };
    for (const auto& t : targets) EXPECT_EQ(t.second, IsContainedZipTarget(t.first)) << t.first;
}

TEST(ZipEntryNames, AttributesFollowTheHostSystem) {
    EXPECT_EQ(0x27u, ZipEntryAttributes(0x0014, 0x27));            // DOS keeps hidden and system
    EXPECT_EQ(0x10u, ZipEntryAttributes(0x0B14, 0xFF10));          // NTFS host: low byte only
    EXPECT_EQ(0x21u, ZipEntryAttributes(0x0314, 0x81A40000 & ~0x00800000u));  // Unix, no owner write
    EXPECT_EQ(0x20u, ZipEntryAttributes(0x0314, 0x81A40000));      // Unix 0644
    EXPECT_EQ(0x30u, ZipEntryAttributes(0x0314, 0x41ED0000));      // Unix folder 0755
}

TEST_F(ZipArchiveTest, CraftedNamesNeverLeaveTheBaseFolder) {
    ZipFixtureEntry folder = Entry("d/", "");
    folder.externalAttributes = 0x10;
    Write({Entry("..\\..\\evil.dll", "evil"), Entry("p/../q/r.txt", "r"), Entry("C:\\p\\q.txt", "q"),
           Entry("/etc/a.txt", "a"), Entry("a/b/c.txt", "c"), Entry("a\\..\\..\\b", "b"), folder,
           Entry("x/../../..\\..\\y.txt", "y")});
    const std::vector<uint32_t> results = ExtractAll();
    ASSERT_EQ(8u, results.size());
    EXPECT_EQ(std::string("evil"), Contents(base + L"evil.dll"));
    EXPECT_EQ(std::string("r"), Contents(base + L"q\\r.txt"));
    EXPECT_EQ(std::string("q"), Contents(base + L"p\\q.txt"));
    EXPECT_EQ(std::string("a"), Contents(base + L"etc\\a.txt"));
    EXPECT_EQ(std::string("c"), Contents(base + L"a\\b\\c.txt"));
    EXPECT_EQ(std::string("y"), Contents(base + L"y.txt"));
    // "a\..\..\b" cleans to "..\b", which is refused.
    EXPECT_EQ(kZipOpenFailed, results[5]);
    EXPECT_FALSE(Exists(root + L"b"));
    EXPECT_FALSE(Exists(base + L"b"));
    EXPECT_TRUE(AttributesOf(base + L"d") & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(kZipOk, results[6]);

    // The records say which names were cleaned, for callers that take only
    // plain names.
    ZipHandle* handle = Open();
    const uint32_t cleaned[] = {1, 1, 1, 1, 0, 1, 0, 1};
    ZipEntryInfo info;
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(kZipOk, GetZipItem(handle, &info, i));
        EXPECT_EQ(cleaned[i], info.nameCleaned) << i;
    }

    // An absolute target from a caller is refused as well.
    UnzipZipItem(handle, 0, (root + L"outside.dll").c_str());
    EXPECT_EQ(kZipOpenFailed, GetLastZipResult());
    UnzipZipItem(handle, 0, L"sub\\..\\..\\outside.dll");
    EXPECT_EQ(kZipOpenFailed, GetLastZipResult());
    EXPECT_FALSE(Exists(root + L"outside.dll"));
    CloseZipFile(handle);
}

TEST_F(ZipArchiveTest, ListingGivesTheSummaryAndEndsAfterTheLastEntry) {
    Write({Entry("one.txt", "1"), Entry("two.txt", "22")});
    ZipHandle* handle = Open();
    ASSERT_NE(nullptr, handle);
    ZipEntryInfo info;
    EXPECT_EQ(kZipOk, GetZipItem(handle, &info, -1));
    EXPECT_EQ(2, info.index);
    EXPECT_EQ(0, info.name[0]);
    EXPECT_EQ(kZipOk, GetZipItem(handle, &info, 1));
    EXPECT_EQ(std::wstring(L"two.txt"), info.name);
    EXPECT_EQ(2u, info.size);
    EXPECT_EQ(kZipOk, GetZipItem(handle, &info, 0));  // back to the first entry
    EXPECT_EQ(std::wstring(L"one.txt"), info.name);
    EXPECT_EQ(kZipBadArguments, GetZipItem(handle, &info, 2));
    EXPECT_EQ(kZipBadArguments, GetZipItem(handle, &info, -2));
    EXPECT_EQ(kZipBadArguments, GetLastZipResult());
    UnzipZipItem(handle, 7, L"x");
    EXPECT_EQ(kZipBadArguments, GetLastZipResult());

    ZipHandle other = {2, handle->object};
    EXPECT_EQ(kZipWrongKind, GetZipItem(&other, &info, 0));
    EXPECT_EQ(kZipWrongKind, SetUnzipBaseFolder(&other, L"x"));
    EXPECT_EQ(kZipWrongKind, CloseZipFile(&other));
    EXPECT_EQ(kZipBadArguments, GetZipItem(nullptr, &info, 0));
    EXPECT_EQ(kZipBadArguments, CloseZipFile(nullptr));
    UnzipZipItem(nullptr, 0, L"x");
    EXPECT_EQ(kZipBadArguments, GetLastZipResult());
    EXPECT_EQ(kZipOk, CloseZipFile(handle));
}

TEST_F(ZipArchiveTest, BaseFoldersTakeOneSeparatorAndMustFit) {
    Write({Entry("f.txt", "f")});
    ZipHandle* handle = OpenZipFile(archive.c_str());
    ASSERT_NE(nullptr, handle);
    const std::wstring slashed = root + L"out/";
    EXPECT_EQ(kZipOk, SetUnzipBaseFolder(handle, (root + L"out").c_str()));
    UnzipZipItem(handle, 0, L"f.txt");
    EXPECT_EQ(std::string("f"), Contents(root + L"out\\f.txt"));
    EXPECT_EQ(kZipOk, SetUnzipBaseFolder(handle, slashed.c_str()));
    UnzipZipItem(handle, 0, L"g.txt");
    EXPECT_EQ(std::string("f"), Contents(root + L"out\\g.txt"));

    const std::wstring tooLong = root + std::wstring(MAX_PATH, L'x');
    EXPECT_EQ(kZipBadArguments, SetUnzipBaseFolder(handle, tooLong.c_str()));
    EXPECT_EQ(kZipBadArguments, SetUnzipBaseFolder(handle, nullptr));
    // A name that would push the path past MAX_PATH is refused, not cut.
    const std::wstring longName(MAX_PATH - root.size() - 2, L'n');
    UnzipZipItem(handle, 0, longName.c_str());
    EXPECT_EQ(kZipOpenFailed, GetLastZipResult());
    EXPECT_FALSE(Exists(root + L"out\\" + longName.substr(0, 20)));
    CloseZipFile(handle);
}

TEST_F(ZipArchiveTest, AttributesAndTimesComeFromTheRecords) {
    ZipFixtureEntry readOnly = Entry("ro.txt", "ro");
    readOnly.versionMadeBy = 0x0314;
    readOnly.externalAttributes = 0x81240000;  // 0444
    ZipFixtureEntry hidden = Entry("hs.txt", "hs");
    hidden.externalAttributes = 0x26;
    ZipFixtureEntry stamped = Entry("ut.txt", "ut");
    stamped.localExtra = std::string("XY\x02\x00zz", 6) + UnixTimeBlock(1700000000);
    ZipFixtureEntry dos = Entry("dos.txt", "dos");
    const std::string longName(300, 'L');
    Write({readOnly, hidden, stamped, dos, Entry(longName, "long")});

    ZipHandle* handle = Open();
    ZipEntryInfo info;
    ASSERT_EQ(kZipOk, GetZipItem(handle, &info, 2));
    EXPECT_EQ((1700000000ULL + 11644473600ULL) * 10000000ULL, Ticks(info.writeTime));
    EXPECT_EQ(Ticks(info.accessTime), Ticks(info.creationTime));
    ASSERT_EQ(kZipOk, GetZipItem(handle, &info, 3));
    FILETIME local = {};
    FILETIME utc = {};
    DosDateTimeToFileTime(0x5A2C, 0x6000, &local);
    LocalFileTimeToFileTime(&local, &utc);
    EXPECT_EQ(Ticks(utc), Ticks(info.writeTime));
    EXPECT_EQ(Ticks(utc), Ticks(info.accessTime));
    ASSERT_EQ(kZipOk, GetZipItem(handle, &info, 4));
    EXPECT_EQ(0, info.name[0]);  // does not fit the record
    CloseZipFile(handle);

    const std::vector<uint32_t> results = ExtractAll();
    ASSERT_EQ(5u, results.size());
    EXPECT_TRUE(AttributesOf(base + L"ro.txt") & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(DWORD(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE),
              AttributesOf(base + L"hs.txt") & 0x27);
    EXPECT_EQ((1700000000ULL + 11644473600ULL) * 10000000ULL, WriteTimeOf(base + L"ut.txt"));
    EXPECT_EQ(Ticks(utc), WriteTimeOf(base + L"dos.txt"));
    EXPECT_EQ(kZipOpenFailed, results[4]);
    SetFileAttributesW((base + L"ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW((base + L"hs.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ZipArchiveTest, BrokenEntriesLeaveNoPartialFile) {
    ZipFixtureEntry encrypted = Entry("secret.txt", "secret");
    encrypted.flags = 1;
    encrypted.deflate = false;
    ZipFixtureEntry corrupt = Entry("corrupt.bin", std::string(100000, 'c'));
    corrupt.corruptData = true;
    ZipFixtureEntry header = Entry("header.txt", "h");
    header.corruptLocalHeader = true;
    Write({encrypted, corrupt, header, Entry("fine.txt", "fine")});

    ZipHandle* handle = Open();
    ZipEntryInfo info;
    EXPECT_EQ(kZipBadLocalHeader, GetZipItem(handle, &info, 2));
    CloseZipFile(handle);

    const std::vector<uint32_t> results = ExtractAll();
    // The listing stops at the entry whose header is broken.
    ASSERT_EQ(2u, results.size());
    EXPECT_EQ(kZipPasswordFailed, results[0]);
    EXPECT_EQ(kZipReadFailed, results[1]);
    EXPECT_FALSE(Exists(base + L"secret.txt"));
    EXPECT_FALSE(Exists(base + L"corrupt.bin"));
}

TEST_F(ZipArchiveTest, TruncatedArchivesAreRefusedOrLoseOnlyTheCutEntry) {
    const std::string whole = BuildZipArchive({Entry("a.txt", std::string(5000, 'a'))});
    Write(whole.substr(0, whole.size() - 30));
    EXPECT_EQ(nullptr, OpenZipFile(archive.c_str()));
    EXPECT_EQ(kZipOpenFailed, GetLastZipResult());
    Write(std::string("not a zip at all"));
    EXPECT_EQ(nullptr, OpenZipFile(archive.c_str()));
    EXPECT_EQ(nullptr, OpenZipFile((root + L"missing.zip").c_str()));
    EXPECT_EQ(nullptr, OpenZipFile(nullptr));

    // The directory survives but the data of the only entry is cut short
    // (data that does not compress, so most of it lies past the cut).
    std::string noise(5000, '\0');
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + i / 13) % 251);
    const std::string data = BuildZipArchive({Entry("a.txt", noise)});
    const size_t directory = data.find("PK\x01\x02");
    ASSERT_NE(std::string::npos, directory);
    std::string cut = data.substr(0, 60) + std::string(directory - 60, '\0') + data.substr(directory);
    Write(cut);
    const std::vector<uint32_t> results = ExtractAll();
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(kZipReadFailed, results[0]);
    EXPECT_FALSE(Exists(base + L"a.txt"));
}
