#pragma once

#include "dialogs/RichMsgBox.h"
#include "windows/CShadowImpl.h"

// The disclaimer the host asks the user to accept at sign-in, with a drop
// shadow. The user's one answer goes to the host (accept or decline) and is
// reported to the web service; closing the box in any other way declines.
class CLoginDisclaimerWnd : public RichMsgBox, public CShadowImpl<CLoginDisclaimerWnd> {
public:
    CLoginDisclaimerWnd() { SetShadowEnabled(true); }

    void OnOK() override;
    void OnCancel() override;
    bool IsAnswered() const { return answered_; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Gives the host the answer, once per window.
    void Answer(bool accepted);

    bool answered_ = false;
};
