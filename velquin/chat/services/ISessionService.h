#pragma once

#include "Cmm/CmmString.h"

// The chat session service as the module core calls it. It comes with the
// chat services; until then these do nothing.
class ISessionService {
public:
    virtual ~ISessionService() = default;
    virtual void SetRepliesOnThread(bool /*on*/) {}
    virtual void SetKeepUnreadOnTop(bool /*on*/) {}
    virtual void SetChannelUnreadBadge(bool /*on*/) {}
    // Display names of a contact and of a session; empty when unknown.
    virtual Cmm::CStringT<wchar_t> GetContactName(const Cmm::CStringT<wchar_t>& /*id*/) {
        return Cmm::CStringT<wchar_t>();
    }
    virtual Cmm::CStringT<wchar_t> GetSessionName(const Cmm::CStringT<wchar_t>& /*id*/) {
        return Cmm::CStringT<wchar_t>();
    }
};
