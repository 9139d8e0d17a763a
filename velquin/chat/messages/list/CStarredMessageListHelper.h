#pragma once

#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/CMessageHoverStarredMsgs.h"

// The list helper of the starred-messages page: the common helper with the
// starred hover bar (star toggle, jump to the message).
class CStarredMessageListHelper : public CChatMessageListHelper {
public:
    CMessageHoverOptionBase* CreateHoverOptionBar() override;
    // A starred list shows no replies: a thread change only brings the
    // row's posted-in line up to date (`force` does not matter).
    void RefreshThreadItem(const Text& sessionId, const Text& messageId, bool force) override;
    // The hover bar as the starred one (null before Attach).
    CMessageHoverStarredMsgs* GetStarredHoverBar() const;
    // A starred list never edits or deletes a text from its rows: the menu
    // is built with the list flag set, whatever the row passes.
    int ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI* item,
                        const Text& filePath, int menuKind, DuiLib::CControlUI* sameItem, int extra) override;
};

// The list helper of the conversation info panel's starred list: the
// right-panel bar, and no menu-open flag on its list, so the list still
// scrolls with the wheel while a row's menu is open.
class CStarredMessageListRightPanelHelper : public CStarredMessageListHelper {
public:
    CMessageHoverOptionBase* CreateHoverOptionBar() override;
    void OnMenuShown() override {}
    void OnMenuClosed() override {}
};
