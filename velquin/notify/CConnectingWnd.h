#pragma once

#include "window/CQUIWindowBaseImpl.h"

// The small window shown while the meeting process starts a direct share
// on its own. Closing it cancels a share the host still reports running.
// The window container creates the object once and its window on demand.
class CConnectingWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 531;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qConnectingWndClass"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DuiLib::CLabelUI* waitingInfo_ = nullptr;
};
