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

// Copies the flags of a held value of `kind` and hands it to `take`; 0 when
// the policy holds no value of that kind.
template <typename Take>
int Query(int policyId, Kind kind, bool& locked, bool& recommended, Take take) {
    CAutoLock l(Store().lock);
    auto it = Store().values.find(policyId);
    if (it == Store().values.end() || it->second.kind != kind) return 0;
    take(it->second);
    locked = it->second.locked;
    recommended = it->second.recommended;
    return 1;
}

bool IsLocked(int policyId) {
    auto it = Store().values.find(policyId);
    return it != Store().values.end() && it->second.locked;
}

}  // namespace

int QueryBooleanPolicyValueFromMemory(int policyId, bool& value, bool& locked, bool& recommended) {
    return Query(policyId, Kind::Boolean, locked, recommended, [&](const PolicyValue& v) { value = v.flag; });
}

int QueryStringPolicyValueFromMemory(int policyId, CStringT<wchar_t>& value, bool& locked, bool& recommended) {
    return Query(policyId, Kind::Text, locked, recommended, [&](const PolicyValue& v) { value = v.text; });
}

int QueryInt32PolicyValueFromMemory(int policyId, int& value, bool& locked, bool& recommended) {
    return Query(policyId, Kind::Int32, locked, recommended, [&](const PolicyValue& v) { value = v.number; });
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

int UpdateUserSettingAsBoolean(int policyId, bool value, int, qpref::IPolicyUpdateObserver*) {
    CAutoLock l(Store().lock);
    if (IsLocked(policyId)) return 0;
    SetBooleanPolicyValueInMemory(policyId, value);
    return 1;
}

int UpdateUserSettingAsInt32(int policyId, int value, int, qpref::IPolicyUpdateObserver*) {
    CAutoLock l(Store().lock);
    if (IsLocked(policyId)) return 0;
    SetInt32PolicyValueInMemory(policyId, value);
    return 1;
}

int UpdateUserSettingAsString(int policyId, const CStringT<wchar_t>& value, int, qpref::IPolicyUpdateObserver*) {
    CAutoLock l(Store().lock);
    if (IsLocked(policyId)) return 0;
    SetStringPolicyValueInMemory(policyId, value);
    return 1;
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
