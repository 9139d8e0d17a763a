#pragma once
#include "host/HostCallLog.h"
#include "host/HostSampleData.h"
#include "host/IQumoMessenger.h"

// The host's messenger over the sample data. Records the calls that change
// something; the UI sink and thread-data UI it holds are not owned.
class HostMessenger : public ns_qumo_messager::IQumoMessenger, public ns_qumo_messager::IThreadDataService {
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

    // What the module registered (for tests and for raising events).
    ns_qumo_messager::IQumoMessengerUI* UISink() const { return m_sink; }
    ns_qumo_messager::ThreadDataUI* ThreadDataUI() const { return m_threadUI; }
    void SetConnectionState(int state) { m_connectionState = state; }

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    ns_qumo_messager::IQumoMessengerUI* m_sink = nullptr;
    ns_qumo_messager::ThreadDataUI* m_threadUI = nullptr;
    int m_connectionState = 2;
};
