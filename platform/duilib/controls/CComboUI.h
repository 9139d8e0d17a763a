#pragma once
// A drop-down list box. Its rows (CListLabelElementUI and the like) live in
// the combo and are shown in a popup window (CComboWnd) while it is open.
// Editable combos type into an edit in the text area. Notifications:
// "cmb_before_dropdown" before the list opens, "dropdown" once it is shown,
// "cmb_dropdown_closed" after it closed, "itemselect" (wParam new index,
// lParam previous), "textchanged" for typing in an editable combo.
#include "UIlib.h"

namespace DuiLib {

class CComboWnd;

class CComboUI : public CContainerUI, public IListOwnerUI, public CListInfoHolder<CComboUI> {
public:
    CComboUI();
    ~CComboUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;
    void DoInit() override;

    // Rows.
    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) override;
    bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
    void RemoveAll() override;
    bool SetItemIndex(CControlUI* pControl, int iIndex) override;

    TListInfoUI* GetListInfo() override { return &m_ListInfo; }
    int GetCurSel() const override { return m_iCurSel; }
    // Selects row iIndex and takes its text; bTriggerEvent sends
    // "itemselect". False for a missing or disabled row, or -1 (clears).
    bool SelectItem(int iIndex, bool bTakeFocus = false, bool bTriggerEvent = true) override;

    // Opens the drop list (false when disabled, empty or already open).
    bool Activate() override;
    bool IsDropped() const { return m_pWindow != nullptr; }
    // Closes an open drop list.
    void CloseDropDown();
    CComboWnd* GetDropWindow() const { return m_pWindow; }

    CDuiString GetText() const override;
    void SetText(LPCTSTR pstrText) override;
    bool IsEditable() const { return m_pEdit != nullptr; }
    void SetEditable(bool bEditable);
    CEditUI* GetEdit() const { return m_pEdit; }

    LPCTSTR GetDropBoxAttributeList() const { return m_sDropBoxAttributes; }
    void SetDropBoxAttributeList(LPCTSTR pstrList) { m_sDropBoxAttributes = pstrList; }
    SIZE GetDropBoxSize() const { return m_szDropBox; }
    void SetDropBoxSize(SIZE szDropBox) { m_szDropBox = szDropBox; }
    RECT GetTextPadding() const { return m_rcTextPadding; }
    void SetTextPadding(RECT rc) { m_rcTextPadding = rc; Invalidate(); }
    void SetNormalImage(LPCTSTR s) { m_sNormalImage = s; Invalidate(); }
    void SetHotImage(LPCTSTR s) { m_sHotImage = s; Invalidate(); }
    void SetPushedImage(LPCTSTR s) { m_sPushedImage = s; Invalidate(); }
    void SetFocusedImage(LPCTSTR s) { m_sFocusedImage = s; Invalidate(); }
    void SetDisabledImage(LPCTSTR s) { m_sDisabledImage = s; Invalidate(); }
    void SetArrowImage(LPCTSTR s) { m_sArrowImage = s; Invalidate(); }

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    // The combo and its edit; the rows stay where the drop window put them.
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override { CControlUI::Move(szOffset, bNeedInvalidate); }
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;

private:
    friend class CComboWnd;
    void OnDropClosed();
    void Reindex(int from);
    bool OnEditNotify(void* param);
    RECT TextRect() const;

    CComboWnd* m_pWindow = nullptr;
    CEditUI* m_pEdit = nullptr;  // owned; not one of the rows
    int m_iCurSel = -1;
    UINT m_uButtonState = 0;
    SIZE m_szDropBox = {0, 150};
    RECT m_rcTextPadding = {4, 0, 4, 0};
    CDuiString m_sDropBoxAttributes;
    CDuiString m_sNormalImage, m_sHotImage, m_sPushedImage, m_sFocusedImage, m_sDisabledImage, m_sArrowImage;
};

}  // namespace DuiLib
