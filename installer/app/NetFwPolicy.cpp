#include <windows.h>
#include <initguid.h>  // the firewall GUIDs are defined here
#include <netfw.h>
#include <oleauto.h>

#include "FirewallUtil.h"
#include "InstallerLog.h"

namespace {

// Frees a BSTR at scope exit.
struct Bstr {
    explicit Bstr(const wchar_t* text) : value(SysAllocString(text)) {}
    ~Bstr() { SysFreeString(value); }
    BSTR value;
};

// INetFwPolicy2 behind the installer's policy interface.
class CNetFwPolicy : public IFirewallPolicy {
public:
    CNetFwPolicy() {
        m_init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(m_init) && m_init != RPC_E_CHANGED_MODE) {
            LogLine(LOG_ERROR) << "[CQumoFirewallUtil::CQumoFirewallUtil] CoCreateInstance failed: " << (long long)m_init;
            return;
        }
        HRESULT hr = CoCreateInstance(CLSID_NetFwPolicy2, nullptr, CLSCTX_INPROC_SERVER, IID_INetFwPolicy2,
                                      reinterpret_cast<void**>(&m_policy));
        if (FAILED(hr)) {
            LogLine(LOG_ERROR) << "[CQumoFirewallUtil::CQumoFirewallUtil] CoCreateInstance failed: " << (long long)hr;
            m_policy = nullptr;
        }
    }
    ~CNetFwPolicy() override {
        if (m_policy) m_policy->Release();
        if (SUCCEEDED(m_init)) CoUninitialize();
    }
    bool Usable() const override { return m_policy != nullptr; }

    bool ListRules(std::vector<FirewallRuleInfo>* out) override {
        INetFwRules* rules = nullptr;
        if (!m_policy || FAILED(m_policy->get_Rules(&rules)) || !rules) return false;
        IUnknown* unknown = nullptr;
        IEnumVARIANT* items = nullptr;
        bool ok = SUCCEEDED(rules->get__NewEnum(&unknown)) && unknown &&
                  SUCCEEDED(unknown->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)));
        if (unknown) unknown->Release();
        VARIANT v;
        VariantInit(&v);
        while (ok && items->Next(1, &v, nullptr) == S_OK) {
            if (SUCCEEDED(VariantChangeType(&v, &v, 0, VT_DISPATCH)) && v.pdispVal) AddInfo(v.pdispVal, out);
            VariantClear(&v);
        }
        if (items) items->Release();
        rules->Release();
        return ok;
    }

    HRESULT AddRule(const wchar_t* name, const wchar_t* application) override {
        INetFwRules* rules = nullptr;
        HRESULT hr = m_policy ? m_policy->get_Rules(&rules) : E_POINTER;
        if (FAILED(hr) || !rules) {
            LogLine(LOG_ERROR) << "[AddFirewallRule] Failed to retrieve firewall rules collection :" << (long long)hr;
            return FAILED(hr) ? hr : E_POINTER;
        }
        INetFwRule* rule = nullptr;
        hr = CoCreateInstance(CLSID_NetFwRule, nullptr, CLSCTX_INPROC_SERVER, IID_INetFwRule,
                              reinterpret_cast<void**>(&rule));
        if (FAILED(hr)) {
            LogLine(LOG_ERROR) << "[AddFirewallRule] CoCreateInstance for INetFwRule failed:" << (long long)hr;
        } else {
            hr = FillRule(rule, name, application);
            if (SUCCEEDED(hr)) hr = rules->Add(rule);
            if (FAILED(hr)) LogLine(LOG_ERROR) << "[AddFirewallRule] Add rule failed:" << (long long)hr;
            else LogLine(LOG_INFO) << "[AddFirewallRule] Successfully added firewall rule !" << (long long)hr;
            rule->Release();
        }
        rules->Release();
        return hr;
    }

private:
    static void AddInfo(IDispatch* item, std::vector<FirewallRuleInfo>* out) {
        INetFwRule* rule = nullptr;
        if (FAILED(item->QueryInterface(IID_INetFwRule, reinterpret_cast<void**>(&rule))) || !rule) return;
        FirewallRuleInfo info;
        BSTR text = nullptr;
        if (SUCCEEDED(rule->get_ApplicationName(&text)) && text) info.application = text;
        SysFreeString(text);
        text = nullptr;
        if (SUCCEEDED(rule->get_Name(&text)) && text) info.name = text;
        SysFreeString(text);
        NET_FW_ACTION action = NET_FW_ACTION_BLOCK;
        VARIANT_BOOL enabled = VARIANT_FALSE;
        info.allow = SUCCEEDED(rule->get_Action(&action)) && action == NET_FW_ACTION_ALLOW;
        info.enabled = SUCCEEDED(rule->get_Enabled(&enabled)) && enabled != VARIANT_FALSE;
        rule->Release();
        out->push_back(info);
    }

    static HRESULT FillRule(INetFwRule* rule, const wchar_t* name, const wchar_t* application) {
        Bstr bName(name), bGroup(L"Kovrano"), bDescription(L"Allow network traffic for Kovrano"), bApp(application);
        if (!bName.value || !bGroup.value || !bDescription.value || !bApp.value) {
            LogLine(LOG_ERROR) << "[AddFirewallRule] Insufficient memory";
            return E_OUTOFMEMORY;
        }
        struct Step { const char* text; HRESULT hr; };
        const Step steps[] = {
            {"put_Name", rule->put_Name(bName.value)},
            {"put_Grouping", rule->put_Grouping(bGroup.value)},
            {"put_Description", rule->put_Description(bDescription.value)},
            {"put_Action", rule->put_Action(NET_FW_ACTION_ALLOW)},
            {"put_ApplicationName", rule->put_ApplicationName(bApp.value)},
            {"put_Protocol", rule->put_Protocol(256)},
            {"put_Profiles", rule->put_Profiles(NET_FW_PROFILE2_ALL)},
            {"put_Enabled", rule->put_Enabled(VARIANT_TRUE)},
        };
        for (const Step& s : steps) {
            if (FAILED(s.hr)) {
                LogLine(LOG_ERROR) << "[AddFirewallRule] INetFwRule::" << s.text << " failed:" << (long long)s.hr;
                return s.hr;
            }
        }
        return S_OK;
    }

    HRESULT m_init = E_FAIL;
    INetFwPolicy2* m_policy = nullptr;
};

}  // namespace

IFirewallPolicy* CreateSystemFirewallPolicy() { return new CNetFwPolicy(); }
