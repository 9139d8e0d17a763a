#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "UIlib.h"
#include "chat/conversation/ChatMention.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/FontStyleRanges.h"

class CTextLinkUIRichEdit;
class CTextMsgEmojiParser;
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

// One text message of a conversation, thread or starred list (layouts 797
// and 407): the header row above a bubble whose body is a read-only rich
// edit with the message's bold, italic and struck-out runs, mentions (the
// user's own white on blue), web links and telephone numbers. It also
// stands in for encrypted media it cannot show. UI thread only.
class CTextMsgItemUI : public CMessageItemWithHeaderAndAvatar, public DuiLib::IMessageFilterUI {
public:
    // Builds layouts 797 and 407; `callback` (may be null) makes controls
    // the row does not know itself.
    CTextMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CTextMsgItemUI() override;

    // DuiLib.
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    void HoverItem(bool bHover) override;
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
    void SetSenderId(const Text& id) override { senderId_ = id; }
    Text GetSenderId() override { return senderId_; }
    void SetGroupedWithPrevious(bool grouped) override;
    void ClearGroupedWithPrevious() override;
    bool CanGroupWithPrevious() override;
    void ShowContextMenu(int menuKind) override;
    int GetContextMenuItemCount(int menuKind) override;
    int GetThreadUiFlags() override { return threadUiFlags_; }
    void SetThreadUiFlags(int flags) override { threadUiFlags_ = flags; }
    SIZE MeasureBody() override;
    void UpdateBodyMaxWidth() override;

    // Renders the body from these inputs; unless `noRecord`, they become the
    // recorded inputs.
    void SetContent(const Text& messageId, const Text& body, const std::vector<Text>& mentionNames,
                    const std::vector<Text>& mentionedIds, const FontStyleMap& fontStyles,
                    const std::vector<ChatEmojiRange>& emojiRanges, const std::vector<ChatMention>& atMentions,
                    bool noRecord, const Text& selfMentionText);
    // Renders again from the last recorded inputs.
    void UpdateSelfMention();
    // The state code from the record (table in the .cpp), the replacement
    // body of encrypted messages, then the bubble.
    void ApplyMessageState(ChatMessageItem& record);
    void UpdateBubbleBackground();
    void SetMarkUnreadShown(int value);
    void QueryHostMessageInfo() {}
    Text GetSelectedText();
    bool HasSelectedContent();
    void SelectAllText();
    // Copies the body's selection (emoji as their text) to the clipboard and
    // keeps its styles with the chat data, so that pasting the same text into
    // a compose box styles it again. False when nothing was copied.
    bool CopySelectionWithStyles();
    // The last rendering's styles, as positions of the shown body.
    FontStyleMap GetFontStyleMap() const;

    void SetMenuSink(IMessageContextMenuSink* sink) { menuSink_ = sink; }
    void SetOwnMessage(bool own) { ownMessage_ = own; }
    bool IsOwnMessage() const { return ownMessage_; }
    void SetContextMenuEnabled(bool enabled) { contextMenuEnabled_ = enabled; }
    void SetFallbackKind(int kind) { fallbackKind_ = kind; }
    int GetFallbackKind() const { return fallbackKind_; }
    const std::vector<TextMsgRenderInput>& GetRenderInputs() const { return renderInputs_; }
    COLORREF GetTextColor() const { return textColor_; }
    bool HasFormattedRuns() const { return hasFormattedRuns_; }
    bool HasLinks() const { return hasLinks_; }
    bool IsRenderedWithImages() const { return renderedWithImages_; }
    CTextLinkUIRichEdit* GetBodyLinkEdit() const;

private:
    // One rendering's claimed ranges: closed intervals of positions.
    using Claims = std::vector<std::pair<int, int>>;
    static bool Claim(Claims& claims, int first, int last);

    // Sets `plain` as the body with the emoji pictures at the runs' points.
    void InsertEmojiImages(DuiLib::CRichEditUI* edit, const Text& plain, const std::vector<EmojiRun>& runs);
    void ApplyBaseFormat(DuiLib::CRichEditUI* edit);
    void ApplyFontStyles(DuiLib::CRichEditUI* edit, const FontStyleMap& styles);
    void FormatMentions(DuiLib::CRichEditUI* edit, const TextMsgRenderInput& input, Claims& claims);
    void FormatMentionsByName(DuiLib::CRichEditUI* edit, const TextMsgRenderInput& input, const Text& me,
                              Claims& claims);
    // Formats the web links; with mentions found by name, answers the
    // position of a mention that starts inside a link (the text must be
    // split there), else -1.
    int FormatLinks(DuiLib::CRichEditUI* edit, Claims& claims, bool mentionsByName);
    // The body's characters [from, to) with each picture as its emoji's text.
    Text GetBodyTextWithEmojiCodes(long from, long to);
    void FormatPhoneNumbers(DuiLib::CRichEditUI* edit, Claims& claims);
    void FormatRange(DuiLib::CRichEditUI* edit, int start, int end, COLORREF color, COLORREF back, bool bold,
                     int underline);
    void AddLink(int kind, int start, int end, const Text& text, const Text& data);
    bool IsRichFormattingAllowed();
    bool OnBodyNotify(void* param);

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
    // The emoji pictures of the body by object id, as their emoji's text.
    std::map<uint32_t, Text> emojiObjects_;
    uint32_t emojiObjectCounter_ = 0;
    // Where mentions found by name were formatted in this rendering.
    std::vector<std::pair<int, int>> mentionPositions_;
    int threadUiFlags_ = 0;
    bool headerSelected_ = false;  // the sender and time take part in a content selection
};
