#pragma once

#include <windows.h>

#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "mainframe/home/CHomeUpcomingMeetingEventHandler.h"
#include "notification/INotifcationHandler.h"

class CBarUpComingMeetingMenuWnd;

// The upcoming-meeting bar's menu (controller 10827 under the menu root):
// shown while two or more meetings are coming up, refilled when they
// change, its buttons refreshed every minute and when the meeting state
// changes. Its rows' actions start, join or show their meetings. UI thread.
class CBarUpComingMeetingMenuController : public CPTUIControllerBase,
                                          public CHomeUpcomingMeetingEventHandler,
                                          public CPTUIDataSourceBase,
                                          public INotifcationHandler,
                                          public Cmm::CTimerProc {
public:
    static constexpr int32_t kId = 10827;
    static constexpr UINT kRefreshMs = 60000;

    // Subscribes to 28, 276, 73 and 72.
    explicit CBarUpComingMeetingMenuController(CPTUIControllerBase* parent);
    ~CBarUpComingMeetingMenuController() override;

    // CPTUIControllerBase: no children.
    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;

    // Opens (or refills and moves) the menu under `parent` at `anchor`
    // (screen, logical units); 0 when no window object can be made, else 1. With
    // fewer than two meetings the window is made and destroyed at once.
    int Show(HWND parent, POINT anchor);
    // Refills the rows from the upcoming-meeting model; fewer than two
    // entries close the window. Nothing while the meeting list refreshes.
    void Refresh();
    // Button states of the rows from the first meeting's countdown and the
    // host's meeting state.
    void UpdateItems();
    CBarUpComingMeetingMenuWnd* GetWindow() const { return window_; }
    UINT_PTR GetTimerId() const { return timer_; }

    // CHomeUpcomingMeetingEventHandler: kind 0 starts the window's minute
    // timer again.
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void ChooseHeaderPicture() override {}
    void OnAddCalendar() override {}
    // A row's action button: start, join, or (calendar event without a
    // meeting) show it; then the buttons again.
    void OnMeetingAction(const Cmm::CStringT<wchar_t>& key) override;
    // A row's "more" button: the meeting's context menu over this window.
    void ShowMeetingMoreMenu(int64_t number, int64_t second, const Cmm::CStringT<wchar_t>& idText,
                             const Cmm::CStringT<wchar_t>& password, int isMeeting, POINT at) override;
    void ViewMoreMeetings() override {}
    // A row's name: the meeting on the Meetings page; the menu closes.
    void ShowEntryOnMeetingsPage(const Cmm::CStringT<wchar_t>& key) override;

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

private:
    bool WindowExists() const;

    CBarUpComingMeetingMenuWnd* window_ = nullptr;  // owned
    UINT_PTR timer_ = 0;
};
