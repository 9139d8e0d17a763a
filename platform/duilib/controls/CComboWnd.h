#pragma once
// The popup window that shows a combo's rows while the combo is dropped
// down. It borrows the rows for as long as it is open and gives them back
// when it is destroyed; it deletes itself after its final message.
#include "UIlib.h"

namespace DuiLib {

class CComboUI;

class CComboWnd : public CWindowWnd, public INotifyUI {
public:
    // Creates and shows the popup under (or above) `owner`; false when the
    // window could not be made (the object then deletes itself).
    static CComboWnd* Open(CComboUI* owner);
    CPaintManagerUI& GetManager() { return m_pm; }
    CVerticalLayoutUI* GetLayout() const { return m_pLayout; }
    // Forgets the owner (a combo being destroyed): rows leave the list but
    // are not handed back.
    void DetachOwner() { m_owner = nullptr; }
    // Scrolls the drop list so row iIndex shows.
    void EnsureVisible(int iIndex);

    void Notify(TNotifyUI& msg) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"ComboWnd"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND hWnd) override;

private:
    explicit CComboWnd(CComboUI* owner) : m_owner(owner) {}
    RECT DropRect() const;
    void BuildContent();
    void ReturnRows();

    CComboUI* m_owner;
    CPaintManagerUI m_pm;
    CVerticalLayoutUI* m_pLayout = nullptr;
    bool m_rowsReturned = false;
};

}  // namespace DuiLib
