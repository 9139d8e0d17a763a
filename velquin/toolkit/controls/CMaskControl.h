#pragma once

#include "UIlib.h"

class CMaskControl;

// Hears Escape pressed while a mask is shown.
class IMaskControlListener {
public:
    virtual ~IMaskControlListener() = default;
    virtual void OnMaskEscape(CMaskControl* mask) = 0;
};

// A floating layout that covers its window's whole client area with a
// translucent colour, dimming the window behind an in-window popup (the
// profile card, a search view). "maskcolor" sets the colour (white at 25 %
// without one); the mask always floats.
class CMaskControl : public DuiLib::CHorizontalLayoutUI, public DuiLib::INotifyUI {
public:
    LPCTSTR GetClass() const override { return L"MaskControlUI"; }
    void DoInit() override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    // INotifyUI: ignores every notification.
    void Notify(DuiLib::TNotifyUI&) override {}

    // Covers (0, 0, width, height); the owner calls it when its window is
    // resized.
    virtual void ResizeMask(int width, int height);
    // Borrowed; null removes it.
    virtual void SetMaskListener(IMaskControlListener* listener) { m_pListener = listener; }
    virtual void NotifyMaskEscape();

    // True, after telling the listener, when the mask is visible and `key`
    // is Escape; owners consume the key then.
    static bool IsEscapeKey(CMaskControl* mask, UINT key);

private:
    IMaskControlListener* m_pListener = nullptr;
};

// The mask of the profile card, under its own class name.
class CProfileCardMaskView : public CMaskControl {
public:
    LPCTSTR GetClass() const override { return L"ProfileCardMaskViewUI"; }
};
