// The picker's input: tabs, clicks, keys, the more menu with its file dialog,
// and the rules that close it.
#include <commdlg.h>

#include "chat/conversation/panel/UploadFileChooser.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/emoji/CCustomEmojiPanelUI.h"
#include "chat/popups/emoji/CGiphyPanelUI.h"
#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"
#include "chat/services/CEmojiHelper.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kPickerMenuItemHeight = 32;
constexpr DWORD kEmojiFileBuffer = 5200;
// One file, the read-only box hidden (0x81804).
constexpr DWORD kEmojiFileFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
const wchar_t kEmojiFileFilter[] = L"Image file (*.jpg;*.png;*.gif)\0*.jpg;*.jpeg;*.png;*.gif\0\0";

bool IsVisibleControl(DuiLib::CControlUI* control) {
    return control && control->IsVisible();
}

}  // namespace

LRESULT CEmojiSelectWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == kHideTimer) {
            StopHideTimer();
            Hide();
            return 0;
        }
        break;
    case WM_MOUSEMOVE: OnMouseMove(lParam); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case kStopHideMessage: StopHideTimer(); return 0;
    case WM_ACTIVATE:
        if (OnActivate(wParam, lParam)) return 0;
        break;
    case WM_KEYDOWN:
        if (OnKeyDown(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_DESTROY:
        // The owner window going away takes this window along: the sink
        // still hears that the picker closed.
        if (shown) Hide();
        StopHideTimer();
        ClearControls();
        ::RemovePropW(GetHWND(), L"PROP_INVISIBLE_LAYERED_WINDOW");
        break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

// ---- notifications ---------------------------------------------------------------------

void CEmojiSelectWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED) {
        OnTabSelected(msg.pSender);
    } else if (msg.sType == DUI_MSGTYPE_CLICK) {
        OnClick(msg.pSender);
    }
}

void CEmojiSelectWnd::OnTabSelected(DuiLib::CControlUI* tab) {
    if (!tab || (tab != tabQm_ && tab != tabCustom_ && tab != tabUnicode_ && tab != tabGif_)) return;
    auto shows = [&](DuiLib::CControlUI* control, bool show) {
        if (control) control->SetVisible(show);
    };
    const bool custom = tabCustom_ && tabCustom_->IsSelected();
    const bool unicode = !custom && tabUnicode_ && tabUnicode_->IsSelected();
    const bool gif = !custom && !unicode && tabGif_ && tabGif_->IsSelected();
    if (tabQm_ && tabQm_->IsSelected() && !custom && !unicode) {
        shows(customPanel_, false);
        shows(unicodePanel_, false);
        shows(moreButton_, false);
        shows(giphyPanel_, false);
        shows(skinToneBar_, false);
        return;
    }
    shows(customPanel_, custom);
    shows(unicodePanel_, unicode);
    shows(moreButton_, custom);
    shows(giphyPanel_, gif);
    CEmojiHelper* helper = GetEmojiHelper();
    shows(skinToneBar_, unicode && helper && helper->IsEmojiSetLoaded());
    if (gif && giphyPanel_) giphyPanel_->OnShown();
}

void CEmojiSelectWnd::OnClick(DuiLib::CControlUI* control) {
    if (!control) return;
    if (control == moreButton_) {
        ShowMoreMenu();
    } else if (control == deleteCancel_) {
        LeaveDeleteMode(true);
    } else if (control == deleteConfirm_) {
        if (customPanel_) customPanel_->DeleteMarked();
        LeaveDeleteMode(true);
    } else if (control == collapseButton_) {
        if (sink) sink->OnBackToReactions();
    }
}

// ---- the more menu and its file dialog --------------------------------------------------

void CEmojiSelectWnd::ShowMoreMenu() {
    if (menu_.IsVisible() || menu_.GetPendingOwner() || !::IsWindow(m_hWnd)) return;
    menu_.RemoveAllItems();
    menu_.AddItem(kAddCustomEmoji, LoadResString(10678).GetString(), L"", -1, -1, false, kPickerMenuItemHeight, 0,
                  L"", L"");
    if (customPanel_ && customPanel_->GetItemCount() > 0) {
        menu_.AddItem(kDeleteCustomEmoji, LoadResString(10677).GetString(), L"", -1, -1, false,
                      kPickerMenuItemHeight, 0, L"", L"");
    }
    POINT at = {0, 0};
    RECT button = {0, 0, 0, 0};
    if (moreButton_) {
        button = moreButton_->GetPos();
        ClientToScreenRect(&button);
    }
    ::GetCursorPos(&at);
    if (!::PtInRect(&button, at)) at = POINT{button.right, button.bottom};
    DuiLib::CHighDpi::ToLogic(at, this);
    menu_.SetScaleFactor(GetScaleFactor());
    menu_.SetDpi(GetDpi());
    menu_.sink = this;
    menu_.CreateMenuWindow(GetHWND());
    menu_.Show(GetHWND(), at, false, true, 0, false, false, nullptr);
}

