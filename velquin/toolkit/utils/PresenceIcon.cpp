#include "utils/PresenceIcon.h"

#include "utils/PresenceState.h"
namespace {

// The state word of the badges drawn in four variants, by state; null for
// the states with names of their own.
const wchar_t* FourVariantWord(int state) {
    switch (state) {
    case PresenceState::Offline:
    case PresenceState::AccountTypeOne:
    case PresenceState::AccountTypeTwo: return L"OFFLINE";
    case PresenceState::Away: return L"AWAY";
    case PresenceState::InMeeting: return L"IN_MEETING";
    case PresenceState::Available: return L"ACTIVE";
    case PresenceState::DoNotDisturb: return L"DND";
    case PresenceState::Mobile: return L"MOBILE";
    case PresenceState::OnPhoneCall: return L"PBX";
    default: return nullptr;
    }
}

}  // namespace

bool GetPresenceIconName(int state, bool selected, bool dark, Cmm::CStringT<wchar_t>& name) {
    if (state < PresenceState::Offline || state > PresenceState::Last) return !name.IsEmpty();
    if (const wchar_t* word = FourVariantWord(state)) {
        name.Format(L"PRESENCE_%s_MIDDLE_%s_%s.svg", word, selected ? L"SELECTED" : L"NORMAL",
                    dark ? L"DARK" : L"LIGHT");
    } else if (state == PresenceState::Busy) {
        name = selected ? L"PRESENCE_3RDDND_MIDDLE_SELECTED.svg" : L"PRESENCE_3RDDND_MIDDLE_NORMAL.svg";
    } else if (state == PresenceState::GroupEncrypted) {
        name = selected ? L"PRESENCE_GROUP_E2E_SELECTED.svg" : L"PRESENCE_GROUP_E2E.svg";
    } else if (state == PresenceState::Blocked) {
        name = selected ? L"PRESENCE_BLOCKED_MIDDLE_SELECTED.svg" : L"PRESENCE_BLOCKED_MIDDLE_NORMAL.svg";
    } else {
        name = selected ? L"presence_in_meeting_middle_selected_dark.svg" : L"presence_in_meeting_middle_normal_dark.svg";
    }
    return !name.IsEmpty();
}
