#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"
#include "menu/IDrawMenu.h"
#include "meetings/page/CMeetingsPageDataModel.h"
#include "meetings/page/CMeetingsPageEventHandler.h"
#include "meetings/page/MeetingsPageSinks.h"
#include "notification/INotifcationHandler.h"

class CMeetingsPagePanel;
class IHVMeetingItem;
struct MeetingInfoRecord;

// The meetings page (child 5 of the main frame): builds the page view,
// fills the meetings and recordings lists from the meeting-list manager,
// keeps the selected and hovered rows in its model, decides which page
// state shows, hands a selection to the meeting (8) or recording (9) detail
// controller, and serves the add, recording and host-filter menus. UI
// thread only.
class CMeetingsPageController : public CPTUIControllerBase,
                                public CMeetingsPageEventHandler,
                                public INotifcationHandler,
                                public IDrawMenuSink,
                                public IMenuItemSink,
                                public IMenuFilterHostItemSink {
public:
    static constexpr int32_t kControllerId = 5;
    static constexpr int32_t kMeetingDetailId = 8;
    static constexpr int32_t kRecordingDetailId = 9;
    // The add menu's and the recording menu's commands.
    enum MenuCommand : int {
        kCmdPlayRecording = 29,
        kCmdConvertAndPlay = 30,
        kCmdPlayAudio = 31,
        kCmdDeleteRecording = 32,
        kCmdScheduleMeeting = 80,
        kCmdAddPersonalToOutlook = 81,
        kCmdAddPersonalToGoogle = 82,
    };

    explicit CMeetingsPageController(CPTUIControllerBase* parent);
    ~CMeetingsPageController() override;

    // "CustomizeHoverList" makes the hover list of both lists; null otherwise.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    // "MeetingDetailPanel" and "RecordingDetailPanel" are the views of
    // children 8 and 9 (made on first use); null for other names.
    DuiLib::CControlUI* CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode* node) override;
    // The existing child, or a new detail controller for 8 or 9.
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    // Creates the page view once and binds it.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;

    // ---- called by the meeting-list manager and the main frame ----
    // Selects tab 1 and the row with that key, which becomes the selection.
    void SelectMeeting(int64_t number, int64_t altNumber, const Cmm::CStringT<wchar_t>& eventId);
    // Empties the selected and hovered meeting.
    void ClearMeetingSelection();
    // In the narrow layout, the rows of the current tab refresh their looks.
    void RefreshRowLooks();
    // The view's tab (1 meetings, 2 recordings).
    void SelectTab(int tab);
    // Opens the recording menu the view asked for at `point` (screen
    // coordinates), once the click that asked for it has been handled.
    void TrackRecordingMenu(POINT point);

    // ---- CMeetingsPageEventHandler ----
    void OnListItemHoverChanged(int index, bool hovered) override;
    void OnRefreshClicked() override;
    void OnAddClicked() override;
    void OnOpenWebPortal() override;
    void OnMeetingsTabSelected() override;
    void OnRecordingsTabSelected() override;
    void OnMeetingItemSelected(int index, bool byUser) override;
    void OnRecordingItemSelected(int index, bool byUser) override;
    void OnMeetingListFilled() override;
    void OnRecordingListFilled() override;
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;

    // ---- INotifcationHandler ----
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // ---- IDrawMenuSink ----
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
    void OnMenuClosed() override;

    // ---- IMenuItemSink ----
    void ShowMeetingMenu(POINT point, int64_t number, int64_t altNumber, const Cmm::CStringT<wchar_t>& idText,
                         const Cmm::CStringT<wchar_t>& joinLink, const Cmm::CStringT<wchar_t>& passcode,
                         bool calendarWithMeeting) override;
    void ShowRecordingMenu(POINT point, const std::vector<int>& commands, int64_t key) override;
    bool IsRecordingMenuVisible() override;

    // ---- IMenuFilterHostItemSink ----
    void ShowFilterHostMenu(POINT point) override;
    void OnFilterHostChosen(const Cmm::CStringT<wchar_t>& text, int index) override;

    // ---- the steps, public for tests ----
    // Empties and refills the meetings list (personal, host-filter, dated
    // meetings and events, then the meetings without fixed time).
    void RefreshMeetingList();
    // Empties and refills the recordings list, newest first, with date rows.
    void BuildRecordingList();
    // Shows the page state of `tab` when it is the current tab.
    void UpdatePageState(int tab);
    // Shows the add-a-calendar offer when it holds.
    void UpdateCalendarOffer();
    void ResetState();

    CMeetingsPagePanel* GetPanel() const { return view; }
    CMeetingsPageDataModel* GetModel() const { return model; }
    int GetCurrentTab() const { return currentTab; }
    int64_t GetMenuKey() const { return menuKey; }
    bool IsMeetingsReselectPending() const { return meetingsReselect; }
    bool IsRecordingsReselectPending() const { return recordingsReselect; }

private:
    // The page's scale (unchanged without paint manager).
    void ScaleOfPage(DuiLib::CScalable& scale);
    // Drops the host-filter menu's rows (sign-out).
    void ResetFilterHostMenu();
    // The merging of meetings and calendar events with their date rows.
    void AddDatedRows(const std::vector<IHVMeetingItem*>& meetings, const std::vector<MeetingInfoRecord>& events);
    void OnTabChosen(int tab);
    bool IsCalendarOfferHolding() const;
    bool IsWideLayout() const;
    void ShowDetailForLayout(int kind);
    void OnPersonalNumberChanged(UINT_PTR result, INT_PTR record);
    void OnMeetingScheduled(INT_PTR record);
    void SelectPersonalRow();
    void FocusDetailTopic(int32_t childId, const wchar_t* const* names, size_t count);
    // Deferred menu commands (run after the menu's own loop has ended).
    void OpenScheduleWindow();
    void AddPersonalMeetingToOutlook();
    void AddPersonalMeetingToGoogle();
    void FetchPersonalMeetingFor(int pendingAction);
    void PostDeferred(void (CMeetingsPageController::*member)());

    CMeetingsPagePanel* view = nullptr;  // owned by the main window's control tree
    CMeetingsPageDataModel* model = nullptr;  // owned
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    int64_t menuKey = -1;
    int currentTab = 1;
    bool meetingsReselect = false;
    bool recordingsReselect = false;
};
