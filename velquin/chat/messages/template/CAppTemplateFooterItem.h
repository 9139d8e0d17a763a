#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"

// A sub-body's footer (layout 851): an icon and one line of text with the
// template's time.
class CAppTemplateFooterItem : public CAppTemplateContentElementUI, public CAppTemplateElementBase {
public:
    // Builds layout 851 into itself; both are borrowed.
    CAppTemplateFooterItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CAppTemplateFooterItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    void SetFooter(const TemplateFooterInfo& footer);
    // The text shown: the footer text and the formatted time.
    const Text& GetFooterText() const { return m_footerText; }

    // Element base.
    void GetReadableText(Text& text) override;
    void BindToMessageItem() override;

    Text m_footerText;
    int m_richMode = 0;
    Text m_renderedPlainText;
};
