#pragma once

#include <memory>
#include <vector>

#include "UIlib.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/template/AppTemplateRecords.h"
#include "chat/services/CDownloadFileByUrlMgr.h"
#include "chat/messages/template/CTemplateInlineImages.h"
#include "chat/messages/template/CTemplateLinkActions.h"
#include "chat/messages/template/TemplateRichText.h"

class CAppTemplateMsgParser;
class CAppTemplateSubBody;
class CBodyEditSlotUI;
class CMessageRichEditPool;
class CMarkdownUIRichEdit;
class IMessageContextMenuSink;

// The inline images of a head line (link records of kind 7).
using TemplateImageRanges = std::vector<TemplateLinkRange>;

// An app-template message (chat message type 14, item kind 13): the header
// row above a card of one or two rich head lines and a body of sub-bodies,
// each a column of element controls with a coloured side bar. The template
// is the host's (ICommonAppService::GetMessageTemplate), read once when the
// row is filled; a changed template is shown by a new row. UI thread only.
class CAppTemplateMsgItemUI : public CMessageItemWithHeaderAndAvatar, public CTemplateLinkActions {
public:
    // Builds layout 811 as the row's body; both are borrowed.
    CAppTemplateMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // Deletes the parser, cancels the pending image downloads and lets go
    // of the shared link menu.
    ~CAppTemplateMsgItemUI() override;

    // Item base.
    int GetItemKind() override { return 13; }
    Text GetSessionId() override { return m_sessionId; }
    void SetSessionId(const Text& id) override { m_sessionId = id; }
    Text GetMessageId() override { return m_messageId; }
    void SetMessageId(const Text& id) { m_messageId = id; }
    void SetSenderId(const Text& id) override;
    Text GetSenderId() override { return m_senderId; }
    Text GetAccessibleText() override;
    DuiLib::CDuiString GetAccDisplayName() override;
    void ShowContextMenu(int flags) override;
    int GetContextMenuItemCount(int flags) override;
    void SetKeyboardNavigable(bool on) override;
    bool HasFocusWithin() override;
    SIZE MeasureBody() override;

    // DuiLib.
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    // Closes every open drop list; never keeps the row alive.
    bool DoNotAutoDestroyMe() const override;
    void HoverItem(bool bHover) override;
    // The message filter of the head edits and elements, and the link
    // menus' sink, are the link actions' (CTemplateLinkActions).

    // Filled by the row builder after the ids, in this order, then laid out.
    // Each does nothing when the host's service, the template or the part
    // it reads is missing.
    void LoadTemplateHead();
    void LoadTemplateBody();
    // The card's text on the clipboard (head lines, then each sub-body).
    void CopyAllText();

    // In a message list the card holds its rich edits only near the visible
    // part (see the list's template pool, TemplateEditPool.h): away from
    // it the head lines give back their edits and the sub-bodies go with
    // theirs; the row keeps its height, what it reads out and copies, the
    // values edited in place and the expanded values, and builds them again
    // from the template when it comes near. `force`: even while an element
    // has the keyboard focus. Outside a list the card keeps them.
    void GiveBackEdits(bool force);
    void TakeBackEdits();
    bool HoldsEdits() const { return !m_editsGivenBack; }
    // The back end's answers, handed to the first matching element only.
    void UpdateSelectElement(const Text& selectId, const ns_qumo_messager::TemplateSelectAnswer& answer, int success);
    void UpdateFieldValue(const Text& elementId, const Text& key, const Text& value, int success);

    // The owner's menu and hover sink (borrowed; set by the add-message
    // handler).
    void SetMenuSink(IMessageContextMenuSink* sink) { m_menuSink = sink; }
    CAppTemplateMsgParser* GetTextParser() const { return m_textParser.get(); }
    // These build a card away from the view again (see GiveBackEdits).
    CMarkdownUIRichEdit* GetHeadEdit() const { return HeldCard()->m_headEdit; }
    CMarkdownUIRichEdit* GetSubHeadEdit() const { return HeldCard()->m_subHeadEdit; }
    DuiLib::CContainerUI* GetSubBodiesContainer() const { return m_subBodiesContainer; }
    DuiLib::CControlUI* GetBodyContainer() const { return m_bodyContainer; }
    DuiLib::CControlUI* GetBodySideBar() const { return m_bodySideBar; }
    int GetSubBodyCount() const;
    CAppTemplateSubBody* GetSubBody(int index) const;
    const Text& GetSideBarColor() const { return m_sideBarColor; }
    int IsSideBarPerSubBody() const { return m_sideBarPerSubBody; }
    // The inline images of each head line, in text order.
    TemplateImageRanges GetHeadImages() const { return m_headImages.InTextOrder(); }
    TemplateImageRanges GetSubHeadImages() const { return m_subHeadImages.InTextOrder(); }

    // The URL downloader's callback (context: the item).
    static void OnImageDownloaded(void* item, const Text& localPath, const DownloadInfo& info, const Text& url,
                                  const Text& requestId);

