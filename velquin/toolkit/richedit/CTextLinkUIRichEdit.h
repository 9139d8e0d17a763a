#pragma once

#include "UIlib.h"
#include "richedit/CLinkTrackingRichEdit.h"

// Read-only message text with clickable, hover-aware links
// ("TextLinkRichEdit"). The rich edit finds the links; the owner registers
// what each stands for, hears "mouseentertextlink" / "mouseleavetextlink"
// while the pointer moves over them and gets WM_TEXTLINK_CLICKED on a click.
class CTextLinkUIRichEdit : public CLinkTrackingRichEdit {
public:
    CTextLinkUIRichEdit() : CLinkTrackingRichEdit(L"mouseentertextlink", L"mouseleavetextlink") {}
    LPCTSTR GetClass() const override { return L"TextLinkRichEditUI"; }

    void AddTextLink(const TextLinkInfo& link) { AppendLink(link); }
    void ClearTextLinks() { ClearLinks(); }
    // The last registered link with that range and text, else an empty record.
    TextLinkInfo FindTextLink(int start, int end, const DuiLib::CDuiString& text) const {
        return FindLink(start, end, text);
    }
};
