#pragma once

#include <windows.h>

#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "mainframe/home/CHomeUpcomingMeetingEventHandler.h"
#include "notification/INotifcationHandler.h"

class CHomeUpcomingMeetingPanel;

// What an upcoming entry's action button does for kinds 0 and 1: starts or
// joins its meeting through the meeting-control manager (a kind-0 entry
// without a number does nothing). Returns the entry's kind (2: the caller
// shows the event), -1 when the key is empty or no longer listed. The home
// page joins by number or link with the join link; the upcoming bar joins as
// the reminders do, by number or personal room with the entry's passcode.
enum class UpcomingJoin { HomePage, Reminder };
int StartOrJoinUpcomingEntry(const Cmm::CStringT<wchar_t>& key, UpcomingJoin how = UpcomingJoin::HomePage);
// Switches to the Meetings page with entry `key` selected; false when the
// entry or the meeting-list manager is missing.
bool ShowUpcomingEntryOnMeetingsPage(const Cmm::CStringT<wchar_t>& key);

// Drives the Home page's upcoming-meeting card (child 7 of the Home page):
// a one-second clock while Home is the current page, a refresh of the
// upcoming-meeting data model every fifth tick, the page of the card
// (loading, nothing, one meeting, several), countdowns and button states,
// the header picture, and the card's actions. UI thread only.
class CHomeUpcomingMeetingController : public CPTUIControllerBase,
                                       public CHomeUpcomingMeetingEventHandler,
                                       public CHomeUpcomingMeetingDataSource,
                                       public INotifcationHandler,
                                       public Cmm::CTimerProc {
public:
    explicit CHomeUpcomingMeetingController(CPTUIControllerBase* parent);
    ~CHomeUpcomingMeetingController() override;

    // CPTUIControllerBase
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // CHomeUpcomingMeetingEventHandler
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void ChooseHeaderPicture() override;
    void OnAddCalendar() override;
    void OnMeetingAction(const Cmm::CStringT<wchar_t>& key) override;
    void ShowMeetingMoreMenu(int64_t number, int64_t second, const Cmm::CStringT<wchar_t>& idText,
                             const Cmm::CStringT<wchar_t>& password, int isMeeting, POINT at) override;
    void ViewMoreMeetings() override;
    void ShowEntryOnMeetingsPage(const Cmm::CStringT<wchar_t>& key) override;

    // CHomeUpcomingMeetingDataSource
    bool IsCalendarMeetingMenuEnabled() override;

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Chooses the card's page and fills it from the data model.
    void RefreshView();
    // Countdown texts and button states of the shown entries.
    void UpdateCountdown();
    void ReloadHeaderPicture();
    // Kills the clock and, on the Home page, starts it again (1 s).
    void RestartTimer();
    void StopTimer();
    UINT_PTR GetTimerId() const { return timer_; }
    CHomeUpcomingMeetingPanel* GetPanel() const { return view_; }

private:
    void OnHomeShown();
    bool ViewVisible() const;

    CHomeUpcomingMeetingPanel* view_ = nullptr;  // owned by the control tree once inserted
    UINT_PTR timer_ = 0;
    int ticks_ = 0;
};
