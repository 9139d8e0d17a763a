#include <map>

#include "Cmm/CmmCritical.h"
#include "Cmm/CmmPolicy.h"

namespace Cmm {
namespace {

struct PolicyValue {
    bool isText;
    bool flag;
    CStringT<wchar_t> text;
    bool locked;
    bool recommended;
};

struct PolicyStore {
    CCritical lock;
    std::map<int, PolicyValue> values;
};

PolicyStore& Store() {
    static PolicyStore* s = new PolicyStore;  // lives until process exit
    return *s;
}

}  // namespace

int QueryBooleanPolicyValueFromMemory(int policyId, bool& value, bool& locked, bool& recommended) {
    CAutoLock l(Store().lock);
    auto it = Store().values.find(policyId);
    if (it == Store().values.end() || it->second.isText) return 0;
    value = it->second.flag;
    locked = it->second.locked;
    recommended = it->second.recommended;
    return 1;
}

int QueryStringPolicyValueFromMemory(int policyId, CStringT<wchar_t>& value, bool& locked, bool& recommended) {
    CAutoLock l(Store().lock);
    auto it = Store().values.find(policyId);
    if (it == Store().values.end() || !it->second.isText) return 0;
    value = it->second.text;
    locked = it->second.locked;
    recommended = it->second.recommended;
    return 1;
}

void SetBooleanPolicyValueInMemory(int policyId, bool value, bool locked, bool recommended) {
    CAutoLock l(Store().lock);
    Store().values[policyId] = PolicyValue{false, value, CStringT<wchar_t>(), locked, recommended};
}

void SetStringPolicyValueInMemory(int policyId, const CStringT<wchar_t>& value, bool locked, bool recommended) {
    CAutoLock l(Store().lock);
    Store().values[policyId] = PolicyValue{true, false, value, locked, recommended};
}

void RemovePolicyValueFromMemory(int policyId) {
    CAutoLock l(Store().lock);
    Store().values.erase(policyId);
}

void ClearPolicyValuesInMemory() {
    CAutoLock l(Store().lock);
    Store().values.clear();
}

}  // namespace Cmm
