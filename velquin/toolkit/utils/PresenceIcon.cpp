#include "utils/PresenceIcon.h"

namespace {

// The state word of the badges drawn in four variants, by state; null for
// the states with names of their own.
const wchar_t* FourVariantWord(int state) {
    switch (state) {
    case 0:
    case 9:
    case 10: return L"OFFLINE";
    case 1: return L"AWAY";
    case 2: return L"IN_MEETING";
    case 4: return L"ACTIVE";
    case 5: return L"DND";
    case 6: return L"MOBILE";
    case 11: return L"PBX";
    default: return nullptr;
    }
}

}  // namespace

bool GetPresenceIconName(int state, bool selected, bool dark, Cmm::CStringT<wchar_t>& name) {
    if (state < 0 || state > 12) return !name.IsEmpty();
    if (const wchar_t* word = FourVariantWord(state)) {
        name.Format(L"PRESENCE_%s_MIDDLE_%s_%s.svg", word, selected ? L"SELECTED" : L"NORMAL",
                    dark ? L"DARK" : L"LIGHT");
    } else if (state == 3) {
        name = selected ? L"PRESENCE_3RDDND_MIDDLE_SELECTED.svg" : L"PRESENCE_3RDDND_MIDDLE_NORMAL.svg";
    } else if (state == 7) {
        name = selected ? L"PRESENCE_GROUP_E2E_SELECTED.svg" : L"PRESENCE_GROUP_E2E.svg";
    } else if (state == 8) {
        name = selected ? L"PRESENCE_BLOCKED_MIDDLE_SELECTED.svg" : L"PRESENCE_BLOCKED_MIDDLE_NORMAL.svg";
    } else {
        name = selected ? L"presence_in_meeting_middle_selected_dark.svg" : L"presence_in_meeting_middle_normal_dark.svg";
    }
    return !name.IsEmpty();
}
