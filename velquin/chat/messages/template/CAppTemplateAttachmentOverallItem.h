#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"

// The header of a run of attachment cards (layout 852): a button with their
// number that collapses or expands them.
class CAppTemplateAttachmentOverallItem : public CAppTemplateContentElementUI, public CAppTemplateElementBase {
public:
    // Builds layout 852 into itself; both are borrowed.
    CAppTemplateAttachmentOverallItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    void SetAttachmentCount(int count);
    int GetAttachmentCount() const { return m_count; }
    // The button's text.
    Text GetCountText() const;

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    bool HasKeyboardFocus() override;

    int m_collapsed = 0;

private:
    int m_count = 0;
};
