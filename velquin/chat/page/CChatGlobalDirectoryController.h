#pragma once

#include "UIlib.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/page/CPageSessionHost.h"

class CChatGlobalDirectoryPanel;

// The page of one global-directory contact (a chat page child in
// 10420..10820). Nobody chats with a directory contact: the page offers a
// call when the phone manager knows a number for it. Its times start at 0.
// (The controller base is the layout's builder callback.)
class CChatGlobalDirectoryController : public CPTUIControllerBase,
                                       public CPTUIEventHandlerBase,
                                       public CPageSessionHost {
public:
    CChatGlobalDirectoryController(CPTUIControllerBase* parent, int32_t id);
    ~CChatGlobalDirectoryController() override;

    // The layout's list and avatar controls.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t /*id*/) override { return nullptr; }
    // Makes the panel once (with the first paint manager given).
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    // 0: the panel is ready (it finds its controls); 1: it is going.
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;

    void SetSessionId(const Cmm::CStringT<wchar_t>& id) override;
    // Stamps the activation and checks the call button again.
    void OnActivate() override;
    // The call button is enabled exactly when the phone manager has a number
    // for the session.
    void UpdateCallButton();
    CChatGlobalDirectoryPanel* GetPanel() const { return panel; }

protected:
    DuiLib::CPaintManagerUI* GetHostPaintManager() override { return paintManager; }

private:
    CChatGlobalDirectoryPanel* panel = nullptr;  // in the page's control tree
    DuiLib::CPaintManagerUI* paintManager = nullptr;
};
