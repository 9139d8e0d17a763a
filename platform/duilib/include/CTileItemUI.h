#pragma once
#include "CContainerUI.h"

namespace DuiLib {

// One tile of a CTileLayoutUI that the keyboard and the mouse can select:
// a container with a tile-selected state. Selecting a tile deselects the
// other tiles of the same parent, so one tile of a list is current.
class CTileItemUI : public CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Makes the tile the current one of its parent (true) or clears it.
    virtual void SelectTile(bool bSelect);
    bool IsTileSelected() const { return m_bTileSelected; }

private:
    bool m_bTileSelected = false;
};

} // namespace DuiLib
