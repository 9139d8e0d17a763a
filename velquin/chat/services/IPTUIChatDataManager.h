#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "sinks/SinkRecords.h"

// The chat data manager: the chat side's small pieces of local state and
// settings, and capability tests on the host. Every messenger-based test is
// false without a messenger.
class IPTUIChatDataManager {
public:
    using Text = Cmm::CStringT<wchar_t>;

    virtual ~IPTUIChatDataManager() = default;
    // Values of the host application API (0 when missing).
    virtual int GetAppValueB() = 0;
    virtual bool IsFileServiceState1() = 0;
    virtual int GetAppValueA() = 0;
    // The messenger's feature values A-G compared with the value each one
    // means "on".
    virtual bool IsMessengerFeatureA() = 0;
    virtual bool IsMessengerFeatureE() = 0;
    virtual void SetMessengerFeatureF(int value) = 0;
    virtual bool IsMessengerFeatureG() = 0;
    virtual bool IsMessengerFeatureB() = 0;
    virtual bool IsMessengerFeatureC() = 0;
    virtual bool IsMessengerFeatureD() = 0;
    // The messenger's chat-policy mode is 2.
    virtual bool IsPolicyMode2() = 0;
    // The messenger offers the chat's screenshot (and so its shortcut).
    virtual bool IsScreenshotAvailable() { return false; }
    // The account allows the feature and policy 74 does not forbid it.
    virtual bool IsAccountFeatureAllowed() = 0;
    virtual bool IsPolicy161Set() = 0;
    // Writes user setting 161 on and posts 241; the posting's result.
    virtual int SetPolicy161() = 0;
    // Entry points of the notification settings windows.
    virtual void ApplyNotifyMode(int mode) = 0;
    // Reads "on;hh:mmtohh:mm" (on: a boolean) as the do-not-disturb schedule.
    virtual void ApplyDndScheduleText(const Text& text) = 0;
    virtual void ApplySettingB(int value) = 0;
    // The image attribute text of a file's icon (kind 6: code).
    virtual void GetFileIconAttr(Text& out, const Text& fileName, int kind) = 0;

    // What the module core asks beyond the operations above.
    // The meeting process's notification settings: the desktop block-all
    // type, the do-not-disturb parameter text and mute-in-call.
    virtual void SetDesktopBlockAllType(int /*type*/) {}
    virtual void SetDoNotDisturbParam(const Text& /*param*/) {}
    virtual void SetMuteInCall(bool /*mute*/) {}
    // The key of the public room being joined, empty when none.
    virtual Text GetJoiningRoomKey() { return Text(); }
    // The room request kept for later (copied in and out).
    virtual void StoreRoomRequest(const RoomRequestRecord& /*record*/) {}
    virtual void LoadRoomRequest(RoomRequestRecord& /*record*/) {}
    // Forgets the text of the group being created.
    virtual void ClearPendingGroupText() {}
    // The two texts a later dialog command needs (0 the session id, 1 the
    // message id).
    virtual Text GetPromptText(int /*index*/) { return Text(); }
    // The flag the messenger sets once its chat data is in.
    virtual void SetChatDataFlag(int /*value*/) {}
    // Marks a session (2: deleted on the server).
    virtual void SetSessionFlag(const Text& /*sessionId*/, int /*flag*/) {}
    // The key of the public room asked for before a search, empty when none.
    virtual Text GetPendingRoomKey() { return Text(); }
    virtual void SetJoiningRoomKey(const Text& /*key*/) {}
    // The value of policy 232 as the chat views read it.
    virtual void SetChatTextScale(int64_t /*value*/) {}
    // The messenger reports mode 2 (others' pictures and files are shown as
    // a line naming their sender), and the host restricts files.
    virtual bool IsMessengerModeTwo() { return false; }
    virtual bool IsFileRestricted() { return false; }
    // The messenger says a file transfer of the session waits to run.
    virtual bool IsFileTransferPending(const Text& /*sessionId*/) { return false; }
};
