#include "host/HostMessenger.h"

#include <cstdio>

#include "Cmm/CmmConvert.h"

namespace {

// The entry of `list` whose key (by `key`) equals `id` without regard to case.
template <typename T, typename Key>
bool FindById(const std::vector<T>& list, const Cmm::CStringT<wchar_t>& id, Key key, T& out) {
    for (const T& item : list) {
        if ((item.*key).CompareNoCase(id) != 0) continue;
        out = item;
        return true;
    }
    return false;
}

// A contact the messenger hands out by pointer.
class HostContactEntry : public ns_qumo_messager::IQumoContactEntry {
public:
    explicit HostContactEntry(const Cmm::CStringT<wchar_t>& id) : m_id(id) {}
    Cmm::CStringT<wchar_t> GetId() override { return m_id; }
    int IsRoomSystem() override { return 0; }

private:
    Cmm::CStringT<wchar_t> m_id;
};

}  // namespace

void HostMessenger::SetUISink(ns_qumo_messager::IQumoMessengerUI* sink) {
    m_log->Record("Messenger.SetUISink", HostCallLog::PointerText(sink));
    m_sink = sink;
}

void HostMessenger::SetThreadDataUI(ns_qumo_messager::ThreadDataUI* ui) {
    m_log->Record("Messenger.SetThreadDataUI", HostCallLog::PointerText(ui));
    m_threadUI = ui;
}

bool HostMessenger::GetBuddyAt(int index, ns_qumo_messager::qBuddyInfo& out) {
    if (index < 0 || index >= GetBuddyCount()) return false;
    out = m_data->contacts[index];
    return true;
}

bool HostMessenger::FindBuddy(const Cmm::CStringT<wchar_t>& jid, ns_qumo_messager::qBuddyInfo& out) {
    const ns_qumo_messager::qBuddyInfo* contact = IndexedContact(jid);
    if (contact) out = *contact;
    if (contact) return true;
    // Company colleagues and people known from groups are found as well,
    // though never listed as contacts.
    if (const ns_qumo_messager::qBuddyInfo* colleague = IndexedColleague(jid)) {
        out = *colleague;
        return true;
    }
    for (const auto& person : m_data->people) {
        if (person.jid.CompareNoCase(jid) != 0) continue;
        out = person;
        return true;
    }
    return false;
}

namespace {
std::wstring Lower(const Cmm::CStringT<wchar_t>& text) {
    Cmm::CStringT<wchar_t> copy(text);
    return copy.MakeLower().c_str();
}
}  // namespace

bool HostMessenger::FindBuddyById(const Cmm::CStringT<wchar_t>& id, ns_qumo_messager::qBuddyInfo& out) {
    for (const auto& contact : m_data->directory) {
        if (contact.id.CompareNoCase(id) != 0) continue;
        out = ns_qumo_messager::qBuddyInfo();
        out.jid = contact.id;
        out.name = contact.firstName;
        if (!contact.lastName.IsEmpty()) out.name += out.name.IsEmpty() ? contact.lastName : L" " + contact.lastName;
        out.email = contact.email;
        out.directoryBlocked = contact.directoryBlocked;
        return true;
    }
    return false;
}

int HostMessenger::ResolveBuddyIds(const WideText& key, WideList& ids) {
    const size_t before = ids.size();
    if (key.IsEmpty()) return 0;
    for (const auto& buddy : m_data->contacts)
        if (buddy.jid.CompareNoCase(key) == 0 || buddy.email.CompareNoCase(key) == 0) ids.push_back(buddy.jid);
    for (const auto& contact : m_data->directory)
        if (contact.id.CompareNoCase(key) == 0 || contact.email.CompareNoCase(key) == 0) ids.push_back(contact.id);
    return static_cast<int>(ids.size() - before);
}

bool HostMessenger::GetSessionAt(int index, ns_qumo_messager::qSessionInfo& out) {
    if (index < 0 || index >= GetSessionCount()) return false;
    out = m_data->sessions[index];
    return true;
}

bool HostMessenger::FindSession(const Cmm::CStringT<wchar_t>& id, ns_qumo_messager::qSessionInfo& out) {
    return FindById(m_data->sessions, id, &ns_qumo_messager::qSessionInfo::id, out);
}

int HostMessenger::GetMessageCount(const Cmm::CStringT<wchar_t>& sessionId) {
    int n = 0;
    for (const auto& m : m_data->messages) n += (m.sessionId == sessionId && !m.onServer) ? 1 : 0;
    return n;
}

