#pragma once

#include "window/CQUIWindowBaseImpl.h"

// A small help window with an arrow (class "qScheduleHelpTipWithArrow",
// layout 436) that shows a text next to a control of a meeting window and
// closes itself when it loses the focus. The owner creates the object once
// and shows its window when asked for help; the window is sized to its text,
// at most 270 logical pixels wide.
class CScheduleHelpTipWithArrow : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 436;
    static constexpr int kWidthLimit = 270;
    static constexpr int kFallbackHeight = 120;

    UINT GetSkinResId() override { return kLayout; }

    // Shows `text` and sizes the tip to it; nothing for null or without the
    // text control.
    void SetText(const wchar_t* text);
    // Takes a new DPI: the layout is scaled and the tip sized again.
    void OnDpiChanged(UINT dpi);
    // Sizes the window to the text without moving or activating it.
    void LayoutTip();

protected:
    LPCTSTR GetWindowClassName() const override { return L"qScheduleHelpTipWithArrow"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    DuiLib::CLabelUI* info_ = nullptr;
    DuiLib::CControlUI* container_ = nullptr;
    DuiLib::CControlUI* background_ = nullptr;
    DuiLib::CControlUI* arrow_ = nullptr;
};
