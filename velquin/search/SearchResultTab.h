#pragma once

// The result tabs of the search detail view, in the tab bar's order.
enum SearchResultTab : int {
    kSearchTabNone = -1,
    kSearchTabMessages = 0,
    kSearchTabFiles = 1,
    kSearchTabContacts = 2,
};

constexpr int kSearchTabCount = 3;

inline bool IsSearchResultTab(int tab) { return tab >= kSearchTabMessages && tab <= kSearchTabContacts; }
