#include "richedit/CHtmlRichEditUI.h"

CHtmlRichEditUI::CHtmlRichEditUI() {
    SetReadOnly(true);
    SetEventMask(GetEventMask() | ENM_LINK);
}

LPCTSTR CHtmlRichEditUI::GetClass() const {
    return L"HtmlRichEditUI";
}

LPVOID CHtmlRichEditUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"HtmlRichEdit") == 0) return this;
    return CRichEditUI::GetInterface(name);
}

void CHtmlRichEditUI::LoadHtml(const Cmm::CStringT<wchar_t>& html) {
    SimpleHtmlText parsed = ParseSimpleHtml(html);
    links_ = std::move(parsed.links);
    SetText(parsed.text.GetString());
    for (const SimpleHtmlLink& link : links_) {
        SetSel(link.start, link.end);
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_LINK;
        format.dwEffects = CFE_LINK;
        SetSelectionCharFormat(format);
    }
    SetSelNone();
}

void CHtmlRichEditUI::SetPlainText(const Cmm::CStringT<wchar_t>& text) {
    links_.clear();
    SetText(text.GetString());
}

int CHtmlRichEditUI::LinkAt(long position) const {
    for (size_t i = 0; i < links_.size(); ++i)
        if (position >= links_[i].start && position < links_[i].end) return static_cast<int>(i);
    return -1;
}

Cmm::CStringT<wchar_t> CHtmlRichEditUI::GetLinkHref(int index) const {
    const SimpleHtmlLink* link = GetLink(index);
    return link ? link->href : Cmm::CStringT<wchar_t>();
}

const SimpleHtmlLink* CHtmlRichEditUI::GetLink(int index) const {
    return index >= 0 && static_cast<size_t>(index) < links_.size() ? &links_[static_cast<size_t>(index)] : nullptr;
}
