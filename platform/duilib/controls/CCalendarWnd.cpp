#include "CCalendarWnd.h"

#include "CCalendarUI.h"

namespace DuiLib {

namespace {
const int kCellWidth = 32, kCellHeight = 24;  // logical
const int kRows = 2 + CCalendarMonth::kWeeks;  // title, weekdays, weeks
}  // namespace

CCalendarWnd* CCalendarWnd::Open(CCalendarUI* owner) {
    CPaintManagerUI* pm = owner ? owner->GetManager() : nullptr;
    if (!pm) return nullptr;
    const SYSTEMTIME& date = owner->GetDate();
    CCalendarWnd* wnd = new CCalendarWnd(owner, CCalendarMonth(date.wYear, date.wMonth, owner->GetFirstWeekday()));
    wnd->m_scale = int(pm->GetScaleFactor());
    RECT pos = owner->GetPos();
    POINT at = {pos.left, pos.bottom};
    ::ClientToScreen(pm->GetPaintWindow(), &at);
    int cx = MulDiv(kCellWidth * CCalendarMonth::kDays, wnd->m_scale, 100);
    int cy = MulDiv(kCellHeight * kRows, wnd->m_scale, 100);
    if (!wnd->Create(pm->GetPaintWindow(), nullptr, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW, at.x, at.y, cx, cy)) {
        delete wnd;
        return nullptr;
    }
    ::ShowWindow(wnd->GetHWND(), SW_SHOW);
    ::SetFocus(wnd->GetHWND());
    return wnd;
}

RECT CCalendarWnd::Cell(int row, int column) const {
    int w = MulDiv(kCellWidth, m_scale, 100), h = MulDiv(kCellHeight, m_scale, 100);
    return {column * w, row * h, (column + 1) * w, (row + 1) * h};
}

RECT CCalendarWnd::GetDayRect(int day) const {
    int week, column;
    if (!m_page.CellOf(day, &week, &column)) return {0, 0, 0, 0};
    return Cell(2 + week, column);
}

RECT CCalendarWnd::GetPrevRect() const { return Cell(0, 0); }
RECT CCalendarWnd::GetNextRect() const { return Cell(0, CCalendarMonth::kDays - 1); }

void CCalendarWnd::ClickAt(POINT pt) {
    RECT prev = GetPrevRect(), next = GetNextRect();
    if (PtInRect(&prev, pt) || PtInRect(&next, pt)) {
        const CCalendarMonth turned = PtInRect(&prev, pt) ? m_page.Previous() : m_page.Next();
        if (!HasDayInRange(turned)) return;  // no page wholly outside the range
        m_page = turned;
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return;
    }
    for (int day = 1; day <= CCalendarMonth::DaysInMonth(m_page.Year(), m_page.Month()); ++day) {
        RECT rc = GetDayRect(day);
        if (!PtInRect(&rc, pt)) continue;
        if (m_owner && !m_owner->IsInRange(m_page.Year(), m_page.Month(), day)) return;
        if (m_owner) {
            SYSTEMTIME date = m_owner->GetDate();
            date.wYear = WORD(m_page.Year());
            date.wMonth = WORD(m_page.Month());
            date.wDay = WORD(day);
            m_owner->SetDate(date, true);
        }
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        return;
    }
}

bool CCalendarWnd::HasDayInRange(const CCalendarMonth& page) const {
    if (!m_owner) return true;
    const int last = CCalendarMonth::DaysInMonth(page.Year(), page.Month());
    // The range is one stretch of days: a page holds some of it when its
    // first or last day does, or the range starts inside the page.
    if (m_owner->IsInRange(page.Year(), page.Month(), 1) || m_owner->IsInRange(page.Year(), page.Month(), last))
        return true;
    const SYSTEMTIME& first = m_owner->GetRangeFirst();
    return first.wYear == page.Year() && first.wMonth == page.Month();
}

void CCalendarWnd::Paint(HDC hdc) {
    RECT client;
    GetClientRect(m_hWnd, &client);
    FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(hdc, TRANSPARENT);
    wchar_t title[32];
    swprintf(title, 32, L"%04d-%02d", m_page.Year(), m_page.Month());
    RECT rc = {client.left, 0, client.right, Cell(0, 0).bottom};
    DrawTextW(hdc, title, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT prev = GetPrevRect(), next = GetNextRect();
    DrawTextW(hdc, L"<", -1, &prev, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    DrawTextW(hdc, L">", -1, &next, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    static const wchar_t* kNames[] = {L"Su", L"Mo", L"Tu", L"We", L"Th", L"Fr", L"Sa"};
    int first = m_owner ? m_owner->GetFirstWeekday() : 0;
    for (int c = 0; c < CCalendarMonth::kDays; ++c) {
        RECT cell = Cell(1, c);
        DrawTextW(hdc, kNames[(first + c) % 7], -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    const SYSTEMTIME* chosen = m_owner ? &m_owner->GetDate() : nullptr;
    for (int day = 1; day <= CCalendarMonth::DaysInMonth(m_page.Year(), m_page.Month()); ++day) {
        RECT cell = GetDayRect(day);
        if (chosen && chosen->wYear == m_page.Year() && chosen->wMonth == m_page.Month() && chosen->wDay == day) {
            HBRUSH brush = CreateSolidBrush(RGB(0x0E, 0x71, 0xEB));
            FillRect(hdc, &cell, brush);
            DeleteObject(brush);
        }
        wchar_t text[4];
        swprintf(text, 4, L"%d", day);
        const bool offered = !m_owner || m_owner->IsInRange(m_page.Year(), m_page.Month(), day);
        SetTextColor(hdc, offered ? RGB(0x23, 0x23, 0x33) : RGB(0xBA, 0xBA, 0xCC));
        DrawTextW(hdc, text, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

LRESULT CCalendarWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    switch (uMsg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(m_hWnd, &ps);
        Paint(hdc);
        EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        ClickAt({short(LOWORD(lParam)), short(HIWORD(lParam))});
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_KILLFOCUS:
        if (m_hWnd != reinterpret_cast<HWND>(wParam)) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

void CCalendarWnd::OnFinalMessage(HWND) {
    CCalendarUI* owner = m_owner;
    delete this;
    if (owner) owner->OnDropClosed();
}

}  // namespace DuiLib
