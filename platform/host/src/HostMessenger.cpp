#include "host/HostMessenger.h"

#include <cstdio>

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
    return FindById(m_data->contacts, jid, &ns_qumo_messager::qBuddyInfo::jid, out);
}

bool HostMessenger::FindBuddyById(const Cmm::CStringT<wchar_t>& id, ns_qumo_messager::qBuddyInfo& out) {
    for (const auto& contact : m_data->directory) {
        if (contact.id.CompareNoCase(id) != 0) continue;
        out = ns_qumo_messager::qBuddyInfo();
        out.jid = contact.id;
        out.name = contact.firstName;
        if (!contact.lastName.IsEmpty()) out.name += out.name.IsEmpty() ? contact.lastName : L" " + contact.lastName;
        out.email = contact.email;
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
    for (const auto& m : m_data->messages) n += (m.sessionId == sessionId) ? 1 : 0;
    return n;
}

bool HostMessenger::GetMessageAt(const Cmm::CStringT<wchar_t>& sessionId, int index,
                                 ns_qumo_messager::qMessageInfo& out) {
    for (const auto& m : m_data->messages) {
        if (m.sessionId != sessionId) continue;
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
        if (m.sessionId != id) continue;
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

int HostMessenger::ReplyMessage(const WideText& id, const WideText& body, WideText& out) {
    m_log->Record("Messenger.ReplyMessage", std::wstring(id.c_str()) + L"," + body.c_str());
    out = WideText(L"reply-") + id;
    return 1;
}

int HostMessenger::AnswerMessage(const WideText& id, WideText& out) {
    m_log->Record("Messenger.AnswerMessage", id.c_str());
    out = WideText(L"answer-") + id;
    return 1;
}

int HostMessenger::ConfirmUpgrade(int accept) {
    m_log->Record("Messenger.ConfirmUpgrade", std::to_wstring(accept));
    return m_upgradeAnswer;
}

bool HostMessenger::GetStarredList(WideList& out) {
    m_log->Record("Messenger.GetStarredList");
    out = m_starred;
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
    return 1;
}
