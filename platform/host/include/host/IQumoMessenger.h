#pragma once
#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/HostSinks.h"

namespace ns_qumo_messager {

// A contact as the messenger knows it.
struct qBuddyInfo {
    Cmm::CStringT<wchar_t> jid;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> email;
    Cmm::CStringT<wchar_t> phone;
    int32_t presence = 0;  // 0 offline, 1 available, 2 away, 3 busy, 4 do not disturb
    Cmm::CStringT<wchar_t> picturePath;  // local file of the contact's picture, empty without one
    int32_t presenceKey[2] = {0, 0};
    int32_t kind = 0;            // 8: a room system
    int32_t allowsCalls = 1;
    int32_t allowsMeeting = 1;
    int32_t excluded = 0;        // listed, but not offered as a contact
    Cmm::CStringT<wchar_t> idText;  // the id the meeting service knows the contact by
};

// A group as the messenger knows it.
struct qGroupInfo {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    std::vector<Cmm::CStringT<wchar_t>> members;
    int32_t membersLoaded = 1;
};

// A chat session (one-to-one or group).
struct qSessionInfo {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    int32_t isGroup = 0;
    int32_t unreadCount = 0;
    int32_t meetingAllowed = 1;  // a meeting may be started with the session
};

// One message of a session.
struct qMessageInfo {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> senderJid;
    Cmm::CStringT<wchar_t> body;
    int64_t time = 0;  // seconds since 1970, UTC
    Cmm::CStringT<wchar_t> fileId;  // the attached file's id, empty without one
};

// One public room of the messenger's room list.
struct qPublicRoomInfo {
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> owner;
    Cmm::CStringT<wchar_t> key;
    Cmm::CStringT<wchar_t> description;
    int32_t memberCount = 0;
    int32_t flags = 0;
};

// A contact the messenger knows: a session's partner or a directory entry.
// Owned by the messenger.
class IQumoContactEntry {
public:
    virtual ~IQumoContactEntry() {}
    virtual Cmm::CStringT<wchar_t> GetId() = 0;
    // Non-zero for a room system (a meeting-room device).
    virtual int IsRoomSystem() = 0;
};


// One signed-in device of the user, as the messenger lists it.
struct qDeviceInfo {
    Cmm::CStringT<wchar_t> deviceName;
    Cmm::CStringT<wchar_t> deviceId;
    Cmm::CStringT<wchar_t> resource;
    int32_t resourceType = 0;
    int32_t isCurrentSession = 0;
    int32_t isSupportedSignOut = 0;
    int32_t presenceKey[2] = {0, 0};
};

// The messenger's thread-data service.
class IThreadDataService {
public:
    virtual ~IThreadDataService() {}
    // Registers the UI (null clears it).
    virtual void SetThreadDataUI(ThreadDataUI* ui) = 0;
};

// The host's messenger. Owned by the host; the UI sink is not owned.
// Searches public rooms; results go to the sink.
class IQumoPublicRoomSearch {
public:
    virtual ~IQumoPublicRoomSearch() {}
    virtual void SetSink(IQumoPublicRoomSearchSink* sink) = 0;
    virtual int JoinByKey(const Cmm::CStringT<wchar_t>& key) = 0;
    virtual int IsSearching() = 0;
    virtual void CancelSearch() = 0;
    virtual void Reset(int option) = 0;
    // The text of the current search, UTF-8.
    virtual Cmm::CStringT<char> GetSearchText() = 0;
    // Starts a search for a UTF-8 key (empty: everything), at most `limit`
    // results; they arrive at the sink.
    virtual int StartSearch(const Cmm::CStringT<char>& key, int limit) = 0;
};

// Finds contacts the messenger's own list does not hold (the directory).
class IQumoBuddyFinder {
public:
    virtual ~IQumoBuddyFinder() {}
    // The entry of a contact the sessions do not know, or null.
    virtual IQumoContactEntry* FindEntry(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual bool FindBuddyById(const Cmm::CStringT<wchar_t>& id, qBuddyInfo& out) = 0;
};

class IQumoMessenger {
public:
    virtual ~IQumoMessenger() {}
    // Registers the UI sink (null clears it).
    virtual void SetUISink(IQumoMessengerUI* sink) = 0;
    virtual IThreadDataService* GetThreadDataService() = 0;
    // The signed-in user's own contact id; empty when signed out.
    virtual Cmm::CStringT<wchar_t> GetMyJid() = 0;
    // 0 disconnected, 1 connecting, 2 connected.
    virtual int GetConnectionState() = 0;

