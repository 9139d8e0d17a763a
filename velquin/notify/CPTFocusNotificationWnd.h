#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "window/CQUIWindowBaseImpl.h"

class CPTFocusNotificationWnd;

// Told when the user dismisses a notice window.
class IFocusNotificationMgrSink {
public:
    virtual ~IFocusNotificationMgrSink() = default;
    virtual void OnNoticeClicked(CPTFocusNotificationWnd* window) = 0;
    virtual void OnNoticeClosed(CPTFocusNotificationWnd* window) = 0;
};

// One short notice: a text over the working window, top-most, never
// activated. A left click anywhere on it (or its close button, when it has
// one) dismisses it through the sink.
class CPTFocusNotificationWnd : public CQUIWindowBaseImpl {
public:
    // Width limits of the text: selector 1 is 100 logical pixels, any other 500.
    static constexpr int kNarrowWidth = 100;
    static constexpr int kWideWidth = 500;
    static constexpr int kTextFont = 18;

    UINT GetSkinResId() override { return 289; }
    void InitControls() override;

    // Stores the text when it changed, shows it and sizes the window to it
    // (keeping its place and stacking).
    void SetText(const Cmm::CStringT<wchar_t>& text);
    const Cmm::CStringT<wchar_t>& GetText() const { return text_; }
    void SetClosable(bool closable) { closable_ = closable; }
    void SetWidthSelector(int selector) { selector_ = selector; }
    // The sink (borrowed; it outlives the window) and the label shown.
    void SetSink(IFocusNotificationMgrSink* sink) { sink_ = sink; }
    DuiLib::CLabelUI* GetMessageLabel() const { return message_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"qFocusNotificationWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FitToText();

    Cmm::CStringT<wchar_t> text_;
    DuiLib::CLabelUI* message_ = nullptr;
    DuiLib::CControlUI* close_ = nullptr;
    DuiLib::CControlUI* titleArea_ = nullptr;
    bool closable_ = false;
    int selector_ = 1;
    IFocusNotificationMgrSink* sink_ = nullptr;
};
