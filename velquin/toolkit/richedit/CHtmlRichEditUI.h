#pragma once

#include <vector>

#include "UIlib.h"
#include "richedit/SimpleHtml.h"

// A read-only rich edit ("HtmlRichEdit") that shows a small HTML body with
// its anchors as links. A clicked link is found by its character position.
class CHtmlRichEditUI : public DuiLib::CRichEditUI {
public:
    CHtmlRichEditUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    // Replaces the text by the HTML body's text and marks its anchors.
    void LoadHtml(const Cmm::CStringT<wchar_t>& html);
    // Replaces the text by plain text (no links).
    void SetPlainText(const Cmm::CStringT<wchar_t>& text);
    // The index of the link covering character `position`, or -1.
    int LinkAt(long position) const;
    // The address of link `index` (empty for an anchor without one or an
    // index out of range).
    Cmm::CStringT<wchar_t> GetLinkHref(int index) const;
    size_t GetLinkCount() const { return links_.size(); }
    const SimpleHtmlLink* GetLink(int index) const;

private:
    std::vector<SimpleHtmlLink> links_;
};
