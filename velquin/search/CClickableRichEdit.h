#pragma once

#include "UIlib.h"

// The main window's search box ("ClickableRichEdit"): a rich edit that also
// posts "ClickableRichEditClick" on a left button press and
// "ClickableRichEditKeydown" (wParam: the virtual key) on a key press, both
// asynchronously through its paint manager, before the edit handles them.
class CClickableRichEdit : public DuiLib::CRichEditUI, public DuiLib::IMessageFilterUI {
public:
    CClickableRichEdit();
    ~CClickableRichEdit() override;

    LPCTSTR GetClass() const override { return L"ClickableRichEditUI"; }
    // The edit's message hook: never stops a message.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
};
