#pragma once

#include "bases/CPTUIWinPopupBase.h"
#include "search/quick/IMenuWindow.h"

namespace DuiLib {
class CRichEditUI;
}

// A popup that never takes the activation, attached to an edit: placed 8
// pixels left of the edit's left edge at its bottom, shown for a text and
// hidden again. The edit is not owned; its window must outlive the popup's
// window (the popup is owned by it).
class CMenuWindowBase : public IMenuWindow, public CPTUIWinPopupBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLeftOffset = 8;

    // Creates `popup`'s window owned by `parent` (zero size, the edit's scale
    // factor) and attaches it to `edit`: text changes and keys of the edit
    // reach the popup. False when the window could not be made.
    static bool CreateBelowEdit(DuiLib::CRichEditUI* edit, CMenuWindowBase* popup, HWND parent);

    // Places the popup at the edit's bottom left (less 8) and shows it without
    // activation, then OnShownChanged(true).
    void ShowBelowEdit();
    // ShowForText with the edit's current text (the base's form).
    void ShowForEditText();
    DuiLib::CRichEditUI* GetEdit() const { return edit_; }
    const Text& GetCurrentText() const { return text_; }

    // IMenuWindow
    void ShowForText(const Text& text) override;
    void Hide() override;
    bool IsShown() override;
    bool IsCursorInside() override;
    void OnKeyDown(UINT) override {}
    void DismissUnlessCursorInside() override;
    void Dismiss() override;
    void EnableTextTracking(bool enable) override { tracking_ = enable; }
    bool IsTextTrackingEnabled() override { return tracking_; }
    bool PrepareForText(const Text& text) override {
        text_ = text;
        return false;
    }
    void OnShownChanged(bool) override {}

protected:
    // The base's ShowForText, which derived popups may delay.
    void ShowForTextNow(const Text& text);
    // The popup's top-left under the edit, in logical screen units.
    bool EditAnchor(POINT& anchor);
    void SetCurrentText(const Text& text) { text_ = text; }
    // The edit's notifications: focus and keys.
    virtual bool OnEditNotify(void* param);
    bool OnEditDestroyed(void* param);
    void DetachEdit();
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LPCTSTR GetWindowClassName() const override { return L"QPPTMenuWindowClass"; }

private:
    DuiLib::CRichEditUI* edit_ = nullptr;
    Text text_;
    bool tracking_ = true;
};
