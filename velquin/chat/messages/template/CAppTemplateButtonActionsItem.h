#pragma once

#include <map>

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"
#include "menu/IDrawMenu.h"

// One action of the row as the user sees it: a button or a More-menu entry.
struct TemplateActionRecord {
    Cmm::CStringT<wchar_t> label;
    Cmm::CStringT<wchar_t> elementId;
    Cmm::CStringT<wchar_t> value;
    Cmm::CStringT<wchar_t> spare;  // always empty
    bool enabled = true;
};

// The actions element (layout 853): a row of buttons, the last a More
// button with a menu when there are more actions than shown. Clicks and
// menu choices go to the host's common-app service. UI thread only.
class CAppTemplateButtonActionsItem : public CAppTemplateContentElementUI,
                                      public CAppTemplateElementBase,
                                      public IDrawMenuSink {
public:
    // Shown at most, whatever the element asks for.
    static constexpr int kMaxButtons = 6;
    // Buttons wider than this (logical pixels) are cut with an ellipsis.
    static constexpr int kMaxButtonWidth = 120;

    // Builds layout 853 into itself; both are borrowed.
    CAppTemplateButtonActionsItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Lets go of the shared menu when the row held it.
    ~CAppTemplateButtonActionsItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    // The container takes the available width; its estimate is the row's.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    // Builds the row once from the element (the host's, read now only);
    // nothing without the container or the element.
    void SetActionsElement(ns_qumo_messager::IMessageTemplateActions* element);
    // Hands `record` to the host's common-app service; nothing without a
    // ready host, its messenger or the service.
    void SendButtonAction(const TemplateActionRecord& record);
    // Opens the shared menu with the overflow actions under `moreButton`
    // (null: at the cursor). Nothing when there are none, without the menu
    // or while it is showing.
    void ShowMoreMenu(DuiLib::CControlUI* moreButton);

    // IDrawMenuSink: a More-menu entry was chosen.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    bool HasKeyboardFocus() override;

    DuiLib::CContainerUI* GetButtonContainer() const { return m_buttonContainer; }
    // The More button, null when every action has a button.
    DuiLib::CButtonUI* GetMoreButton() const;
    const std::map<DuiLib::CControlUI*, TemplateActionRecord>& ButtonActions() const { return m_buttonActions; }
    const std::map<int, TemplateActionRecord>& OverflowActions() const { return m_overflowActions; }

private:
    void InitControls();
    bool OnControlNotify(void* param);
    DuiLib::CButtonUI* AddButton();
    void MakeMoreButton(DuiLib::CButtonUI* button);
    void MakeActionButton(DuiLib::CButtonUI* button, const TemplateActionRecord& record, int style);
    void FitButtonWidth(DuiLib::CButtonUI* button);

    DuiLib::CContainerUI* m_buttonContainer = nullptr;  // "container_button_actions"
    Text m_moreButtonId;
    int m_holdsMarkdownMenu = 0;
    std::map<DuiLib::CControlUI*, TemplateActionRecord> m_buttonActions;
    std::map<int, TemplateActionRecord> m_overflowActions;
    DuiLib::CPaintManagerUI* m_paintManager;  // the list's, borrowed
};
