#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UIlib.h"
#include "chat/conversation/ChatMention.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/FontStyleRanges.h"
#include "chat/services/ISessionEditInputHandler.h"
#include "notification/CTimerProcStubTemplate.h"

class CBodyEditSlotUI;
class CMessageRichEditPool;
class CTextLinkUIRichEdit;
class CTextMsgEmojiParser;
class CTextMsgItemEditUI;
class CTextMsgLinkPreviewUI;
struct EmojiRun;
class IMessageContextMenuSink;

// The inputs of one rendering of a text message's body, kept so that the
// item can render again (colours, DPI, highlight) without its record.
struct TextMsgRenderInput {
    Cmm::CStringT<wchar_t> messageId;
    Cmm::CStringT<wchar_t> body;
    std::vector<Cmm::CStringT<wchar_t>> mentionNames;
    std::vector<Cmm::CStringT<wchar_t>> mentionedIds;
    FontStyleMap fontStyles;
    std::vector<ChatEmojiRange> emojiRanges;
    std::vector<ChatMention> atMentions;
    Cmm::CStringT<wchar_t> selfMentionText;
};

// `input` as a rich edit holds its body: a line end of two or three
// characters is one, and the positions of its mentions, styles and emoji
// (counted in the body's characters by the sender) move with it.
TextMsgRenderInput AsStoredInEdit(const TextMsgRenderInput& input);

