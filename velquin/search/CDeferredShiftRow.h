#pragma once

#include <cwchar>

#include "UIDeferredLayout.h"
#include "UIlib.h"

// A row of a long result list that takes the list's scroll shifts lazily:
// far from view it owes them, and takes what it owes before anything reads
// or changes its place or paints it, so a scroll step moves only the rows
// near the view. `Base` is a list row class.
template <class Base>
class CDeferredShiftRow : public Base {
public:
    using Base::Base;

    LPVOID GetInterface(LPCTSTR name) override {
        if (name && wcscmp(name, DuiLib::kDeferredRowShiftInterface) == 0) return &shift_;
        return Base::GetInterface(name);
    }
    const RECT& GetPos() const override {
        const_cast<CDeferredShiftRow*>(this)->TakeShift();
        return this->m_rcItem;
    }
    void Move(SIZE offset, bool invalidate = true) override {
        TakeShift();
        Base::Move(offset, invalidate);
    }
    void SetPos(RECT rc, bool invalidate = true) override {
        TakeShift();
        Base::SetPos(rc, invalidate);
    }
    void DoPaint(HDC dc, const RECT& paint) override {
        TakeShift();
        Base::DoPaint(dc, paint);
    }
    // Only a look for a point reads the rows' places; walks by name or for
    // layouts leave far rows owing (a layout found places them itself).
    DuiLib::CControlUI* FindControl(DuiLib::FINDCONTROLPROC proc, LPVOID data, UINT flags) override {
        if (flags & UIFIND_HITTEST) TakeShift();
        return Base::FindControl(proc, data, flags);
    }
    void DoEvent(DuiLib::TEventUI& event) override {
        TakeShift();
        Base::DoEvent(event);
    }
    void SetVisible(bool visible = true) override {
        TakeShift();
        Base::SetVisible(visible);
    }
    void SetInternVisible(bool visible = true) override {
        TakeShift();
        Base::SetInternVisible(visible);
    }

protected:
    // Hidden or floating rows are not moved by a scroll.
    void TakeShift() {
        SIZE owed;
        if (shift_.Take(owed) && this->IsVisible() && !this->IsFloat()) this->Move(owed, false);
    }

private:
    DuiLib::CDeferredRowShift shift_;
};
