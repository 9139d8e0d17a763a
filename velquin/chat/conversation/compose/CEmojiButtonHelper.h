#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/popups/IEmojiSelectWndSink.h"
#include "notification/CTimerProcStubTemplate.h"

namespace DuiLib {
class CControlUI;
}

// Wires a button to the shared emoji picker of the window container: resting
// on the button for 200 ms or clicking it opens the picker at the button;
// leaving the button lets the picker hide itself after 500 ms unless the
// pointer moved into it. The object is the picker's sink while it shows.
// UI thread only.
class CEmojiButtonHelper : public IEmojiSelectWndSink {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // Called with its context when the picker this object opened closes.
    using CloseCallback = void (*)(void* context);

    CEmojiButtonHelper();
    // Hides the picker when this object opened it, then stops both timers.
    ~CEmojiButtonHelper() override;
    CEmojiButtonHelper(const CEmojiButtonHelper&) = delete;
    CEmojiButtonHelper& operator=(const CEmojiButtonHelper&) = delete;

    // Attaches to a button (not owned; null detaches), leaving the previous
    // one. A button destroyed while attached is forgotten.
    void SetEmojiButton(DuiLib::CControlUI* button);
    DuiLib::CControlUI* GetEmojiButton() const { return button_; }
    // True opens the picker at the button (nothing without a button in a
    // window); false hides the container's picker. Both stop the timers.
    void ShowEmojiPicker(bool show);
    bool IsEmojiPickerShown() const { return pickerShown_ != 0; }
    void SetCloseCallback(CloseCallback callback, void* context);

    // IEmojiSelectWndSink: what this base does; derived classes act on a
    // choice.
    void OnEmojiSelected(IEmojiItem* emoji) override;
    void OnEmojiPickerClosed() override;
    void GetSessionId(Text& out) override;
    void GetTargetThreadId(Text& out) override;
    void OnBackToReactions() override;
    void OnEmojiPickerShown() override;

protected:
    void OnEmojiTimer(UINT_PTR timerId);

    int pickerMode_ = 0;  // 2: the picker's reaction presentation
    int noHover_ = 0;     // hovering neither opens nor hides the picker
    int skinned_ = 1;

private:
    bool OnButtonNotify(void* param);
    bool OnButtonDestroy(void* param);

    DuiLib::CControlUI* button_ = nullptr;
    int pickerShown_ = 0;
    CTimerProcStubTemplate<CEmojiButtonHelper> timerStub_;
    UINT_PTR hoverTimer_ = 0;
    UINT_PTR clickTimer_ = 0;
    CloseCallback closeCallback_ = nullptr;
    void* closeContext_ = nullptr;
};
