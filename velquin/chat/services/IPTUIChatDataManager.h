#pragma once

#include "Cmm/CmmString.h"

// The chat data manager as the module core calls it. It comes with the chat
// services; until then these do nothing.
class IPTUIChatDataManager {
public:
    virtual ~IPTUIChatDataManager() = default;
    virtual void SetDesktopBlockAllType(int /*type*/) {}
    virtual void SetDoNotDisturbParam(const Cmm::CStringT<wchar_t>& /*param*/) {}
    virtual void SetMuteInCall(bool /*mute*/) {}
    // The key of the public room being joined, empty when none.
    virtual Cmm::CStringT<wchar_t> GetJoiningRoomKey() { return Cmm::CStringT<wchar_t>(); }
};
