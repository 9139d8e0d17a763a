#pragma once

#include <windows.h>

#include <memory>

#include "Cmm/CmmTimerProc.h"
#include "menu/IDrawMenu.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CDirectShareToolbarLayout;
class CSafeDrawMenu;

// The thin bar at the top centre of the primary screen while a direct share
// runs: where the screen goes, a small menu with the share-computer-sound
// option, and Stop Share. Unless the user's setting keeps it, it slides up
// out of sight after five seconds without input and comes back with the
// next input. The user can drag it along the top edge. The window container
// creates the object once and its window for each share.
class CDirectShareToolbar : public CQUIWindowBaseImpl,
                            public IDrawMenuSink,
                            public INotifcationHandler,
                            public Cmm::CTimerProc {
public:
    static constexpr UINT kLayout = 530;
    // Slide states: shown and hidden rest, the other two move.
    enum SlideState { kShown = 0, kSlidingIn = 1, kHidden = 2, kSlidingOut = 3 };
    static constexpr int kBarHeight = 28;        // logical pixels
    static constexpr int kSlideStepPixels = 3;
    static constexpr UINT kSlideStepMs = 50;
    static constexpr UINT kIdleWatchDelayMs = 5000;
    static constexpr UINT kIdleCheckMs = 1000;
    // Idle longer than this hides the bar; input within kBackWithinMs of a
    // check brings it back.
    static constexpr DWORD kHideAfterIdleMs = 4999;
    static constexpr DWORD kBackWithinMs = 1200;
    static constexpr int kShareSoundItem = 8137;
    static constexpr int kMinTipArea = 200, kMaxTipArea = 400, kMinStopArea = 104;
    static constexpr UINT kLayoutMessage = 0x8024;

    CDirectShareToolbar();
    ~CDirectShareToolbar() override;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    // Makes the bar's "DirectShareToolbarLayout".
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // After the container showed the bar: with `watch`, hides it once the
    // user is idle (after a first 5 s); without, brings it in and keeps it.
    virtual void StartAutoHide(bool watch);
    // Item 8137's check and enabled state, the sound icon and the tip's
    // padding, then the bar's size.
    void UpdateShareSoundItem(bool checked, bool enabled);
    // The share target as the tip.
    void UpdateTip();
    // Measures the tip and stop areas and places the bar at the top.
    void UpdateLayout();
    // The bar `width` logical pixels wide, 28 high, centred at the top of
    // the primary monitor's work area.
    void PlaceAtTop(int width);
    // The input check of the idle watch.
    void CheckIdle();
    void SlideIn();
    void SlideOut();
    void SlideStep();
    // Moves the bar sideways by the pointer's move to `screenPoint`.
    void OnDrag(POINT screenPoint);

    int GetSlideState() const { return slideState_; }
    CDirectShareToolbarLayout* GetLayout() const { return layout_; }
    CSafeDrawMenu* GetOptionsMenu() const { return menu_.get(); }
    // Whether timer 3 (slide), 4 (first delay) or 5 (idle check) runs.
    bool IsTimerRunning(int which) const;

    // IDrawMenuSink
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // 292: the share-sound option changed.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qDirectShareToolbarClass"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    void BuildOptionsMenu();
    void ShowOptionsMenu();
    void StopShare();
    void StopTimers();
    bool OnButtonUnder(POINT client) const;

    DuiLib::CButtonUI* stop_ = nullptr;
    DuiLib::CLabelUI* tip_ = nullptr;
    CDirectShareToolbarLayout* layout_ = nullptr;
    DuiLib::CButtonUI* option_ = nullptr;
    DuiLib::CControlUI* soundIcon_ = nullptr;
    int slideState_ = kShown;
    int offset_ = 0;
    bool dragging_ = false;
    POINT lastPoint_ = {0, 0};
    std::unique_ptr<CSafeDrawMenu> menu_;
    UINT_PTR slideTimer_ = 0;
    UINT_PTR delayTimer_ = 0;
    UINT_PTR idleTimer_ = 0;
};
