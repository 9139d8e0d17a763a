#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "sinks/SinkRecords.h"

// The chat data manager as the module core calls it. It comes with the chat
// services; until then these do nothing and hold nothing.
class IPTUIChatDataManager {
public:
    virtual ~IPTUIChatDataManager() = default;
    virtual void SetDesktopBlockAllType(int /*type*/) {}
    virtual void SetDoNotDisturbParam(const Cmm::CStringT<wchar_t>& /*param*/) {}
    virtual void SetMuteInCall(bool /*mute*/) {}
    // The key of the public room being joined, empty when none.
    virtual Cmm::CStringT<wchar_t> GetJoiningRoomKey() { return Cmm::CStringT<wchar_t>(); }
    // The room request kept for later (copied in and out).
    virtual void StoreRoomRequest(const RoomRequestRecord& /*record*/) {}
    virtual void LoadRoomRequest(RoomRequestRecord& /*record*/) {}
    // Forgets the text of the group being created.
    virtual void ClearPendingGroupText() {}
    // The two prompt texts notification 333 carries (index 0 and 1).
    virtual Cmm::CStringT<wchar_t> GetPromptText(int /*index*/) { return Cmm::CStringT<wchar_t>(); }
    // The flag the messenger sets once its chat data is in.
    virtual void SetChatDataFlag(int /*value*/) {}
    // Marks a session (2: deleted on the server).
    virtual void SetSessionFlag(const Cmm::CStringT<wchar_t>& /*sessionId*/, int /*flag*/) {}
    // The key of the public room asked for before a search, empty when none.
    virtual Cmm::CStringT<wchar_t> GetPendingRoomKey() { return Cmm::CStringT<wchar_t>(); }
    virtual void SetJoiningRoomKey(const Cmm::CStringT<wchar_t>& /*key*/) {}
    // The value of policy 232 as the chat views read it.
    virtual void SetPolicy232Value(int64_t /*value*/) {}
};
