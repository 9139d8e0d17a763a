#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

// What a template element's edit shows of an outside text: as a text row
// does, the first characters and an ellipsis past the text body limit (the
// text services wrap a long run at a cost growing with the square of its
// length). The element keeps the whole text for copying and reading out.
Cmm::CStringT<wchar_t> ShownTemplateText(const Cmm::CStringT<wchar_t>& text);

// The changes made to an edit while it lives are laid out once, unwrapped,
// at its end (see CRichEditUI::BeginFill): an edit not placed yet has no
// width and would break the text at every character on every change. A
// placed edit is placed anew after, so hit tests take its rectangle again.
class TemplateEditFill {
public:
    explicit TemplateEditFill(DuiLib::CRichEditUI* edit);
    ~TemplateEditFill();
    TemplateEditFill(const TemplateEditFill&) = delete;
    TemplateEditFill& operator=(const TemplateEditFill&) = delete;

private:
    DuiLib::CRichEditUI* edit_;
};
