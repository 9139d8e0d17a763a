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

namespace {

class CountingTile : public CTileItemUI {
public:
    bool Activate() override {
        ++activations;
        return true;
    }
    int activations = 0;
};

TEventUI TileKey(UINT key) {
    TEventUI event;
    event.Type = UIEVENT_KEYDOWN;
    event.wParam = key;
    return event;
}

}  // namespace

TEST(TileItem, SpaceOnTheListActivatesTheCurrentTileOnly) {
    CTileLayoutUI list;
    auto* a = new CountingTile;
    auto* b = new CountingTile;
    list.Add(a);
    list.Add(b);
    TEventUI space = TileKey(VK_SPACE);
    list.DoEvent(space);  // no current tile: nothing
    EXPECT_EQ(a->activations + b->activations, 0);
    EXPECT_EQ(list.GetCurrentTile(), nullptr);
    b->SelectTile(true);
    EXPECT_EQ(list.GetCurrentTile(), b);
    list.DoEvent(space);
    EXPECT_EQ(a->activations, 0);
    EXPECT_EQ(b->activations, 1);
    TEventUI other = TileKey('A');
    list.DoEvent(other);
    EXPECT_EQ(b->activations, 1);
    // A hidden current tile is not toggled.
    b->SetVisible(false);
    list.DoEvent(space);
    EXPECT_EQ(b->activations, 1);
}
