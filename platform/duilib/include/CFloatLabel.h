#pragma once
#include "CDuiString.h"

namespace DuiLib {

// The floating label of a text box: the caption that names the box (kept
// for the accessibility name and the windows that draw it over the frame).
// Setting it repaints the box. The box gives the label's left padding
// itself (GetFloatLabelPadding).
template <class Box>
class CFloatLabelOf {
public:
    LPCTSTR GetFloatLabel() const { return m_sFloatLabel; }
    void SetFloatLabel(LPCTSTR text)
    {
        m_sFloatLabel = text;
        static_cast<Box*>(this)->Invalidate();
    }

private:
    CDuiString m_sFloatLabel;
};

} // namespace DuiLib
