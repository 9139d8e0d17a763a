#pragma once

#include <windows.h>

#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataModelBase.h"
#include "mainframe/home/CHomePageEventHandler.h"
#include "notification/INotifcationHandler.h"

class CHomePagePanel;

// The Home page's own state: whether the upgrade notice was dismissed.
class CHomePageDataModel : public CPTUIDataModelBase {
public:
    int32_t upgradeNoticeDismissed = 0;
};

// The Home page's controller (child 2 of the main frame): builds the page
// and the upcoming-meeting card (child 7), turns the big buttons into
// meeting actions and menus, keeps them in step with the meeting and
// sharing state, shows the upgrade notice, and drives the upcoming-meeting
// bar of the narrow layout on a 10-second timer. UI thread only.
class CHomePageController : public CPTUIControllerBase,
                            public CHomePageEventHandler,
                            public CHomePageDataSource,
                            public INotifcationHandler,
                            public Cmm::CTimerProc {
public:
    explicit CHomePageController(CPTUIControllerBase* parent);
    ~CHomePageController() override;

    // CPTUIControllerBase
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override { return CreateControlEx(className, nullptr); }
    DuiLib::CControlUI* CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode* node) override;

    // CHomePageEventHandler
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void OnSettings() override;
    void StartMeetingFromHome() override;
    void ShowNewMeetingMenu() override;
    void OnJoinMeeting() override;
    void OnScheduleMeeting() override;
    void OnDirectShare() override;
    void ShowShareMenu() override;
    void OnUpgradeNotice(bool close) override;
    void OnCallRoomSystem() override;
    void OnUpcomingBarJoin(const Cmm::CStringT<wchar_t>& key) override;
    void ShowUpcomingBarMenu() override;

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    void RefreshButtons();
    void RefreshUpgradeNotice();
    void UpdateUpcomingBar();
    void RefreshBarJoinButton();
    CHomePagePanel* GetPanel() const { return view_; }
    CHomePageDataModel& GetPageModel() { return model_; }
    UINT_PTR GetBarTimerId() const { return barTimer_; }

private:
    bool ViewVisible() const;
    void StartBarTimer();
    void StopBarTimer();

    CHomePagePanel* view_ = nullptr;
    CHomePageDataModel model_;
    UINT_PTR barTimer_ = 0;
};
