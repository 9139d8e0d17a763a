// The client launch helper's URL and parameters, the firewall rule logic
// over a fake policy, and the capture-share library wrapper.
#include <gtest/gtest.h>
#include <aclapi.h>
#include <sddl.h>

#include <map>
#include <memory>

#include "CPluginImpHelper.h"
#include "FirewallUtil.h"
#include "HalvoryAPIWrapper.h"
#include "TestPaths.h"
#include "TestSupport.h"

using namespace insttest;

TEST(LaunchHelper, UrlAndUserNameEncoding) {
    struct Case { const char* value; const char* url; const char* uname; } cases[] = {
        {"Ab9-._", "Ab9-._", "Ab9-._"},
        {"a b/c", "a%20b%2fc", "a%20b/c"},
        {"x&y#z\"", "x%26y%23z%22", "x%26y%23z%22"},
        {"\xc3\xa9\n", "%c3%a9%0a", "\xc3\xa9%0a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncodeValue(c.value), c.url) << c.value;
        EXPECT_EQ(EncodeUserName(c.value), c.uname) << c.value;
    }
}

TEST(LaunchHelper, ParametersInFirstSetOrder) {
    CPluginImpHelper h;
    h.SetParameter("9 8", "confno");
    h.SetParameter("p/w", "pwd");
    h.SetParameter("Ann Lee", "uname");
    h.SetParameter("7", "confno");  // replaces, keeps its place
    h.SetParameter("x", nullptr);   // no name: nothing
    h.SetParameter(std::string(3000, 'a').c_str(), "tk");  // too long: not added
    EXPECT_EQ(h.BuildLaunchUrl(), "zavudozazezo://win.launch?confno=7&pwd=p%2fw&uname=Ann%20Lee&");
    EXPECT_EQ(h.BuildLaunchUrl(true), "zavudozazezo://win.launch?confno=7&pwd=*&uname=Ann%20Lee&");
    EXPECT_EQ(h.BuildParameters("C:\\a b\\Kovrano.exe", nullptr),
              "\"C:\\a b\\Kovrano.exe\"  --url=zavudozazezo://win.launch?confno=7&pwd=p%2fw&uname=Ann%20Lee&");
    EXPECT_EQ(h.BuildParameters("C:\\p\\Kovrano.exe", "Kovrano.exe --url=\"u\""),
              "\"C:\\p\\Kovrano.exe\" Kovrano.exe --url=\"u\"");
    EXPECT_EQ(h.BuildParameters("C:\\p\\Kovrano.exe", "Kovrano.exe --pwd=abc", true),
              "\"C:\\p\\Kovrano.exe\" Kovrano.exe --pwd=*");
}

namespace {
class FakePolicy : public IFirewallPolicy {
public:
    bool Usable() const override { return true; }
    bool ListRules(std::vector<FirewallRuleInfo>* rules) override {
        *rules = this->rules;
        return true;
    }
    HRESULT AddRule(const wchar_t* name, const wchar_t* app) override {
        ++adds;
        rules.push_back({name, app, true, true});
        return S_OK;
    }
    std::vector<FirewallRuleInfo> rules;
    int adds = 0;
};
}  // namespace

// Disabled or blocking rules count as missing; paths match whatever their
// letter case; a second run adds nothing.
TEST(FirewallRules, MatchingAndNoDuplicates) {
    FakePolicy policy;
    policy.rules = {{L"a", L"C:\\P\\bin\\Kovrano.exe", true, false},
                    {L"b", L"C:\\P\\bin\\Kovrano.exe", false, true},
                    {L"c", L"c:\\p\\BIN\\pellor.exe", true, true}};
    CQumoFirewallUtil util(&policy);
    EXPECT_FALSE(util.HasAllowRule(L"C:\\P\\bin\\Kovrano.exe"));
    EXPECT_TRUE(util.HasAllowRule(L"C:\\p\\bin\\Pellor.exe"));
    EXPECT_TRUE(util.HasAllowRule(L"C:/p/bin/./pellor.exe"));
    EXPECT_TRUE(util.AddClientFirewallRules(L"C:\\p\\bin\\pellor.exe", L"C:\\p\\bin\\Kovrano.exe"));
    EXPECT_EQ(policy.adds, 1);
    EXPECT_TRUE(util.AddClientFirewallRules(L"C:\\p\\bin\\pellor.exe", L"C:\\P\\BIN\\kovrano.exe"));
    EXPECT_EQ(policy.adds, 1);
}

namespace {
// Allowed ACEs that grant writing; with `strict` each must be for the
// administrators or the system.
int Writers(PACL dacl, bool strict) {
    BYTE admins[SECURITY_MAX_SID_SIZE], system[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof(admins);
    CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &size);
    size = sizeof(system);
    CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &size);
    const DWORD write = FILE_WRITE_DATA | FILE_APPEND_DATA | GENERIC_WRITE | GENERIC_ALL | WRITE_DAC | WRITE_OWNER | DELETE;
    int writers = 0;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        ACE_HEADER* ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace)) || ace->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        auto* allowed = reinterpret_cast<ACCESS_ALLOWED_ACE*>(ace);
        if (!(allowed->Mask & write)) continue;
        PSID sid = &allowed->SidStart;
        bool trusted = EqualSid(sid, admins) || EqualSid(sid, system);
        if (strict) {
            EXPECT_TRUE(trusted) << "a writer other than administrators or system";
        }
        writers += trusted;
    }
    return writers;
}
}  // namespace

