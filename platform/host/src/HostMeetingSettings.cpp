#include "host/HostMeetingSettings.h"

#include <algorithm>
#include <cwctype>

namespace {

// The rule bits, in the order the passcode tip shows them.
constexpr uint64_t kDigitsOnly = 1, kLength = 2, kLetter = 4, kDigit = 8, kSpecial = 16;

uint64_t FailedRules(const Cmm::CStringT<wchar_t>& text, uint64_t rules, int minLength) {
    bool letter = false, digit = false, special = false, other = false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') digit = true;
        else if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) letter = other = true;
        else special = other = true;
    }
    uint64_t failed = 0;
    if ((rules & kDigitsOnly) && (other || text.IsEmpty())) failed |= kDigitsOnly;
    if ((rules & kLength) && text.GetLength() < minLength) failed |= kLength;
    if ((rules & kLetter) && !letter) failed |= kLetter;
    if ((rules & kDigit) && !digit) failed |= kDigit;
    if ((rules & kSpecial) && !special) failed |= kSpecial;
    return failed;
}

}  // namespace

int HostMeetingSettings::IsPasscodeValid(const Cmm::CStringT<wchar_t>& text, uint64_t& failed, int& status) {
    failed = FailedRules(text, HasPasscodeRules(), GetPasscodeLengthValue());
    status = 0;
    return failed == 0 && !text.IsEmpty() ? 1 : 0;
}

void HostMeetingSettings::GenerateMeetingPasscode(Cmm::CStringT<wchar_t>& out) {
    if (!O().generatedPasscode.IsEmpty()) {
        out = O().generatedPasscode;
        return;
    }
    const uint64_t rules = HasPasscodeRules();
    std::wstring code;
    if (!(rules & kDigitsOnly)) {
        if (rules & kLetter) code += L"Kv";
        if (rules & kSpecial) code += L"#";
    }
    const wchar_t digits[] = L"4817392650";
    const size_t length = std::max<size_t>(6, static_cast<size_t>(std::max(0, GetPasscodeLengthValue())));
    for (size_t i = 0; code.size() < length || i == 0; ++i) code += digits[i % 10];
    out = code.c_str();
}

void HostMeetingSettings::GetAuthProfiles(std::vector<AuthProfile>& out) {
    out.clear();
    for (const tagHVMeetingAuth& auth : m_data->user.details.meetingAuths)
        out.push_back({auth.id, auth.name, auth.type, auth.isDefault, auth.domain});
}

void HostMeetingSettings::GetDefaultDialInCountries(DialInCountrySelection& out) {
    const tagHVProfileDetails& d = m_data->user.details;
    out.text = d.dialInHash;
    out.tollFree = d.includedTollFree;
    out.selected = d.selectedCountries;
    out.offered = d.allCountries;
    out.tollFreeAvailable = d.enableIncludeTollFree;
}

bool HostMeetingSettings::GetTrackingField(int index, TrackingFieldRecord& out) {
    const std::vector<tagHVTrackingField>& fields = m_data->user.details.trackingFields;
    if (index < 0 || index >= static_cast<int>(fields.size())) return false;
    const tagHVTrackingField& f = fields[index];
    out = {f.id, f.field, f.value, f.fieldValue, f.required};
    return true;
}

void HostMeetingSettings::GetUpgradeInfo(MeetingUpgradeInfo& out) {
    const tagHVProfileDetails& d = m_data->user.details;
    out = {d.showUpgradeLink, d.upgradeContactName, d.upgradeLink, d.upgradeContactEmail};
}
