#pragma once

#include "chat/page/CChatGlobalDirectoryPanel.h"
#include "chat/page/CPanelPageController.h"

// The page of one global-directory contact (a chat page child in
// 10420..10820). Nobody chats with a directory contact: the page offers a
// call when the phone manager knows a number for it. Its times start at 0.
// (The controller base is the layout's builder callback.)
class CChatGlobalDirectoryController : public CPanelPageController<CChatGlobalDirectoryPanel> {
public:
    CChatGlobalDirectoryController(CPTUIControllerBase* parent, int32_t id);

    // 0: the panel is ready (it finds its controls); 1: it is going.
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;

    void SetSessionId(const Cmm::CStringT<wchar_t>& id) override;
    // Stamps the activation and checks the call button again.
    void OnActivate() override;
    // The call button is enabled exactly when the phone manager has a number
    // for the session.
    void UpdateCallButton();

protected:
    void OnPanelMade() override;
};
