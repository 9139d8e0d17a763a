// The compose box's keyboard shortcuts.
#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "container/CHVWndContainer.h"
#include "notification/ThreadTimers.h"

namespace {

bool IsDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// The character the message loop's translation made of a key-down, or 0.
WPARAM TranslatedCharacter(WPARAM key, bool ctrl) {
    if (key == VK_RETURN) return ctrl ? L'\n' : L'\r';
    if (key == VK_TAB) return L'\t';
    if (ctrl && key >= 'A' && key <= 'Z') return key - 'A' + 1;
    return 0;
}

// A shortcut the filter took must not act a second time as the character
// the loop already queued for it (Ctrl+V would paste again, Ctrl+I would
// type a tab, Shift+Enter would break the line twice).
void DropTranslatedCharacter(HWND window, WPARAM key, bool ctrl) {
    const WPARAM character = TranslatedCharacter(key, ctrl);
    MSG next;
    if (!character || !window ||
        !::PeekMessageW(&next, window, WM_CHAR, WM_CHAR, PM_NOREMOVE | PM_NOYIELD) || next.wParam != character)
        return;
    ::PeekMessageW(&next, window, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD);
}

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
    DropTranslatedCharacter(paintManager_ ? paintManager_->GetPaintWindow() : nullptr, wParam, ctrl);
    return 0;
}

void CChatInputBoxHelper::HoldReadOnly() { SetTimerOn(readOnlyTimer_, 50, &timerProc_); }
