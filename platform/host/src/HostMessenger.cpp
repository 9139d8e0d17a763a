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
