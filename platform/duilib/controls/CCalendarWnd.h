#pragma once
// The drop-down month page of a CCalendarUI: a grid of days with the
// month's title and buttons for the previous and next month. Clicking a day
// sets the calendar's date and closes the page; days outside the calendar's
// range are drawn grey and not picked, and the arrows stop at the range's
// months. Escape and losing the focus close it too. Deletes itself after its final message.
#include "CCalendarMonth.h"
#include "UIlib.h"

namespace DuiLib {

class CCalendarUI;

class CCalendarWnd : public CWindowWnd {
public:
    static CCalendarWnd* Open(CCalendarUI* owner);
    void DetachOwner() { m_owner = nullptr; }
    const CCalendarMonth& GetPage() const { return m_page; }
    // Where a day of the page is drawn (client coordinates); empty for a
    // day not on the page.
    RECT GetDayRect(int day) const;
    RECT GetPrevRect() const;
    RECT GetNextRect() const;
    // What a click at pt does: a day picks that date, the arrows turn pages.
    void ClickAt(POINT pt);

protected:
    LPCTSTR GetWindowClassName() const override { return L"CalendarWnd"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    CCalendarWnd(CCalendarUI* owner, const CCalendarMonth& page) : m_owner(owner), m_page(page) {}
    RECT Cell(int row, int column) const;
    bool HasDayInRange(const CCalendarMonth& page) const;
    void Paint(HDC hdc);

    CCalendarUI* m_owner;
    CCalendarMonth m_page;
    int m_scale = 100;
};

}  // namespace DuiLib
