#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"
#include "contacts/CContactsPageDataSource.h"
#include "contacts/CContactsPageEventHandler.h"
#include "notification/INotifcationHandler.h"

class CContactsPagePanel;

// The contacts page (child 6 of the main frame): owns the directory (10829),
// channel (10830) and detail (10831) controllers, creates the page view,
// switches between the directory and channel tabs, opens the add menu and
// the windows it leads to, and hands the directory's and the channel list's
// commands to them. UI thread only.
class CContactsPageController : public CPTUIControllerBase,
                                public CContactsPageEventHandler,
                                public CContactsPageDataSource,
                                public INotifcationHandler {
public:
    enum ChildId : int32_t { kDirectoryChildId = 10829, kChannelChildId = 10830, kDetailChildId = 10831 };

    explicit CContactsPageController(CPTUIControllerBase* parent);
    ~CContactsPageController() override;

    // The page layout's three views: "ContactsDirectoryPanel",
    // "ContactsChannelPanel" and "ContactsDetailPanel" become the views of
    // children 10829, 10830 and 10831; other names give null.
    DuiLib::CControlUI* CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode* node) override;
    // The existing child, or a new directory, channel or detail controller
    // for its id; null for any other id.
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    // Creates the page view once and binds it; attaches the add menu to the
    // page's window.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;

    // CContactsPageEventHandler.
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void OnTabSelected(int tabIndex) override;
    void OnAddButton() override;

    // INotifcationHandler: 275, 274, 2 and 339.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Tab 0 lets the directory, tab 1 the channel list apply what they held
    // back while hidden.
    void ActivateTab(int tabIndex);

private:
    void OnCommand(int command, INT_PTR value);
    void AdjustToMessenger();
    void OpenCreateCustomGroupWindow(const Cmm::CStringT<wchar_t>* contactId, const Cmm::CStringT<wchar_t>* text);
    void OpenHostLink();

    CContactsPagePanel* view = nullptr;
    // The page's paint manager while the layout builds the child views.
    DuiLib::CPaintManagerUI* paintManager = nullptr;
};
