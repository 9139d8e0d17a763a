#include <map>

#include "Cmm/CmmCritical.h"
#include "Cmm/CmmPolicy.h"

namespace Cmm {
namespace {

enum class Kind { Boolean, Text, Int32 };

struct PolicyValue {
    Kind kind;
    bool flag;
    int number;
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
    if (it == Store().values.end() || it->second.kind != Kind::Boolean) return 0;
    value = it->second.flag;
    locked = it->second.locked;
    recommended = it->second.recommended;
    return 1;
}

int QueryStringPolicyValueFromMemory(int policyId, CStringT<wchar_t>& value, bool& locked, bool& recommended) {
    CAutoLock l(Store().lock);
    auto it = Store().values.find(policyId);
    if (it == Store().values.end() || it->second.kind != Kind::Text) return 0;
    value = it->second.text;
    locked = it->second.locked;
    recommended = it->second.recommended;
    return 1;
}

int QueryInt32PolicyValueFromMemory(int policyId, int& value, bool& locked, bool& recommended) {
    CAutoLock l(Store().lock);
    auto it = Store().values.find(policyId);
    if (it == Store().values.end() || it->second.kind != Kind::Int32) return 0;
    value = it->second.number;
    locked = it->second.locked;
    recommended = it->second.recommended;
    return 1;
}

void SetInt32PolicyValueInMemory(int policyId, int value, bool locked, bool recommended) {
    CAutoLock l(Store().lock);
    Store().values[policyId] = PolicyValue{Kind::Int32, false, value, CStringT<wchar_t>(), locked, recommended};
}

void SetBooleanPolicyValueInMemory(int policyId, bool value, bool locked, bool recommended) {
    CAutoLock l(Store().lock);
    Store().values[policyId] = PolicyValue{Kind::Boolean, value, 0, CStringT<wchar_t>(), locked, recommended};
}

void SetStringPolicyValueInMemory(int policyId, const CStringT<wchar_t>& value, bool locked, bool recommended) {
    CAutoLock l(Store().lock);
    Store().values[policyId] = PolicyValue{Kind::Text, false, 0, value, locked, recommended};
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
