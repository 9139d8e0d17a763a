#pragma once
// What a list's "listscroll" notice carries in wParam: where the rows stand
// vertically after the scroll.
namespace DuiLib {

class CContainerUI;

enum ListScrollCode { kListScrolledToTop = 1, kListScrolledToEnd = 2, kListScrolledBetween = 3 };

// At the top (also when the list does not scroll), at the end of its
// scroll range, or between.
ListScrollCode GetListScrollCode(const CContainerUI& list);

}  // namespace DuiLib
