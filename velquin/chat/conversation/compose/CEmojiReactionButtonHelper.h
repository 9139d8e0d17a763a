#pragma once

#include "chat/conversation/compose/CEmojiButtonHelper.h"
#include "chat/popups/IEmojiReactionSelectWindowSink.h"

// Wires a button to the shared reaction picker: resting on it for 500 ms or
// clicking it opens the picker at the button; leaving it starts the picker's
// own 1000 ms hide timer. The picker's "more" button swaps the same button
// over to the full emoji picker (in its reaction presentation, which does not
// hide on leaving); closing that picker swaps it back. UI thread only.
class CEmojiReactionButtonHelper : public IEmojiReactionSelectWindowSink, public CEmojiButtonHelper {
public:
    CEmojiReactionButtonHelper();
    // Hides the reaction picker when this object opened it, then stops its
    // timers; the emoji-button base then does the same for its picker.
    ~CEmojiReactionButtonHelper() override;

    // Attaches to a button (not owned; null detaches), leaving the previous
    // one. A button destroyed while attached is forgotten.
    void SetReactionButton(DuiLib::CControlUI* button);
    DuiLib::CControlUI* GetReactionButton() const { return reactionButton_; }
    // True opens the reaction picker at the button (nothing without a button
    // in a window); false hides the container's reaction picker. Both stop
    // this object's two timers.
    void ShowReactionWindow(bool show);
    bool IsReactionWindowShown() const { return reactionShown_ != 0; }
    // True only while this object itself swaps the two pickers: the close
    // notices the swap causes are not the user's.
    bool IsSwitchingPickers() const { return switching_ != 0; }

    // IEmojiReactionSelectWindowSink: what this base does; derived classes
    // act on a choice.
    void OnReactionSelected(const Text& emoji) override;
    void OnReactionWindowClosed() override;
    int IsReactionChosen(const Text& emoji) override;
    void OnMoreEmoji() override;
    void OnReactionWindowShown() override;

    // The emoji picker opened by the swap: closing it hands the button back
    // to the reaction picker; "back" reopens the reaction picker at once.
    void OnEmojiPickerClosed() override;
    void OnBackToReactions() override;

private:
    void OnReactionTimer(UINT_PTR timerId);
    bool OnReactionButtonNotify(void* param);
    bool OnReactionButtonDestroy(void* param);

    DuiLib::CControlUI* reactionButton_ = nullptr;
    int reactionShown_ = 0;
    int switching_ = 0;
    CTimerProcStubTemplate<CEmojiReactionButtonHelper> reactionTimerStub_;
    UINT_PTR reactionHoverTimer_ = 0;
    UINT_PTR reactionClickTimer_ = 0;
};