bool HostMessenger::GetMessageAt(const Cmm::CStringT<wchar_t>& sessionId, int index,
                                 ns_qumo_messager::qMessageInfo& out) {
    for (const auto& m : m_data->messages) {
        if (m.sessionId != sessionId || m.onServer) continue;
        if (index-- == 0) {
            out = m;
            return true;
        }
    }
    return false;
}

namespace {
std::wstring JoinList(const HostMessenger::WideList& list) {
    std::wstring out;
    for (const auto& item : list) out += (out.empty() ? L"" : L";") + std::wstring(item.c_str());
    return out;
}
}  // namespace

int HostMessenger::ClearSessionFlag(const WideText& id, int option) {
    m_log->Record("Messenger.ClearSessionFlag", std::wstring(id.c_str()) + L"," + std::to_wstring(option));
    m_flagged.erase(id.c_str());
    return 1;
}

int HostMessenger::SetSessionFlag(const WideText& id, int flag, int notify) {
    m_log->Record("Messenger.SetSessionFlag",
                  std::wstring(id.c_str()) + L"," + std::to_wstring(flag) + L"," + std::to_wstring(notify));
    ns_qumo_messager::qSessionInfo session;
    if (!FindSession(id, session)) return 0;
    if (flag) m_flagged.insert(id.c_str());
    else m_flagged.erase(id.c_str());
    return 1;
}

int HostMessenger::RemoveSession(const WideText& id) {
    m_log->Record("Messenger.RemoveSession", id.c_str());
    return 1;
}

int HostMessenger::AddSessions(const WideList& ids) {
    m_log->Record("Messenger.AddSessions", JoinList(ids));
    return 1;
}

bool HostMessenger::IsSessionSynced(const WideText& id) {
    ns_qumo_messager::qSessionInfo session;
    return FindSession(id, session);
}

bool HostMessenger::GetSessionMembers(const WideText& id, WideList& out) {
    out.clear();
    ns_qumo_messager::qSessionInfo session;
    if (!FindSession(id, session)) return false;
    for (const auto& m : m_data->messages) {
        if (m.sessionId != id || m.onServer) continue;
        bool known = false;
        for (const auto& member : out) known = known || member == m.senderJid;
        if (!known) out.push_back(m.senderJid);
    }
    return true;
}

uint64_t HostMessenger::GetSessionOptions(const WideText& id) {
    ns_qumo_messager::qSessionInfo session;
    return FindSession(id, session) && session.isGroup ? 1 : 0;
}

int HostMessenger::ResendMessages(const WideText& id, const WideText& name, const WideList& members, int64_t& out,
                                  uint64_t options) {
    m_log->Record("Messenger.ResendMessages", std::wstring(id.c_str()) + L"," + name.c_str() + L"," +
                                                  JoinList(members) + L"," + std::to_wstring(options));
    out = static_cast<int64_t>(members.size());
    return 1;
}

// For the jid of a custom group (the modify dialog's command text) the reply
// renames that group, and the answer (the delete dialog's) deletes it.
int HostMessenger::ReplyMessage(const WideText& id, const WideText& body, WideText& out) {
    m_log->Record("Messenger.ReplyMessage", std::wstring(id.c_str()) + L"," + body.c_str());
    if (PersonalGroupIndex(id) >= 0) return RenamePersonalGroup(id, body, out);
    out = WideText(L"reply-") + id;
    return 1;
}

int HostMessenger::AnswerMessage(const WideText& id, WideText& out) {
    m_log->Record("Messenger.AnswerMessage", id.c_str());
    if (PersonalGroupIndex(id) >= 0) return DeletePersonalGroup(id, out);
    out = WideText(L"answer-") + id;
    return 1;
}

int HostMessenger::ConfirmUpgrade(int accept) {
    m_log->Record("Messenger.ConfirmUpgrade", std::to_wstring(accept));
    return m_upgradeAnswer;
}

bool HostMessenger::GetStarredList(WideList& out) {
    m_log->Record("Messenger.GetStarredList");
    if (m_starredSet) {
        out = m_starred;
        return true;
    }
    out.clear();
    for (const auto& session : m_data->sessions)
        if (session.starred) out.push_back(session.id);
    return true;
}

void HostMessenger::SetSink(ns_qumo_messager::IQumoPublicRoomSearchSink* sink) {
    m_log->Record("PublicRoomSearch.SetSink", HostCallLog::PointerText(sink));
    m_roomSink = sink;
}

int HostMessenger::Subscribe(const WideText& id, int flag) {
    m_log->Record("Messenger.Subscribe", std::wstring(id.c_str()) + L"," + std::to_wstring(flag));
    return 1;
}

