#pragma once

#include "chat/messages/items/CMessageItemBase.h"

// A message row that can root a thread: its replies bar, comment area and
// comment paging. Until threads are shown in the list it holds no replies
// and every thread operation does nothing. UI thread only.
class CMessageThreadItem : public CMessageItemBase {
public:
    bool IsThreadItem() override { return true; }
    bool CanReplyInThread() override { return false; }

    // Whether the message roots a thread that has replies, and how many.
    virtual bool HasThreadReplies() { return false; }
    virtual int GetReplyCount() { return 0; }
    // The replies part of the accessible text ("3 replies"); empty without.
    virtual Text GetReplyDescription() { return Text(); }
    virtual bool AreCommentsExpanded() { return false; }
    virtual void RefreshReactions() {}
    virtual bool HasFocusWithin() { return false; }
    virtual void SetKeyboardNavigable(bool) {}
    virtual bool IsAvatarFocused() { return false; }
    virtual bool IsCommentAreaActive() { return false; }
    // The replies bar between the main column and the reactions row.
    virtual void DockRepliesBar(bool) {}
    virtual void AttachThreadArea() {}
    virtual void DetachThreadArea(bool /*autoDestroy*/) {}
    virtual DuiLib::CControlUI* GetMessageContainer() { return nullptr; }
    // Width of the replies bar and height of the comment area follow the row.
    virtual void RefreshThreadGeometry() {}
};
