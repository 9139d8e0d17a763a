#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"

// One attachment card (layout 813): preview, file icon, name, description,
// size; a click opens the attachment's URL.
class CAppTemplateAttachmentItem : public CAppTemplateContentElementUI, public CAppTemplateElementBase {
public:
    // Builds layout 813 into itself; both are borrowed.
    CAppTemplateAttachmentItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CAppTemplateAttachmentItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoEvent(DuiLib::TEventUI& event) override;

    void SetAttachment(ns_qumo_messager::IMessageTemplateAttachments* element);

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    bool HasKeyboardFocus() override;

    Text m_fileName;
    Text m_description;
    Text m_openUrl;
    Text m_sizeText;
};
