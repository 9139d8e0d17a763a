// The compose box's keyboard shortcuts.
#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "container/CHVWndContainer.h"
#include "notification/ThreadTimers.h"
#include "utils/UIWindowUtils.h"

namespace {

bool IsDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

LRESULT CChatInputBoxHelper::MessageHandler(UINT message, WPARAM wParam, LPARAM /*lParam*/, bool& handled) {
    if (message != WM_KEYDOWN || !edit_ || !edit_->IsFocused()) return 0;
    const bool ctrl = IsDown(VK_CONTROL), shift = IsDown(VK_SHIFT), alt = IsDown(VK_MENU);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    bool acted = true;
    switch (wParam) {
    case VK_TAB:
        if (!(acted = container.IsFontStyleWindowVisible())) break;
        container.FocusFontStyleWindow();
        break;
    case VK_RETURN:
        if (!(acted = shift && inputHandler_)) break;
        inputHandler_->InsertLineBreak();
        break;
    case '8':
        if ((acted = ctrl && shift)) ToggleBulletList();
        break;
    case 'B':
        if ((acted = ctrl)) ToggleBold();
        break;
    case 'I':
        if ((acted = ctrl)) ToggleItalic();
        break;
    case 'V':
        if (!(acted = ctrl && !alt && inputHandler_)) break;
        inputHandler_->PasteText();
        inputHandler_->PastePictures();
        break;
    case 'X':
        if ((acted = ctrl && shift)) ToggleStrikeout();
        break;
    default: acted = false; break;
    }
    if (!acted) return 0;
    handled = true;
    // Taken here, the key must not act again as its character (Ctrl+V would
    // paste twice, Ctrl+I type a tab, Ctrl+Shift+X complete a cut).
    DropTranslatedCharacter(paintManager_ ? paintManager_->GetPaintWindow() : nullptr, wParam, ctrl);
    return 0;
}

void CChatInputBoxHelper::HoldReadOnly() { SetTimerOn(readOnlyTimer_, 50, &timerProc_); }
