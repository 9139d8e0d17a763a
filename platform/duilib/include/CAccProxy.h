#pragma once
#include <windows.h>
#include "CDuiString.h"

namespace DuiLib {

class CControlUI;

// What a screen reader is told about a control: a display name with an
// optional prefix and suffix, a role and a window title for roots.
class CAccProxy {
public:
    explicit CAccProxy(CControlUI* pOwner) : m_pOwner(pOwner) {}
    virtual ~CAccProxy() = default;
    CControlUI* GetOwner() const { return m_pOwner; }
    void SetAccDisplayName(LPCTSTR s) { m_name = s; }
    void SetAccPrefixName(LPCTSTR s) { m_prefix = s; }
    void SetAccSuffixName(LPCTSTR s) { m_suffix = s; }
    void SetCustomAccWindowTitle(LPCTSTR s) { m_title = s; }
    void SetAccRole(DWORD role) { m_role = role; }
    LPCTSTR GetAccDisplayName() const { return m_name; }
    LPCTSTR GetAccPrefixName() const { return m_prefix; }
    LPCTSTR GetAccSuffixName() const { return m_suffix; }
    LPCTSTR GetCustomAccWindowTitle() const { return m_title; }
    DWORD GetAccRole() const { return m_role; }
    // Prefix, name (the control's text when none is set) and suffix, joined by spaces.
    virtual CDuiString GetAccFullName() const;
    virtual DWORD GetControlStatus() const;
    // Process-wide switch the module turns on when a screen reader runs.
    static bool IsAccessibilityEnabled();
    static bool IsAccSupportEnabled() { return IsAccessibilityEnabled(); }
    static void EnableAccessibility(bool b);
    // Raises a WinEvent for a control of a window (NotifyWinEvent with the
    // client object and the given child); the last one raised is kept for tests.
    static void AccNotifyEvent(DWORD event, HWND hWnd, CControlUI* pControl, LONG child);
    static DWORD GetLastNotifiedEvent();
private:
    CControlUI* m_pOwner;
    CDuiString m_name, m_prefix, m_suffix, m_title;
    DWORD m_role = 0x2B; // ROLE_SYSTEM_PUSHBUTTON
};

} // namespace DuiLib