    virtual int GetBuddyCount() = 0;
    virtual bool GetBuddyAt(int index, qBuddyInfo& out) = 0;
    virtual bool FindBuddy(const Cmm::CStringT<wchar_t>& jid, qBuddyInfo& out) = 0;
    virtual int GetSessionCount() = 0;
    virtual bool GetSessionAt(int index, qSessionInfo& out) = 0;
    virtual bool FindSession(const Cmm::CStringT<wchar_t>& id, qSessionInfo& out) = 0;
    virtual int GetMessageCount(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    virtual bool GetMessageAt(const Cmm::CStringT<wchar_t>& sessionId, int index, qMessageInfo& out) = 0;

    // Session changes asked for from dialogs.
    // Whether the session's state object reports its flag.
    virtual bool IsSessionFlagged(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int ClearSessionFlag(const Cmm::CStringT<wchar_t>& id, int option) = 0;
    // Non-zero when the flag was set.
    virtual int SetSessionFlag(const Cmm::CStringT<wchar_t>& id, int flag, int notify) = 0;
    virtual int RemoveSession(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual int AddSessions(const std::vector<Cmm::CStringT<wchar_t>>& ids) = 0;
    // Whether the session's history is synced with the server.
    virtual bool IsSessionSynced(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual bool GetSessionMembers(const Cmm::CStringT<wchar_t>& id, std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual uint64_t GetSessionOptions(const Cmm::CStringT<wchar_t>& id) = 0;
    // Sends the session's failed messages again; `out` receives a request value.
    virtual int ResendMessages(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& name,
                               const std::vector<Cmm::CStringT<wchar_t>>& members, int64_t& out, uint64_t options) = 0;
    // Replies to or answers the message `id`; `out` receives the new message id.
    virtual int ReplyMessage(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& body,
                             Cmm::CStringT<wchar_t>& out) = 0;
    virtual int AnswerMessage(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& out) = 0;
    // Non-zero when the messenger accepts the upgrade (`accept` 1).
    virtual int ConfirmUpgrade(int accept) = 0;
    // The starred sessions; false when the list is not loaded.
    virtual bool GetStarredList(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual IQumoPublicRoomSearch* GetPublicRoomSearch() = 0;
    // Subscribes to a contact's presence (`flag` 1) or to the sender of a
    // message text (0); non-zero when the messenger took it.
    virtual int Subscribe(const Cmm::CStringT<wchar_t>& id, int flag) = 0;
    // The directory finder, or null.
    virtual IQumoBuddyFinder* GetBuddyFinder() = 0;
    // The contact ids an id or e-mail address names (the messenger's own
    // contacts first, then the directory's); the number found.
    virtual int ResolveBuddyIds(const Cmm::CStringT<wchar_t>& key, std::vector<Cmm::CStringT<wchar_t>>& ids) = 0;

    // Contacts and searches.
    using IdList = std::vector<Cmm::CStringT<wchar_t>>;
    // The contact list and the second contact list (ids, in the
    // messenger's order); false when not loaded.
    virtual bool GetContactList(IdList& out) = 0;
    virtual bool GetSecondContactList(IdList& out) = 0;
    // 2: the messenger runs without its contact directory.
    virtual int GetMode() = 0;
    // Turns contact ids into result entries (`out`); the count.
    virtual int FillContactEntries(const IdList& ids, IdList& out) = 0;
    // Searches of contacts the messenger holds: local, and by name and
    // address; ids into `out`, the count.
    virtual int SearchLocal(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& hint, int limit,
                            IdList& out) = 0;
    virtual int SearchContacts(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& hint,
                               IdList& out) = 0;
    // Result entries of ids found for a search text (`out`); the count.
    virtual int MakeSearchEntries(const IdList& ids, const Cmm::CStringT<wchar_t>& text, IdList& out) = 0;
    virtual bool FindGroup(const Cmm::CStringT<wchar_t>& id, qGroupInfo& out) = 0;
    // The user's own contact; false when signed out.
    virtual bool GetMyContact(qBuddyInfo& out) = 0;

    // Devices.
    virtual bool GetDevices(std::vector<qDeviceInfo>& out) = 0;
    // Signs out the device with that id; the messenger's answer.
    virtual int SignOutDevice(const Cmm::CStringT<wchar_t>& deviceId) = 0;
    // Asks for the device list again (the answer comes as an event).
    virtual int QueryDevices() = 0;

    // Account: the messenger's two account conditions (1, 2) and the detail
    // value of the first.
    virtual int HasAccountCondition(int which) = 0;
    virtual int GetAccountDetail() = 0;
    // The entry of a session's partner, or null.
    virtual IQumoContactEntry* FindSessionEntry(const Cmm::CStringT<wchar_t>& id) = 0;
    // The public rooms of the last search.
    virtual int GetPublicRoomCount() = 0;
    virtual bool GetPublicRoomAt(int index, qPublicRoomInfo& out) = 0;
};

}  // namespace ns_qumo_messager
