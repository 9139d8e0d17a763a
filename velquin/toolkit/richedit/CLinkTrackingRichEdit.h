#pragma once

#include <vector>

#include "UIlib.h"
#include "richedit/TextLinkInfo.h"

// A read-only rich edit that follows the pointer over its links: the rich
// edit finds the links (EN_LINK), the edit itself those registered with a
// look of their own; the owner registers what each stands for.
// The hovered link is highlighted and announced once through the paint
// manager (the enter notification, again for another link; the leave one
// when the pointer leaves it). A click on a link posts to the paint window
// (see OnLinkClicked). The message rich edit and the text-link rich edit
// differ only in their notification names and in what a hover and a click
// do besides.
class CLinkTrackingRichEdit : public DuiLib::CRichEditUI {
public:
    void OnTxNotify(DWORD iNotify, void* pv) override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // The registered link under the pointer (kind 0 over a link nobody
    // registered, or over none).
    const TextLinkInfo& GetCurrentLink() const { return m_curLink; }
    bool IsOverLink() const { return m_bOverLink; }

protected:
    CLinkTrackingRichEdit(LPCTSTR enterNotification, LPCTSTR leaveNotification)
        : m_pszEnter(enterNotification), m_pszLeave(leaveNotification) {}

    void AppendLink(const TextLinkInfo& link) { m_vecLinks.push_back(link); }
    void ClearLinks() { m_vecLinks.clear(); }
    // The last registered link with that range and text, else an empty one.
    TextLinkInfo FindLink(int start, int end, const DuiLib::CDuiString& text) const;
    const std::vector<TextLinkInfo>& Links() const { return m_vecLinks; }

    // The pointer came onto a link (the current link is set).
    virtual void OnLinkHovered() {}
    // The set-cursor event, before the rich edit looks for a link under it.
    virtual void OnSetCursorEvent() {}
    // A link with text `text` was clicked; by default a plain link click.
    virtual void OnLinkClicked(HWND window, const DuiLib::CDuiString& text) { PostPlainLinkClick(window, text); }
    // Stores what the rich edit's link action opens (the edit's own address
    // when the owner gave one, else the text clicked now) and posts
    // WM_TEXTLINK_CLICKED with the edit to `window`.
    void PostPlainLinkClick(HWND window, const DuiLib::CDuiString& text);

private:
    void LeaveLink();
    // The pointer is over the link from `start` to `end` (`message` is
    // WM_SETCURSOR) or released on it (WM_LBUTTONUP).
    void OnLinkEvent(UINT message, int start, int end);
    // The registered link of its own look under the point; null when none.
    const TextLinkInfo* OwnLookLinkAt(POINT pt) const;

    LPCTSTR m_pszEnter;
    LPCTSTR m_pszLeave;
    std::vector<TextLinkInfo> m_vecLinks;
    bool m_bMouseIn = false;
    bool m_bOverLink = false;
    TextLinkInfo m_curLink;
    // The range under the pointer, and the one last announced.
    int m_nHoverStart = -1;
    int m_nHoverEnd = -1;
    int m_nLastLinkStart = -1;
    int m_nLastLinkEnd = -1;
    // The address this edit stored from a click; an owner's own is kept.
    DuiLib::CDuiString m_sClickedAddress;
};
