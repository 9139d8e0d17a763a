#pragma once

#include "window/CQUIWindowBaseImpl.h"

class AnimateButtonUI;

// The small always-on-top window shown while the meeting moves or promotes
// the user: a spinning "join" button that does nothing when pressed. Its
// body drags it (the layout's caption area). The window container creates
// it once and destroys its window when the wait ends.
class CWaitingPromoteWndEx : public CQUIWindowBaseImpl {
public:
    CWaitingPromoteWndEx() = default;
    ~CWaitingPromoteWndEx() override = default;

    UINT GetSkinResId() override { return GetLayoutId(); }
    virtual UINT GetLayoutId() { return 265; }
    // Builder callback: the layout's "AnimateButton".
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    AnimateButtonUI* JoinButton() const { return join_; }
    // The hit test of the frame-less window: HTCAPTION inside the layout's
    // caption area (client coordinates), else HTCLIENT.
    LRESULT HitTestCaption(POINT client);

protected:
    LPCTSTR GetWindowClassName() const override { return L"qWaitPromoteWndClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;

private:
    AnimateButtonUI* join_ = nullptr;
};
