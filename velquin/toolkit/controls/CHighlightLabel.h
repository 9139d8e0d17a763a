#pragma once

#include <vector>

#include "UIlib.h"

// A label ("HighlightLabel") that paints a band behind every occurrence of
// a keyword in its text, matched without regard to case.
class CHighlightLabel : public DuiLib::CLabelUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // "hightlightcolor" (hexadecimal ARGB, "#" optional) and "useround";
    // every attribute also reaches the label.
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintText(HDC hDC) override;
    // A new text is searched again for the keyword in force.
    void SetText(LPCTSTR pstrText) override;

    // Finds the keyword's occurrences (non-overlapping, from the start) and
    // repaints; the same keyword again changes nothing, an empty one clears.
    void SetHighlightText(LPCTSTR keyword);
    const std::vector<int>& GetMatchPositions() const { return matches_; }
    // The bands PaintText fills, in text order (pixels); as the last paint left them.
    const std::vector<RECT>& GetBands() const { return bands_; }
    DWORD GetHighlightColour() const { return colour_; }

private:
    void FindMatches();

    DWORD colour_ = 0x7FFF7F7F;
    bool rounded_ = false;
    DuiLib::CDuiString keyword_;
    std::vector<int> matches_;
    std::vector<RECT> bands_;
};
