#pragma once

#include <memory>
#include <vector>

#include "UIlib.h"

class CCustomizableItemComboUI;
class CComboDropDownWindow;

// Told when the text of a combo's search edit changes, to refilter the rows.
class ICustomizableItemComboUIDataProvider {
public:
    virtual ~ICustomizableItemComboUIDataProvider() = default;
    virtual void OnComboFilterTextChanged(const DuiLib::CDuiString& text, CCustomizableItemComboUI* combo) = 0;
};

// A combo box ("TCombo") whose drop-down rows are arbitrary controls
// (normally TComboListItemUI rows), owned by the combo. Its drop-down is a
// non-activating popup (CComboDropDownWindow) with an optional search edit
// on top and an optional footer; Activate runs the drop-down's own message
// loop and returns when it has closed. Notifications: "cmb_before_dropdown",
// "cmb_after_dropdown", "cmb_dropdown_closed" and "itemselect" (new index,
// previous index).
class CCustomizableItemComboUI : public DuiLib::CContainerUI, public DuiLib::IListOwnerUI {
public:
    CCustomizableItemComboUI();
    ~CCustomizableItemComboUI() override;

    LPCTSTR GetClass() const override { return L"CCustomizableItemComboUI"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

    // IListOwnerUI
    DuiLib::TListInfoUI* GetListInfo() override { return &m_ListInfo; }
    int GetCurSel() const override { return m_iCurSel; }
    // Closes an open drop-down (unless the selection comes from the
    // keyboard), then selects with notification.
    bool SelectItem(int iIndex, bool bTakeFocus = false, bool bTriggerEvent = true) override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // As SelectItem, without "itemselect"; a visible combo marks the
    // drop-down list as changed by the user.
    bool SelectItemAndMark(int iIndex);
    // Selects with notification and keeps the drop-down open.
    bool SelectItemFromKeyboard(int iIndex);
    void SetHotItem(int iIndex);
    int GetHotItem() const { return m_iHotIndex; }
    DuiLib::CDuiString GetText() const override;
    void SetText(LPCTSTR pstrText) override;

    bool Add(DuiLib::CControlUI* pControl) override;
    bool AddAt(DuiLib::CControlUI* pControl, int iIndex) override;
    bool Remove(DuiLib::CControlUI* pControl, bool bDoNotDestroy = false) override;
    bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
    void RemoveAll() override;
    bool SetItemIndex(DuiLib::CControlUI* pControl, int iIndex) override;

    // Opens the drop-down and runs its loop until it closes.
    bool Activate() override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void SetEnabled(bool bEnable = true) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void ReLayout() override;

    bool IsDropDownOpen() const;
    void SetComboVisible(bool visible);
    void SetDropListVisible(bool visible);
    void ClearFilterText();
    void SetFooterVisible(bool visible);
    void SetFooterText(LPCTSTR text);
    void SetNormalImage(LPCTSTR image);
    void SetArrowImage(LPCTSTR image);
    // Drop-down size and text padding in logical units.
    void GetDropBoxLogicSize(SIZE& size) const;
    void GetTextPaddingLogic(RECT& rect) const;
    int GetFont() const { return m_iFont; }
    CComboDropDownWindow* GetDropDown() const { return m_pDropDown; }

    // Rows removed while the drop-down window exists, destroyed when it
    // closes (or with the combo).
    int GetRemovedRowsPending() const { return static_cast<int>(m_removedWhileShown.size()); }

    // Called by the drop-down.
    void OnFilterTextChanged(const DuiLib::CDuiString& text);
    void OnDropDownClosed();
    void CloseDropDown();

    // Set by the user of the combo.
    ICustomizableItemComboUIDataProvider* m_pDataProvider = nullptr;
    bool m_bFooterEnabled = false;
    bool m_bEmptyImagesEnabled = true;

    bool HasSearchEdit() const { return m_bPopupEdit; }
    const DuiLib::CDuiString& GetFilterText() const { return m_sFilterText; }
    const DuiLib::CDuiString& GetDropBoxAttributes() const { return m_sDropBoxAttributes; }
    bool IsFooterVisible() const { return m_bFooterVisible; }
    const DuiLib::CDuiString& GetFooterText() const { return m_sFooterText; }
    int GetXOffset() const { return m_nXOffset; }
    SIZE GetDropBoxPixelSize() const { return m_szDropBox; }
    UINT GetButtonState() const { return m_uButtonState; }
    bool IsListChangedByUser() const { return m_bListChangedByUser; }

private:
    void KeepRemovedRow(DuiLib::CControlUI* row);
    void FreeRemovedRows();
    bool SelectItemAt(int iIndex, bool notify);
    void RenumberFrom(int first);
    void OnKeyDown(DuiLib::TEventUI& event);
    void PaintStateImage(HDC hDC);
    void PaintComboText(HDC hDC);
    void PaintComboBorder(HDC hDC);
    void PaintChevron(HDC hDC, const RECT& area);
    DuiLib::IListItemUI* RowAt(int iIndex) const;

    int m_iCurSel = -1;
    int m_iHotIndex = -1;
    DuiLib::TListInfoUI m_ListInfo;
    RECT m_rcTextPadding = {0, 0, 0, 0};
    int m_iFont = 1;
    DWORD m_dwTextColor = 0xFF010101;
    DWORD m_dwPushedTextColor = 0xFF010101;
    DWORD m_dwDisabledTextColor = 0xFF808080;
    DuiLib::CDuiString m_sStateImages[5];  // normal, hot, pushed, focused, disabled
    DuiLib::CDuiString m_sEmptyImages[5];
    DuiLib::CDuiString m_sForeImageAttr;
    DuiLib::CDuiString m_sArrowImage;
    DuiLib::CDuiString m_sDropBoxAttributes;
    SIZE m_szDropBox = {0, 150};  // pixels of the current DPI
    UINT m_uDropBoxScale = 100;
    int m_nXOffset = 0;
    bool m_bPopupEdit = true;
    DuiLib::CDuiString m_sFilterText;
    bool m_bKeyboardSelection = false;
    bool m_bFooterVisible = false;
    DuiLib::CDuiString m_sFooterText;
    bool m_bCloseOnChange = true;
    UINT m_uButtonState = 0;
    CComboDropDownWindow* m_pDropDown = nullptr;
    bool m_bHighContrastBorder = true;
    bool m_bListChangedByUser = false;
    bool m_bSelecting = false;
    int m_iSelectedAtOpen = -1;
    std::vector<DuiLib::CControlUI*> m_removedWhileShown;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
