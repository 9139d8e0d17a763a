#pragma once

#include "UIlib.h"
#include "CEditStyleLayoutUI.h"

// The reactions row under a message: chips flow like words and wrap; the
// replies bar that the header item parks at the end of the row shares the
// chips' line when they are few (one line, or a last line of one), else it
// starts a line of its own.
class CMessageEmojiReactionLayoutUI : public DuiLib::CEditStyleLayoutUI {
public:
    LPCTSTR GetClass() const override { return L"MessageEmojiReactionLayoutUI"; }
    // The child parked last (not owned apart from being a child), or null.
    void SetTrailingControl(DuiLib::CControlUI* control);
    DuiLib::CControlUI* GetTrailingControl() const { return trailing_; }
    // A removed trailing control is forgotten.
    bool RemoveAt(int index, bool doNotDestroy = false) override;

protected:
    DuiLib::CControlUI* GetTrailingChild() const override;

private:
    DuiLib::CControlUI* trailing_ = nullptr;
};
