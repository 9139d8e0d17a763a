#pragma once

#include "UIlib.h"

class CCustomizableItemComboUI;

// The drop-down of a customizable combo: a non-activating popup showing the
// combo's own rows in a scrolling list, with an optional search edit on top
// and footer label at the bottom. The rows stay the combo's.
class CComboDropDownWindow : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    CComboDropDownWindow() = default;
    ~CComboDropDownWindow() override;

    // Creates and shows the popup for `combo`, owned by the combo's top-level
    // window; false when the window could not be made.
    bool InitDropDown(CCustomizableItemComboUI* combo, int initialIndex);
    // Runs the drop-down loop until something closes it, then destroys the
    // window.
    void RunLoop();
    void Close() { m_bClosing = true; }
    bool IsClosing() const { return m_bClosing; }
    // Refills the list from the combo's rows.
    void RefillDropDownList();
    // The popup's rectangle in screen pixels.
    RECT ComputeDropDownRect() const;
    void RepositionDropDown();
    void ScrollItemIntoView(int index, bool toTop);
    void SetListVisible(bool visible);
    void SetFooterVisible(bool visible);
    void SetFooterText(LPCTSTR text);
    void ClearSearchText();
    void FocusSearchEdit();

    DuiLib::CPaintManagerUI& GetManager() { return m_pm; }
    DuiLib::CVerticalLayoutUI* GetList() const { return m_pList; }
    DuiLib::CRichEditUI* GetSearchEdit() const { return m_pSearchEdit; }
    DuiLib::CLabelUI* GetFooter() const { return m_pFooter; }

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qumo_dui_combobox_droplist"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildContent();
    void Detach();
    bool RouteLoopMessage(MSG& msg, HWND owner);

    DuiLib::CPaintManagerUI m_pm;
    CCustomizableItemComboUI* m_pCombo = nullptr;
    int m_iInitialIndex = -1;
    bool m_bClosing = true;
    bool m_bDetached = false;
    DuiLib::CVerticalLayoutUI* m_pOuter = nullptr;
    DuiLib::CVerticalLayoutUI* m_pList = nullptr;
    DuiLib::CRichEditUI* m_pSearchEdit = nullptr;
    DuiLib::CLabelUI* m_pFooter = nullptr;
};
