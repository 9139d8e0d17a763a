#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"

// The element control of a select element (layout 814): an optional title
// and a combo whose choice is submitted to the app.
class CAppTemplateDropdownItem : public CAppTemplateContentElementUI, public CAppTemplateElementBase {
public:
    // Builds layout 814 into itself; both are borrowed.
    CAppTemplateDropdownItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CAppTemplateDropdownItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    void SetSelectElement(ns_qumo_messager::IMessageTemplateSelect* element);
    // The back end's answer to the submission `requestId`.
    void OnSelectResult(const ns_qumo_messager::TemplateSelectOptions& selected, const Text& requestId, int success);
    // The combo's current text.
    Text GetComboText() const;
    // The combo leaves its drop list when it is open.
    void CloseDropList();

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    void BindToMessageItem() override;

    Text m_elementId;
    Text m_titleText;
};
