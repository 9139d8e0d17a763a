#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

class CListUIEx;

// The global-directory page: layout 450 with its list (kept, never filled)
// and the call button. Every instance has view id 10420.
class CChatGlobalDirectoryPanel : public CPTUIViewBase, public DuiLib::CContainerUI {
public:
    CChatGlobalDirectoryPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatGlobalDirectoryPanel() override;

    void DoInit() override;
    // Finds the list and the call button and names the button.
    void AttachControls();
    // The controller lets go (it is destroyed before the page's tree).
    void Detach();

    DuiLib::CButtonUI* GetCallButton() const { return callButton; }
    Cmm::CStringT<wchar_t> sessionId;

private:
    bool OnCallClick(void* param);
    DuiLib::CPaintManagerUI* paintManager;
    DuiLib::IDialogBuilderCallback* builderCallback;
    CListUIEx* list = nullptr;
    DuiLib::CButtonUI* callButton = nullptr;
};
