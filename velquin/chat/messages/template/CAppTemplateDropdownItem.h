#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"

class CMarkdownUIRichEdit;

// The element control of a select element (layout 814): an optional title
// and a combo whose options are the element's own, the conversation's
// members or the user's channels (those two loaded on first open or
// focus). A new choice is submitted to the app through the host's
// common-app service; a saving mark shows until the answer, and a refusal
// puts back the selection the back end holds. UI thread only.
class CAppTemplateDropdownItem : public CAppTemplateContentElementUI, public CAppTemplateElementBase {
public:
    // More options than this make the combo searchable (typing filters).
    static constexpr int kSearchModeAbove = 5;

    // Builds layout 814 into itself; both are borrowed.
    CAppTemplateDropdownItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Stops listening to the combo and its edit.
    ~CAppTemplateDropdownItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    // The available width; the title fitted to it and the combo's height.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    // Reads the element (the host's, read now only); nothing unless the
    // four controls and the element exist.
    void SetSelectElement(ns_qumo_messager::IMessageTemplateSelect* element);
    // The back end's answer to the submission `requestId` (case ignored);
    // other ids change nothing.
    void OnSelectResult(const ns_qumo_messager::TemplateSelectOptions& selected, const Text& requestId, int success);
    // The combo's current text.
    Text GetComboText() const;
    // The combo leaves its drop list when it is open.
    void CloseDropList();
    // Submits the combo's current option unless the back end already holds
    // it; without the common-app service nothing happens.
    void SubmitSelection();

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    void BindToMessageItem() override;

    DuiLib::CComboUI* GetCombo() const { return m_combo; }
    DuiLib::CControlUI* GetSavingIcon() const { return m_savingIcon; }
    CMarkdownUIRichEdit* GetTitleEdit() const { return m_titleEdit; }
    const ns_qumo_messager::TemplateSelectOptions& SelectedOptions() const { return m_selectedOptions; }
    const Text& PendingRequestId() const { return m_pendingRequestId; }
    // Whether the combo counts as having many options (its edit accepts
    // typing).
    bool IsSearchMode() const { return m_manyOptions; }

    Text m_elementId;
    Text m_titleText;

private:
    void InitControls();
    bool OnControlNotify(void* param);
    bool AddOption(const Text& text, const Text& value, bool enabled);
    void FitOptionTooltip(DuiLib::CControlUI* option);
    void LoadOptions();
    void LoadMemberOptions();
    void LoadChannelOptions();
    void ShowSelectionOrPrompt();
    void ShowPrompt();
    void ShowSelection();
    int FindSelectedOptionIndex() const;
    void UpdateSearchMode();
    // 1 and 3 hide the saving mark, 2 shows it, 4 (failed) hides it, tells
    // the user and puts back the back end's selection.
    void SetSavingState(int state);
    void ScrollEditToStart();
    bool IsComboOrEdit(DuiLib::CControlUI* sender) const;

    CMarkdownUIRichEdit* m_titleEdit = nullptr;            // "edit_dropdown_key"
    DuiLib::CContainerUI* m_dropdownContainer = nullptr;  // "container_dropdown"
    DuiLib::CComboUI* m_combo = nullptr;                  // "combox_dropdown"
    DuiLib::CControlUI* m_savingIcon = nullptr;           // "icon_dropdown_select_saving"
    ns_qumo_messager::TemplateSelectOptions m_selectedOptions;
    int m_hasSelection = 0;
    int m_optionSource = ns_qumo_messager::kSelectSourceStatic;
    int m_needsLoad = 0;
    Text m_pendingRequestId;
    int m_selectFailed = 0;
    // The combo's many-options state (the stand-in combo has no flag of its own).
    bool m_manyOptions = false;
    DuiLib::CEditUI* m_subscribedEdit = nullptr;
    // The list's, borrowed: options are measured before the element joins
    // the list's window.
    DuiLib::CPaintManagerUI* m_paintManager;
};