// The elevated helper's copies live in a new, randomly named folder only
// administrators and the system may write (a folder planted under a known
// name is never used); unloading deletes the library copies.
TEST(CaptureService, CopiesInANewAdminOnlyFolder) {
    DeleteRegistryTree(L"Software\\HalvoryStandIn");
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring planted = std::wstring(temp) + L"KovranoCapture";
    CreateDirectoryW(planted.c_str(), nullptr);
    WriteText(planted + L"\\Halvory.dll", "planted");
    EXPECT_FALSE(CreateAdminOnlyFolder(planted));  // an existing folder is not trusted
    std::wstring copyFolder;
    {
        HalvoryAPIWrapper w(vqtest::ExeDir().c_str(), true);
        ASSERT_TRUE(w.IsLoaded());
        copyFolder = w.CopyFolder();
        EXPECT_EQ(copyFolder.compare(0, planted.size() + 1, planted + L"-"), 0);
        EXPECT_EQ(copyFolder.size(), planted.size() + 1 + 24 + 1);
        HalvoryAPIWrapper other(vqtest::ExeDir().c_str(), true);
        EXPECT_NE(other.CopyFolder(), copyFolder);
        bool can = false;
        EXPECT_EQ(w.QueryCaptureService(&can), 0);
        EXPECT_TRUE(can);
        int code = -1;
        EXPECT_EQ(w.InstallCaptureService(&code), 0);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(w.QueryCaptureService(&can), 0);
        EXPECT_FALSE(can);
        EXPECT_EQ(w.UninstallCaptureService(), 0);
    }
    EXPECT_FALSE(Exists(copyFolder + L"Halvory.dll"));
    EXPECT_FALSE(Exists(copyFolder + L"Crostel.dll"));
    EXPECT_EQ(ReadText(planted + L"\\Halvory.dll"), "planted");
    RemoveTree(planted);

    // The list applied lets only administrators and the system write.
    PSECURITY_DESCRIPTOR applied = BuildAdminOnlyDescriptor();
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(applied, &present, &acl, &defaulted));
    EXPECT_EQ(Writers(acl, true), 2);
    LocalFree(applied);
    // Read back from the folder: administrators and the system are there.
    // Wine keeps no access lists on a file system without extended
    // attributes and derives one from the Unix mode, so only Windows is held
    // to the list read back.
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(copyFolder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                    &dacl, nullptr, &sd),
              (DWORD)ERROR_SUCCESS);
    ASSERT_NE(dacl, nullptr);
    bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    EXPECT_GE(Writers(dacl, !wine), wine ? 0 : 2);
    LocalFree(sd);
    DeleteRegistryTree(L"Software\\HalvoryStandIn");
}

// Nothing to load: every operation says "not loaded".
TEST(CaptureService, MissingLibrary) {
    HalvoryAPIWrapper w(TempFolder(L"nohalvory").c_str(), false);
    EXPECT_FALSE(w.IsLoaded());
    bool can = true;
    EXPECT_EQ(w.InstallCaptureService(), 2);
    EXPECT_EQ(w.UninstallCaptureService(), 2);
    EXPECT_EQ(w.QueryCaptureService(&can), 2);
}

// The system's firewall: where the policy object works, an added rule is
// found again by its program path; where it is missing or only a stub, the
// utility says so and the installer goes on without rules.
TEST(FirewallRules, SystemPolicyRoundTripOrUnusable) {
    CQumoFirewallUtil util;
    std::vector<FirewallRuleInfo> rules;
    std::unique_ptr<IFirewallPolicy> policy(CreateSystemFirewallPolicy());
    if (!util.Usable() || !policy->ListRules(&rules)) {
        EXPECT_FALSE(util.HasAllowRule(L"C:\\p\\Kovrano.exe"));
        GTEST_SKIP() << "the system's firewall policy is not available here (usable=" << util.Usable() << ")";
    }
    std::wstring program = TempFolder(L"fw") + L"\\Kovrano.exe";
    WriteText(program, "x");
    if (!util.AddFirewallException(L"Kovrano test", program.c_str()))
        GTEST_SKIP() << "the system's firewall refuses new rules here";
    EXPECT_TRUE(util.HasAllowRule(program.c_str()));
}
