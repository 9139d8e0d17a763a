#pragma once
#include "CWindowWnd.h"

namespace DuiLib {

// A pop-up shown without a loop of its own (a drop-down, a tip), of which
// one shows at a time: showing one hides the one shown before, and a menu
// about to open hides the one showing (HideShowingInstance).
class CModelessWindow : public CWindowWnd {
public:
    ~CModelessWindow() override;
    // Shows (without taking activation) or hides the window; a shown window
    // becomes the showing instance.
    void ShowModeless(bool bShow = true);
    // The instance showing now, or null.
    static CModelessWindow* GetShowingInstance();
    // Hides the instance showing now; nothing when none shows.
    static void HideShowingInstance();

protected:
    // Forgets the showing instance when its window hides or goes.
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
};

} // namespace DuiLib