int HostMessenger::JoinByKey(const WideText& key) {
    m_log->Record("PublicRoomSearch.JoinByKey", key.c_str());
    if (!channels.joinAnswer) return 0;
    AnswerJoin(key);
    return channels.joinAnswer;
}

bool HostMessenger::GetContactList(WideList& out) {
    out.clear();
    out.reserve(m_data->contacts.size());
    for (const auto& c : m_data->contacts) out.push_back(c.jid);
    return true;
}

bool HostMessenger::GetSecondContactList(WideList& out) {
    out = m_data->secondContacts;
    return true;
}

int HostMessenger::FillContactEntries(const WideList& ids, WideList& out) {
    if (fillObserver) {
        fillObserver(ids);
        return static_cast<int>(ids.size());
    }
    m_log->Record("Messenger.FillContactEntries", std::to_wstring(ids.size()));
    out.insert(out.end(), ids.begin(), ids.end());
    return static_cast<int>(ids.size());
}

bool HostMessenger::Matches(const ns_qumo_messager::qBuddyInfo& c, const WideText& lowerText) const {
    if (lowerText.IsEmpty()) return true;
    for (const WideText* field : {&c.name, &c.email, &c.jid}) {
        if (Lower(*field).find(lowerText.c_str()) != std::wstring::npos) return true;
    }
    return false;
}

int HostMessenger::SearchLocal(const WideText& text, const WideText& hint, int limit, WideList& out) {
    if (Logging())
        m_log->Record("Messenger.SearchLocal",
                      std::wstring(text.c_str()) + L"," + hint.c_str() + L"," + std::to_wstring(limit));
    const WideText lower = Lower(text).c_str();
    int found = 0;
    for (const auto& c : m_data->contacts) {
        if (found >= limit) break;
        if (Matches(c, lower)) out.push_back(c.jid), ++found;
    }
    return found;
}

int HostMessenger::SearchContacts(const WideText& text, const WideText& hint, WideList& out) {
    if (Logging()) m_log->Record("Messenger.SearchContacts", std::wstring(text.c_str()) + L"," + hint.c_str());
    const WideText lower = Lower(text).c_str();
    int found = 0;
    for (const auto& id : m_data->secondContacts) {
        if (!lower.IsEmpty() && Lower(id).find(lower.c_str()) == std::wstring::npos) continue;
        out.push_back(id);
        ++found;
    }
    // Group conversations match by name.
    if (lower.IsEmpty()) return found;
    for (const auto& group : m_data->groups) {
        if (Lower(group.name).find(lower.c_str()) == std::wstring::npos) continue;
        out.push_back(group.id);
        ++found;
    }
    return found;
}

int HostMessenger::MakeSearchEntries(const WideList& ids, const WideText& text, WideList& out) {
    if (Logging()) m_log->Record("Messenger.MakeSearchEntries", std::wstring(text.c_str()) + L"," + JoinList(ids));
    out.insert(out.end(), ids.begin(), ids.end());
    return static_cast<int>(ids.size());
}

bool HostMessenger::FindGroup(const WideText& id, ns_qumo_messager::qGroupInfo& out) {
    return FindById(m_data->groups, id, &ns_qumo_messager::qGroupInfo::id, out);
}

bool HostMessenger::GetMyContact(ns_qumo_messager::qBuddyInfo& out) {
    if (m_data->user.jid.IsEmpty()) return false;
    out = ns_qumo_messager::qBuddyInfo();
    out.jid = m_data->user.jid;
    out.name = m_data->user.displayName;
    out.email = m_data->user.email;
    out.idText = m_data->user.jid;
    out.presenceKey[0] = myPresenceKey[0];
    out.presenceKey[1] = myPresenceKey[1];
    return true;
}

bool HostMessenger::GetDevices(std::vector<ns_qumo_messager::qDeviceInfo>& out) {
    m_log->Record("Messenger.GetDevices");
    out = m_data->devices;
    return true;
}

int HostMessenger::SignOutDevice(const WideText& deviceId) {
    m_log->Record("Messenger.SignOutDevice", deviceId.c_str());
    for (const auto& d : m_data->devices)
        if (!deviceId.IsEmpty() && d.deviceId == deviceId) return 1;
    return 0;
}

int HostMessenger::QueryDevices() {
    m_log->Record("Messenger.QueryDevices");
    return 1;
}
int HostMessenger::IsSearching() {
    m_log->Record("PublicRoomSearch.IsSearching");
    return m_searching;
}