    // The card's own controls (template rich edits, the flow container)
    // first, then the header row's.
    DuiLib::CControlUI* CreateRowControl(LPCTSTR className) override;

protected:
    void BuildRowBody() override;
    void OnNearViewportChanged(bool nearNow) override;

public:
    // A card filled while its list opens a page, out of view, is built
    // right after the page's first paint (see the pool's far rows) and is
    // as high as kProvisionalCardHeight until then.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    static constexpr int kProvisionalCardHeight = 300;

private:

private:
    void InitControls();
    bool OnBodySizeChanged(void* param);
    bool OnHeadEditNotify(void* param);
    // One head line (the head or the sub-head) from the back end.
    struct HeadLineSource;
    void LoadHeadLine(const HeadLineSource& source, CMarkdownUIRichEdit* edit, const wchar_t* defaultColor,
                      Text& markdown, int& isRich, Text& plainText, CTemplateInlineImages& images);
    // A head line's text without runs, cut as long texts are, in `style`.
    void ShowPlainLine(CMarkdownUIRichEdit* edit, const Text& text, const TemplateTextStyle& style);
    void AddSubBodies(const ns_qumo_messager::TemplateElementList& elements);
    void CreateSubBody(const TemplateFooterInfo& footer, const ns_qumo_messager::TemplateElementList& elements,
                       const TemplateSideBarInfo& sideBar, int supported, const Text& fallbackText);
    void AddElementToSubBody(CAppTemplateSubBody* subBody, ns_qumo_messager::IMessageTemplateBase* element);
    void ShowBodySideBar();
    void RequestHeadImages();
    void RequestSubHeadImages();
    void RequestImages(CTemplateInlineImages& images, CMarkdownUIRichEdit* edit);
    void CancelImageRequests();
    void FitHeadEdits();
    void FitBodyHeight();
    ns_qumo_messager::IMessageTemplate* GetTemplate() const;
    // This card, holding its edits.
    CAppTemplateMsgItemUI* HeldCard() const;
    // The head lines' edits, taken into their slots' places (made like the
    // layout's own) or given back with the slots in their places again.
    void TakeHeadEdits();
    void TakeHeadEdit(CBodyEditSlotUI* slot, CMarkdownUIRichEdit*& edit);
    void GiveBackHeadEdit(CBodyEditSlotUI* slot, CMarkdownUIRichEdit*& edit);
    // What a card without edits still answers.
    void KeepShownTexts();
    // Builds the card from the template as it was filled; the caller lays
    // the row out.
    void BuildCard();
    // Whether the card may wait to be built, its row standing at `rc`.
    bool WaitsToBuildAt(const RECT& rc);
    bool FillingWaits();
    // A row filled away from the view (an older page above it) gives its
    // edits back once the list settled with the row placed.
    void GiveBackWhenSettledAway();
    void RestoreElementStates();
    std::shared_ptr<CMessageRichEditPool> EditPool();
    // A head line's place: its edit, else its slot.
    DuiLib::CControlUI* HeadBox(int line) const;

    // Each head line's pictures and the downloads it still waits for.
    CTemplateInlineImages m_headImages;
    CTemplateInlineImages m_subHeadImages;
    DuiLib::CContainerUI* m_body = nullptr;                   // "template_message_body"
    CMarkdownUIRichEdit* m_headEdit = nullptr;                // "edit_template_message_header"
    CMarkdownUIRichEdit* m_subHeadEdit = nullptr;             // "edit_template_message_sub_header"
    DuiLib::CControlUI* m_bodyContainer = nullptr;            // "container_body"
    DuiLib::CControlUI* m_bodySideBar = nullptr;              // "body_side_bar"
    DuiLib::CContainerUI* m_subBodiesContainer = nullptr;     // "container_sub_bodies"
    DuiLib::CPaintManagerUI* m_paintManager;                  // the list's
    DuiLib::IDialogBuilderCallback* m_builderCallback;
    IMessageContextMenuSink* m_menuSink = nullptr;
    std::unique_ptr<CAppTemplateMsgParser> m_textParser;
    Text m_sessionId;
    Text m_senderId;
    Text m_messageId;
    Text m_headMarkdown;
    Text m_subHeadMarkdown;
    Text m_sideBarColor{L"#0E71EB"};
    int m_sideBarPerSubBody = 1;
    int m_singleSubBody = 0;
    int m_headIsRich = 0;
    // The head line's whole text as copied and read out (a long one shows
    // only its start), from runs a picture as its text.
    Text m_headPlainText;
    int m_subHeadIsRich = 0;
    Text m_subHeadPlainText;
    Text m_accessibleText;
    CBodyEditSlotUI* m_headSlot = nullptr;     // where the head's edit stands while given back
    CBodyEditSlotUI* m_subHeadSlot = nullptr;
    bool m_headLoaded = false;
    bool m_bodyLoaded = false;
    bool m_editsGivenBack = false;
    bool m_neverBuilt = false;   // filled, not built yet
    bool m_buildWaiting = false;  // waits in the pool to be built
    bool m_everBuilt = false;
    bool m_building = false;
    bool m_fitPending = false;  // built since its last layout
    int m_keyboardNavigable = -1;  // as last set, -1 never
    // Kept while the edits are given back.
    Text m_keptHeadText;
    Text m_keptSubHeadText;
    Text m_keptBodyReadable;
    std::vector<int> m_keptExpanded;  // per content element, in order
    // Values the back end confirmed, shown again when the card is rebuilt:
    // element id, key, value.
    struct EditedValue {
        Text elementId, key, value;
    };
    std::vector<EditedValue> m_editedValues;
};
