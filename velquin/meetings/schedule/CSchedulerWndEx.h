#pragma once

#include <cstdint>

#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// The schedule-meeting window: class "QPWndSchedulerClass", layout 215. It
// routes its messages and notifications to its handlers; the form and what
// the handlers do come with the scheduler, and until then they do nothing.
class CSchedulerWndEx : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    CSchedulerWndEx();
    UINT GetSkinResId() override { return 215; }

    // The container's steps around showing the window.
    virtual void ResetForm() {}
    // Loads a meeting to edit.
    virtual void LoadMeeting(int64_t /*meetingA*/, int64_t /*meetingB*/) {}
    // Shows the window and brings it to the foreground.
    virtual void ShowAndActivate();
    virtual void UpdateDependentOptions() {}

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Set while a meeting is being scheduled, module-wide; code 17 clears it.
    static bool& SchedulingFlag();

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPWndSchedulerClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void OnDestroyMessage(bool& /*handled*/) {}
    virtual void OnCloseMessage(bool& /*handled*/) {}
    virtual void OnNotifyMessage(WPARAM /*wParam*/, LPARAM /*lParam*/, bool& /*handled*/) {}
    virtual void OnCommandMessage(WPARAM /*wParam*/, LPARAM /*lParam*/, bool& /*handled*/) {}
    // The handler of a subscribed code.
    virtual void OnCode(NotifyCode /*code*/, UINT_PTR /*data*/, INT_PTR /*value*/) {}
};
