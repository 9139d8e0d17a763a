#pragma once

#include <map>
#include <set>
#include <utility>

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "controls/CAppTemplateContentUI.h"

class CMarkdownUIRichEdit;

// The element control of a text line, a message element or one field of a
// fields element (layout 812): an optional key over a value that may be a
// link, editable in place, highlighted, or long behind a show-more button.
class CAppTemplateContentItem : public CAppTemplateContentElementUI,
                                public CAppTemplateElementBase,
                                public DuiLib::IMessageFilterUI {
public:
    // Builds layout 812 into itself; both are borrowed.
    CAppTemplateContentItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CAppTemplateContentItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // Content type 1 or 2 with a text; 3 and 4 take the element setters.
    void SetContent(int contentType, const Text& text);
    void SetPlainText(const Text& text, int contentType);
    void SetMessageElement(ns_qumo_messager::IMessageTemplateMessage* element);
    void SetFieldElement(ns_qumo_messager::IMessageTemplateField* field);
    // The in-place edit window's result, as the back end confirmed it.
    void OnValueEdited(const Text& value, int success);

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    bool HasKeyboardFocus() override;
    void BindToMessageItem() override;

    Text m_keyText;
    Text m_valueText;
    Text m_linkUrl;
    Text m_receivedKey;
    Text m_elementId;
    int m_editable = 0;
    int m_mentionCheck = 0;
    int m_expanded = 0;
    int m_contentType = 0;  // AppTemplateContentType
    int m_richMode = 0;
    Text m_renderedPlainText;
};
