#pragma once

#include <cstdint>

#include "Cmm/CmmTimerProc.h"
#include "toolkit/windows/CShadowImpl.h"
#include "window/CQUIWindowBaseImpl.h"

// A small floating tip with a shadow saying that older messages are no
// longer available, with a link. The container places it above the element
// pointed at and times it: timer 1 shows it, timer 2 closes it; the pointer
// resting on the tip keeps it, leaving it closes it.
class COutdatedMessagesTipsWnd : public CQUIWindowBaseImpl,
                                 public CShadowImpl<COutdatedMessagesTipsWnd>,
                                 public Cmm::CTimerProc {
public:
    static constexpr UINT kLayout = 803;
    static constexpr int kShowTimer = 1;
    static constexpr int kCloseTimer = 2;

    COutdatedMessagesTipsWnd() { SetShadowEnabled(true); }
    ~COutdatedMessagesTipsWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void GetShadowImage(Cmm::CStringT<wchar_t>& image, RECT& corners, RECT& margins) override;
    void OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time) override;

    // Restarts timer 1 (show) or 2 (close), one shot, with `ms`.
    virtual void RestartTimer(int which, UINT ms);
    virtual void StopTimer(int which);
    bool IsTimerRunning(int which) const { return (which == kShowTimer ? showTimer_ : closeTimer_) != 0; }

    // Whether the tip takes the activation and focuses its link when shown.
    uint8_t flag = 0;
    // Where the tip points: its centre 5 units right of x, its bottom 20
    // units above y (logical units).
    POINT position = {};
    HWND owner = nullptr;
    // Where the link leads: nowhere yet, so it opens nothing.
    Cmm::CStringT<wchar_t> linkTarget;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPCOutdatedMessagesTipsWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowTip();

    DuiLib::CLabelUI* text_ = nullptr;
    UINT_PTR showTimer_ = 0;
    UINT_PTR closeTimer_ = 0;
};
