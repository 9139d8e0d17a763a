#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/HostCallLog.h"
#include "host/HostSampleData.h"
#include "host/IQumoMessenger.h"

// The host's messenger over the sample data. Records the calls that change
// something; the UI sink and thread-data UI it holds are not owned.
class HostMessenger : public ns_qumo_messager::IQumoMessenger,
                      public ns_qumo_messager::IThreadDataService,
                      public ns_qumo_messager::IQumoPublicRoomSearch,
                      public ns_qumo_messager::IQumoBuddyFinder {
public:
    HostMessenger(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data) {}

    void SetUISink(ns_qumo_messager::IQumoMessengerUI* sink) override;
    ns_qumo_messager::IThreadDataService* GetThreadDataService() override { return this; }
    Cmm::CStringT<wchar_t> GetMyJid() override { return m_data->user.jid; }
    int GetConnectionState() override { return m_connectionState; }

    int GetBuddyCount() override { return static_cast<int>(m_data->contacts.size()); }
    bool GetBuddyAt(int index, ns_qumo_messager::qBuddyInfo& out) override;
    bool FindBuddy(const Cmm::CStringT<wchar_t>& jid, ns_qumo_messager::qBuddyInfo& out) override;
    int GetSessionCount() override { return static_cast<int>(m_data->sessions.size()); }
    bool GetSessionAt(int index, ns_qumo_messager::qSessionInfo& out) override;
    bool FindSession(const Cmm::CStringT<wchar_t>& id, ns_qumo_messager::qSessionInfo& out) override;
    int GetMessageCount(const Cmm::CStringT<wchar_t>& sessionId) override;
    bool GetMessageAt(const Cmm::CStringT<wchar_t>& sessionId, int index, ns_qumo_messager::qMessageInfo& out) override;

    void SetThreadDataUI(ns_qumo_messager::ThreadDataUI* ui) override;

    using WideText = Cmm::CStringT<wchar_t>;
    using WideList = std::vector<WideText>;
    bool IsSessionFlagged(const WideText& id) override { return m_flagged.count(id.c_str()) != 0; }
    int ClearSessionFlag(const WideText& id, int option) override;
    int SetSessionFlag(const WideText& id, int flag, int notify) override;
    int RemoveSession(const WideText& id) override;
    int AddSessions(const WideList& ids) override;
    bool IsSessionSynced(const WideText& id) override;
    bool GetSessionMembers(const WideText& id, WideList& out) override;
    uint64_t GetSessionOptions(const WideText& id) override;
    int ResendMessages(const WideText& id, const WideText& name, const WideList& members, int64_t& out,
                       uint64_t options) override;
    int ReplyMessage(const WideText& id, const WideText& body, WideText& out) override;
    int AnswerMessage(const WideText& id, WideText& out) override;
    int ConfirmUpgrade(int accept) override;
    bool GetStarredList(WideList& out) override;
    ns_qumo_messager::IQumoPublicRoomSearch* GetPublicRoomSearch() override { return this; }
    void SetSink(ns_qumo_messager::IQumoPublicRoomSearchSink* sink) override;
    int JoinByKey(const WideText& key) override;
    int Subscribe(const WideText& id, int flag) override;
    int IsSearching() override;
    void CancelSearch() override;
    void Reset(int option) override;
    Cmm::CStringT<char> GetSearchText() override;
    int StartSearch(const Cmm::CStringT<char>& key, int limit) override;
    ns_qumo_messager::IQumoContactEntry* FindSessionEntry(const WideText& id) override;
    ns_qumo_messager::IQumoBuddyFinder* GetBuddyFinder() override;
    int ResolveBuddyIds(const WideText& key, WideList& ids) override;
    // IQumoBuddyFinder: the messenger's buddies as entries, the directory's
    // contacts as buddies.
    ns_qumo_messager::IQumoContactEntry* FindEntry(const WideText& id) override;
    bool FindBuddyById(const WideText& id, ns_qumo_messager::qBuddyInfo& out) override;
    int GetPublicRoomCount() override { return static_cast<int>(m_rooms.size()); }
    bool GetPublicRoomAt(int index, ns_qumo_messager::qPublicRoomInfo& out) override;

    bool GetContactList(WideList& out) override;
    bool GetSecondContactList(WideList& out) override;
    int GetMode() override { return mode; }
    int FillContactEntries(const WideList& ids, WideList& out) override;
    int SearchLocal(const WideText& text, const WideText& hint, int limit, WideList& out) override;
    int SearchContacts(const WideText& text, const WideText& hint, WideList& out) override;
    int MakeSearchEntries(const WideList& ids, const WideText& text, WideList& out) override;
    bool FindGroup(const WideText& id, ns_qumo_messager::qGroupInfo& out) override;
    bool GetMyContact(ns_qumo_messager::qBuddyInfo& out) override;
    bool GetDevices(std::vector<ns_qumo_messager::qDeviceInfo>& out) override;
    int SignOutDevice(const WideText& deviceId) override;
    int QueryDevices() override;
    int HasAccountCondition(int which) override { return (which == 1 || which == 2) ? accountCondition[which - 1] : 0; }
    int GetAccountDetail() override { return accountDetail; }

    // Scripted state.
    // When set, FillContactEntries hands the ids to it (and fills nothing):
    // benchmarks time the module's work up to that hand-over.
    std::function<void(const WideList& ids)> fillObserver;
    int mode = 0;
    int accountCondition[2] = {0, 0};
    int accountDetail = 0;
    int32_t myPresenceKey[2] = {0, 0};

    // What the module registered (for tests and for raising events).
    ns_qumo_messager::IQumoMessengerUI* UISink() const { return m_sink; }
    ns_qumo_messager::ThreadDataUI* ThreadDataUI() const { return m_threadUI; }
    void SetConnectionState(int state) { m_connectionState = state; }
    // Test controls for the dialog operations' answers.
    void SetSessionFlaggedForTest(const wchar_t* id) { m_flagged.insert(id); }
    void SetStarredForTest(const WideList& starred) { m_starred = starred; }
    void SetUpgradeAnswer(int answer) { m_upgradeAnswer = answer; }
    ns_qumo_messager::IQumoPublicRoomSearchSink* RoomSearchSink() const { return m_roomSink; }
    // The public-room search: its rooms, and a search still running.
    void SetPublicRoomsForTest(const std::vector<ns_qumo_messager::qPublicRoomInfo>& rooms) { m_rooms = rooms; }
    void SetSearchingForTest(bool searching, const Cmm::CStringT<char>& text);
    // Calls into the module's thread-data UI now, recording "Event.<name>";
    // false when none is registered.
    bool RaiseThreadDataEvent(const char* name, const std::function<void(ns_qumo_messager::ThreadDataUI&)>& fn);

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    ns_qumo_messager::IQumoMessengerUI* m_sink = nullptr;
    ns_qumo_messager::ThreadDataUI* m_threadUI = nullptr;
    int m_connectionState = 2;
    std::set<std::wstring> m_flagged;
    WideList m_starred;
    int m_upgradeAnswer = 1;
    ns_qumo_messager::IQumoPublicRoomSearchSink* m_roomSink = nullptr;
    // Contacts by lower-case id, rebuilt when the list's size changes.
    std::unordered_map<std::wstring, size_t> m_contactIndex;
    size_t m_indexedCount = static_cast<size_t>(-1);
    const ns_qumo_messager::qBuddyInfo* IndexedContact(const WideText& jid);
    bool Matches(const ns_qumo_messager::qBuddyInfo& c, const WideText& lowerText) const;
    std::vector<ns_qumo_messager::qPublicRoomInfo> m_rooms;
    int m_searching = 0;
    Cmm::CStringT<char> m_searchText;
    // Entries handed out by the lookups, kept for the messenger's life.
    std::map<std::wstring, std::unique_ptr<ns_qumo_messager::IQumoContactEntry>> m_entries;
};
