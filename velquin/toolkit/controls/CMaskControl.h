#pragma once

#include "UIlib.h"
#include "controls/IFakePopupViewHost.h"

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
    // The view that the mask greys the window for (borrowed; null removes
    // it); Close asks it to close.
    virtual void SetHost(IFakePopupViewHost* host) { m_pHost = host; }
    virtual void Close();
    IFakePopupViewHost* GetHost() const { return m_pHost; }

    // True, after telling the listener and asking the host to close, when
    // the mask is visible and `key` is Escape; owners consume the key then.
    static bool IsEscapeKey(CMaskControl* mask, UINT key);

private:
    IMaskControlListener* m_pListener = nullptr;
    IFakePopupViewHost* m_pHost = nullptr;
};

// The mask of the profile card, under its own class name.
class CProfileCardMaskView : public CMaskControl {
public:
    LPCTSTR GetClass() const override { return L"ProfileCardMaskViewUI"; }
};
