#include "UIlib.h"
#include "core/UIParse.h"
#include "CCalendarUI.h"

#include "CCalendarMonth.h"
#include "CCalendarWnd.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"Calendar", CCalendarUI)

CCalendarUI::CCalendarUI() {
    GetLocalTime(&m_date);
    m_date.wHour = m_date.wMinute = m_date.wSecond = m_date.wMilliseconds = 0;
    UpdateText();
}

CCalendarUI::~CCalendarUI() {
    if (m_pWindow) {
        HWND wnd = m_pWindow->GetHWND();
        m_pWindow->DetachOwner();
        ::DestroyWindow(wnd);
    }
}

LPCTSTR CCalendarUI::GetClass() const { return L"CalendarUI"; }

LPVOID CCalendarUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"Calendar")) return this;
    return CLabelUI::GetInterface(pstrName);
}

UINT CCalendarUI::GetControlFlags() const { return IsEnabled() ? UIFLAG_TABSTOP : 0; }

void CCalendarUI::UpdateText() {
    wchar_t text[80] = L"";
    if (!GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &m_date, nullptr, text, 80))
        swprintf(text, 80, L"%04u-%02u-%02u", m_date.wYear, m_date.wMonth, m_date.wDay);
    CLabelUI::SetText(text);
}

bool CCalendarUI::SetDate(const SYSTEMTIME& date, bool bNotify) {
    if (!CCalendarMonth::IsValidDate(date)) return false;
    bool changed = date.wYear != m_date.wYear || date.wMonth != m_date.wMonth || date.wDay != m_date.wDay;
    m_date = date;
    m_date.wDayOfWeek = WORD(CCalendarMonth::DayOfWeek(date.wYear, date.wMonth, date.wDay));
    UpdateText();
    if (changed && bNotify && m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED);
    return true;
}

void CCalendarUI::SetRange(const SYSTEMTIME& first, const SYSTEMTIME& last) {
    m_rangeFirst = first;
    m_rangeLast = last;
    if (m_pWindow) ::InvalidateRect(m_pWindow->GetHWND(), nullptr, TRUE);
}

bool CCalendarUI::IsInRange(int year, int month, int day) const {
    const long key = year * 10000L + month * 100L + day;
    auto keyOf = [](const SYSTEMTIME& t) { return t.wYear * 10000L + t.wMonth * 100L + t.wDay; };
    if (m_rangeFirst.wYear && key < keyOf(m_rangeFirst)) return false;
    if (m_rangeLast.wYear && key > keyOf(m_rangeLast)) return false;
    return true;
}

CDuiString CCalendarUI::GetCalendarAttribute(LPCTSTR name) const {
    auto it = m_attributes.find(name ? name : L"");
    return it == m_attributes.end() ? CDuiString() : CDuiString(it->second.c_str());
}

bool CCalendarUI::Activate() {
    if (!CControlUI::Activate() || m_pWindow) return false;
    m_pWindow = CCalendarWnd::Open(this);
    if (!m_pWindow) return false;
    if (m_pObserver) m_pObserver->OnCalendarDropDown(this);
    return true;
}

void CCalendarUI::CloseDropDown() {
    if (m_pWindow) ::SendMessageW(m_pWindow->GetHWND(), WM_CLOSE, 0, 0);
}

void CCalendarUI::OnDropClosed() {
    m_pWindow = nullptr;
    if (m_pObserver) m_pObserver->OnCalendarDropDownClosed(this);
}

void CCalendarUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_BUTTONDOWN && IsEnabled()) {
        Activate();
        return;
    }
    if (event.Type == UIEVENT_KEYDOWN && IsEnabled()) {
        UINT key = EventKey(event);
        if (key == VK_F4 || key == VK_RETURN || key == VK_SPACE) {
            Activate();
            return;
        }
    }
    CLabelUI::DoEvent(event);
}

void CCalendarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (_wcsicmp(pstrName, L"firstweekday") == 0) SetFirstWeekday(_wtoi(pstrValue));
    else if (_wcsnicmp(pstrName, L"icon_", 5) == 0 || _wcsicmp(pstrName, L"week_font") == 0)
        m_attributes[pstrName] = pstrValue ? pstrValue : L"";
    else CLabelUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace DuiLib
