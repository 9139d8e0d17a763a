#pragma once
#include "CContainerUI.h"
#include "CSeparatorDrag.h"

namespace DuiLib {

// Base of the two stacking layouts: children follow one another along the
// layout's axis, and those without a fixed size on that axis share the rest.
// A separator (its size in logical units; negative: at the leading edge)
// makes an edge draggable to resize the layout itself.
class CStackLayoutUI : public CContainerUI {
public:
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void DoEvent(TEventUI& event) override;
    UINT GetControlFlags() const override;
    void SetSepImmMode(bool b) { m_bImmMode = b; }
    bool IsSepImmMode() const { return m_bImmMode; }
    // The separator band in pixels; bUseNew: where a drag in progress has put it.
    RECT GetThumbRect(bool bUseNew = false) const;
    // "autocalcheight": the height is what the visible children need (with
    // the inset and child padding), 0 when none is shown.
    bool IsAutoCalcHeight() const { return m_bAutoCalcHeight; }
    void SetAutoCalcHeight(bool b);
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

protected:
    // sepAttribute: the markup name of the separator's size.
    CStackLayoutUI(bool bVertical, LPCTSTR sepAttribute, bool bImmMode);
    void SetSepSize(int iSize) { m_iSepSize = iSize; }
    int GetSepSize() const { return m_iSepSize; }

private:
    const bool m_bVertical;
    const LPCTSTR m_sepAttribute;
    int m_iSepSize = 0;
    bool m_bImmMode;
    bool m_bAutoCalcHeight = false;
    CSeparatorDrag m_sep;
};

} // namespace DuiLib
