#pragma once
#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

#include "Cmm/QPrefPolicy.h"

namespace Cmm {

// Policy values held in memory, by numeric policy id. The host writes them
// (from its policy sources); the module reads them.

// Returns non-zero when the policy holds a boolean value; then `value` gets
// it, `locked` whether users may not change it and `recommended` whether it
// is only a recommendation. Outputs are unchanged otherwise.
MORAVIK_API int QueryBooleanPolicyValueFromMemory(int policyId, bool& value, bool& locked, bool& recommended);
// The text twin of QueryBooleanPolicyValueFromMemory.
MORAVIK_API int QueryStringPolicyValueFromMemory(int policyId, CStringT<wchar_t>& value, bool& locked,
                                                 bool& recommended);

// The 32-bit integer twin.
MORAVIK_API int QueryInt32PolicyValueFromMemory(int policyId, int& value, bool& locked, bool& recommended);

MORAVIK_API void SetInt32PolicyValueInMemory(int policyId, int value, bool locked = false, bool recommended = false);
MORAVIK_API void SetBooleanPolicyValueInMemory(int policyId, bool value, bool locked = false, bool recommended = false);
MORAVIK_API void SetStringPolicyValueInMemory(int policyId, const CStringT<wchar_t>& value, bool locked = false,
                                              bool recommended = false);
// A user's own choice for a policy: stored as the policy's value unless the
// policy is locked. Returns non-zero when stored; the observers of the id
// registered with qpref::GetPolicyProvider() are then told, all but
// `observer`. `count` is the caller's and not read.
MORAVIK_API int UpdateUserSettingAsBoolean(int policyId, bool value, int count, qpref::IPolicyUpdateObserver* observer);
MORAVIK_API int UpdateUserSettingAsInt32(int policyId, int value, int count, qpref::IPolicyUpdateObserver* observer);
MORAVIK_API int UpdateUserSettingAsString(int policyId, const CStringT<wchar_t>& value, int count,
                                          qpref::IPolicyUpdateObserver* observer);

MORAVIK_API void RemovePolicyValueFromMemory(int policyId);
MORAVIK_API void ClearPolicyValuesInMemory();

}  // namespace Cmm
