#pragma once

#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

class CContactsPageEventHandler;
class CContactsPageDataSource;

namespace DuiLib {
class CHorizontalTabBarUI;
}

// The contacts page (layout 343): the header with the directory and channel
// tabs and the add buttons, the left column that stacks the directory and
// the channel list ("tab_panel"), and the detail area beside it. A passive
// view: it reports to the page controller's event handler and is filled by
// the controller. View id 6.
class CContactsPagePanel : public CPTUIViewBase, public DuiLib::CContainerUI {
public:
    // Builds layout 343 with `callback` (the page controller), which makes
    // the three child views the layout names.
    CContactsPagePanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CContactsPagePanel() override;

    void DoInit() override;
    // The column-width rule runs before the container lays its children out.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;

    // Finds the page's controls and gives them their texts and handlers.
    // Called once, when the controller learns the view was created.
    void InitControls();
    // Shows or hides the separator and the detail view; hidden, the left
    // column takes the whole width.
    void SetDetailVisible(bool visible);
    // Hiding the tab bar selects the directory tab first; the page title
    // takes the opposite visibility.
    void SetTabBarVisible(bool visible);
    // The left column and detail widths for a panel `width` logical units
    // wide, while the detail view shows.
    void ApplyColumnWidths(int width);
    // The paint manager's window, or null.
    HWND GetHostWindow() const;

    DuiLib::CTabLayoutUI* GetTabPanel() const { return tabPanel; }
    DuiLib::CHorizontalTabBarUI* GetTabBar() const { return tabBar; }
    DuiLib::CButtonUI* GetAddButton() const { return addButton; }
    DuiLib::CButtonUI* GetAddWithTextButton() const { return addWithTextButton; }
    DuiLib::CControlUI* GetDetailView() const { return detailView; }
    DuiLib::CControlUI* GetLeftColumn() const { return leftColumn; }
    DuiLib::CLabelUI* GetTitleLabel() const { return titleLabel; }
    DuiLib::CPaintManagerUI* GetPaintManager() const { return paintManager; }

private:
    DuiLib::CControlUI* Find(const wchar_t* name) const;
    bool OnButtonNotify(void* param);
    bool OnHeaderSize(void* param);
    void OnTabChanged(DuiLib::CControlUI* sender);
    void FitTitle();
    // Device pixels of this panel's manager in layout units.
    int ToLogical(int pixels) const;
    void Unhook();

    DuiLib::CPaintManagerUI* paintManager;
    CContactsPageEventHandler* handler = nullptr;
    CContactsPageDataSource* source = nullptr;
    DuiLib::CHorizontalTabBarUI* tabBar = nullptr;
    DuiLib::COptionUI* directoryTab = nullptr;
    DuiLib::COptionUI* channelTab = nullptr;
    DuiLib::CTabLayoutUI* tabPanel = nullptr;
    DuiLib::CControlUI* separator = nullptr;
    DuiLib::CControlUI* detailView = nullptr;
    DuiLib::CControlUI* leftColumn = nullptr;
    DuiLib::CButtonUI* addButton = nullptr;
    DuiLib::CButtonUI* addWithTextButton = nullptr;
    DuiLib::CControlUI* headerBar = nullptr;
    DuiLib::CLabelUI* titleLabel = nullptr;
};
