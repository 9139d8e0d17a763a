#pragma once

#include "Cmm/CmmString.h"

// Who hears the reaction picker. Operations in the order the picker calls
// them; a reaction is the emoji text the back end keys it by.
class IEmojiReactionSelectWindowSink {
public:
    virtual ~IEmojiReactionSelectWindowSink() = default;
    virtual void OnReactionSelected(const Cmm::CStringT<wchar_t>& emoji) = 0;
    virtual void OnReactionWindowClosed() = 0;
    // Non-zero marks the emoji as chosen already in the picker.
    virtual int IsReactionChosen(const Cmm::CStringT<wchar_t>& emoji) = 0;
    // The picker's "more" button: switch to the full emoji picker.
    virtual void OnMoreEmoji() = 0;
    // Called right after the sink opened the picker.
    virtual void OnReactionWindowShown() = 0;
};