void CEmojiSelectWnd::OnMenuCommand(int id) {
    if (id == kAddCustomEmoji) {
        const std::vector<WideText> paths = ChooseEmojiFile();
        if (!paths.empty() && customPanel_) customPanel_->UploadFiles(paths);
    } else if (id == kDeleteCustomEmoji) {
        EnterDeleteMode();
    }
}

std::vector<WideText> CEmojiSelectWnd::ChooseEmojiFile() {
    std::vector<WideText> paths;
    fileDialogOpen_ = 1;
    if (IUploadFileChooser* chooser = GetInstalledUploadFileChooser()) {
        std::vector<WideText> chosen;
        if (chooser->Choose(GetHWND(), nullptr, chosen) && !chosen.empty()) paths.push_back(chosen.front());
    } else {
        std::vector<wchar_t> buffer(kEmojiFileBuffer + 1, L'\0');
        OPENFILENAMEW ofn = {};
        ofn.lStructSize = sizeof(ofn);
        ofn.hwndOwner = GetHWND();
        ofn.lpstrFilter = kEmojiFileFilter;
        ofn.lpstrFile = buffer.data();
        ofn.nMaxFile = kEmojiFileBuffer;
        ofn.Flags = kEmojiFileFlags;
        if (::GetOpenFileNameW(&ofn) && buffer[0]) paths.push_back(WideText(buffer.data()));
    }
    fileDialogOpen_ = 0;
    return paths;
}

// ---- keys ---------------------------------------------------------------------------------

bool CEmojiSelectWnd::OnKeyDown(UINT key) {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    if (key == VK_ESCAPE) {
        if (!::IsWindow(m_hWnd) || !::IsWindowVisible(m_hWnd)) return false;
        Hide();
        return true;
    }
    if (key == VK_RETURN && focus && focus == moreButton_) ShowMoreMenu();
    if (key != VK_RETURN && key != VK_SPACE && (key < VK_LEFT || key > VK_DOWN)) return false;
    const bool onTab = focus && (focus == tabCustom_ || focus == tabGif_ || focus == tabUnicode_);
    if (onTab && (key == VK_LEFT || key == VK_RIGHT)) return false;
    return PassKeyToPanels(key);
}

bool CEmojiSelectWnd::PassKeyToPanels(UINT key) {
    if (IsVisibleControl(giphyPanel_)) giphyPanel_->OnKeyDown(key);
    if (IsVisibleControl(unicodePanel_)) unicodePanel_->OnKeyDown(key);
    if (IsVisibleControl(customPanel_)) customPanel_->OnKeyDown(key);
    return true;
}

// ---- closing rules ------------------------------------------------------------------------

void CEmojiSelectWnd::OnMouseMove(LPARAM lParam) {
    if (mouseInside_) return;
    RECT client = {0, 0, 0, 0};
    GetClientRect(&client);
    const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (!::PtInRect(&client, at)) return;
    mouseInside_ = 1;
    TrackMouseLeave(m_hWnd);
    ::PostMessageW(m_hWnd, kStopHideMessage, 0, 0);
}

void CEmojiSelectWnd::OnMouseLeave() {
    if (!IsBusy()) StartHideTimer();
    mouseInside_ = 0;
}

bool CEmojiSelectWnd::OnActivate(WPARAM wParam, LPARAM lParam) {
    if (!LosesActivationToStranger(m_hWnd, wParam, lParam) || IsBusy()) return false;
    const HWND activated = reinterpret_cast<HWND>(lParam);
    // The owner window taking the activation back (the compose box focused
    // while Ctrl picks several emoji) leaves the picker: the owner's own
    // clicks, keys and moves close it through the message filter.
    if (activated && activated == ::GetWindow(m_hWnd, GW_OWNER)) return false;
    if (shown) Hide();
    return false;
}

LRESULT CEmojiSelectWnd::MessageHandler(UINT message, WPARAM, LPARAM, bool& handled) {
    handled = false;
    if (IsOwnerClosingMessage(message) && ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd)) Hide();
    return 0;
}
