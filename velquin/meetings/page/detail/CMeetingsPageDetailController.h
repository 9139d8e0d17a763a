#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "meetings/page/detail/CMeetingsPageDetailEventHandler.h"
#include "notification/INotifcationHandler.h"

class CMeetingsPageDetailPanel;
class IMeetingControlUIManager;
class IHVMeetingItem;
struct MeetingInfoRecord;
namespace DuiLib {
class CPaintManagerUI;
}

// The meeting detail pane of the meetings page (child 8 of the page
// controller): a scheduled meeting, a calendar event or the personal
// meeting, with its time line kept current by a 60-second timer, its action
// buttons by meeting state, and the actions themselves. Actions that need
// the meeting's full details ask the host and finish when notification 32
// or 33 brings them. UI thread only.
class CMeetingsPageDetailController : public CPTUIControllerBase,
                                      public CMeetingsPageDetailEventHandler,
                                      public INotifcationHandler,
                                      public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int32_t kControllerId = 8;
    static constexpr UINT kRefreshMs = 60000;

    // The pending actions the meeting-control manager keeps for this pane and
    // the meeting menu.
    enum PendingAction : int {
        kPendingShowInvitation = 1,
        kPendingCopyWithTip = 2,
        kPendingCopyAnnounced1 = 3,
        kPendingCopyAnnounced2 = 4,
        kPendingCopyAnnounced3 = 5,
        kPendingEdit = 6,
        kPendingEditPersonal1 = 7,
        kPendingEditPersonal2 = 8,
        kPendingEditPersonal3 = 9,
        kPendingAddToOutlook = 10,
        kPendingAddToGoogle = 11,
    };

    // `parent` is the page controller (not owned).
    explicit CMeetingsPageDetailController(CPTUIControllerBase* parent);
    ~CMeetingsPageDetailController() override;

    // "LabelRichEdit" of the layout; null for other classes.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    // Builds the pane once (null without paint manager) and binds it.
    void* CreateView(DuiLib::CPaintManagerUI* manager) override;
    void* GetView() override;

    // ---- asked by the page controller ----
    void ShowMeeting(IHVMeetingItem* item);
    void ShowCalendarEvent(const MeetingInfoRecord& record);
    void ShowPersonalMeeting(int64_t number, const Text& link, bool hideStart);
    // The show-invitation link of the current kind reads "hide" (shown) or
    // "show", and the invitation text follows.
    void SetInvitationShown(bool shown);
    // Stops the waiting animation of the current kind.
    void StopWaiting();

    // ---- CMeetingsPageDetailEventHandler ----
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void OnStartClicked() override;
    void OnEditClicked() override;
    void OnCopyInvitationClicked() override;
    void OnDeleteClicked() override;
    void OnJoinFromRoomClicked() override;
    void OnToggleInvitation() override;
    void OnStartPersonalMeetingClicked() override;
    bool OnCopyPersonalInvitationClicked() override;
    void OnEditPersonalMeetingClicked() override;

    // ---- INotifcationHandler, CTimerProc ----
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // ---- the steps, public for tests ----
    // The alternative meeting number when non-zero, else the meeting number.
    int64_t GetActionKey() const { return altNumber_ != 0 ? altNumber_ : number_; }
    int64_t GetMeetingNumber() const { return number_; }
    int64_t GetAltMeetingNumber() const { return altNumber_; }
    const Text& GetEventId() const { return eventId_; }
    bool IsPersonal() const { return personal_ != 0; }
    UINT_PTR GetRefreshTimer() const { return refreshTimer_; }
    CMeetingsPageDetailPanel* GetPanel() const { return view_; }
    // The in-meeting text of the shown meeting (empty when it is not the one
    // in progress).
    Text GetInMeetingText() const;
    // Button visibility and enablement of the shown meeting.
    void UpdateButtonVisibility();
    void UpdateButtonEnablement();
    // Recomputes the time line of the shown meeting or event.
    void RefreshTimeLine();
    // Finishes the pending action with the host's answer (32 or 33).
    void FinishPendingAction(NotifyCode code, UINT_PTR error, INT_PTR value);

private:
    void ResetShown();
    // Fixed times of a meeting item or a calendar event.
    void TakeMeetingTimes(IHVMeetingItem* item);
    void TakeEventTimes(const MeetingInfoRecord& record);
    void RestartRefreshTimer();
    void KillRefreshTimer();
    void SetTimeLine(const Text& time, const Text& status);
    Text StartStatusText(int64_t start, int64_t end) const;
    void ShowMeetingIdLine();
    void ShowHostLine(const Text& name);
    void ShowCopiedTip();
    // Sets a pending action this pane finishes itself.
    void SetOwnPending(IMeetingControlUIManager* control, int code);

    CMeetingsPageDetailPanel* view_ = nullptr;  // owned by the DuiLib tree
    UINT_PTR refreshTimer_ = 0;
    int64_t number_ = 0;
    int64_t altNumber_ = 0;
    Text eventId_;
    Text password_;  // calendar events only
    Text joinLink_;  // calendar events only
    Text meetingIdText_;  // calendar events whose meeting has no number
    uint8_t hostEdited_ = 0;
    uint8_t invitationAllowed_ = 0;
    uint8_t calendarWithMeeting_ = 0;
    uint8_t noFixedTime_ = 0;
    uint8_t calendarWithoutMeeting_ = 0;
    uint8_t inMyList_ = 0;
    uint8_t organizer_ = 0;
    int personal_ = 0;
    // Fixed times of the shown meeting or event (seconds; both 0 without).
    int64_t start_ = 0;
    int64_t end_ = 0;
    bool hasFixedTime_ = false;
    // The pane shows the personal-meeting content (ShowPersonalMeeting):
    // its invitation, waiting and tip controls are the personal ones, and
    // it runs no time line.
    bool pmiPane_ = false;
    // The pending action was set by this pane.
    bool ownPending_ = false;
};
