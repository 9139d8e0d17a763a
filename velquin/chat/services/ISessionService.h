#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"

// The chat session service as the module core calls it. It comes with the
// chat services; until then these do nothing and answer "unknown".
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
    // Meetings with chat sessions: 0 no meeting, 2 in a meeting.
    virtual int GetMeetingState() { return 0; }
    virtual void StartMeetingWithSession(const Cmm::CStringT<wchar_t>& /*id*/, int /*withVideo*/) {}
    virtual void AddSessionToMeeting(const Cmm::CStringT<wchar_t>& /*id*/) {}
    // Reloads the session list from the messenger.
    virtual void RefreshSessions() {}
    // Whether the service knows the session (`option` 0: any kind).
    virtual bool KnowsSession(const Cmm::CStringT<wchar_t>& /*id*/, int /*option*/) { return false; }
    // Whether the session is a group.
    virtual bool IsGroupSession(const Cmm::CStringT<wchar_t>& /*id*/) { return false; }
    // The session's display name into `out`; false when unknown.
    virtual bool GetDisplayName(Cmm::CStringT<wchar_t>& /*out*/, const Cmm::CStringT<wchar_t>& /*id*/,
                                int /*option*/) {
        return false;
    }
    // The name of a session given by its number, and whether it is a
    // channel; false when unknown.
    virtual bool LookupSessionName(int32_t /*session*/, Cmm::CStringT<wchar_t>& /*name*/, bool& /*flag*/) {
        return false;
    }
    // Applies user setting 162 (toggles its flag and writes it).
    virtual void ApplyUserSetting162() {}
    // The buddy's external-user mark; 0 when the buddy is unknown.
    virtual int IsExternalBuddy(const Cmm::CStringT<wchar_t>& /*id*/) { return 0; }
    // True when the id is a buddy of type 2 (no chat can be opened with it).
    virtual bool IsBuddyType2(const Cmm::CStringT<wchar_t>& /*id*/) { return false; }
};
