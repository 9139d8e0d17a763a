// The executable trust check, the admission rules and the caller lookup.
#include <gtest/gtest.h>
#include <wintrust.h>

#include "HostTestHelpers.h"
#include "TestPaths.h"
#include "host/Admission.h"
#include "host/AllowedClients.h"
#include "host/CallerIdentity.h"
#include "host/SessionRegistry.h"
#include "rpc/RpcGuard.h"
#include "support/ModuleTrustVerifier.h"

#ifndef CRYPT_E_REVOCATION_OFFLINE
#define CRYPT_E_REVOCATION_OFFLINE ((LONG)0x80092013)
#endif
#ifndef CRYPT_E_REVOKED
#define CRYPT_E_REVOKED ((LONG)0x80092010)
#endif

namespace {

TEST(VersionFloor, ComparedAsNumbersFieldByField) {
    const WORD* floor = ModuleTrustVerifier::VersionFloor();
    const struct { WORD v[4]; bool above; } cases[] = {
        {{floor[0], floor[1], floor[2], floor[3]}, false},
        {{floor[0], floor[1], floor[2], static_cast<WORD>(floor[3] + 1)}, true},
        {{10, 0, 0, 0}, true},  // "10.0.0.0000" is above "9.x" although it sorts below as text
        {{0, 1, 99, 9999}, false},
        {{1, 0, 0, 0}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModuleTrustVerifier::IsAboveVersionFloor(c.v), c.above) << c.v[0] << "." << c.v[1];
}

class ScriptedCheck : public SignatureCheck {
public:
    LONG Verify(const wchar_t*, DWORD flags, bool* matches) override {
        flagsSeen.push_back(flags);
        LONG r = results.empty() ? 0 : results.front();
        if (!results.empty()) results.erase(results.begin());
        *matches = r == 0 && publisherMatches;
        return r;
    }
    std::vector<LONG> results;
    std::vector<DWORD> flagsSeen;
    bool publisherMatches = true;
};

TEST(SignatureRetry, OnlyUnreachableRevocationIsRetriedWithoutRevocation) {
    ModuleTrustVerifier verifier;
    const struct { LONG first, second; bool retried, trusted; } cases[] = {
        {static_cast<LONG>(CERT_E_REVOCATION_FAILURE), 0, true, true},
        {CRYPT_E_REVOCATION_OFFLINE, 0, true, true},
        {CRYPT_E_REVOKED, 0, false, false},  // a revoked certificate stays refused
        {static_cast<LONG>(TRUST_E_NOSIGNATURE), 0, false, false},
        {static_cast<LONG>(TRUST_E_BAD_DIGEST), 0, false, false},
        {0, 0, false, true},
    };
    for (const auto& c : cases) {
        ScriptedCheck check;
        check.results = {c.first, c.second};
        verifier.SetSignatureCheck(&check);
        EXPECT_EQ(verifier.VerifySignature(L"C:\\x\\a.exe", false), c.trusted) << std::hex << c.first;
        ASSERT_EQ(check.flagsSeen.size(), c.retried ? 2u : 1u) << std::hex << c.first;
        EXPECT_EQ(check.flagsSeen[0], 0u);
        if (c.retried) {
            EXPECT_EQ(check.flagsSeen[1], 0x1010u);
        }
    }
    ScriptedCheck otherPublisher;
    otherPublisher.publisherMatches = false;
    verifier.SetSignatureCheck(&otherPublisher);
    EXPECT_FALSE(verifier.VerifySignature(L"C:\\x\\a.exe", true));
    EXPECT_EQ(otherPublisher.flagsSeen[0], static_cast<DWORD>(WTD_CACHE_ONLY_URL_RETRIEVAL));
    verifier.ForceSlow(L"C:\\x\\a.exe");
    verifier.SetSignatureCheck(nullptr);
}

bool CopyInto(const std::wstring& folder, const wchar_t* name, const wchar_t* as = nullptr) {
    return CopyFileW((vqtest::ExeDir() + name).c_str(), (folder + (as ? as : name)).c_str(), FALSE) != FALSE;
}

TEST(ModuleTrust, SignedProgramsPassAndTheirFolderIsChecked) {
    ModuleTrustVerifier& v = GetModuleTrustVerifier();
    std::wstring self = vqtest::ExeDir() + L"dravosk_tests.exe";
    EXPECT_TRUE(v.Check(self.c_str(), true, true));
    EXPECT_FALSE(v.Check((vqtest::ExeDir() + L"crostel_tests.exe").c_str(), true, false));  // unsigned
    EXPECT_FALSE(v.Check(L"dravosk_tests.exe", true, false));                                // relative
    EXPECT_FALSE(v.Check(nullptr, true, false));
    EXPECT_FALSE(v.Check((L"C:\\" + std::wstring(530, L'a')).c_str(), true, false));

    // Dravosk.exe imports Crostel.dll, one of the product's libraries.
    std::wstring dir = dvktest::TempDir(L"trust");
    ASSERT_TRUE(CopyInto(dir, L"Dravosk.exe"));
    std::wstring host = dir + L"Dravosk.exe";
    EXPECT_FALSE(v.Check(host.c_str(), true, false)) << "known library missing from the folder";
    ASSERT_TRUE(CopyInto(dir, L"Crostel.dll"));
    EXPECT_TRUE(v.Check(host.c_str(), true, false));

    // A foreign file named like a system library the program imports.
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"rpcrt4.dll", "not ours"));
    EXPECT_FALSE(v.Check(host.c_str(), true, false));
    DeleteFileW((dir + L"rpcrt4.dll").c_str());
    EXPECT_TRUE(v.Check(host.c_str(), true, false));

