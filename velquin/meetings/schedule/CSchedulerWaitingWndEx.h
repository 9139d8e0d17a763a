#pragma once

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"

// Told when the waiting window is closed.
class ISchdeuleWaitingSink {
public:
    virtual ~ISchdeuleWaitingSink() {}
    // `cancelled`: 0 when closed by OK or Enter, 1 for any other close.
    virtual void OnWaitingWindowClosed(int cancelled) = 0;
};

// The waiting window of the scheduling flow (class "CQPWaitingScheduleWndCls",
// layout 207): an animation with a text while a request runs, which turns into
// a red error text with an OK button. Closing only hides it; its owner keeps
// the object and shows it again for the next request. The window container
// keeps a second one, without sink, as its wait-or-error box.
class CSchedulerWaitingWndEx : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 207;

    // `sink` (may be null) outlives the window object.
    explicit CSchedulerWaitingWndEx(ISchdeuleWaitingSink* sink = nullptr) : sink_(sink) {}

    UINT GetSkinResId() override { return kLayout; }

    // Waiting: the text and the playing animation, no button and no error.
    virtual void ShowWaiting();
    // The waiting state with `text` as its text.
    virtual void ShowInfo(const Cmm::CStringT<wchar_t>& text);
    // Error: `text` in red and the OK button; the animation stops and hides.
    virtual void ShowErrorText(const Cmm::CStringT<wchar_t>& text);

protected:
    LPCTSTR GetWindowClassName() const override { return L"CQPWaitingScheduleWndCls"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override;
    void OnDialogCancel() override;

private:
    void OnCloseMessage(WPARAM byOk);
    void ForgetControls();

    ISchdeuleWaitingSink* sink_;
    DuiLib::CButtonUI* ok_ = nullptr;
    DuiLib::CGifAnimUI* animation_ = nullptr;
    DuiLib::CLabelUI* info_ = nullptr;
    DuiLib::CRichEditUI* error_ = nullptr;
};
