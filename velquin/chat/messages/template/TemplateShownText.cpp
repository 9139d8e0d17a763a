#include "chat/messages/template/TemplateShownText.h"

#include "chat/messages/renderers/TextBodyLimit.h"

namespace {
// Wider than any window: a fill lays the text out without wrapping it.
constexpr int kUnwrappedWidth = 9999;
}  // namespace

Cmm::CStringT<wchar_t> ShownTemplateText(const Cmm::CStringT<wchar_t>& text) {
    const int shown = textbody::ShownLength(text);
    if (shown >= text.GetLength()) return text;
    Cmm::CStringT<wchar_t> cut(text.c_str(), shown);
    cut += textbody::kEllipsis;
    return cut;
}

TemplateEditFill::TemplateEditFill(DuiLib::CRichEditUI* edit) : edit_(edit) {
    if (edit_) edit_->BeginFill(kUnwrappedWidth);
}

TemplateEditFill::~TemplateEditFill() {
    if (!edit_) return;
    edit_->EndFill();
    const RECT pos = edit_->GetPos();
    if (!::IsRectEmpty(&pos)) edit_->SetPos(pos, false);
}
