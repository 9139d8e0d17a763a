#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"

// The header of a run of attachment cards (layout 852): a button with their
// number that collapses or expands the cards that follow it. UI thread only.
class CAppTemplateAttachmentOverallItem : public CAppTemplateContentElementUI, public CAppTemplateElementBase {
public:
    // Builds layout 852 into itself; both are borrowed.
    CAppTemplateAttachmentOverallItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    // The available width, 16 logical pixels high.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;

    // String 10894 for one card, else 10895 with the number.
    void SetAttachmentCount(int count);
    int GetAttachmentCount() const { return m_count; }
    // The button's text.
    Text GetCountText() const;
    // Shows or hides the cards after this header up to the next element
    // that is no card, by `m_collapsed`.
    void ApplyCollapsedState();

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    bool HasKeyboardFocus() override;

    DuiLib::CButtonUI* GetCollapseButton() const { return m_collapseButton; }

    int m_collapsed = 0;

private:
    void InitControls();
    bool OnControlNotify(void* param);
    // The screen reader's word for the state (33184 collapsed, 33185
    // expanded); also set as the button's suffix.
    Text UpdateCollapseAccName();

    DuiLib::CButtonUI* m_collapseButton = nullptr;  // "button_attachments_collapse"
    int m_count = 0;
};
