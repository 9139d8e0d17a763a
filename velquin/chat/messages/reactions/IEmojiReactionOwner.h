#pragma once

#include "Cmm/CmmString.h"

// What a reactions row asks of the message row it sits under: its ids, and
// the row changes reactions cause (a row with chips is never drawn as a
// continuation, and its replies bar moves into the chips' line). The message
// row with header and avatar implements it.
class IEmojiReactionOwner {
public:
    using Text = Cmm::CStringT<wchar_t>;
    virtual ~IEmojiReactionOwner() = default;
    virtual Text GetSessionId() const = 0;
    virtual Text GetMessageId() const = 0;
    // While the thread's comments show, no add-reaction button is offered.
    virtual bool AreCommentsExpanded() const = 0;
    virtual void ClearGroupedWithPrevious() = 0;
    virtual void UngroupNextItem() = 0;
    virtual void UpdateBodyMaxWidth() = 0;
    virtual void RecalcHeight() = 0;
    // True parks the replies bar in the reactions row; false takes it back.
    virtual void DockRepliesBar(bool dock) = 0;
};
