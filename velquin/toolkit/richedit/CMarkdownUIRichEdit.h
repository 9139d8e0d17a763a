#pragma once

#include <vector>

#include "UIlib.h"
#include "richedit/CLinkTrackingRichEdit.h"

// Messages the message rich edit posts to its window (wParam the edit).
constexpr UINT WM_MARKDOWN_REGISTERED_LINK = 0x802C;  // WM_APP + 44
constexpr UINT WM_MARKDOWN_PLAIN_LINK = WM_TEXTLINK_CLICKED;

// The read-only rich edit of formatted chat text ("MarkdownRichEdit"). It
// follows the pointer over links: highlights the hovered one, shows its
// target as tooltip, reports "mouseenterlink" / "mouseleavelink", and posts
// WM_MARKDOWN_REGISTERED_LINK (a registered link) or WM_MARKDOWN_PLAIN_LINK
// (any other link, its address stored for the link action) when a link is
// clicked.
class CMarkdownUIRichEdit : public CLinkTrackingRichEdit, public DuiLib::IMessageFilterUI {
public:
    CMarkdownUIRichEdit() : CLinkTrackingRichEdit(L"mouseenterlink", L"mouseleavelink") {}
    ~CMarkdownUIRichEdit() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    // The window's WM_MARKDOWN_REGISTERED_LINK for this edit, and its
    // WM_CONTEXTMENU over this edit, go to the owner's handler first.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    void AddLinkRange(const TextLinkInfo& link) { AppendLink(link); }
    // Forgets every registered link (before the edit shows another text).
    void ClearLinkRanges() { ClearLinks(); }
    // The registered link with exactly this range and text (the last of
    // several), else a record of kind 0.
    TextLinkInfo FindLinkRange(int start, int end, const DuiLib::CDuiString& text) const {
        return FindLink(start, end, text);
    }
    // No registered link overlaps [start, end].
    bool IsRangeFree(int start, int end) const;
    bool IsLinkHovered() const { return IsOverLink(); }

    // The owner's handler of the registered-link message (not owned).
    DuiLib::IMessageFilterUI* ownerHandler = nullptr;
    bool clearTooltipOnCursor = true;

protected:
    // A registered link shows its target as tooltip.
    void OnLinkHovered() override;
    void OnSetCursorEvent() override;
    // A registered link posts WM_MARKDOWN_REGISTERED_LINK, any other one is
    // a plain link click.
    void OnLinkClicked(HWND window, const DuiLib::CDuiString& text) override;

private:
    DuiLib::CPaintManagerUI* filterManager_ = nullptr;
};

// The natural size of a rich edit's content for a width (pixels): what its
// text services answer, else its rectangle less its text padding.
SIZE GetRichEditNaturalSize(DuiLib::CRichEditUI* edit, int width);
// The rectangle (paint-window client coordinates) of the last character of
// the link ending before `linkEnd` on the line under the pointer, where a
// hover card is anchored; empty without a window.
RECT GetLinkCharRect(DuiLib::CRichEditUI* edit, int linkEnd);
