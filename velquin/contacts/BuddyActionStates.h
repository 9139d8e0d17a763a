#pragma once

#include "Cmm/CmmString.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"

// The buttons offered for a person: whether the chat, meet, phone-call and
// text-message actions are shown and may be used. Each answers false when it
// cannot decide (the caller then keeps its own rule); until the contacts'
// action rules come, none can decide.
inline bool GetBuddyChatActionState(bool& /*visible*/, bool& /*enabled*/, const Cmm::CStringT<wchar_t>& /*id*/) {
    return false;
}
inline bool GetBuddyMeetActionState(bool& /*withVideo*/, bool& /*enabled*/, const Cmm::CStringT<wchar_t>& /*id*/) {
    return false;
}
inline bool GetBuddyPhoneActionState(bool& /*visible*/, bool& /*enabled*/, const Cmm::CStringT<wchar_t>& /*id*/) {
    return false;
}
// The text-message action.
inline bool GetBuddyPhoneNumberActionState(bool& /*visible*/, bool& /*enabled*/,
                                           const Cmm::CStringT<wchar_t>& /*id*/) {
    return false;
}
// Whether meetings with the id (empty: any) start with video: the user's
// start-with-video option, 1 when the meeting options are missing.
inline int GetMeetingStartOption(const Cmm::CStringT<wchar_t>& /*id*/) {
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->GetStartWithVideo() : 1;
}
// The add-contact action: both true when the person may be added as a
// contact; false only when it cannot decide.
inline bool GetBuddyAddContactState(const Cmm::CStringT<wchar_t>& /*id*/, bool& /*visible*/, bool& /*enabled*/) {
    return false;
}
