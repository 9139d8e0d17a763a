#pragma once

#include "bases/CPTUIViewBase.h"
#include "menus/CMenuWndBase.h"

namespace DuiLib {
class CCheckBoxUI;
class CLabelUI;
}  // namespace DuiLib
class INewMeetingMenuEventHandler;
class INewMeetingMenuWndDataSource;
class CUpTailVertiaclLayoutUI;

// The insets of a container (a menu's layout or row); empty for others.
RECT MenuInsetOf(DuiLib::CControlUI* control);

// Paints a menu's balloon background with its tail ("menu_layout" of the
// new-meeting and share menus).
void ApplyHomeMenuBackground(CUpTailVertiaclLayoutUI* layout);

// The new-meeting menu window (layout 345): the with-video and use-PMI
// check boxes and the personal meeting ID's row with its sub-menu arrow.
// Centred on its anchor; focus leaving for anything but itself or the PMI
// sub-menu closes it.
class CNewMeetingMenuWnd : public CMenuWndBase, public CPTUIViewBase {
public:
    static constexpr int kRowWithVideo = 0, kRowUsePMI = 1, kRowPMI = 2;

    CNewMeetingMenuWnd();
    UINT GetSkinResId() override { return 345; }
    void OnInitWindow() override;
    // x = anchor x - half the width, y = anchor y (screen, logical units);
    // the list takes the focus.
    void ShowAt(POINT point) override;
    // Destroys the native window at once.
    void Close() override;
    void OnDialogCancel() override;
    void BuildAccItems() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    // Ticks the with-video / use-PMI box; `notify` reports the change.
    void SetWithVideo(bool checked, bool notify);
    void SetUsePMI(bool checked, bool notify);
    // The PMI row's top right less 2 (screen, logical units), where its
    // sub-menu goes.
    bool GetPMIRowAnchor(POINT& anchor);
    DuiLib::CCheckBoxUI* GetWithVideoBox() const { return withVideo_; }
    DuiLib::CCheckBoxUI* GetUsePMIBox() const { return usePMI_; }
    DuiLib::CLabelUI* GetPMILabel() const { return pmiLabel_; }
    DuiLib::CControlUI* GetArrow() const { return arrow_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTNewMeetingMenuWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    void FindControls();
    void FitSize(bool pmiHidden);
    void MarkAccItem(int row, DuiLib::CCheckBoxUI* box);

    INewMeetingMenuEventHandler* handler_ = nullptr;
    INewMeetingMenuWndDataSource* source_ = nullptr;
    DuiLib::CCheckBoxUI* withVideo_ = nullptr;
    DuiLib::CCheckBoxUI* usePMI_ = nullptr;
    DuiLib::CLabelUI* pmiLabel_ = nullptr;
    DuiLib::CControlUI* arrow_ = nullptr;
};