void HostMessenger::CancelSearch() {
    m_log->Record("PublicRoomSearch.CancelSearch");
    m_searching = 0;
    if (m_searchAnswer) m_channelEvents.Cancel(m_searchAnswer);
    m_searchAnswer = 0;
}

void HostMessenger::Reset(int option) {
    m_log->Record("PublicRoomSearch.Reset", std::to_wstring(option));
    m_searchText = Cmm::CStringT<char>();
}

Cmm::CStringT<char> HostMessenger::GetSearchText() {
    m_log->Record("PublicRoomSearch.GetSearchText");
    return m_searchText;
}

int HostMessenger::StartSearch(const Cmm::CStringT<char>& key, int limit) {
    m_log->Record("PublicRoomSearch.StartSearch", std::wstring(Cmm::UTF82W(key).c_str()) + L"," + std::to_wstring(limit));
    m_searchText = key;
    m_searching = 1;
    // The server's public channels whose name holds the key, at most
    // `limit`; the first page is there at once.
    const std::wstring lowerKey = Lower(Cmm::UTF82W(key));
    m_matches.clear();
    for (const ns_qumo_messager::qPublicRoomInfo& room : ServerRooms()) {
        if (limit > 0 && static_cast<int>(m_matches.size()) >= limit) break;
        if (lowerKey.empty() || Lower(room.name).find(lowerKey) != std::wstring::npos) m_matches.push_back(room);
    }
    m_rooms.clear();
    m_handedOut = 0;
    // The first page comes with the search, even an empty one.
    HandOutPage();
    return 1;
}

void HostMessenger::SetSearchingForTest(bool searching, const Cmm::CStringT<char>& text) {
    m_searching = searching ? 1 : 0;
    m_searchText = text;
}

ns_qumo_messager::IQumoContactEntry* HostMessenger::FindSessionEntry(const WideText& id) {
    m_log->Record("Messenger.FindSessionEntry", id.c_str());
    ns_qumo_messager::qSessionInfo session;
    if (!FindSession(id, session)) return nullptr;
    auto& entry = m_entries[L"session:" + Lower(session.id)];
    if (!entry) entry.reset(new HostContactEntry(session.id));
    return entry.get();
}

ns_qumo_messager::IQumoBuddyFinder* HostMessenger::GetBuddyFinder() {
    m_log->Record("Messenger.GetBuddyFinder");
    return this;
}

ns_qumo_messager::IQumoContactEntry* HostMessenger::FindEntry(const WideText& id) {
    m_log->Record("BuddyFinder.FindEntry", id.c_str());
    // The indexed buddy is read where it is kept, not copied.
    const ns_qumo_messager::qBuddyInfo* found = IndexedContact(id);
    if (!found) found = IndexedColleague(id);
    ns_qumo_messager::qBuddyInfo person;
    if (!found) {
        if (!FindBuddy(id, person)) return nullptr;
        found = &person;
    }
    auto& entry = m_entries[L"buddy:" + Lower(found->jid)];
    if (!entry) entry.reset(new HostContactEntry(found->jid));
    return entry.get();
}

bool HostMessenger::GetPublicRoomAt(int index, ns_qumo_messager::qPublicRoomInfo& out) {
    if (index < 0 || index >= GetPublicRoomCount()) return false;
    out = m_rooms[index];
    return true;
}

int HostMessenger::AnsweredThreadPages(const WideText& sessionId) const {
    const auto it = m_answeredPages.find(Lower(sessionId));
    return it == m_answeredPages.end() ? 0 : it->second;
}

void HostMessenger::CountAnsweredThreadPage(const WideText& sessionId) { ++m_answeredPages[Lower(sessionId)]; }

void HostMessenger::PostThreadDataEvent(const char* name, unsigned delayMs,
                                        std::function<void(ns_qumo_messager::ThreadDataUI&)> fn) {
    if (!fn) return;
    // Raised only while a thread-data UI is registered when the time comes.
    m_threadEvents.Post(name, delayMs, [this, fn]() {
        if (m_threadUI) fn(*m_threadUI);
    });
}

bool HostMessenger::RaiseThreadDataEvent(const char* name,
                                         const std::function<void(ns_qumo_messager::ThreadDataUI&)>& fn) {
    if (!m_threadUI || !fn) return false;
    m_log->Record((std::string("Event.") + name).c_str());
    fn(*m_threadUI);
    return true;
}

int HostMessenger::DeclineMeetingCall(int64_t meetingNumber) {
    m_log->Record("Messenger.DeclineMeetingCall", std::to_wstring(meetingNumber));
    return 1;
}
