#pragma once

#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/CMessageHoverOptionSession.h"

namespace DuiLib {
class CPaintManagerUI;
}

// The hover bar of a starred list: a star toggle and a jump to the message
// in its conversation. Its buttons come with the hover bars; until then it
// has no controls and its width stays 0 (the list's rows then keep the
// smallest room for it).
class CMessageHoverStarredMsgs : public CMessageHoverOptionBase {
public:
    explicit CMessageHoverStarredMsgs(DuiLib::CPaintManagerUI* manager) : manager_(manager) {}
    // The bar's width in device pixels; 0 until it was first laid out.
    int GetWidth() const { return width_; }
    DuiLib::CPaintManagerUI* GetManager() const { return manager_; }

private:
    DuiLib::CPaintManagerUI* manager_;  // borrowed
    int width_ = 0;
};

// The list helper of the starred-message lists (the starred page and the
// info panel's starred section). It is the common helper with the starred
// hover bar; the rows' menu, unstarring and jumping to a message come with
// the starred list's menus and act through this class.
class CStarredMessageListHelper : public CChatMessageListHelper {
public:
    CMessageHoverOptionBase* CreateHoverOptionBar() override;
    // The hover bar as the starred one (null before Attach).
    CMessageHoverStarredMsgs* GetStarredHoverBar() const;
};
