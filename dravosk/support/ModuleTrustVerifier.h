#pragma once
#include <windows.h>

#include <set>
#include <string>

// The platform's signature check, replaceable in tests.
class SignatureCheck {
public:
    virtual ~SignatureCheck() = default;
    // WinVerifyTrust result for `path` with `providerFlags`; on 0 also
    // whether the signer's certificate names one of the expected publishers.
    virtual LONG Verify(const wchar_t* path, DWORD providerFlags, bool* publisherMatches);
};

// Decides whether an executable or library is genuine: signed by an
// expected publisher, optionally newer than the version floor, and every
// library it imports from its own folder one of ours and signed, recursively.
class ModuleTrustVerifier {
public:
    ModuleTrustVerifier();
    ~ModuleTrustVerifier();

    // The entry point; false on any refusal.
    bool Check(const wchar_t* path, bool cacheOnly, bool checkVersionFloor);
    bool VerifySignature(const wchar_t* path, bool cacheOnly);
    bool CheckImports(const std::string& fileName, const std::wstring& folder, std::set<std::string>* visited);
    static bool IsKnownModule(const std::string& fileName);
    void Recheck();

    // True when the file version is above the floor, compared as numbers
    // field by field.
    static bool IsAboveVersionFloor(const WORD version[4]);
    static const WORD* VersionFloor();
    // Milliseconds a check may take before later checks use cached
    // revocation data only.
    static const double kSlowCheckMs;

    bool IsSlow() const { return slow_; }
    // Replaces the platform check (tests); null restores it. Not owned.
    void SetSignatureCheck(SignatureCheck* check) { check_ = check ? check : &platformCheck_; }
    // Marks the verifier slow, as a slow check would (tests).
    void ForceSlow(const wchar_t* path);

private:
    void ArmRecheckTimer();
    static VOID CALLBACK OnTimer(PVOID self, BOOLEAN);

    CRITICAL_SECTION lock_;
    bool slow_ = false;
    std::wstring slowPath_;
    HANDLE timerQueue_ = nullptr;
    HANDLE timer_ = nullptr;
    SignatureCheck platformCheck_;
    SignatureCheck* check_ = &platformCheck_;
};

// The process-wide verifier, built on first use.
ModuleTrustVerifier& GetModuleTrustVerifier();
