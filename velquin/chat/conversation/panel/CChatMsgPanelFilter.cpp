// The window's messages as the visible panel sees them before its controls do.
#include "chat/conversation/panel/CChatMsgPanel.h"

#include "chat/messages/list/CMessageContextList.h"
#include "chat/popups/CAtListWnd.h"
#include "chat/popups/CChatSlashCommandWnd.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "container/CHVWndContainer.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"
#include "richedit/TextLinkInfo.h"
#include "utils/UIWindowUtils.h"

namespace {

bool IsKeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

bool CtrlWithoutAlt() { return IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU); }

// The module's slash-command popup, found through its window (the window
// container keeps it to itself); null while none exists.
CChatSlashCommandWnd* FindSlashCommandWindow() {
    HWND window = ::FindWindowW(L"q_chat_slash_command_wnd_class", nullptr);
    if (!window || ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId()) return nullptr;
    return dynamic_cast<CChatSlashCommandWnd*>(DuiLib::CWindowWnd::FromHandle(window));
}

DuiLib::CControlUI* CALLBACK MatchPointer(DuiLib::CControlUI* control, LPVOID target) {
    return control == target ? control : nullptr;
}

// Whether `control` is still one of the panel's own controls. The pointer
// was posted earlier and is compared, never followed: the row that held it
// may have gone since.
bool OwnsControl(CChatMsgPanel& panel, const void* control) {
    return control && panel.FindControl(MatchPointer, const_cast<void*>(control), UIFIND_ALL) != nullptr;
}

bool IsTypingKey(UINT key) {
    return key == 'V' || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 186 && key <= 192) ||
           key == 229;
}

bool IsListFocused(CChatMsgPanel& panel) {
    DuiLib::CPaintManagerUI* manager = panel.GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    CListUIEx* list = panel.GetMessageList();
    for (DuiLib::CControlUI* c = focus; c && list; c = c->GetParent()) {
        if (c == list) return true;
    }
    return false;
}

// Keys of the compose box's popups; true when one took the key.
bool ForwardKeyToPopups(CChatMsgPanel& panel, UINT key) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    // While the mention list shows it takes Enter, Tab and the moving keys.
    if (container.IsAtListVisible()) {
        CAtListWnd* mentions = container.GetAtList();
        if (!mentions) return true;
        if (key == VK_RETURN) mentions->PickSelected();
        else mentions->OnKey(key);
        return true;
    }
    if (!container.IsSlashCommandListVisible()) return false;
    CChatSlashCommandWnd* slash = FindSlashCommandWindow();
    if (!slash) return false;
    switch (key) {
    case VK_TAB:
        if (!panel.IsComposeBoxFocused()) return false;
        slash->Complete(panel.GetComposeText());
        return true;
    case VK_RETURN:
        slash->CommitSelected();
        return true;
    default:
        slash->OnForwardedKey(key, panel.GetComposeText());
        return true;
    }
}

bool SwallowsCopy(CChatMsgPanel& panel) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    IPTUIChatDataManager* data = chat ? chat->GetDataManager() : nullptr;
    return data && !data->IsMessengerFeatureE() && !panel.IsComposeBoxFocused() &&
           !panel.GetListHelper().IsEditingTextFocused();
}

void PasteIntoComposeBox(CChatMsgPanel& panel) {
    panel.inputHandler->PasteText();
    panel.inputHandler->PastePictures();
}

// Up and Down move through the shown list's rows.
bool HandleListArrow(CChatMsgPanel& panel, UINT key) {
    CMessageContextList* temporary = panel.GetTemporaryList();
    CListUIEx* list = panel.GetMessageList();
    if (temporary && temporary->IsVisible() && !(list && list->IsVisible())) {
        if (CChatMessageListHelper* helper = panel.GetListHelperFor(temporary)) helper->HandleListKey(key);
        return true;
    }
    if (!list || !list->IsVisible()) return false;
    CChatMessageListHelper& helper = panel.GetListHelper();
    if (!helper.QueryOwnerState() && !helper.IsFocusInSelectedItem() && !helper.CanFocusSelectedItem() &&
        !helper.IsLinkActionItemFocused())
        return false;
    helper.HandleListKey(key);
    return true;
}

bool HandleKey(CChatMsgPanel& panel, UINT key) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    bool handled = false;
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
        if (!ForwardKeyToPopups(panel, key)) return false;
        // The popup took the key: its "\t" or "\r" is not typed as well.
        DropTranslatedCharacter(panel.GetPaintWindow(), key, IsKeyDown(VK_CONTROL));
        return true;
    case VK_ESCAPE:
        if (!container.IsAtListVisible() && !container.IsSlashCommandListVisible() &&
            !container.IsFontStyleWindowVisible())
            return false;
        container.HideInputPopups();
        return true;
    case 'C':
        // Ctrl+C is the list's copy or nothing; a plain "c" is typed.
        if (IsKeyDown(VK_CONTROL)) return SwallowsCopy(panel);
        break;
    case 'V':
        if (IsListFocused(panel) && CtrlWithoutAlt() && panel.inputHandler) {
            PasteIntoComposeBox(panel);
            handled = true;
        }
        break;
    default:
        if (key >= VK_PRIOR && key <= VK_DOWN && ForwardKeyToPopups(panel, key)) return true;
        break;
    }
    // A typed character while the list has the focus goes to the compose box.
    if (IsTypingKey(key) && !CtrlWithoutAlt() && IsListFocused(panel) && panel.composeBox)
        panel.composeBox->SetFocus();
    if ((key == VK_UP || key == VK_DOWN) && !container.IsAtListVisible()) handled = HandleListArrow(panel, key) || handled;
    return handled;
}

}  // namespace

void CChatMsgPanel::ForwardWheelToInputPopup(bool& handled, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND frame = GetMainFrameHwnd();
    if (!frame || !::IsWindowVisible(frame) || ::GetActiveWindow() != frame) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    CChatSlashCommandWnd* slash = FindSlashCommandWindow();
    RECT rect = {0, 0, 0, 0};
    if (slash && container.IsSlashCommandListVisible() && ::GetWindowRect(slash->GetHWND(), &rect) &&
        ::PtInRect(&rect, cursor)) {
        ::SendMessageW(slash->GetHWND(), message, wParam, lParam);
        handled = true;
        return;
    }
    HideInputPopups();
}

void CChatMsgPanel::HideInputPopups() { CHVWndContainer::GetInstance().HideInputPopups(); }

LRESULT CChatMsgPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = false;
    if (!GetChatUIManagerImpl() || !IsVisible()) return 0;
    switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: HideInputPopups(); break;
    case WM_MOUSEWHEEL: ForwardWheelToInputPopup(handled, message, wParam, lParam); break;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam), handled); break;
    case WM_TEXTLINK_CLICKED:
        // Only an edit still in this panel: its row may have gone since the post.
        if (paintManager && OwnsControl(*this, reinterpret_cast<const void*>(wParam))) {
            if (auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(reinterpret_cast<DuiLib::CControlUI*>(wParam)))
                OnMessageLinkClicked(edit);
            handled = true;
        }
        break;
    case WM_KEYDOWN: handled = HandleKey(*this, static_cast<UINT>(wParam)); break;
    default: break;
    }
    return 0;
}
