#include "CTileItemUI.h"

namespace DuiLib {

LPCTSTR CTileItemUI::GetClass() const { return L"TileItemUI"; }

LPVOID CTileItemUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"TileItem") == 0) return this;
    return CContainerUI::GetInterface(pstrName);
}

void CTileItemUI::SelectTile(bool bSelect) {
    if (bSelect) {
        if (auto* parent = static_cast<CContainerUI*>(GetParent() ? GetParent()->GetInterface(L"Container") : nullptr)) {
            for (int i = 0; i < parent->GetCount(); ++i) {
                auto* other = static_cast<CTileItemUI*>(parent->GetItemAt(i)->GetInterface(L"TileItem"));
                if (other && other != this && other->m_bTileSelected) {
                    other->m_bTileSelected = false;
                    other->Invalidate();
                }
            }
        }
    }
    if (m_bTileSelected == bSelect) return;
    m_bTileSelected = bSelect;
    Invalidate();
}

} // namespace DuiLib
