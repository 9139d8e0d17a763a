#pragma once
#include "CButtonUI.h"

namespace DuiLib {

// A button with a selected state; options sharing a group name are
// mutually exclusive. A click (mouse, Space or Enter) reports "click" and
// then, when the state changes, "selectchanged"; Selected reports
// "selectchanged" unless told not to.
class COptionUI : public CButtonUI {
public:
    COptionUI();
    ~COptionUI() override;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    bool Activate() override;
    void SetEnabled(bool bEnable = true) override;

    LPCTSTR GetGroup() const { return m_sGroupName; }
    void SetGroup(LPCTSTR pStrGroupName = nullptr);
    bool IsSelected() const { return m_bSelected; }
    // Selects or clears; in a group, selecting clears the others. bTriggerEvent
    // false changes the state without a notification.
    virtual void Selected(bool bSelected, bool bTriggerEvent = true);
    LPCTSTR GetSelectedImage() const { return m_sSelectedImage; }
    void SetSelectedImage(LPCTSTR s) { m_sSelectedImage = s; Invalidate(); }
    LPCTSTR GetSelectedHotImage() const { return m_sSelectedHotImage; }
    void SetSelectedHotImage(LPCTSTR s) { m_sSelectedHotImage = s; Invalidate(); }
    // Drawn instead of the selected image while selected and disabled.
    LPCTSTR GetSelectedDisabledImage() const { return m_sSelectedDisabledImage; }
    void SetSelectedDisabledImage(LPCTSTR s) { m_sSelectedDisabledImage = s; Invalidate(); }
    void SetSelectedTextColor(DWORD c) { m_dwSelectedTextColor = c; }
    DWORD GetSelectedTextColor() const { return m_dwSelectedTextColor; }
    void SetSelectedBkColor(DWORD c) { m_dwSelectedBkColor = c; }
    DWORD GetSelectBkColor() const { return m_dwSelectedBkColor; }
    bool hcsIsSelected() override { return m_bSelected; }

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void PaintStatusImage(HDC hDC) override;
    void PaintText(HDC hDC) override;

protected:
    bool m_bSelected = false;
    CDuiString m_sGroupName;
    DWORD m_dwSelectedBkColor = 0;
    DWORD m_dwSelectedTextColor = 0;
    CDuiString m_sSelectedImage, m_sSelectedHotImage, m_sSelectedForeImage, m_sSelectedDisabledImage;
};

// An option that toggles on each click (no group).
class CCheckBoxUI : public COptionUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetCheck(bool bCheck, bool bTriggerEvent = true) { Selected(bCheck, bTriggerEvent); }
    bool GetCheck() const { return IsSelected(); }
};

} // namespace DuiLib
