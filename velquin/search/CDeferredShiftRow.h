#pragma once

#include <cwchar>

#include "UIDeferredLayout.h"
#include "UIlib.h"

// A row of a long result list that takes the list's scroll shifts lazily:
// far from view it owes them, and takes what it owes before anything reads
// or changes its place or paints it, so a scroll step moves only the rows
// near the view. Out of view it is also light, as the chat list's rows are:
// it answers DuiLib::kChildLayoutDeferredInterface, so a control marked
// for a layout inside it (a line swapping its edit at the edge of the
// band) sends the window on no walk through its whole tree; the row lays
// its children out itself before it is next painted or hit. `Base` is a
// list row class.
template <class Base>
class CDeferredShiftRow : public Base {
public:
    using Base::Base;

    LPVOID GetInterface(LPCTSTR name) override {
        if (name && wcscmp(name, DuiLib::kDeferredRowShiftInterface) == 0) return &shift_;
        if (name && wcscmp(name, DuiLib::kChildLayoutDeferredInterface) == 0) {
            if (!IsOutOfView()) return nullptr;
            owesChildLayout_ = true;
            return this;
        }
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
        owesChildLayout_ = false;
        Base::SetPos(rc, invalidate);
    }
    void DoPaint(HDC dc, const RECT& paint) override {
        TakeShift();
        RECT both;
        if (owesChildLayout_ && ::IntersectRect(&both, &paint, &this->m_rcItem)) PayChildLayout();
        Base::DoPaint(dc, paint);
    }
    // Only a look for a point reads the rows' places; walks by name or for
    // layouts leave far rows owing (a layout found places them itself).
    DuiLib::CControlUI* FindControl(DuiLib::FINDCONTROLPROC proc, LPVOID data, UINT flags) override {
        if (flags & UIFIND_HITTEST) {
            TakeShift();
            if (owesChildLayout_ && data && ::PtInRect(&this->m_rcItem, *static_cast<POINT*>(data)))
                PayChildLayout();
        }
        return Base::FindControl(proc, data, flags);
    }
    void DoEvent(DuiLib::TEventUI& event) override {
        TakeShift();
        if (owesChildLayout_) PayChildLayout();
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

    // Lays the children out where the row stands, when a layout marked
    // inside it was left to it while it was out of view.
    void PayChildLayout() {
        owesChildLayout_ = false;
        if (!::IsRectEmpty(&this->m_rcItem)) this->SetPos(this->m_rcItem, false);
    }

private:
    // Placed, in a list, and clear of the list's visible part.
    bool IsOutOfView() const {
        const RECT& at = this->GetPos();
        DuiLib::CControlUI* body = this->GetParent();
        if (!this->GetManager() || !body || ::IsRectEmpty(&at)) return false;
        RECT both;
        return !::IntersectRect(&both, &at, &body->GetPos());
    }

    DuiLib::CDeferredRowShift shift_;
    bool owesChildLayout_ = false;
};
