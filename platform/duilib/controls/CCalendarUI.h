#pragma once
// A date field: shows its date and, when clicked, drops down a month page
// (CCalendarWnd) on which the user picks a day. The observer hears when the
// page opens and closes; picking a day sends "valuechanged".
#include <map>
#include <string>

#include "CLabelUI.h"

namespace DuiLib {

class CCalendarUI;
class CCalendarWnd;

class CCalendarUIObserver {
public:
    virtual ~CCalendarUIObserver() = default;
    virtual void OnCalendarDropDown(CCalendarUI* pCalendar) = 0;
    virtual void OnCalendarDropDownClosed(CCalendarUI* pCalendar) = 0;
};

class CCalendarUI : public CLabelUI {
public:
    CCalendarUI();
    ~CCalendarUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    const SYSTEMTIME& GetDate() const { return m_date; }
    // Sets the date (an invalid one is refused: false); bNotify sends
    // "valuechanged" when it changed.
    bool SetDate(const SYSTEMTIME& date, bool bNotify = false);
    // The days the page offers, both ends included; a bound whose wYear is
    // 0 leaves that side open (the default). Dates set by code are kept as
    // given; the user picks only days in the range.
    void SetRange(const SYSTEMTIME& first, const SYSTEMTIME& last);
    const SYSTEMTIME& GetRangeFirst() const { return m_rangeFirst; }
    const SYSTEMTIME& GetRangeLast() const { return m_rangeLast; }
    bool IsInRange(int year, int month, int day) const;
    int GetFirstWeekday() const { return m_iFirstWeekday; }
    void SetFirstWeekday(int day) { m_iFirstWeekday = ((day % 7) + 7) % 7; }
    // Borrowed; told about the drop-down opening and closing.
    void SetObserver(CCalendarUIObserver* pObserver) { m_pObserver = pObserver; }
    CCalendarUIObserver* GetObserver() const { return m_pObserver; }
    // Texts and settings for the page ("icon_prefix_day", "week_font"...).
    CDuiString GetCalendarAttribute(LPCTSTR name) const;

    bool Activate() override;
    bool IsDropped() const { return m_pWindow != nullptr; }
    void CloseDropDown();
    CCalendarWnd* GetDropWindow() const { return m_pWindow; }

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    friend class CCalendarWnd;
    void OnDropClosed();
    void UpdateText();

    SYSTEMTIME m_date;
    SYSTEMTIME m_rangeFirst = {};
    SYSTEMTIME m_rangeLast = {};
    int m_iFirstWeekday = 0;
    CCalendarUIObserver* m_pObserver = nullptr;
    CCalendarWnd* m_pWindow = nullptr;
    std::map<std::wstring, std::wstring> m_attributes;
};

}  // namespace DuiLib
