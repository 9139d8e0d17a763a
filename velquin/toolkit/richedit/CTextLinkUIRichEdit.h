#pragma once

#include <vector>

#include "UIlib.h"

// Posted to the paint window when a link of a text-link rich edit was
// clicked (wParam: the control).
constexpr UINT WM_TEXTLINK_CLICKED = 0xBA98;

// One link an owner registered for the current text of a rich edit.
struct TextLinkInfo {
    int kind = 0;
    int start = 0;
    int end = 0;
    DuiLib::CDuiString text;
    DuiLib::CDuiString data;
};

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
