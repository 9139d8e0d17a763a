#include "host/HostWebService.h"

#include "host/HostApp.h"
#include "sinks/IHVPTAppSink.h"

Cmm::CStringT<wchar_t> HostWebService::NextId(const wchar_t* prefix) {
    return Cmm::CStringT<wchar_t>((std::wstring(prefix) + std::to_wstring(++m_next)).c_str());
}

int HostWebService::RequestWebData(int kind, Cmm::CStringT<wchar_t>& requestId) {
    m_log->Record("WebService.RequestWebData", std::to_wstring(kind));
    if (refuseRequests) return 0;
    requestId = NextId(L"web-");
    Cmm::CStringT<wchar_t> id = requestId;
    Cmm::CStringT<wchar_t> address(kind == 4 && !failAddress ? packageAddress.c_str() : L"");
    const INT_PTR failed = (kind != 4 || failAddress) ? 1 : 0;
    HostApp* app = m_app;
    return m_events.Post("SipPluginQueryFive", delayMs, [app, id, address, failed]() {
        app->RaiseAppEvent("WebData", [&](IHVPTAppSink& sink) {
            sink.SipPluginQueryFive(0, reinterpret_cast<INT_PTR>(address.c_str()), 0,
                                    reinterpret_cast<INT_PTR>(id.c_str()), failed);
        });
    }) != 0;
}

int HostWebService::DownloadFile(const Cmm::CStringT<wchar_t>& address, const Cmm::CStringT<wchar_t>& path, int flag,
                                 HV_webservice::IQPAdvDownloadingProgress* progress,
                                 Cmm::CStringT<wchar_t>& requestId, int) {
    m_log->Record("WebService.DownloadFile",
                  std::wstring(address.c_str()) + L"," + path.c_str() + L"," + std::to_wstring(flag));
    if (refuseRequests) return 0;
    requestId = NextId(L"download-");
    Cmm::CStringT<wchar_t> id = requestId;
    Cmm::CStringT<wchar_t> from = address, to = path;
    const bool fail = failDownload;
    HostApp* app = m_app;
    return m_events.Post("SipPluginQueryThree", delayMs, [app, id, from, to, fail, flag, progress]() {
        // The module is gone: nothing to report to.
        if (!app->Sink()) return;
        // The copy happens when the answer is due, as a download would end.
        bool ok = !fail && CopyFileW(from.c_str(), to.c_str(), flag == 1 ? FALSE : TRUE);
        if (ok && progress) {
            WIN32_FILE_ATTRIBUTE_DATA data = {};
            double size = GetFileAttributesExW(to.c_str(), GetFileExInfoStandard, &data) ? data.nFileSizeLow : 0;
            progress->OnProgress(size, size);
        }
        app->RaiseAppEvent("DownloadEnd", [&](IHVPTAppSink& sink) {
            sink.SipPluginQueryThree(reinterpret_cast<INT_PTR>(id.c_str()), 0, ok ? 0 : 1);
        });
    }) != 0;
}
