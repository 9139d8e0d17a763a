#pragma once

#include "UIlib.h"
#include "chat/messages/template/CAppTemplateElementBase.h"
#include "chat/messages/template/CTemplateInlineImages.h"
#include "chat/messages/template/TemplateRichText.h"
#include "controls/CAppTemplateContentUI.h"

class CMarkdownUIRichEdit;

// The element control of a text line, a message element or one field of a
// fields element (layout 812): an optional key over a value that may be a
// link, editable in place, highlighted, or long behind a show-more button.
// UI thread only.
class CAppTemplateContentItem : public CAppTemplateContentElementUI,
                                public CAppTemplateElementBase,
                                public DuiLib::IMessageFilterUI {
public:
    // A value taller than this many lines is cut there behind the
    // show-more button; expanded, at the second number.
    static constexpr int kCollapsedLines = 10;
    static constexpr int kExpandedLines = 399;

    // Builds layout 812 into itself; both are borrowed. The manager is the
    // one the keyboard filter joins once the item is attached to it.
    CAppTemplateContentItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Leaves the keyboard filter and every pending picture download.
    ~CAppTemplateContentItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    // The available width and the key, value and show-more heights.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    // Moves the keyboard filter to the new manager.
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    // Enter or Space on a focused link value opens the link (through the
    // window's shell request); nothing else is handled.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // Content type 1 or 2 with a text (the element setters take 3 and 4).
    void SetContent(int contentType, const Text& text);
    // Each does nothing without the value edit and the edit button's
    // container; a field also needs the key edit, which the others let go.
    void SetPlainText(const Text& text, int contentType);
    void SetMessageElement(ns_qumo_messager::IMessageTemplateMessage* element);
    void SetFieldElement(ns_qumo_messager::IMessageTemplateField* field);
    // The in-place edit window's result, as the back end confirmed it: a
    // failure tells the user and keeps the value.
    void OnValueEdited(const Text& value, int success);

    // Element base.
    void GetReadableText(Text& text) override;
    void EnableKeyboardAccess(bool on) override;
    bool HasKeyboardFocus() override;
    void BindToMessageItem() override;

    // The URL downloader's callback (context: the item).
    static void OnImageDownloaded(void* item, const Text& localPath, const DownloadInfo& info, const Text& url,
                                  const Text& requestId);

    CMarkdownUIRichEdit* GetKeyEdit() const { return m_keyEdit; }
    CMarkdownUIRichEdit* GetValueEdit() const { return m_valueEdit; }
    DuiLib::CControlUI* GetEditActionContainer() const { return m_editActionContainer; }
    DuiLib::CControlUI* GetEditButton() const { return m_editButton; }
    DuiLib::CControlUI* GetShowMoreButton() const { return m_showMoreButton; }
    const TemplateTextStyle& GetValueStyle() const { return m_valueStyle; }
    const CTemplateInlineImages& GetInlineImages() const { return m_inlineImages; }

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

private:
    struct ValueSource;
    void InitControls();
    // The key edit is found with the others; a text line or a message
    // element, which never shows a key, lets it go (a rich edit is costly
    // to hold), so only a field needs it.
    bool HasControls() const { return m_valueEdit && m_editActionContainer; }
    void DropKeyEdit();
    // Steps a message element and a field share once the key is settled.
    void FillValue(const ValueSource& source, bool isField);
    // The plain value with its style, its links and phone numbers.
    void ShowPlainValue();
    void ApplyHighlight();
    void MarkValueAsLink();
    void RequestInlineImages();
    void SetLinkHover(bool hover);
    bool OnControlNotify(void* param);
    bool OnValueEditEvent(void* param);

    CTemplateInlineImages m_inlineImages;
    CMarkdownUIRichEdit* m_keyEdit = nullptr;                // "edit_content_key"
    DuiLib::CControlUI* m_valueContainer = nullptr;          // "container_content_value"
    CMarkdownUIRichEdit* m_valueEdit = nullptr;              // "edit_content_value"
    DuiLib::CControlUI* m_editActionContainer = nullptr;     // "container_content_value_edit_action"
    DuiLib::CControlUI* m_editButton = nullptr;              // "button_content_value_edit"
    DuiLib::CControlUI* m_showMoreButton = nullptr;          // "btn_show_more"
    TemplateTextStyle m_valueStyle;
    DuiLib::CPaintManagerUI* m_filterManager = nullptr;      // where the keyboard filter is registered
    bool m_filterRegistered = false;
};
