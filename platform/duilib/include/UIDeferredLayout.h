#pragma once
// Work a list of many rows leaves to the rows themselves while they are far
// from view: laying out their children, and taking the shift of a scroll.
// Not part of UIlib.h: only row classes that take part include it.
#include <windows.h>

#include <memory>

namespace DuiLib {

class CControlUI;

// Interface name (GetInterface) a control answers, non-null, while it lays
// out its children itself the next time it comes into view: a control
// marked for a layout below it waits for that instead of a look through the
// window's tree.
constexpr const wchar_t* kChildLayoutDeferredInterface = L"ChildLayoutDeferred";

// Interface name a list row answers, non-null, when it takes the scroll
// shifts of its list lazily through a CDeferredRowShift. A list all of whose
// rows answer it moves, per scroll step, only the rows within one view
// height of its rectangle; the others owe the shift until it is read.
constexpr const wchar_t* kDeferredRowShiftInterface = L"DeferredRowShift";

// A row's account of the scroll shift its list owes it. The row asks for
// what it owes before anything reads or changes its rectangle or its
// visibility (GetPos, Move, SetPos, painting, hit tests, SetVisible,
// SetInternVisible) and, when visible and not floating, moves itself by it
// as the list would have (a scroll moves no hidden row). UI thread only.
class CDeferredRowShift {
public:
    // Binds the row to the container `parent` now holding it (null: none),
    // with nothing owed. A container that defers no shift leaves the row
    // owing nothing ever.
    void Bind(CControlUI* parent);
    // Puts what the row owes into `owed` and counts it as paid; false when
    // it owes nothing.
    bool Take(SIZE& owed);
    // What the row owes, left owed.
    SIZE Owed() const;

private:
    std::shared_ptr<const SIZE> total_;
    SIZE paid_ = {0, 0};
};

} // namespace DuiLib
