// The code-snippet row's actions: its controls' notifications, copy, save
// and edit from the menu, resend, menu and hover, and accessibility.
#include <windows.h>

#include <vector>

#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"
#include "chat/popups/CSourceCodeEditMgr.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatSystem.h"
#include "container/CHVWndContainer.h"
#include "list/CListUIEx.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

using Text = CMessageItemBase::Text;

constexpr int kStringExternal = 20296;
constexpr int kStringFailedPrefix = 7621;
constexpr int kStringFailed = 20367;
constexpr DWORD kSaveBufferChars = 32768;

}  // namespace

bool CCodeSnippetMsgItemUI::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    const Text type = msg->sType.GetData();
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (type == L"click" && msg->pSender == viewMore_ && manager) {
        CHVWndContainer::GetInstance().ShowCodeSnippetPreview(manager->GetPaintWindow(), GetCodeFilePath(),
                                                              sessionId_);
    } else if (type == L"menu") {
        ShowContextMenu(0);
    } else if (type == L"selectchanged" && msg->pSender == collapseButton_ && body_) {
        // The list stops following a control: it stays where the user clicked.
        if (CListUIEx* list = GetMainList()) list->CancelNestedScroll();
        const bool collapsed = collapseButton_->IsSelected();
        body_->SetVisible(!collapsed);
        RecalcHeight();
        if (!collapsed) SetEnsureVisiblePending(true);
    } else if (type == L"link" && msg->pSender == downloadPrompt_) {
        if (CSourceCodeEditMgr::LoadEditorLibrary()) downloadPrompt_->SetVisible(false);
        else if (manager)
            CHVWndContainer::GetInstance().ShowCodeSnippetDownload(manager->GetPaintWindow(), Text(), Text(),
                                                                   sessionId_);
    }
    return true;
}

bool CCodeSnippetMsgItemUI::OnRetryEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && event->Type == DuiLib::UIEVENT_BUTTONUP) LoadSnippet(true, kSnippetNormal);
    return true;
}

// Hovering the preview counts as hovering the row.
bool CCodeSnippetMsgItemUI::OnEditorEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !editor_ || !editor_->GetParent()) return true;
    if (event->Type == DuiLib::UIEVENT_MOUSELEAVE || event->Type == DuiLib::UIEVENT_MOUSEENTER) {
        DuiLib::TEventUI copy = *event;
        copy.pSender = editor_->GetParent();
        editor_->GetParent()->DoEvent(copy);
    }
    return true;
}

LRESULT CCodeSnippetMsgItemUI::MessageHandler(UINT msg, WPARAM wParam, LPARAM /*lParam*/, bool& handled) {
    if (msg != WM_CHAR || wParam != 3) return 0;
    if ((::GetKeyState(VK_CONTROL) & 0x8000) == 0 || (::GetKeyState(VK_SHIFT) & 0x8000) == 0) return 0;
    CopyCode();
    handled = true;
    return 0;
}

void CCodeSnippetMsgItemUI::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_TIMER && event.wParam == kDownloadTimer) {
        // The download did not finish in time.
        KillDownloadTimer();
        if (GetHostMessengerFromUI()) LoadSnippet(false, kSnippetLoadFailed);
        return;
    }
    CMessageItemWithHeaderAndAvatar::DoEvent(event);
}

bool CCodeSnippetMsgItemUI::CopyCode() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    Text code;
    if (!editor_ || !manager || !ReadCodeFile(GetCodeFilePath(), code)) return false;
    if (!::OpenClipboard(manager->GetPaintWindow())) return false;
    return CopyTextToClipboard(code);
}

bool CCodeSnippetMsgItemUI::SaveCodeAs() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager) return true;
    std::vector<wchar_t> path(kSaveBufferChars, L'\0');
    const Text name = baseName_ + codeExtension_;
    wcsncpy(path.data(), name.c_str(), kSaveBufferChars - 1);
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof(request);
    request.hwndOwner = manager->GetPaintWindow();
    request.lpstrFile = path.data();
    request.nMaxFile = kSaveBufferChars;
    request.lpstrFilter = L" \0\0";
    request.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    if (!GetChatSystem().GetSaveFileName(request) || !path[0]) return true;
    // The dialog asked before an existing file is replaced.
    return ::CopyFileW(GetCodeFilePath().c_str(), path.data(), FALSE) != FALSE;
}

bool CCodeSnippetMsgItemUI::OpenInEditor() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (CSourceCodeEditMgr::LoadEditorLibrary())
        container.ShowCodeSnippetEditor(window, 0, sessionId_, Text(), messageId_, baseName_, GetCodeFilePath(),
                                        basePath_ + L"._properties");
    else
        container.ShowCodeSnippetDownload(window, Text(), messageId_, sessionId_);
    return true;
}

void CCodeSnippetMsgItemUI::ResendMessage() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->ResendFileMessage(sessionId_, messageId_)) return;
    LoadSnippet(false, kSnippetNormal);
    AnnounceResend();
}

bool CCodeSnippetMsgItemUI::IsSendFailed() { return state_ == kSnippetSendFailed || IsUndeliveredOwnMessage(); }

// A snippet's file counts only where snippets may be downloaded at all.
bool CCodeSnippetMsgItemUI::HasLocalFile() {
    CChatDataManager* data = GetChatDataManager();
    return data && data->IsMessengerFeatureC() && HasLocalHostFile(false);
}

void CCodeSnippetMsgItemUI::SetKeyboardNavigable(bool navigable) {
    CMessageItemWithHeaderAndAvatar::SetKeyboardNavigable(navigable);
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(collapseButton_),
                                        static_cast<DuiLib::CControlUI*>(viewMore_),
                                        static_cast<DuiLib::CControlUI*>(resendButton_),
                                        static_cast<DuiLib::CControlUI*>(cancelButton_)})
        if (control) control->SetKeyboardEnabled(navigable);
}

// The menu names the message by its own id: the list finds the message,
// and so the copy, save and edit of this row, by that id.
void CCodeSnippetMsgItemUI::ShowContextMenu(int menuKind) {
    if (!sink_ || !sink_->PrepareContextMenu()) return;
    sink_->ShowContextMenu(sessionId_, messageId_, GetItemKind(), this, Text(), menuKind, this, 0);
}

int CCodeSnippetMsgItemUI::GetContextMenuItemCount(int menuKind) {
    return sink_ ? sink_->CountContextMenuItems(sessionId_, messageId_, GetItemKind(), this, Text(), menuKind) : 0;
}

void CCodeSnippetMsgItemUI::HoverItem(bool bHover) {
    const bool before = IsHot();
    CMessageItemWithHeaderAndAvatar::HoverItem(bHover);
    if (before != IsHot() && bHover && sink_) sink_->OnItemHoverEnter(this);
}

CMessageItemBase::Text CCodeSnippetMsgItemUI::GetAccessibleText() {
    if (!senderName_ || !timeLabel_) return Text();
    Text text = Text(senderName_->GetText().GetData()) + L" ";
    if (externalBadge_ && externalBadge_->IsVisible()) text += LoadResString(kStringExternal) + L" ";
    text += Text(timeLabel_->GetText().GetData()) + L",  code snippet, " + GetRepliesAccessibleText() + L" ";
    return text;
}

DuiLib::CDuiString CCodeSnippetMsgItemUI::GetAccDisplayName() {
    Text text = GetAccessibleText();
    if (IsSendFailed()) text = LoadResString(kStringFailedPrefix) + L" " + LoadResString(kStringFailed) + L"." + text;
    accessibleText_ = text;
    return text.c_str();
}
