#pragma once

#include "Cmm/CmmString.h"

class IEmojiItem;

// Who hears the emoji picker. Operations in the order the picker calls them.
class IEmojiSelectWndSink {
public:
    // An emoji was chosen (the picker's item; valid during the call).
    virtual void OnEmojiSelected(IEmojiItem* emoji) = 0;
    // The picker closed (selection, auto-hide, focus loss or a hide asked).
    virtual void OnEmojiPickerClosed() = 0;
    virtual void GetSessionId(Cmm::CStringT<wchar_t>& out) = 0;
    virtual void GetTargetThreadId(Cmm::CStringT<wchar_t>& out) = 0;
    // The picker's way back to the reaction picker it was opened from.
    virtual void OnBackToReactions() = 0;
    virtual ~IEmojiSelectWndSink() = default;
    // Called right after the sink opened the picker.
    virtual void OnEmojiPickerShown() = 0;
};
