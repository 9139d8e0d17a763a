#pragma once

#include "UIlib.h"

// A part of an app-template card; the card items derive from it and set
// `columnCell` when they are to be packed into columns.
class CAppTemplateContentElementUI : public DuiLib::CContainerUI {
public:
    LPVOID GetInterface(LPCTSTR pstrName) override;
    bool columnCell = false;
};

// The body of an app-template card ("AppTemplateContent"): full-width parts
// each on a line of their own, small parts (column cells) packed into
// columns of equal width, several to a line.
class CAppTemplateContentUI : public DuiLib::CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // "max_column", "linespace", "columnspace" (logical pixels), "autoheight".
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    int GetMaxColumns() const { return maxColumns_; }
    bool IsAutoHeight() const { return autoHeight_; }
    // Width of a column cell in a body of width `width` (pixels).
    int CellWidth(int width) const;

private:
    // Places (or only measures) the children in a body of width `width`
    // starting at `origin`; returns y + line height.
    int Flow(int width, POINT origin, int availableHeight, bool measureOnly);

    int maxColumns_ = 2;
    int lineSpace_ = 0;    // logical
    int columnSpace_ = 0;  // logical
    bool autoHeight_ = false;
};
