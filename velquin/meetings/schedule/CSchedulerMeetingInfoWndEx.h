#pragma once

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"

class IHVMeetingItem;

// Private message that brings the meeting-info window to the front and gives
// it the keyboard focus (WM_APP + 41).
constexpr UINT WM_SCHEDULE_INFO_ACTIVATE = 0x8029;

// The invitation of a meeting just scheduled or edited (class
// "CQPWaitingScheduleMeetingInfoWndCls", layout 208): the text, a button that
// copies it (with a three-second "copied" hint) and one that opens the
// meeting's iCalendar file with its default program. The schedule window
// creates it once and keeps it.
class CSchedulerMeetingInfoWndEx : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 208;
    static constexpr UINT_PTR kCopyHintTimer = 124;
    static constexpr UINT kCopyHintMs = 3000;

    CSchedulerMeetingInfoWndEx() = default;
    // Gives the kept copy of the meeting back to the meeting service.
    ~CSchedulerMeetingInfoWndEx() override;

    UINT GetSkinResId() override { return kLayout; }

    // Takes the meeting's invitation text; when the window has its text box,
    // keeps a copy of the meeting (made by the meeting service, replacing an
    // older one) and shows the text. Nothing without the meeting service or
    // for a null meeting.
    void SetMeeting(IHVMeetingItem* meeting);
    // The title for a new or edited, single or recurring meeting; also the
    // window's accessible title.
    void SetTitle(bool editing, bool recurring);

    const Cmm::CStringT<wchar_t>& GetInvitationText() const { return invitation_; }
    IHVMeetingItem* GetKeptMeeting() const { return meeting_; }
    bool GetRecurringFlag() const { return recurring_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"CQPWaitingScheduleMeetingInfoWndCls"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    void CopyInvitation();
    void OpenIcsFile();
    void HideCopyHint();
    void ReleaseKeptMeeting();

    IHVMeetingItem* meeting_ = nullptr;  // the meeting service's copy, ours
    Cmm::CStringT<wchar_t> invitation_;
    bool recurring_ = false;
    DuiLib::CButtonUI* copy_ = nullptr;
    DuiLib::CButtonUI* openIcs_ = nullptr;
    DuiLib::CRichEditUI* text_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* description_ = nullptr;
    DuiLib::CLabelUI* copyHint_ = nullptr;
};
