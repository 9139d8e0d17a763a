// Tiles of a tile layout: one current tile per list, and the tile proxy's
// role for screen readers.
#include <gtest/gtest.h>

#include "UIlib.h"
#include "CAccProxies.h"

using namespace DuiLib;

TEST(TileItem, SelectingATileClearsTheOtherTilesOfItsList) {
    CTileLayoutUI list;
    auto* a = new CTileItemUI;
    auto* b = new CTileItemUI;
    auto* plain = new CContainerUI;
    list.Add(a);
    list.Add(plain);
    list.Add(b);
    EXPECT_NE(a->GetInterface(L"TileItem"), nullptr);
    EXPECT_EQ(plain->GetInterface(L"TileItem"), nullptr);
    a->SelectTile(true);
    EXPECT_TRUE(a->IsTileSelected());
    b->SelectTile(true);
    EXPECT_FALSE(a->IsTileSelected());
    EXPECT_TRUE(b->IsTileSelected());
    b->SelectTile(false);
    EXPECT_FALSE(b->IsTileSelected());
    // A tile without a parent selects itself only.
    CTileItemUI alone;
    alone.SelectTile(true);
    EXPECT_TRUE(alone.IsTileSelected());
}

TEST(TileItem, TheTileProxyIsAListItem) {
    CTileItemUI tile;
    CAccTileItemProxy proxy(&tile);
    EXPECT_EQ(proxy.GetAccRole(), 0x22u);
    EXPECT_EQ(proxy.GetOwner(), &tile);
}
