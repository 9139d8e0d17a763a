#pragma once

#include "Cmm/CmmString.h"
#include "windows/CNewTooltipWnd.h"

// A short dark tip at a conversation's emoji button telling the user
// something about emoji. It never takes the focus and goes after two
// seconds; a new tip replaces the one showing. The window container keeps
// one.
class CEmojiNotificationWnd : public CNewTooltipWnd {
public:
    static constexpr UINT_PTR kHideTimer = 1000;
    static constexpr UINT kShowMs = 2000;
    static constexpr int kMaxTextWidth = 180;

    CEmojiNotificationWnd();
    ~CEmojiNotificationWnd() override;

    // Shows `text` at the button and starts the two seconds again.
    virtual void ShowAtButton(DuiLib::CControlUI* button, const Cmm::CStringT<wchar_t>& text);
    // Stops the timer and closes the tip's window. True.
    bool Hide() override;

    // The conversation the tip was last shown for.
    Cmm::CStringT<wchar_t> sessionId;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
