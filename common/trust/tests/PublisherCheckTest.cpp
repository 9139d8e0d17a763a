#include <gtest/gtest.h>
#include <windows.h>
#include <softpub.h>
#include <wintrust.h>

#include <string>

#include "PublisherCheck.h"
#include "TestPaths.h"

namespace {

// A fresh folder under the temp folder, ending in a backslash.
std::wstring NewTempFolder(const wchar_t* tag) {
    static LONG counter = 0;
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH, base);
    std::wstring d = std::wstring(base) + L"vqtrust-" + tag + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                     std::to_wstring(InterlockedIncrement(&counter)) + L"\\";
    CreateDirectoryW(d.c_str(), nullptr);
    return d;
}

std::wstring Probe(const wchar_t* name) { return vqtest::ExeDir() + name + L".dll"; }

LONG TrustResultOf(const std::wstring& path, const wchar_t* expected, BOOL* passed) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(f, INVALID_HANDLE_VALUE) << path;
    LONG result = -1;
    *passed = VerifyTrustAndPublisher(f, path.c_str(), expected, &result);
    CloseHandle(f);
    return result;
}

// Copies `from` to a fresh file and flips one byte in its code.
std::wstring TamperedCopy(const std::wstring& from) {
    std::string bytes;
    EXPECT_TRUE(vqtest::ReadFileBytes(from, &bytes));
    bytes[0x410] ^= 0x5A;
    std::wstring to = NewTempFolder(L"tampered") + L"Tampered.dll";
    EXPECT_TRUE(vqtest::WriteFileBytes(to, bytes));
    return to;
}

int CallProbe(HMODULE m) {
    typedef int (*ProbeFn)();
    auto fn = reinterpret_cast<ProbeFn>(reinterpret_cast<void*>(GetProcAddress(m, "ProbeValue")));
    return fn ? fn() : -1;
}

TEST(PublisherCheck, AcceptsOnlyTheLeafSignerWithTheExactName) {
    struct Case {
        const wchar_t* probe;
        const wchar_t* expected;  // null: the installer's publisher
        bool passes;
    } cases[] = {
        {L"TrustProbeProduct", nullptr, true},
        {L"TrustProbeProduct", VQ_PUBLISHER_NAME, true},
        {L"TrustProbeOther", nullptr, false},
        {L"TrustProbeOther", L"Ostrel Unrelated Software", true},
        // Its name contains the expected one: not the same publisher.
        {L"TrustProbeLookalike", nullptr, false},
        // The CA's name contains the expected one; the CA issued both files.
        {L"TrustProbeProduct", VQ_PUBLISHER_NAME L" Root CA", false},
        {L"TrustProbeOther", L"Velquin Test", false},
        {L"TrustProbeUnsigned", nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerifyFilePublisher(Probe(c.probe).c_str(), c.expected) != FALSE, c.passes)
            << c.probe << L" / " << (c.expected ? c.expected : L"(default)");
    }
}

TEST(PublisherCheck, ReportsTheSystemsTrustResult) {
    BOOL passed = TRUE;
    EXPECT_EQ(TrustResultOf(Probe(L"TrustProbeProduct"), nullptr, &passed), 0);
    EXPECT_TRUE(passed);
    EXPECT_EQ(TrustResultOf(Probe(L"TrustProbeOther"), nullptr, &passed), 0);
    EXPECT_FALSE(passed);  // signature good, publisher wrong
    EXPECT_EQ(TrustResultOf(Probe(L"TrustProbeUnsigned"), nullptr, &passed), (LONG)TRUST_E_NOSIGNATURE);
    EXPECT_FALSE(passed);
    EXPECT_EQ(TrustResultOf(TamperedCopy(Probe(L"TrustProbeProduct")), nullptr, &passed),
              (LONG)TRUST_E_BAD_DIGEST);
    EXPECT_FALSE(passed);
}

TEST(PublisherCheck, MissingFileOrPathFails) {
    EXPECT_FALSE(VerifyFilePublisher(nullptr));
    EXPECT_FALSE(VerifyFilePublisher(L""));
    EXPECT_FALSE(VerifyFilePublisher((vqtest::ExeDir() + L"NoSuchFile.dll").c_str()));
}

