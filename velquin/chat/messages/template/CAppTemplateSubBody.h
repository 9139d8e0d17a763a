#pragma once

#include "UIlib.h"
#include "chat/messages/template/AppTemplateRecords.h"

class CAppTemplateElementBase;
class CAppTemplateContentItem;
class CAppTemplateDropdownItem;

// One card section of an app-template message (layout 850): a coloured
// side bar and a column of element controls, one per template element,
// ending with an optional footer. Built and filled by the item in one pass;
// the element controls are owned by the contents container.
class CAppTemplateSubBody : public DuiLib::CContainerUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Builds layout 850 into itself; both are borrowed and kept for the
    // element controls.
    CAppTemplateSubBody(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;

    // The element adders: each does nothing without the contents container
    // or its input; a failed add drops the element.
    void AddMessageElement(ns_qumo_messager::IMessageTemplateMessage* element);
    void AddFieldsElement(ns_qumo_messager::IMessageTemplateFields* element);
    void AddSelect(ns_qumo_messager::IMessageTemplateSelect* element);
    void AddAttachmentsHeader();
    void AddAttachment(ns_qumo_messager::IMessageTemplateAttachments* element);
    void AddActions(ns_qumo_messager::IMessageTemplateActions* element);
    // Adds nothing when the footer has no content.
    void AddFooter(const TemplateFooterInfo& footer);
    // `contentType` kContentPlain or kContentSecondary; nothing for an
    // empty text.
    void AddTextLine(const Text& text, int contentType);

    // True when an attachment added now starts a new run: the contents are
    // empty or end with an element that is no attachment.
    bool NeedsAttachmentsHeader();
    // Gives the header of the last run of attachments their number.
    void UpdateAttachmentCount();
    // Top inset 0 above a leading field, else 4.
    void AdjustContentsInset();
    void SetSideBarColor(const Text& color);

    // The item's questions about all elements.
    void GetReadableText(Text& text);
    void GetCopyText(Text& text);
    void EnableKeyboardAccess(bool on);
    bool HasKeyboardFocus();
    void CloseDropLists();
    // The first editable field (non-empty key) or message element (empty
    // key) of `elementId`; exact comparisons. Null when none.
    CAppTemplateContentItem* FindFieldElement(const Text& elementId, const Text& key);
    CAppTemplateDropdownItem* FindSelectElement(const Text& selectId);

    DuiLib::CControlUI* GetSideBar() const { return m_sideBar; }
    DuiLib::CContainerUI* GetContents() const { return m_contents; }
    // The element control at `index` of the contents, null past the end or
    // for a child that is no element control.
    CAppTemplateElementBase* ElementAt(int index) const;
    int ElementCount() const;

    Text m_sessionId;
    Text m_messageId;
    DuiLib::CControlUI* m_ownerItem = nullptr;  // the owning CAppTemplateMsgItemUI, borrowed

private:
    void InitControls();
    bool OnContentsSizeChanged(void* param);
    // The common steps after an element control was made: added to the
    // contents (false when that fails; the control is then deleted), kind,
    // ids and owner set. The caller hands over the back-end object next and
    // calls FinishElement.
    bool PlaceElement(DuiLib::CControlUI* control, CAppTemplateElementBase* element, int kind, bool copyIds,
                      bool bindOwner);
    void FinishElement(DuiLib::CControlUI* control, RECT padding);

    DuiLib::CControlUI* m_sideBar = nullptr;
    DuiLib::CContainerUI* m_contents = nullptr;
    DuiLib::CPaintManagerUI* m_paintManager;
    DuiLib::IDialogBuilderCallback* m_builderCallback;
};
