#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"
#include "menu/IDrawMenu.h"

// The actions element (layout 853): a row of buttons, the last a More
// button with a menu when there are more actions than shown.
class CAppTemplateButtonActionsItem : public CAppTemplateContentElementUI,
                                      public CAppTemplateElementBase,
                                      public IDrawMenuSink {
public:
    // Builds layout 853 into itself; both are borrowed.
    CAppTemplateButtonActionsItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CAppTemplateButtonActionsItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    void SetActionsElement(ns_qumo_messager::IMessageTemplateActions* element);

    // IDrawMenuSink: the More menu's command.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    bool HasKeyboardFocus() override;
};
