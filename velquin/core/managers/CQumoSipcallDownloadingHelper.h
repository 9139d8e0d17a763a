#pragma once

#include <windows.h>

#include "Cmm/CmmCritical.h"
#include "Cmm/CmmString.h"
#include "host/HostServices.h"

// What the download object needs of the SIP-call plug-in manager.
class IQumoSipcallDownloadingSink {
public:
    virtual void Reserved0() {}
    // The package was fetched and installed (`succeeded` 1) or not (0).
    virtual void OnDownloadResult(int reserved, int succeeded, int reserved2) = 0;
    virtual void OnSharedEmpty() {}
    // Starts the web service's download of `address` into `path`; the
    // request id goes to `requestId`. Non-zero when it started.
    virtual int StartDownload(const Cmm::CStringT<wchar_t>& address, const Cmm::CStringT<wchar_t>& path,
                              HV_webservice::IQPAdvDownloadingProgress* progress,
                              Cmm::CStringT<wchar_t>& requestId) = 0;
    // Asks the web service for the package's address; non-zero when asked.
    virtual int RequestPackageAddress() = 0;

protected:
    ~IQumoSipcallDownloadingSink() = default;
};

// The plug-in download's state, embedded in the SIP-call plug-in manager.
// Only the progress values are written from another thread.
class CQumoSipcallDownloadingHelper : public HV_webservice::IQPAdvDownloadingProgress {
public:
    // Stores the two values under the lock; nothing reads them back.
    void OnProgress(double done, double total) override;
    // Both progress values to 0.
    void ResetProgress() { OnProgress(0, 0); }

    IQumoSipcallDownloadingSink* sink = nullptr;  // borrowed; null until the first check
    Cmm::CStringT<wchar_t> downloadRequestId;
    Cmm::CStringT<wchar_t> cabinetPath;  // the temporary cabinet
    int packageRequested = 0;

private:
    Cmm::CCritical lock_;
    double done_ = 0;
    double total_ = 0;
};