    // The known library altered after signing.
    std::string bytes;
    ASSERT_TRUE(vqtest::ReadFileBytes(dir + L"Crostel.dll", &bytes));
    bytes[bytes.size() / 2] ^= 0x5A;
    ASSERT_TRUE(vqtest::WriteFileBytes(dir + L"Crostel.dll", bytes));
    EXPECT_FALSE(v.Check(host.c_str(), true, false));
}

TEST(ModuleTrust, KnownModulesAreMatchedWithoutCase) {
    EXPECT_TRUE(ModuleTrustVerifier::IsKnownModule("crostel.dll"));
    EXPECT_TRUE(ModuleTrustVerifier::IsKnownModule("Palvern.DLL"));
    EXPECT_FALSE(ModuleTrustVerifier::IsKnownModule("kernel32.dll"));
}

// Caller facts of a scripted process world.
class FakeFacts : public CallerFacts {
public:
    bool ImagePath(DWORD pid, std::wstring* path) override {
        if (pid == 0 || pid == noImagePid) return false;
        *path = pid == unsignedPid ? L"C:\\other\\unsigned.exe" : L"C:\\app\\client.exe";
        return true;
    }
    bool IsTrustedImage(const std::wstring& path) override { return path == L"C:\\app\\client.exe"; }
    bool SessionOf(DWORD pid, DWORD* session) override {
        // The test's own process is in session 1 whatever its id: Wine hands
        // out small ids, so it may be the very id the cases give the caller.
        *session = pid == otherSessionPid && pid != GetCurrentProcessId() ? 2 : 1;
        return true;
    }
    DWORD unsignedPid = 0, otherSessionPid = 0, noImagePid = 0;
};

DWORD g_fakeCaller = 0;
RPC_STATUS FakeSource(RPC_BINDING_HANDLE, DWORD* pid) {
    *pid = g_fakeCaller;
    return RPC_S_OK;
}
RPC_STATUS FaultingSource(RPC_BINDING_HANDLE, DWORD*) {
    RaiseException(0xC0000005, 0, 0, nullptr);  // a lookup that faults
    return RPC_S_OK;
}
RPC_STATUS FailingSource(RPC_BINDING_HANDLE, DWORD*) {
    return RPC_S_INVALID_BINDING;
}

class AdmissionRules : public ::testing::Test {
protected:
    void SetUp() override {
        ClearAllowedClientPids();
        SetCallerFacts(&facts_);
    }
    void TearDown() override {
        SetCallerFacts(nullptr);
        SetCallerPidSource(nullptr);
        ClearAllowedClientPids();
    }
    FakeFacts facts_;
};

TEST_F(AdmissionRules, OnlyTheAllowedTrustedSameSessionCallerIsAdmitted) {
    facts_.unsignedPid = 300;
    facts_.otherSessionPid = 400;
    facts_.noImagePid = 500;
    for (DWORD pid : {100u, 300u, 400u, 500u}) AddAllowedClientPid(pid);
    SetCallerPidSource(FakeSource);
    const struct { DWORD caller; RPC_STATUS expected; const char* what; } cases[] = {
        {100, RPC_S_OK, "the allowed client"},
        {200, ERROR_ACCESS_DENIED, "another process"},
        {300, ERROR_ACCESS_DENIED, "an unsigned image"},
        {400, ERROR_ACCESS_DENIED, "another Windows session"},
        {500, ERROR_ACCESS_DENIED, "an image path that cannot be read"},
    };
    for (const auto& c : cases) {
        g_fakeCaller = c.caller;
        DWORD admitted = 12345;
        EXPECT_EQ(AdmitCaller(nullptr, &admitted), c.expected) << c.what;
        EXPECT_EQ(admitted, c.expected == RPC_S_OK ? c.caller : 0u) << c.what;
        EXPECT_EQ(RpcSecurityCallback(nullptr, nullptr), c.expected) << c.what;
    }
}

TEST_F(AdmissionRules, ACallerWhoseProcessCannotBeLearntIsRefused) {
    // Even when a single client is allowed, nobody stands in for a caller
    // the lookup cannot name.
    AddAllowedClientPid(100);
    for (CallerPidSource source : {FaultingSource, FailingSource}) {
        SetCallerPidSource(source);
        DWORD pid = 7;
        EXPECT_FALSE(GetCallerProcessId(nullptr, &pid));
        EXPECT_EQ(pid, 0u);
        EXPECT_EQ(AdmitCaller(nullptr), ERROR_ACCESS_DENIED);
    }
}

TEST_F(AdmissionRules, TheRoutinesThatOpenASessionOrARemoteControlRefuseOtherCallers) {
    // The security callback may never run: the two routines that hand out a
    // context ask who calls them, and a refusal reaches the client as the
    // call's status before anything is opened.
    AddAllowedClientPid(100);
    g_fakeCaller = 200;
    const struct { CallerPidSource source; const char* what; } callers[] = {
        {FakeSource, "another process"},
        {FailingSource, "a caller that cannot be named"},
    };
    for (const auto& c : callers) {
        SetCallerPidSource(c.source);
        DVK_SESSION session = nullptr;
        EXPECT_EQ(RpcGuard([&] { session = DvkSrv_OpenSession(5); }), static_cast<unsigned long>(ERROR_ACCESS_DENIED))
            << c.what;
        EXPECT_EQ(session, nullptr) << c.what;
        DVK_REMOTE remote = nullptr;
        EXPECT_EQ(RpcGuard([&] { remote = DvkSrv_OpenRemoteControl(nullptr); }),
                  static_cast<unsigned long>(ERROR_ACCESS_DENIED))
            << c.what;
        EXPECT_EQ(remote, nullptr) << c.what;
        EXPECT_EQ(GetSessionRegistry().Count(), 0) << c.what;
    }
}

}  // namespace
