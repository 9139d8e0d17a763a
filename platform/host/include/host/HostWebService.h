#pragma once
#include <map>
#include <string>

#include "host/HostCallLog.h"
#include "host/HostEvents.h"
#include "host/HostServices.h"

class HostApp;

// The host's web-service client as a stand-in. Web data of kind 4 answers
// with the SIP plug-in package's address; a download copies a local file
// (the address is its path). Each answer is raised `delayMs` later through
// the application sink on Moravik's timers, carrying pointers to the
// address and the request id that stay valid for the call.
class HostWebService : public IHVWebService {
public:
    HostWebService(HostCallLog* log, HostApp* app) : m_log(log), m_app(app), m_events(log) {}

    int RequestWebData(int kind, Cmm::CStringT<wchar_t>& requestId) override;
    int DownloadFile(const Cmm::CStringT<wchar_t>& address, const Cmm::CStringT<wchar_t>& path, int flag,
                     HV_webservice::IQPAdvDownloadingProgress* progress, Cmm::CStringT<wchar_t>& requestId,
                     int reserved) override;

    // What tests and the demo set.
    std::wstring packageAddress;  // kind 4's answer
    bool refuseRequests = false;  // both operations fail at once
    bool failAddress = false;     // kind 4 answers "failed"
    bool failDownload = false;    // the download answers "failed"
    unsigned delayMs = 10;
    // Answers not yet raised.
    size_t PendingAnswers() const { return m_events.PendingCount(); }

private:
    Cmm::CStringT<wchar_t> NextId(const wchar_t* prefix);

    HostCallLog* m_log;
    HostApp* m_app;
    HostEvents m_events;
    int m_next = 0;
};
