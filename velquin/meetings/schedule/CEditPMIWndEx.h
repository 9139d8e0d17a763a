#pragma once

#include <cstdint>
#include <vector>

#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// The personal-meeting-ID window: class "QPConfChatWndClass", layout 203.
// Closing it hides it; a one-shot timer then finishes the close. The form
// and what the other handlers do come with the meeting settings, and until
// then they do nothing.
class CEditPMIWndEx : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    static constexpr UINT_PTR kCloseTimer = 2122;

    CEditPMIWndEx();
    UINT GetSkinResId() override { return 203; }

    // The two values the window edits, and its refresh from them.
    virtual void SetValues(int64_t a, int64_t b) {
        valueA = a;
        valueB = b;
    }
    virtual void Refresh() {}

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    int64_t valueA = 0;
    int64_t valueB = 0;
    // The controls of the option rows the window adds below its fixed ones
    // (hook 9 point 92 counts the visible ones).
    std::vector<DuiLib::CControlUI*> extraOptionRows;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPConfChatWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void OnDestroyMessage(bool& /*handled*/) {}
    // A selection in control 463.
    virtual void OnSelectionChange(WPARAM /*wParam*/, LPARAM /*lParam*/) {}
    // The window's timers; the close timer ends the close itself.
    virtual void OnTimerMessage(UINT_PTR id);
    virtual void OnControlClick(WPARAM /*control*/) {}
    // The handler of a subscribed code.
    virtual void OnCode(NotifyCode /*code*/, UINT_PTR /*data*/, INT_PTR /*value*/) {}
};
