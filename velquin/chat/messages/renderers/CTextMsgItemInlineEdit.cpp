// A text row's in-place edit of a sent message: the editor
// (CTextMsgItemEditUI) takes the bubble's place until the messenger took
// the edit or the user cancels.
#include "chat/messages/renderers/CTextMsgItemEditUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"

#include "chat/page/ISessionHost.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/MessageStates.h"
#include "list/CListUIEx.h"
#include "strings/ResourceStrings.h"

namespace {

const int kStringSave = 6075;
// Brings the editor whole into view.
const unsigned kScrollIntoView = 6;

DuiLib::CContainerUI* Container(DuiLib::CControlUI* control) { return dynamic_cast<DuiLib::CContainerUI*>(control); }

}  // namespace

bool CTextMsgItemUI::CanEdit() {
    return !GetAltMessageId().IsEmpty() && fallbackKind_ == 0 && ownMessage_ && GetE2EState() == 0 && !editing_ &&
           GetMessageState() != RowMessageState::OwnSendFailed;
}

bool CTextMsgItemUI::BeginInlineEdit() {
    if (!CanEdit()) return false;
    EnsureWhole();
    DuiLib::CContainerUI* edits = Container(FindNamed(bodyControl_, L"win_edit_msg_container"));
    if (!edits || !textContainer_) return false;
    auto* editor = new CTextMsgItemEditUI(GetManager(), this);
    editing_ = true;
    inlineEditor_ = editor;
    textContainer_->SetVisible(false);
    edits->SetVisible(true);
    if (previewContainer_) previewContainer_->SetVisible(false);
    edits->Add(editor);
    // The editor shows the message as last rendered.
    if (!renderInputs_.empty()) {
        const TextMsgRenderInput& shown = renderInputs_.back();
        editor->LoadMessage(shown.emojiRanges, shown.mentionedIds, shown.mentionNames, shown.fontStyles,
                            shown.atMentions, shown.body);
    }
    RecalcHeight();
    if (GetManager()) {
        NeedParentUpdate();
        if (::IsWindow(GetManager()->GetPaintWindow())) ::UpdateWindow(GetManager()->GetPaintWindow());
    }
    if (CListUIEx* list = GetMainList()) list->ScrollControlIntoView(editor, kScrollIntoView, false, 0);
    if (editor->GetInput()) editor->GetInput()->SetFocus();
    return true;
}

void CTextMsgItemUI::EndInlineEdit() {
    DuiLib::CContainerUI* edits = Container(FindNamed(bodyControl_, L"win_edit_msg_container"));
    if (!editing_ || !edits || !textContainer_) return;
    editing_ = false;
    CTextMsgItemEditUI* editor = inlineEditor_;
    inlineEditor_ = nullptr;
    if (editor) {
        editor->ClearInput();
        edits->Remove(editor);
    }
    textContainer_->SetVisible(true);
    edits->SetVisible(false);
    if (previewContainer_) previewContainer_->SetVisible(!linkPreviews_.empty() && previewsShown_);
    RecalcHeight();
    UpdateBubbleBackground();
    // The compose box takes the keyboard back.
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (ISessionHost* host = chat ? chat->GetSessionHost(sessionId_) : nullptr) host->FocusComposeBoxLater();
}

void CTextMsgItemUI::OnInlineEditDone(bool done) {
    if (!editing_) {
        // Not editing: the row measures and colours itself again.
        RecalcHeight();
        UpdateBubbleBackground();
        return;
    }
    if (done) {
        EndInlineEdit();
        return;
    }
    inlineEditor_->SetButtonsState(LoadResString(kStringSave), true);
    inlineEditor_->ShowEditError(true);
    RecalcHeight();
}

void CTextMsgItemUI::SubmitInlineEdit() {
    if (editing_ && inlineEditor_) inlineEditor_->SubmitConfirmed();
}

bool CTextMsgItemUI::IsInlineEditorFocused() {
    if (!editing_ || !inlineEditor_ || !inlineEditor_->IsVisible()) return false;
    DuiLib::CRichEditUI* input = inlineEditor_->GetInput();
    return input && input->IsFocused();
}

void CTextMsgItemUI::InsertLineBreakInEditor() {
    if (!IsInlineEditorFocused()) return;
    DuiLib::CRichEditUI* input = inlineEditor_->GetInput();
    ISessionEditInputHandler* handler = inlineEditor_->GetInputHandler();
    if (handler && input->IsEnabled() && input->IsVisible()) handler->InsertLineBreak();
}

int CTextMsgItemUI::MeasureEditingBody(int width) {
    if (!editing_ || !inlineEditor_) return 0;
    inlineEditor_->FitInputTo(width);
    const int height = inlineEditor_->GetEditorHeight();
    inlineEditor_->SetFixedHeight(height, false);
    if (DuiLib::CControlUI* edits = inlineEditor_->GetParent()) edits->SetFixedHeight(height, false);
    return height;
}
