#pragma once

#include <vector>

#include "UIlib.h"
#include "richedit/TextLinkInfo.h"

// Read-only message text with clickable, hover-aware links
// ("TextLinkRichEdit"). The rich edit finds the links; the owner registers
// what each stands for, hears "mouseentertextlink" / "mouseleavetextlink"
// while the pointer moves over them and gets WM_TEXTLINK_CLICKED on a click.
class CTextLinkUIRichEdit : public DuiLib::CRichEditUI {
public:
    LPCTSTR GetClass() const override { return L"TextLinkRichEditUI"; }

    void AddTextLink(const TextLinkInfo& link) { m_vecLinks.push_back(link); }
    void ClearTextLinks() { m_vecLinks.clear(); }
    // The last registered link with that range and text, else an empty record.
    TextLinkInfo FindTextLink(int start, int end, const DuiLib::CDuiString& text) const;

    void OnTxNotify(DWORD iNotify, void* pv) override;
    void DoEvent(DuiLib::TEventUI& event) override;

    bool IsOverLink() const { return m_bOverLink; }
    const TextLinkInfo& GetCurrentLink() const { return m_curLink; }

private:
    void LeaveLink();

    std::vector<TextLinkInfo> m_vecLinks;
    bool m_bMouseIn = false;
    bool m_bOverLink = false;
    TextLinkInfo m_curLink;
    int m_nLastLinkStart = -1;
    int m_nLastLinkEnd = -1;
};
