#include "FirewallUtil.h"

#include <shellapi.h>

#include <algorithm>
#include <cwctype>

#include "InstallerLog.h"
#include "SystemHelpers.h"

std::wstring NormaliseProgramPath(const wchar_t* path) {
    if (!path || !*path) return std::wstring();
    wchar_t full[MAX_PATH * 4] = {};
    DWORD n = GetFullPathNameW(path, MAX_PATH * 4, full, nullptr);
    std::wstring r = n > 0 && n < MAX_PATH * 4 ? full : path;
    wchar_t longer[MAX_PATH * 4] = {};
    n = GetLongPathNameW(r.c_str(), longer, MAX_PATH * 4);
    if (n > 0 && n < MAX_PATH * 4) r = longer;
    std::replace(r.begin(), r.end(), L'/', L'\\');
    std::transform(r.begin(), r.end(), r.begin(), [](wchar_t c) { return (wchar_t)towlower(c); });
    return r;
}

CQumoFirewallUtil::CQumoFirewallUtil(IFirewallPolicy* policy) : m_policy(policy) {
    if (!m_policy) m_policy = m_owned = CreateSystemFirewallPolicy();
}

CQumoFirewallUtil::~CQumoFirewallUtil() { delete m_owned; }

bool CQumoFirewallUtil::HasAllowRule(const wchar_t* application) {
    if (!Usable()) return false;
    std::vector<FirewallRuleInfo> rules;
    if (!m_policy->ListRules(&rules)) return false;
    std::wstring wanted = NormaliseProgramPath(application);
    for (const FirewallRuleInfo& r : rules)
        if (r.allow && r.enabled && NormaliseProgramPath(r.application.c_str()) == wanted) return true;
    return false;
}

bool CQumoFirewallUtil::AddFirewallException(const wchar_t* name, const wchar_t* application) {
    if (!Usable()) return false;
    if (HasAllowRule(application)) return true;
    HRESULT hr = m_policy->AddRule(name, application);
    if (FAILED(hr)) {
        LogLine(LOG_ERROR) << "[CQumoFirewallUtil::AddFirewallException] AddFirewallRule failed: " << (long long)hr;
        return false;
    }
    return true;
}

bool CQumoFirewallUtil::AddClientFirewallRules(const wchar_t* pellorPath, const wchar_t* clientPath) {
    if (IsPreVistaSystem()) return true;
    bool pellor = AddFirewallException(L"Pellor service for Kovrano", pellorPath);
    bool client = AddFirewallException(L"Kovrano", clientPath);
    return pellor && client;
}

bool LaunchAddFirewallExceptionInstaller(HWND owner, const wchar_t* binFolder, const wchar_t* srcFolder,
                                         const wchar_t* installerPath) {
    if (!installerPath || !*installerPath) return false;
    auto shortForm = [](const wchar_t* folder) {
        if (GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(folder, nullptr);
        wchar_t buf[MAX_PATH * 2] = {};
        DWORD n = GetShortPathNameW(folder, buf, MAX_PATH * 2);
        return n > 0 && n < MAX_PATH * 2 ? std::wstring(buf) : std::wstring(folder);
    };
    std::wstring params = L"/addfwexception --bin_home=\"" + shortForm(binFolder) + L"\"";
    if (srcFolder && *srcFolder) params += L" --src_home=\"" + shortForm(srcFolder) + L"\"";
    if (params.size() > 1022) return false;
    INT_PTR r = (INT_PTR)ShellExecuteW(owner, L"runas", installerPath, params.c_str(), nullptr, SW_HIDE);
    if (r > 32) return true;
    LogLine(LOG_ERROR) << "[::LaunchAddFirewallExceptionInstaller] Failed to execute for:" << (long long)r;
    return false;
}