// One text message of a conversation, thread or starred list (layouts 797
// and 407): the header row above a bubble whose body is a read-only rich
// edit with the message's bold, italic and struck-out runs, mentions (the
// user's own white on blue), web links and telephone numbers. It also
// stands in for encrypted media it cannot show.
// In a message list the row holds its rich edit only near the visible part
// (the list's pool lends it) and renders into it from its recorded inputs;
// its size, body selection (a character range), selected text and
// accessible text are the same with an edit or without. UI thread only.
class CTextMsgItemUI : public CMessageItemWithHeaderAndAvatar, public DuiLib::IMessageFilterUI {
public:
    // Builds layouts 797 and 407; `callback` (may be null) makes controls
    // the row does not know itself. `copyPaste` (the chat data's; may be
    // null) remembers the custom emoji of a copy, so that a compose box
    // pastes them as pictures.
    // A `light` row builds its layouts only when it is laid out near the
    // view, measured, or read: until then it holds its recorded inputs, and
    // a row laid out far from the view of a page just opened stays light
    // until the measuring after the first paint (see the pool).
    CTextMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                   ISessionEditInputHandler::CopyPasteDelegate* copyPaste = nullptr, bool light = false);
    ~CTextMsgItemUI() override;

    // Why a row keeps its edit away from the visible part.
    enum EditPin : unsigned { kPinSelection = 1, kPinMenu = 2, kPinHighlight = 4 };

    // DuiLib.
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    void HoverItem(bool bHover) override;
    // A light row laid out in or near the view is made whole first.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    // Leaving its list (no owner), the row gives up its link previews' claims.
    void SetOwner(DuiLib::CControlUI* pOwner) override;
    // Colours follow high contrast: a body with formatted runs is drawn
    // again.
    void OnSysColorChanged() override;
    // The header's labels take part label by label, the body by characters;
    // a double-click selects the body's word under it.
    void SelectContent(const DuiLib::tagContentSelect& select) override;
    void GetSelectedContent(DuiLib::tagSelectedContent& content) override;
    // The body's keys: Ctrl+C copies with the styles of the selection.
    LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Message rows.
    int GetItemKind() override { return 0; }
    Text GetAccessibleText() override;
    Text GetMessageId() override;
    Text GetSessionId() override { return sessionId_; }
    void SetSessionId(const Text& id) override { sessionId_ = id; }
    void SetSenderId(const Text& id) override {
        senderId_ = id;
        CMessageItemWithHeaderAndAvatar::SetSenderId(id);
    }
    Text GetSenderId() override { return senderId_; }
    void SetGroupedWithPrevious(bool grouped) override;
    void ClearGroupedWithPrevious() override;
    bool CanGroupWithPrevious() override;
    void ShowContextMenu(int menuKind) override;
    int GetContextMenuItemCount(int menuKind) override;
    int GetThreadUiFlags() override { return threadUiFlags_; }
    void SetThreadUiFlags(int flags) override { threadUiFlags_ = flags; }
    SIZE MeasureBody() override;
    // A light row far from the view takes the provisional height a whole
    // one would have.
    void RecalcHeight() override;
    void UpdateBodyMaxWidth() override;
    // Emoji drawn before the emoji set was loaded are drawn again once it is.
    bool NeedsReactionImageReload() override;
    void RefreshReactions() override;
    // Also the failure bar's buttons.
    bool HasFocusWithin() override;
    // Pictures, runs and styles are sized for the DPI: drawn again.
    void ReLayoutSelf() override;
    DuiLib::CControlUI* CreateRowControl(LPCTSTR className) override;

    // Renders the body from these inputs; unless `noRecord`, they become the
    // recorded inputs.
    void SetContent(const Text& messageId, const Text& body, const std::vector<Text>& mentionNames,
                    const std::vector<Text>& mentionedIds, const FontStyleMap& fontStyles,
                    const std::vector<ChatEmojiRange>& emojiRanges, const std::vector<ChatMention>& atMentions,
                    bool noRecord, const Text& selfMentionText);
    // Renders again from the last recorded inputs.
    void UpdateSelfMention();
    // The text of the mention span that holds character `position` of the
    // body, less its "@"; empty when no mention holds it.
    Text MentionNameAt(long position);
    // The mentioned ids of all the row's messages, in order (replaces `out`).
    void CollectMentionIds(std::vector<Text>& out);
    // The state code from the record (table in the .cpp), the replacement
    // body of encrypted messages, then the bubble.
    void ApplyMessageState(ChatMessageItem& record);
    void UpdateBubbleBackground();
    // Shows the marked-unread label for a set value, hides it for 0; with
    // `delayedHide` a cleared mark keeps the label for 6000 ms. A set mark
    // heads its own group.
    void SetMarkUnreadShown(int value, bool refreshBubble = false, bool delayedHide = false);
    bool IsMarkUnreadLabelShown() const;
    // The mark itself: 0 as soon as it is cleared, even while a delayed hide
    // still shows the label.
    int GetMarkUnreadValue() const { return markUnreadShown_; }
    // Asks the messenger to decrypt the message again (unreadable states
    // only; `handled` 0 otherwise): refused, the list is told (157); done
    // with `refresh`, the message is read again and its body refreshed (304).
    // The messenger's answer.
    int RetryDecryption(int& handled, bool refresh);
    // Asks the host's message-info service about a message flagged for it.
    void QueryHostMessageInfo();
    const Text& GetHostInfoText() const { return hostInfoText_; }
    // Highlights search hits (plain-text ranges [start, end)) for 10000 ms.
    void HighlightRanges(const std::vector<std::pair<int, int>>& ranges);
    bool IsHighlighted() const { return highlightTimer_ != 0; }
    // Takes a highlight down before its time and redraws the bubble.
    void ClearHighlight();
    // The accessible name: the accessible text, with the failure prefix for
    // a message that failed to send.
    DuiLib::CDuiString GetAccDisplayName() override;
    // The pointer came onto a link of the body (true) or left it: a user's
    // mention shows that user's hover card beside the link's end, a
    // channel's mention a tool tip; otherwise the card goes after its delay
    // (unless the pointer is over it).
    void OnLinkHover(bool entered);
    // Links and telephone numbers: the high-contrast link colour while that
    // mode is on.
    COLORREF GetLinkColor() const;
    // The distinct web links of the body that can get a preview, in text
    // order (meeting links excluded).
    const std::vector<Text>& GetPreviewLinks() const { return previewLinks_; }
    // Link preview cards. The download manager's answer for `link` (shown
    // when it is one the row waits for); every waiting link given up; a
    // card for `link` when previews are on, the record has content and no
    // card shows it yet; where the card of `link` goes among the cards (the
    // text's order); showing or hiding all cards; whether this row shows
    // the card of `link` in its list (a link repeated within an hour shows
    // once); and giving up every link the row holds there.
    void OnLinkPreviewReady(const Text& link, bool success);
    void CancelLinkPreviewRequests();
    void ShowLinkPreview(const Text& link);
    int GetPreviewInsertIndex(const Text& link);
    void SetLinkPreviewsShown(bool shown);
    bool ClaimLinkPreview(const Text& link);
    void ReleaseLinkPreviewClaims();
    const std::vector<CTextMsgLinkPreviewUI*>& GetLinkPreviews() const { return linkPreviews_; }
    const std::vector<Text>& GetPendingPreviewLinks() const { return pendingPreviewLinks_; }
    bool AreLinkPreviewsShown() const { return previewsShown_; }
    // Editing a sent message in place (the editor, CTextMsgItemEditUI):
    // whether the row may be edited (own, sent, not a stand-in, not
    // encrypted, not editing); opens the editor (false when it did not);
    // closes the editor; the back end's answer to a saved edit (`done`: it
    // took the edit); saves without asking again (after the user confirmed
    // a mention of everybody); whether the editor's input has the focus;
    // a line break in place of the editor's selection.
    bool CanEdit();
    bool BeginInlineEdit();
    void EndInlineEdit();
    void OnInlineEditDone(bool done);
    void SubmitInlineEdit();
    bool IsInlineEditorFocused();
    void InsertLineBreakInEditor();
    bool IsEditing() const { return editing_; }
    // The open editor, or null.
    CTextMsgItemEditUI* GetInlineEditor() const { return inlineEditor_; }
    Text GetSelectedText();
    bool HasSelectedContent();
    // The body whole, and nothing of the header.
    void SelectAllText();
    // The body's selection as shown positions [start, end): the edit's while
    // the row holds one, else the one kept.
    std::pair<long, long> GetBodySelection();
    // Keeps the edit while `pin` holds (a search highlight, an open menu),
    // even away from the visible part; unpinned away from it, it goes back.
    void PinBodyEdit(unsigned pin, bool keep);
    // Copies the body's selection (emoji as their text) to the clipboard and
    // keeps its styles with the chat data, so that pasting the same text into
    // a compose box styles it again. False when nothing was copied.
    bool CopySelectionWithStyles();
    // The last rendering's styles, as positions of the shown body.
    FontStyleMap GetFontStyleMap() const;

    void SetMenuSink(IMessageContextMenuSink* sink) { menuSink_ = sink; }
    // Also the sender's cursor: a hand where a click opens a chat.
    void SetOwnMessage(bool own);
    bool IsOwnMessage() const { return ownMessage_; }
    void SetContextMenuEnabled(bool enabled) { contextMenuEnabled_ = enabled; }
    void SetFallbackKind(int kind) { fallbackKind_ = kind; }
    int GetFallbackKind() const { return fallbackKind_; }
    const std::vector<TextMsgRenderInput>& GetRenderInputs() const { return renderInputs_; }
    COLORREF GetTextColor() const { return textColor_; }
    bool HasFormattedRuns() const { return hasFormattedRuns_; }
    bool HasLinks() const { return hasLinks_; }
    bool IsRenderedWithImages() const { return renderedWithImages_; }
    CTextLinkUIRichEdit* GetBodyLinkEdit();
    DuiLib::CControlUI* GetTryDecryptButton() { EnsureWhole(); return tryDecryptButton_; }

