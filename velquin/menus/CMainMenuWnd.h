#pragma once

#include "bases/CPTUIViewBase.h"
#include "window/CQUIWindowBaseImpl.h"

// The main (avatar) menu window: class "QPPTMainMenuWndClass", layout 348,
// double clicks on. Its items and what the handlers do come with the menus;
// until then the handlers do nothing. The customization hooks adapt its
// controls.
class CMainMenuWnd : public CQUIWindowBaseImpl, public CPTUIViewBase {
public:
    CMainMenuWnd() : CPTUIViewBase(10823) {}
    UINT GetSkinResId() override { return 348; }

    // The menu window is active (it takes the loss of focus as a close).
    bool active = false;
    // Keys are handled while the menu has the keyboard.
    bool keyboardHandling = true;
    // The menu stays open when its owner is deactivated.
    bool stayOpen = false;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTMainMenuWndClass"; }
    UINT GetClassStyle() const override { return CQUIWindowBaseImpl::GetClassStyle() | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void OnDestroyMessage() {}
    virtual void OnFocusLost() {}
    // The accessibility object of the menu's client area.
    virtual LRESULT OnClientObject(WPARAM /*wParam*/) { return 0; }
    virtual void OnKeyDown(WPARAM /*key*/, bool& /*handled*/) {}
    virtual void OnMouseMove(WPARAM /*wParam*/, LPARAM /*lParam*/) {}
};
