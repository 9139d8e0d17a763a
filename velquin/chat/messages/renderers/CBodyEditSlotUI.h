#pragma once

#include <string>
#include <utility>
#include <vector>

#include "UIlib.h"

// The place of a row's body rich edit while the row holds none: it stands
// where the layout puts the edit, with the edit's size, and keeps the
// attributes the layout gives the edit, so that any rich edit lent to the
// row can be made like the layout's own. UI thread only.
class CBodyEditSlotUI : public DuiLib::CControlUI {
public:
    LPCTSTR GetClass() const override { return L"BodyEditSlotUI"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Kept for the edit; those that size and place it apply to the slot too.
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    // Gives `edit` every attribute the layout gave the slot, in order.
    void ApplyAttributesTo(DuiLib::CControlUI* edit) const;

private:
    std::vector<std::pair<std::wstring, std::wstring>> attributes_;
};