protected:
    void OnNearViewportChanged(bool nearNow) override;
    void BuildRowBody() override;
    void ReplayRecorded() override;
    DuiLib::CRichEditUI* ProvideBodyEdit() override;

private:
    // The width a body is measured unwrapped at, and filled at.
    static const int kUnwrappedWidth = 9999;
    // One rendering's claimed ranges: closed intervals of positions.
    using Claims = std::vector<std::pair<int, int>>;
    static bool Claim(Claims& claims, int first, int last);

    // What a rendering puts into its edit, known as it is filled (a filling
    // edit is masked and is not read): the characters as the edit keeps
    // them, a picture as U+FFFC, and each picture's emoji text by position.
    struct ShownBody {
        std::wstring chars;
        std::map<long, Text> codes;
    };
    // Characters [from, from + shown.size()) with the emoji text of every
    // picture at its position.
    static Text WithEmojiCodes(const std::wstring& shown, long from, const std::map<long, Text>& codes);
    // Sets `plain` as the body with the emoji pictures at the runs' points;
    // answers what the edit then holds.
    ShownBody InsertEmojiImages(DuiLib::CRichEditUI* edit, const Text& plain, const std::vector<EmojiRun>& runs);
    void ApplyBaseFormat(DuiLib::CRichEditUI* edit);
    void ApplyFontStyles(DuiLib::CRichEditUI* edit, const FontStyleMap& styles);
    // The formatting steps find their runs in `shown`, the edit's characters.
    void FormatMentions(DuiLib::CRichEditUI* edit, const Text& shown, const TextMsgRenderInput& input,
                        Claims& claims);
    void FormatMentionsByName(DuiLib::CRichEditUI* edit, const Text& shown, const TextMsgRenderInput& input,
                              const Text& me, Claims& claims);
    // Formats the web links; with mentions found by name, answers the
    // position of a mention that starts inside a link (the text must be
    // split there), else -1.
    int FormatLinks(DuiLib::CRichEditUI* edit, const Text& shown, Claims& claims, bool mentionsByName);
    // The same from what the last rendering showed (rendering first when
    // nothing was shown yet).
    Text GetShownText(long from, long to);
    // Renders `input` into `edit`: text, pictures, formats, links (a link
    // run into a mention splits the text, and with `record` the recorded
    // body with it), then keeps what the edit shows.
    void RenderInto(DuiLib::CRichEditUI* edit, TextMsgRenderInput input, bool record);
    // One pass of RenderInto inside its fill. True when a link ran into a
    // mention: `input` is then the split body, to be rendered instead.
    bool FillBody(DuiLib::CRichEditUI* edit, TextMsgRenderInput& input, bool record);
    void KeepShownText(DuiLib::CRichEditUI* edit);
    // The emoji text of each picture `edit` shows, by position.
    std::map<long, Text> PictureCodes(DuiLib::CRichEditUI* edit) const;
    bool EnsureShownText();
    // The rich edit renderings go to: the held one, or one lent to measure.
    DuiLib::CRichEditUI* TextEdit() const;
    // The edit or, while the row holds none, its slot.
    DuiLib::CControlUI* BodyBox() const;
    // Runs `work` with a rendered edit: the held one, else one lent by the
    // list's pool (or made) for the call. False when there is none.
    bool WithRenderedEdit(const std::function<void(DuiLib::CRichEditUI*)>& work);
    DuiLib::CRichEditUI* MakeBodyEdit();
    // `layoutFollows`: the caller lays the row out right after.
    void AcquireBodyEdit(bool layoutFollows = false);
    void ReleaseBodyEdit();
    // A row near the view that holds no edit takes one and is laid out again.
    void TakeNearEdit();
    // `rendered`: the edit shows what the row would render into it.
    void AttachBodyEdit(DuiLib::CRichEditUI* edit, bool rendered = false);
    void DetachBodyEdit(DuiLib::CRichEditUI* edit);
    // Swaps `from` for `to` in the body's layout, keeping the size (and,
    // with `place`, the place).
    void SwapBodyBox(DuiLib::CControlUI* from, DuiLib::CControlUI* to, bool place = true);
    bool IsKeepAllEdits();
    void RefreshTextColor(DuiLib::CRichEditUI* edit);
    void MeasureMaxWidth(DuiLib::CRichEditUI* edit);
    // Whether the body's measuring waits for the list's first paint; the
    // provisional height is set when it does.
    bool DefersMeasure();
    // Whether a light row laid out at `rc` may stay light.
    bool StaysLightAt(const RECT& rc);
    void WholeInPlace();
    // The provisional height of a light row waiting to be measured; -1
    // while no whole row told the parts' sizes.
    int LightRowHeight();
    // A whole row tells the sizes of its parts for the light ones.
    void NoteRowParts();
    void FormatPhoneNumbers(DuiLib::CRichEditUI* edit, const Text& shown, Claims& claims);
    // Formats a run as a link; true when it keeps a look of its own (a
    // background of its own, without the rich edit's link effect).
    bool FormatRange(DuiLib::CRichEditUI* edit, int start, int end, COLORREF color, COLORREF back, bool bold,
                     int underline);
    // Registers a link of the text; `ownLook` when FormatRange gave it its
    // own look (the edit then finds it under the pointer itself).
    void AddLink(int kind, int start, int end, const Text& text, const Text& data, bool ownLook = false);
    bool IsRichFormattingAllowed();
    bool OnBodyNotify(void* param);
    // The body's menu at `at` (client point): kind 2 with the link there
    // selected, else `kind`.
    int MenuKindAt(POINT at, int kind);
    void OnTimer(UINT_PTR timerId);
    // Screen rectangle of the last character of the link on the pointer's
    // line, where a hover card is anchored.
    RECT GetLinkAnchorRect(DuiLib::CRichEditUI* edit, int linkEnd);
    // The header's labels in the order their selections are copied: sender,
    // posted-in, session name, time, marked-unread.
    static const int kHeaderLabelCount = 5;
    DuiLib::CLabelUI* HeaderLabel(int index) const;
    void SelectHeaderLabels(const DuiLib::tagContentSelect& select, SIZE lag);
    Text HeaderLabelSelection(int index) const;
    // The run of characters the edit classes alike around `at`, else the
    // character there.
    void SelectWordAt(DuiLib::CRichEditUI* edit, POINT at);
    // The custom emoji among the body's characters [from, to) go to the
    // copy/paste delegate (none: it forgets those of an earlier copy).
    void RememberCopiedEmoji(long from, long to);
    void ApplyHighlight(DuiLib::CRichEditUI* edit);
    // Previews of the body's links come with the link-preview rows; until
    // then a request and a release do nothing.
    void RequestLinkPreview(const Text& link);
    void ReleaseLinkPreviews();
    void CollectPreviewLink(const Text& link);
    // What the body measures while the editor shows, `width` wide (0: not
    // editing).
    int MeasureEditingBody(int width);
    // Sizes the preview container for its cards at `width` and answers
    // the height the previews add (cards and the hide option; 0 while
    // hidden or editing).
    int MeasureLinkPreviews(int width);

    Text sessionId_;
    Text senderId_;
    DuiLib::CControlUI* textContainer_ = nullptr;
    DuiLib::CControlUI* textBody_ = nullptr;
    DuiLib::CControlUI* previewContainer_ = nullptr;
    DuiLib::CControlUI* tryDecryptButton_ = nullptr;
    std::vector<TextMsgRenderInput> renderInputs_;
    COLORREF linkColor_ = 0x00CE630C;
    COLORREF textColor_ = 0;
    bool ownMessage_ = false;
    std::unique_ptr<CTextMsgEmojiParser> emojiParser_;
    IMessageContextMenuSink* menuSink_ = nullptr;  // the list helper; outlives its rows
    int fallbackKind_ = 0;
    int markUnreadShown_ = 0;
    bool contextMenuEnabled_ = true;
    bool hasLinks_ = false;
    bool hasFontStyles_ = false;
    bool hasFormattedRuns_ = false;
    bool renderedWithImages_ = false;
    bool hasUnloadedCustomEmoji_ = false;
    // The emoji pictures of the body by object id, as their emoji's text.
    std::map<uint32_t, Text> emojiObjects_;
    uint32_t emojiObjectCounter_ = 0;
    // Where mentions found by name were formatted in this rendering.
    std::vector<std::pair<int, int>> mentionPositions_;
    int threadUiFlags_ = 0;
    Text hostInfoText_;
    std::vector<Text> previewLinks_;
    // In-place editing: the editor lives in "win_edit_msg_container" (which
    // owns it) while `editing_` holds.
    bool editing_ = false;
    CTextMsgItemEditUI* inlineEditor_ = nullptr;
    // Link previews: the cards shown (owned by the preview container), the
    // links whose data is on its way, and whether the user shows them.
    std::vector<CTextMsgLinkPreviewUI*> linkPreviews_;
    std::vector<Text> pendingPreviewLinks_;
    bool previewsShown_ = true;
    // Links whose data was there when asked: shown one message turn later,
    // outside the rendering (and measuring) that asked.
    std::vector<Text> readyPreviewLinks_;
    bool previewNoticeHooked_ = false;
    bool previewOptionHooked_ = false;
    bool OnPreviewNotice(void* param);
    CTimerProcStubTemplate<CTextMsgItemUI> textTimerStub_{this, &CTextMsgItemUI::OnTimer};
    UINT_PTR markUnreadTimer_ = 0;
    UINT_PTR highlightTimer_ = 0;
    std::vector<std::pair<int, int>> highlightRanges_;  // shown positions [start, end)
    std::vector<std::pair<int, int>> linkRanges_;       // every link of the body, [start, end)
    std::vector<Text> requestedPreviewLinks_;
    // Each header label's selected characters [start, end); (-1, -1) none.
    std::pair<int, int> labelSelection_[kHeaderLabelCount] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    ISessionEditInputHandler::CopyPasteDelegate* copyPaste_ = nullptr;  // borrowed; the chat data's
    // The custom emoji pictures of the last rendering, by their text.
    std::map<Text, IEmojiItem*> customEmoji_;

    // The edit's place while the row holds none (owned by the row then).
    CBodyEditSlotUI* editSlot_ = nullptr;
    std::weak_ptr<CMessageRichEditPool> editPool_;
    DuiLib::CRichEditUI* lentEdit_ = nullptr;  // only while measuring
    // Changes with whatever changes a rendering of the body (the pool keeps
    // an edit rendered for the row by it).
    uint32_t renderStamp_ = 0;
    // The state whose text colour the last rendering took (none yet: -1).
    int colouredState_ = -1;
    unsigned editPins_ = 0;
    // The inputs of the last rendering asked for (recorded or not).
    TextMsgRenderInput shownInput_;
    bool hasShownInput_ = false;
    bool shownInputRecorded_ = false;
    // What the last rendering showed: characters, pictures as emoji text by
    // position, and the edit's whole text as it reports it.
    std::wstring shownChars_;
    std::map<long, Text> shownCodes_;
    Text shownPlain_;
    bool shownValid_ = false;
    // The body selection kept while the row holds no edit.
    long selStart_ = 0;
    long selEnd_ = 0;
    bool wholeSelected_ = false;  // the last request selected the whole row
    // Measurements of the shown content: they change only with it or the width.
    int measuredWidth_ = -1;
    int measuredEditHeight_ = 0;
    int measuredMaxWidth_ = 0;
    // The text unwrapped: the width its longest line takes (with a blank
    // more), and its height then.
    int unwrappedWidth_ = 0;
    int unwrappedHeight_ = 0;
    bool maxWidthValid_ = false;
    // The body waits to be measured after the list's first paint.
    bool measureWaiting_ = false;
    // Laid out with its provisional height kept (see WholeInPlace).
    bool holdMeasure_ = false;
    // Sizes of a whole row's parts (-1: not known yet), for light rows.
    struct RowPartSizes {
        int scale = 0;
        int bodyFrame = -1;
        int boxMinHeight = 0;
        int header[3] = {-1, -1, -1};
    };
    static RowPartSizes& RowParts();
};
