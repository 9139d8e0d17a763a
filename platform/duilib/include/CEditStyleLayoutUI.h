#pragma once
#include "CContainerUI.h"

namespace DuiLib {

// A container that lays its children out like words of a paragraph: left to
// right, "space" apart, wrapping onto lines "linespace" apart; with
// "autoheight" its height follows its lines.
class CEditStyleLayoutUI : public CContainerUI {
public:
    CEditStyleLayoutUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    // With auto height: the height the lines need at the width offered.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    // A scroll that moves the content tells its vertical scroll bar's
    // listeners "listscroll" with the ListScrollCode, as a list does.
    void SetScrollPos(SIZE szPos, bool bMsg = true) override;

    int GetSpace(bool bScaled = false) const { return bScaled ? Scale(m_iSpace) : m_iSpace; }
    void SetSpace(int space);
    int GetLineSpace(bool bScaled = false) const { return bScaled ? Scale(m_iLineSpace) : m_iLineSpace; }
    void SetLineSpace(int space);
    bool IsAutoHeight() const { return m_bAutoHeight; }
    void SetAutoHeight(bool autoHeight);

    // Places items left to right, `space` apart, starting a new line
    // (`lineSpace` below the tallest item of the line, vertical padding
    // counted) when the next one does not fit; a line always takes at least
    // one item. The item at `trailing` (-1: none) comes last by a rule of its
    // own: it takes the first place of the last line, moving that line right
    // by its width and `space`, when the flow is one line or its last line
    // holds a single item, and it fits there; otherwise it starts a new line.
    // Its vertical padding counts as 0. required.cy is the content height;
    // required.cx is 0 (a flow never scrolls sideways). Pixels throughout.
    static TLayoutResult Flow(const RECT& rcContent, const std::vector<TLayoutItem>& items, int space,
                              int lineSpace, int trailing = -1, bool measureOnly = false);

protected:
    // The child that Flow places last by its own rule, or null (the base has
    // none).
    virtual CControlUI* GetTrailingChild() const { return nullptr; }

    int m_iSpace = 0;
    int m_iLineSpace = 0;
    bool m_bAutoHeight = false;
};

} // namespace DuiLib
