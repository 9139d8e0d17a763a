#pragma once

#include <memory>

#include "Cmm/CmmString.h"
#include "windows/CPopupWindow.h"

class CLayeredWndFrame;
namespace DuiLib {
class CHorizontalTabBarUI;
class COptionUI;
}  // namespace DuiLib

// Told which style the user toggled on the font-style bar. The conversation's
// input box implements it and answers with SetStyleStates.
class IFontStyleWndSink {
public:
    virtual ~IFontStyleWndSink() = default;
    // `style`: bold 1, italic 2, strikethrough 4, bulleted list 8.
    virtual void OnFontStyleClicked(int style) = 0;
};

// The small floating bar above a conversation's input with four toggles:
// bold, italic, strikethrough and bulleted list. It never takes activation,
// shows each style's state in its image and accessible name, tells its sink
// which style was clicked and has the change announced. The window container
// owns one, re-made when owner key, sink or paint manager change.
class CFontStyleWnd : public CPopupWindow {
public:
    static constexpr UINT kLayout = 873;
    enum Style { kBold = 1, kItalic = 2, kStrikethrough = 4, kBulletedList = 8 };

    // `sink` and `paintManager` (the input box's window) are borrowed.
    CFontStyleWnd(const Cmm::CStringT<wchar_t>& key, IFontStyleWndSink* sink, DuiLib::CPaintManagerUI* paintManager);
    ~CFontStyleWnd() override;

    using CPopupWindow::Create;
    // Creates the hidden bar (WS_POPUP, tool window, then layered) over
    // `parent`; its DPI follows `dpiHint` when not 0. The handle or null.
    virtual HWND Create(HWND parent, int dpiHint);
    // Places the bar just above and right of `point` (screen pixels), kept
    // on screen, and shows it without activation with its shadow frame.
    void ShowBarAt(POINT point);
    // Stores the four flags and shows them in the buttons' images and
    // accessible names; nothing unless all four buttons exist.
    void SetStyleStates(bool bold, bool italic, bool strikethrough, bool bulletedList);
    // Hides the frame and the window; whether the window was visible.
    bool Hide() override;

    // What the window container asks: the states, then the bar at `anchor`.
    virtual void ShowWithStates(const int (&states)[4]);
    virtual void UpdateButtons(int bold, int italic, int strikethrough, int bulletedList);

    bool GetStyleState(Style style) const;
    DuiLib::COptionUI* GetButton(Style style) const;

    Cmm::CStringT<wchar_t> key;
    int kind = 0;
    POINT anchor = {0, 0};  // screen pixels, set by the container
    IFontStyleWndSink* sink = nullptr;
    DuiLib::CPaintManagerUI* paintManager = nullptr;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPFontSizeWndClass"; }
    UINT GetSkinResId() override { return kLayout; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContentCreated() override {}
    void GetContentSize(SIZE& size) override;

private:
    struct ButtonInfo;
    static const ButtonInfo& Info(int index);
    int IndexOf(DuiLib::CControlUI* control) const;
    void InitBar();
    bool OnButtonNotify(void* param);
    void OnButtonClicked(int index);
    bool OnKeyDown(UINT vk);
    void OnDestroyed();
    bool HasButtons() const;

    DuiLib::CHorizontalTabBarUI* bar_ = nullptr;
    DuiLib::COptionUI* buttons_[4] = {nullptr, nullptr, nullptr, nullptr};
    std::unique_ptr<CLayeredWndFrame> frame_;
    bool states_[4] = {false, false, false, false};
};
