// A text row's in-place edit of a sent message. The editor
// (CTextMsgItemEditUI) comes with editing itself; until then no row edits, so
// closing does nothing and the back end's answer only refreshes the row.
#include "chat/messages/renderers/CTextMsgItemEditUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"

bool CTextMsgItemUI::CanEdit() { return false; }

bool CTextMsgItemUI::BeginInlineEdit() { return false; }

void CTextMsgItemUI::EndInlineEdit() {}

void CTextMsgItemUI::OnInlineEditDone(bool done) {
    // Not editing: the row measures and colours itself again.
    RecalcHeight();
    UpdateBubbleBackground();
    if (done) EndInlineEdit();
}

void CTextMsgItemUI::SubmitInlineEdit() {}

bool CTextMsgItemUI::IsInlineEditorFocused() { return false; }

void CTextMsgItemUI::InsertLineBreakInEditor() {}