TEST(PublisherCheck, DisplayNameOfTheSignerCertificate) {
    std::wstring path = Probe(L"TrustProbeProduct");
    HCERTSTORE store = nullptr;
    HCRYPTMSG msg = nullptr;
    ASSERT_TRUE(CryptQueryObject(CERT_QUERY_OBJECT_FILE, path.c_str(),
                                 CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED, CERT_QUERY_FORMAT_FLAG_BINARY, 0,
                                 nullptr, nullptr, nullptr, &store, &msg, nullptr));
    bool sawLeaf = false, sawCa = false;
    for (PCCERT_CONTEXT c = CertEnumCertificatesInStore(store, nullptr); c;
         c = CertEnumCertificatesInStore(store, c)) {
        wchar_t* name = GetCertificateDisplayName(c);
        ASSERT_NE(name, nullptr);
        sawLeaf |= std::wstring(name) == VQ_PUBLISHER_NAME;
        sawCa |= std::wstring(name) == std::wstring(VQ_PUBLISHER_NAME) + L" Root CA";
        HeapFree(GetProcessHeap(), 0, name);
    }
    EXPECT_TRUE(sawLeaf);
    EXPECT_TRUE(sawCa);
    EXPECT_EQ(GetCertificateDisplayName(nullptr), nullptr);
    CryptMsgClose(msg);
    CertCloseStore(store, 0);
}

TEST(CheckedLoader, LoadsSignedRefusesOthersWithTheirCodes) {
    typedef HMODULE (*Loader)(const wchar_t*, const wchar_t*);
    for (Loader load : {&LoadCheckedLibrary, &LoadCheckedLibraryEx}) {
        SetLastError(1234);
        HMODULE m = load(Probe(L"TrustProbeProduct").c_str(), nullptr);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(GetLastError(), 0u);
        EXPECT_EQ(CallProbe(m), 42);
        FreeLibrary(m);

        for (const wchar_t* bad : {L"TrustProbeUnsigned", L"TrustProbeOther", L"TrustProbeLookalike"}) {
            EXPECT_EQ(load(Probe(bad).c_str(), nullptr), nullptr) << bad;
            EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_IMAGE_HASH) << bad;
            EXPECT_EQ(GetModuleHandleW(Probe(bad).c_str()), nullptr) << bad;
        }
        EXPECT_EQ(load(nullptr, nullptr), nullptr);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    }
}

// A relative path names the file in the program's folder, and exactly the
// file that was checked is the one loaded, never one found by a later search
// from the current folder.
TEST(CheckedLoader, RelativePathIsTheProgramFoldersFile) {
    std::wstring sub = L"trustrel\\";
    std::wstring exeSub = vqtest::ExeDir() + sub;
    CreateDirectoryW(exeSub.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(Probe(L"TrustProbeProduct").c_str(), (exeSub + L"RelProbe.dll").c_str(), FALSE));

    std::wstring cwd = NewTempFolder(L"cwd");
    CreateDirectoryW((cwd + sub).c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(Probe(L"TrustProbeUnsigned").c_str(), (cwd + sub + L"RelProbe.dll").c_str(), FALSE));
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    SetCurrentDirectoryW(cwd.c_str());

    HMODULE m = LoadCheckedLibrary((sub + L"RelProbe.dll").c_str());
    SetCurrentDirectoryW(old);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(CallProbe(m), 42);
    wchar_t loaded[MAX_PATH];
    GetModuleFileNameW(m, loaded, MAX_PATH);
    EXPECT_EQ(_wcsicmp(loaded, (exeSub + L"RelProbe.dll").c_str()), 0) << loaded;
    FreeLibrary(m);
}

// The checked file stays open without write or delete sharing until the load
// has returned: the library's own start-up cannot open it for deletion.
TEST(CheckedLoader, FileCannotBeReplacedWhileItLoads) {
    std::wstring dir = NewTempFolder(L"held");
    std::wstring checked = dir + L"HeldChecked.dll", plain = dir + L"HeldPlain.dll";
    ASSERT_TRUE(CopyFileW(Probe(L"TrustProbeProduct").c_str(), checked.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Probe(L"TrustProbeProduct").c_str(), plain.c_str(), FALSE));
    typedef int (*OpenedFn)();
    HMODULE m = LoadCheckedLibrary(checked.c_str());
    ASSERT_NE(m, nullptr);
    auto opened = reinterpret_cast<OpenedFn>(reinterpret_cast<void*>(GetProcAddress(m, "ProbeDeleteOpenedDuringLoad")));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened(), 0);
    FreeLibrary(m);
    HMODULE p = LoadLibraryW(plain.c_str());  // for comparison, no hold
    ASSERT_NE(p, nullptr);
    auto plainOpened = reinterpret_cast<OpenedFn>(reinterpret_cast<void*>(GetProcAddress(p, "ProbeDeleteOpenedDuringLoad")));
    printf("plain load: delete open during load = %d\n", plainOpened());
    FreeLibrary(p);
}

}  // namespace
