#pragma once
#include <windows.h>

#include <string>
#include <vector>

// One inbound rule as the installer sees it.
struct FirewallRuleInfo {
    std::wstring name;
    std::wstring application;
    bool allow = false;
    bool enabled = false;
};

// The firewall's rule store: the system's policy object, or a test's fake.
class IFirewallPolicy {
public:
    virtual ~IFirewallPolicy() = default;
    virtual bool Usable() const = 0;
    // Every rule; false when the list cannot be read.
    virtual bool ListRules(std::vector<FirewallRuleInfo>* rules) = 0;
    // Adds an allow rule for `application` with the installer's grouping,
    // description, protocol and profiles; the COM result.
    virtual HRESULT AddRule(const wchar_t* name, const wchar_t* application) = 0;
};

// The system's INetFwPolicy2 (COM is initialised for the object's life).
IFirewallPolicy* CreateSystemFirewallPolicy();

// Rule checks and additions over one policy. Rules are matched by
// normalised, case-insensitive program path, so a second run adds nothing.
class CQumoFirewallUtil {
public:
    // `policy` is not owned; null uses the system's policy (owned).
    explicit CQumoFirewallUtil(IFirewallPolicy* policy = nullptr);
    ~CQumoFirewallUtil();
    CQumoFirewallUtil(const CQumoFirewallUtil&) = delete;
    CQumoFirewallUtil& operator=(const CQumoFirewallUtil&) = delete;

    bool Usable() const { return m_policy && m_policy->Usable(); }
    // An enabled allow rule names the program.
    bool HasAllowRule(const wchar_t* application);
    // Adds the rule unless one is already there; true when the program has
    // its rule afterwards.
    bool AddFirewallException(const wchar_t* name, const wchar_t* application);
    // Both of the client's rules; true when both are in place (always true
    // before Windows Vista).
    bool AddClientFirewallRules(const wchar_t* pellorPath, const wchar_t* clientPath);

private:
    IFirewallPolicy* m_policy = nullptr;
    IFirewallPolicy* m_owned = nullptr;
};

// The program path as compared between rules: full path, long form,
// backslashes, lower case.
std::wstring NormaliseProgramPath(const wchar_t* path);

// Starts the elevated helper "/addfwexception" for `binFolder`, loading the
// capture library from `srcFolder`; true when the shell started it.
bool LaunchAddFirewallExceptionInstaller(HWND owner, const wchar_t* binFolder, const wchar_t* srcFolder,
                                         const wchar_t* installerPath);
