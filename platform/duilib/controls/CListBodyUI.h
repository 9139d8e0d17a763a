#pragma once
// The scrolling part of a list that holds the rows. Scroll events go to the
// owning list's notifications ("scroll" through the scroll bar as usual).
#include "UIlib.h"

namespace DuiLib {

class CListUI;

class CListBodyUI : public CVerticalLayoutUI {
public:
    // `owner` is the list that holds this body (borrowed; it outlives it).
    explicit CListBodyUI(CListUI* owner);
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Wheel and keys that reach the body belong to the list.
    void DoEvent(TEventUI& event) override;

private:
    CListUI* m_owner;
};

}  // namespace DuiLib
