#include <algorithm>
#include <map>
#include <vector>

#include "Cmm/CmmCritical.h"
#include "Cmm/CmmPolicy.h"

namespace qpref {
namespace {

// Observers with the ids each watches, in registration order. Observers are
// told outside the lock, from a copy, so one may unregister while told.
class PolicyProvider : public IPolicyProvider {
public:
    bool RegisterObserver(IPolicyUpdateObserver* observer, const std::vector<int32_t>& ids) override {
        if (!observer) return false;
        Cmm::CAutoLock l(lock_);
        for (Entry& e : entries_) {
            if (e.observer != observer) continue;
            for (int32_t id : ids)
                if (std::find(e.ids.begin(), e.ids.end(), id) == e.ids.end()) e.ids.push_back(id);
            return true;
        }
        entries_.push_back(Entry{observer, ids});
        return true;
    }
    void UnregisterObserver(IPolicyUpdateObserver* observer) override {
        Cmm::CAutoLock l(lock_);
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [&](const Entry& e) { return e.observer == observer; }),
                       entries_.end());
    }
    bool IsRegistered(IPolicyUpdateObserver* observer) override {
        Cmm::CAutoLock l(lock_);
        for (const Entry& e : entries_)
            if (e.observer == observer) return true;
        return false;
    }
    void NotifyChanged(const std::vector<int32_t>& ids, IPolicyUpdateObserver* skip) override;

private:
    struct Entry {
        IPolicyUpdateObserver* observer;
        std::vector<int32_t> ids;
    };
    Cmm::CCritical lock_;
    std::vector<Entry> entries_;
};

PolicyProvider& Provider() {
    static PolicyProvider* p = new PolicyProvider;  // lives until process exit
    return *p;
}

}  // namespace

IPolicyProvider* GetPolicyProvider() { return &Provider(); }

}  // namespace qpref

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

namespace {

// Stores a user setting unless its policy is locked, then tells the other
// observers (outside the store's lock).
template <typename Set>
int UpdateUserSetting(int policyId, qpref::IPolicyUpdateObserver* skip, Set set) {
    {
        CAutoLock l(Store().lock);
        if (IsLocked(policyId)) return 0;
        set();
    }
    qpref::GetPolicyProvider()->NotifyChanged({policyId}, skip);
    return 1;
}

}  // namespace

int UpdateUserSettingAsBoolean(int policyId, bool value, int, qpref::IPolicyUpdateObserver* observer) {
    return UpdateUserSetting(policyId, observer, [&] { SetBooleanPolicyValueInMemory(policyId, value); });
}

int UpdateUserSettingAsInt32(int policyId, int value, int, qpref::IPolicyUpdateObserver* observer) {
    return UpdateUserSetting(policyId, observer, [&] { SetInt32PolicyValueInMemory(policyId, value); });
}

int UpdateUserSettingAsString(int policyId, const CStringT<wchar_t>& value, int,
                              qpref::IPolicyUpdateObserver* observer) {
    return UpdateUserSetting(policyId, observer, [&] { SetStringPolicyValueInMemory(policyId, value); });
}

// The value as observers get it: booleans as "1"/"0", numbers in decimal.
CStringT<wchar_t> PolicyValueText(int policyId) {
    CAutoLock l(Store().lock);
    auto it = Store().values.find(policyId);
    if (it == Store().values.end()) return CStringT<wchar_t>();
    const PolicyValue& v = it->second;
    if (v.kind == Kind::Text) return v.text;
    CStringT<wchar_t> text;
    text.Format(L"%d", v.kind == Kind::Boolean ? (v.flag ? 1 : 0) : v.number);
    return text;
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

namespace qpref {

void PolicyProvider::NotifyChanged(const std::vector<int32_t>& ids, IPolicyUpdateObserver* skip) {
    std::vector<Entry> entries;
    {
        Cmm::CAutoLock l(lock_);
        entries = entries_;
    }
    for (const Entry& e : entries) {
        if (e.observer == skip) continue;
        std::map<int32_t, Cmm::CStringT<wchar_t>> changed;
        for (int32_t id : ids)
            if (std::find(e.ids.begin(), e.ids.end(), id) != e.ids.end()) changed[id] = Cmm::PolicyValueText(id);
        // An observer that left while an earlier one was told is not told.
        if (!changed.empty() && IsRegistered(e.observer)) e.observer->OnPolicyUpdated(changed);
    }
}

}  // namespace qpref
