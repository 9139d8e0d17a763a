#pragma once
// What a container that stacks its children incrementally keeps of its last
// stacking (see CContainerUI::SetIncrementalLayout), and the changes to its
// children tracked since.
#include "UIlib.h"

#include <vector>

namespace DuiLib {

struct TStackMemo {
    // Past this many tracked changes a layout of every child costs no more.
    static constexpr size_t kMostTracked = 512;

    // Whether the next stacking can take the last one's items for the
    // children not tracked since: one was recorded in the same content
    // rectangle with the same settings, nothing untracked happened, and the
    // children are the ones recorded plus those added.
    bool CanRestack(const RECT& rc, bool isVertical, int padding, UINT alignment, int count) const;
    // Keeps a stacking of every child and forgets the changes before it.
    void Record(const RECT& rc, bool isVertical, int padding, UINT alignment, const std::vector<TLayoutItem>& all,
                const TLayoutResult& result);
    // Stacks every child from `items` (already holding what the children
    // measured anew measured) into `arranged`, the last rectangles into
    // `lastRects`.
    void StackAll(const RECT& rc);
    // As StackAll for a vertical stack without stretchers, stacking only
    // from the first child measured anew to the first kept one after the
    // last; `widestChanged` when a child measured anew may have been the
    // widest.
    void StackRange(const RECT& rc, bool widestChanged);
    // A child was added at `index` (the others from there on move up one).
    void NoteInserted(int index);
    // `child` said its item changed (it may be no child: the layout checks).
    void NoteChanged(CControlUI* child);
    // The next stacking takes every child anew.
    void Forget();

    bool recorded = false;
    bool all = true;
    // Bumped by every change of the children's order or number.
    unsigned version = 0;
    unsigned recordedVersion = 0;
    RECT content = {0, 0, 0, 0};
    bool vertical = true;
    int childPadding = 0;
    UINT align = 0;
    // Children whose height is their content's: it can change untold.
    int measured = 0;
    // Children sharing the height left over.
    int stretchers = 0;
    std::vector<TLayoutItem> items;
    TLayoutResult arranged;  // unscrolled
    std::vector<int> inserted;         // indices as they are now
    std::vector<CControlUI*> changed;  // not owned, only compared
    // Bumped by every stacking recorded, whole or not.
    unsigned stackings = 0;
    // Reused between stackings: the indices of the children added, and of
    // all those measured anew, in order.
    std::vector<int> added;
    std::vector<int> anew;
    // What the last stacking placed anew: the children from placeFrom to
    // placeTo, their rectangles before in `lastRects`; the kept ones after
    // moved by shiftAfter.
    int placeFrom = 0;
    int placeTo = -1;
    LONG shiftAfter = 0;
    std::vector<RECT> lastRects;
};

} // namespace DuiLib
