#include "meetings/calendar/OutlookHandOff.h"

#include <objbase.h>
#include <process.h>

#include <atomic>
#include <memory>

#include "Cmm/CmmTime.h"
#include "host/HostServices.h"
#include "meetings/calendar/OutlookAutomation.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "utils/UIFileUtils.h"

namespace {

// One hand-off's data, owned by its worker.
struct HandOffJob {
    unsigned generation = 0;
    OutlookHandOffRecord record;
    std::tm today = {};
    HMODULE module = nullptr;
};

// The worker's findings, handed to the UI thread before it posts 34, with
// the hand-off they belong to.
struct WorkerResult {
    unsigned generation;
    OutlookHandOffResult result;
};
std::atomic<WorkerResult*> g_result{nullptr};
// The hand-off whose report is awaited (0: none): a forgotten one's worker
// reports to nobody.
std::atomic<unsigned> g_awaited{0};

std::tm LocalTm(const Cmm::CTime& time) {
    const SYSTEMTIME& t = time.GetSystemTime();
    std::tm out = {};
    out.tm_year = t.wYear - 1900;
    out.tm_mon = t.wMonth - 1;
    out.tm_mday = t.wDay;
    out.tm_hour = t.wHour;
    out.tm_min = t.wMinute;
    out.tm_sec = t.wSecond;
    out.tm_wday = t.wDayOfWeek;
    out.tm_isdst = -1;
    return out;
}

// The UI thread's side of the running hand-off: the meeting service's copy
// of the item, stored with the new appointment's id and released on 34.
class HandOffCompletion : public INotifcationHandler {
public:
    static HandOffCompletion& Get() {
        static HandOffCompletion completion;
        return completion;
    }

    // The generation of the next hand-off.
    unsigned Next() const { return m_generation + 1; }
    void Begin(IHVMeetingItem* copy) {
        CNotificationCenter& centre = CNotificationCenter::GetInstance();
        ++m_generation;
        m_copy = copy;
        m_running = true;
        m_centreWindow = centre.GetWindow();
        g_awaited = m_generation;
        centre.Subscribe(NotifyCode::OutlookExportDone, this);
    }
    bool Running() {
        // A hand-off begun before the module's notification window went
        // (the module ended, or started again) can never report: it is
        // forgotten, its copy with the host it came from.
        if (m_running && CNotificationCenter::GetInstance().GetWindow() != m_centreWindow) {
            m_running = false;
            m_copy = nullptr;
            g_awaited = 0;
        }
        return m_running;
    }
    // Nothing was started: the copy goes back at once.
    void Abandon(IHVMeetingItem* copy) { Release(copy); }

    void OnNotification(NotifyCode code, UINT_PTR, INT_PTR) override {
        if (code != NotifyCode::OutlookExportDone || !m_running) return;
        m_running = false;
        g_awaited = 0;
        std::unique_ptr<WorkerResult> found(g_result.exchange(nullptr));
        const OutlookHandOffResult* result = found && found->generation == m_generation ? &found->result : nullptr;
        IHVMeetingService* service = GetHostAppAPISlot10();
        if (result && result->outcome == 1 && !result->newEventId.empty() && m_copy && service)
            service->StoreCalendarEventId(m_copy, result->newEventId.c_str());
        Release(m_copy);
        m_copy = nullptr;
    }

private:
    static void Release(IHVMeetingItem* copy) {
        IHVMeetingService* service = GetHostAppAPISlot10();
        if (copy && service) service->ReleaseMeetingItem(copy);
    }

    IHVMeetingItem* m_copy = nullptr;
    bool m_running = false;
    unsigned m_generation = 0;
    HWND m_centreWindow = nullptr;
};

unsigned __stdcall OutlookCalendarWorker(void* argument) {
    std::unique_ptr<HandOffJob> job(static_cast<HandOffJob*>(argument));
    const HMODULE module = job->module;
    // A failed initialisation (another model already set) does not stop
    // the hand-off: the calls below report their own failures.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    auto* result = new WorkerResult{job->generation, RunOutlookAutomation(job->record, job->today)};
    const int outcome = result->result.outcome;
    delete g_result.exchange(result);
    if (SUCCEEDED(com)) CoUninitialize();
    const bool awaited = g_awaited == job->generation;
    job.reset();
    if (awaited) CNotificationCenter::GetInstance().Post(NotifyCode::OutlookExportDone, UINT_PTR(outcome), 0);
    // The module stays loaded until this thread is gone.
    if (module) FreeLibraryAndExitThread(module, 0);
    return 0;
}

}  // namespace

int PrepareOutlookHandOff(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& calendarEventId,
                          OutlookHandOffRecord& record) {
    if (!item) return 0;
    record = OutlookHandOffRecord();
    record.start = LocalTm(Cmm::CTime(item->GetStartTime()));
    record.durationMinutes = item->GetDurationMinutes();
    record.topic = item->GetTopic().c_str();
    record.joinLink = item->GetJoinUrl().c_str();
    record.invitationText = item->GetInvitationText().c_str();
    record.meetingNumber = item->UsesAltMeetingNumber() ? item->GetAltMeetingNumber() : item->GetMeetingNumber();
    record.calendarEventId = calendarEventId.c_str();
    return 1;
}

bool StartOutlookHandOff(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& calendarEventId) {
    HandOffCompletion& completion = HandOffCompletion::Get();
    if (!item || completion.Running()) return false;
    auto job = std::make_unique<HandOffJob>();
    if (!PrepareOutlookHandOff(item, calendarEventId, job->record) || job->record.meetingNumber == 0) return false;
    job->today = LocalTm(Cmm::CTime::GetTickCount());
    job->generation = completion.Next();
    IHVMeetingService* service = GetHostAppAPISlot10();
    IHVMeetingItem* copy = service ? service->CloneMeetingItem(item) : nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&OutlookCalendarWorker),
                       &job->module);
    const HMODULE module = job->module;
    HandOffJob* handed = job.release();
    const uintptr_t thread = _beginthreadex(nullptr, 0, OutlookCalendarWorker, handed, 0, nullptr);
    if (!thread) {
        delete handed;
        if (module) FreeLibrary(module);
        completion.Abandon(copy);
        return false;
    }
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    completion.Begin(copy);
    return true;
}

bool IsOutlookHandOffRunning() { return HandOffCompletion::Get().Running(); }

INT_PTR OpenMeetingIcsInOutlook(IHVMeetingItem* item) {
    IHVMeetingService* service = GetHostAppAPISlot10();
    if (!item || !service) return 0;
    Cmm::CStringT<wchar_t> path, text;
    service->ExportMeetingIcs(item, path, text);
    if (path.IsEmpty()) return 0;
    Cmm::CStringT<wchar_t> outlook = GetOutlookExePath();
    if (outlook.IsEmpty()) outlook = L"outlook.exe";
    return OpenCalendarFileInOutlook(outlook, path);
}
