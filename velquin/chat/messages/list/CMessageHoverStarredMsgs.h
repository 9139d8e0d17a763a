#pragma once

#include "chat/messages/list/CMessageHoverOptionSession.h"

// The hover bar of the starred-messages page: a star toggle and a jump to the
// message in its conversation (layout 796). It floats in the row's menu
// container; its controls are built the first time it is shown, and its
// width is 0 until then. UI thread only.
class CMessageHoverStarredMsgs : public CMessageHoverOptionBase {
public:
    explicit CMessageHoverStarredMsgs(DuiLib::CPaintManagerUI* manager) : CMessageHoverOptionBase(manager) {}

    // Places the bar; a new row reads the message's star state.
    void ShowForItem(CMessageItemBase* item) override;
    bool HasFocusedControl() override;

    // The two controls' widths with their paddings, in device pixels; 0
    // until the bar was first shown.
    int GetWidth() const { return m_barWidth; }
    DuiLib::COptionUI* GetStarOption() const { return m_starOption; }
    DuiLib::CButtonUI* GetJumpButton() const { return m_jumpButton; }

protected:
    // Builds the controls once (needs a paint manager); false without them.
    virtual bool InitControls(DuiLib::CPaintManagerUI* manager);
    // Selects the star option by the item's message and sets its tooltip.
    void ReadStarState(CMessageItemBase* item);
    bool OnButtonNotify(void* param);

    DuiLib::COptionUI* m_starOption = nullptr;
    DuiLib::CButtonUI* m_jumpButton = nullptr;
    int m_barWidth = 0;

private:
    void SetStarred(bool starred);
};

// The starred bar of the conversation info panel's starred list: it sits in
// the row itself (not its menu container) at its own floating place, and
// reads the star state at every showing.
class CMessageHoverStarredMsgsRightPanel : public CMessageHoverStarredMsgs {
public:
    using CMessageHoverStarredMsgs::CMessageHoverStarredMsgs;

    void ShowForItem(CMessageItemBase* item) override;
    // Hides the bar when it serves `item`.
    void HideForItem(CMessageItemBase* item) override;

protected:
    bool InitControls(DuiLib::CPaintManagerUI* manager) override;
};
