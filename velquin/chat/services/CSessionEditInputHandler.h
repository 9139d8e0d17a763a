#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "UIlib.h"
#include "chat/services/CSearchEmojiProvider.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/EditInputRules.h"
#include "chat/services/ISessionEditInputHandler.h"
#include "chat/services/SpellCheckService.h"
#include "chat/services/StateMachine.h"

// An event of the compose box's state machine: what was typed or deleted,
// and for mentions who was chosen.
struct InputHandlerEvent : STEvent {
    enum Kind : int32_t { kDeleted = 0, kTyped = 1, kEmojiSearchUpdated = 2, kObjectInserted = 3 };
    Cmm::CStringT<wchar_t> text;
    int32_t kind = kTyped;
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> displayName;
    Cmm::CStringT<wchar_t> displayText;
    bool fromInsert = false;
    bool fromChoice = false;
    bool triggerAbsent = false;
    int32_t mentionType = 0;
};

// Emoji matching's event: the provider holding the matches (not owned).
struct EmojiMatchEvent : STEvent {
    CSearchEmojiProvider* provider = nullptr;
};

// The states of the compose box's machine.
enum EditInputState : uint8_t {
    kStateTyping = 0,
    kStatePopupOpening,
    kStatePopupFiltering,
    kStateMentionInserting,
    kStatePopupCancelled,
    kStatePopupClosed,
    kStateEmojiCodeStarted,
    kStateEmojiCodeTyping,
    kStateEmojiSearchRefreshing,
    kStateEmojiMatched,
    kStateEmojiUnmatched,
    kStateEmojiDone,
};

// The rows of the machine's events, one target per current state.
namespace EditInputRows {
using Row = uint8_t[12];
extern const Row kMentionChosen, kInsertMention, kEmojiSearchUpdated, kUnchanged, kObjectInserted, kTypedTrigger,
    kTypedColon, kTypedSpace, kTypedOther, kDeletedTrigger, kDeletedColon, kDeletedWord, kDeletedEmojiPending,
    kDeletedSlashArgument, kDeletedOther, kReopen, kCancel, kEmojiCodeStarted, kMatchFound, kNoMatch;
}  // namespace EditInputRows

// Drives one compose box (see ISessionEditInputHandler). The owner creates
// it with itself (may be null), the edit and the copy-paste delegate (may be
// null), none of them owned, then calls AttachEdit; it calls DetachEdit
// before the edit goes away. UI thread only.
class CSessionEditInputHandler : public ISessionEditInputHandler,
                                 public StateMachine<CSessionEditInputHandler>,
                                 public DuiLib::IMessageFilterUI {
public:
    CSessionEditInputHandler(Delegate* owner, DuiLib::CRichEditUI* edit, CopyPasteDelegate* copyPaste);
    ~CSessionEditInputHandler() override;

    // ISessionEditInputHandler
    void EnableMentionTrigger(bool enable) override { mentionTriggerEnabled_ = enable; }
    void EnableSlashFilter(bool enable) override { slashFilterEnabled_ = enable; }
    HWND AttachEdit(DuiLib::CRichEditUI* edit) override;
    void DetachEdit() override;
    bool PasteText() override;
    bool PastePictures() override;
    void OnTextChanged() override;
    void OnSelectionChanged() override;
    int OnMentionChosen(const Text& id, const Text& displayName, int32_t type, bool triggerAbsent) override;
    void ClearMentions() override { mentions_.clear(); }
    void GetMentions(std::vector<ComposeMention>& out) override;
    void SetMentions(const std::vector<ComposeMention>& mentions) override;
    bool GetMentionAtPoint(int x, int y, Text& id) override;
    int InsertMention(const Text& id, const Text& displayText, int32_t type) override;
    void ShowTooltip(HWND window, const wchar_t* text, bool show) override;
    void SetExpectBuiltInCommand(bool expect) override { expectBuiltInCommand_ = expect; }
    void ClearEmbeddedObjects() override { embeddedObjects_.clear(); }
    void AddEmbeddedObject(int32_t id, int32_t source, intptr_t item, int32_t kind) override;
    void AddEmbeddedObject2(int32_t id, int32_t source, intptr_t item, int32_t kind) override {
        AddEmbeddedObject(id, source, item, kind);
    }
    bool UpdateEmbeddedObject(const EmbeddedObjectInfo& info) override;
    void RemoveEmbeddedObject(int32_t id) override { embeddedObjects_.erase(id); }
    bool FindEmbeddedObject(int32_t id, EmbeddedObjectInfo& out) override;
    void InsertEmoji(IEmojiItem* item) override;
    void ResetObjectIds() override { nextObjectId_ = 0; }
    int OnEmojiSearchUpdated() override;
    bool CopySelection(Text* text, bool keepRememberedEmoji, bool skipClipboard, bool rememberStyles) override;
    void GetPlainText(Text& out) override;
    void SetPasteTextOnly(bool textOnly) override { pasteTextOnly_ = textOnly; }
    void SetMaxPictureCount(int32_t count) override { maxPictureCount_ = count; }
    bool CanInsertPicture() override;
    void ReplaceWithSuggestion(const Text& text) override;
    void IgnoreWord() override;
    void InsertSlashCommand(const Text& botId, const Text& command) override;
    void ApplyFontStyle(StyleChange change) override;
    void GetFontStyles(FontStyleMap& out) override { out = fontStyles_; }
    void SetFontStyles(FontStyleMap styles) override { fontStyles_ = std::move(styles); }
    void ClearFontStyles() override { fontStyles_.clear(); }
    void ValidateFontStyles(FontStyleMap& styles) override;
    void InsertLineBreak() override;
    void OnSendStarted() override;

    // IMessageFilterUI: the edit's messages before the edit sees them.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // The spelling service the context menu asks (borrowed; null: the
    // system's own checker).
    void SetSpellCheckService(ISpellCheckService* service) { spellService_ = service; }
    // Hands pasted styles to the owner (the deferred call of a paste).
    void DeliverPastedStyles(FontStyleMap styles);

    // Turns the emoji written as text in [from, to) into pictures, as typed
    // and pasted text is: every Unicode emoji, and the legacy ones of
    // `legacy` (their codes are free text otherwise). An emoji without a
    // picture keeps its characters.
    void ConvertEmojiCodes(int32_t from, int32_t to, const EmojiIdentitySet& legacy);

    // What tests and the owner read back.
    bool IsPopupActive() const { return popupActive_; }
    bool IsSlashMode() const { return slashMode_; }
    const Text& GetSlashArgument() const { return slashArgument_; }
    const Text& GetMentionWord() const { return mentionWord_; }
    const Text& GetChannelWord() const { return channelWord_; }
    const MentionTokenList& GetMentionTokens() const { return mentions_; }
    // The context menu's data for the current caret or selection.
    EditContextMenuInfo BuildContextMenuInfo();

private:
    friend class StateMachine<CSessionEditInputHandler>;

    // Change tracking.
    void DispatchChange(EditChangeKind kind);
    void DispatchDeleted();
    void DispatchTyped(EditChangeKind kind);
    void DispatchObjectInserted();
    Text TypedText() const;
    void RefocusAfterChange();
    void PutSlashCommand(const Text& botId, const Text& command);
    // Trigger tests.
    Text CharBeforeCaret() const;
    bool FindWordAfterTrigger(wchar_t trigger, int32_t kind, const Text& typed, Text& word) const;
    bool IsSlashPrefixTyped(bool secondVariant) const;
    bool TestBuiltInCommand();
    bool IsEmojiCodePending() const;
    bool IsChannelTriggerJustTyped() const;
    bool IsSpaceAtCaret(int32_t kind, const Text& typed) const;
    int32_t LongestEmojiCodeLength() const;
    bool HasObjectBetween(int32_t from, int32_t to) const;
    int32_t CaretEnd() const;
    // The selections and text lengths before and after the last change.
    EditChangeFacts ChangeFacts() const;

    // State machine (entry actions and events).
    void RegisterStates();
    void EnterTyping(STEvent* event);
    void EnterPopupOpening(STEvent* event);
    void EnterPopupFiltering(STEvent* event);
    void EnterMentionInserting(STEvent* event);
    void EnterPopupCancelled(STEvent* event);
    void EnterPopupClosed(STEvent* event);
    void EnterEmojiCodeStarted(STEvent* event);
    void EnterEmojiCodeTyping(STEvent* event);
    void EnterEmojiSearchRefreshing(STEvent* event);
    void EnterEmojiMatched(STEvent* event);
    void EnterEmojiUnmatched(STEvent* event);
    void EnterEmojiDone(STEvent* event) {}
    void OpenPopupForTyping(const InputHandlerEvent& event);
    void CancelPopup();
    void CloseList();
    void ResetWords();
    void ConvertTypedEmoji();
    void RaiseFollowUp(const EditInputRows::Row& row, int32_t kind);
    // An operation's event: the edits it makes are the handler's own.
    void RaiseFromOperation(const EditInputRows::Row& row, STEvent* event);
    InputHandlerEvent* MakeFollowUp(int32_t kind) const;

    // Mentions.
    void InsertChosenMention(const InputHandlerEvent& event);
    void InsertGivenMention(const InputHandlerEvent& event);
    void DeleteTouchedMentions();
    void ColourRange(int32_t from, int32_t to);

    // Styles.
    void ShiftStylesForChange(EditChangeKind kind);
    StyleCarry ReadCarriedStyles(int32_t from, int32_t to) const;
    void OnUndoRedo(bool undo);
    void FollowFormatUndo(bool undo);
    void RepairStyles(FontStyleMap& styles);
    void RememberCopiedStyles();
    void RestorePastedStyles(int32_t pastePosition, const Text& pasted);

    // Pictures and the clipboard.
    bool ReadObjects(std::vector<EmbeddedObjectAt>& objects, std::vector<int32_t>& positions) const;
    Text ContentAsText(const Text& text, const std::vector<EmbeddedObjectAt>& objects, int32_t from, int32_t to,
                       EmojiIdentitySet* copied) const;
    bool Copy(Text* out, bool keep, bool skipClipboard, bool whole);
    void CaptureDeletion();
    bool CompleteCut();
    bool Paste(bool textToo);
    void PasteDroppedFiles(HDROP drop);
    // Puts the bitmap of the object at `position` on the clipboard.
    void CopyObjectBitmap(int32_t position);
    bool IsPictureSelected() const;
    bool IsCopyPasteTextOnly() const;

    // Emoji pictures (CSessionEditInputHandlerEmoji.cpp).
    void SetUpEmoji();
    int ScaleForEdit(int size) const;
    // The picture of an emoji item drawn for this box (owned by the caller)
    // and what its table entry records; null when the item has none.
    HBITMAP MakeEmojiBitmap(IEmojiItem* item, intptr_t& value, int32_t& kind) const;
    // Inserts `bitmap` (deleted here) at the selection under a new id and
    // records it; false when the edit refused it.
    bool InsertEmojiBitmap(HBITMAP bitmap, intptr_t value, int32_t kind);
    bool InsertEmojiPicture(IEmojiItem* item);
    // InsertEmojiBitmap, then the legacy emoji's focus and the objects read
    // again; false when the edit refused the picture.
    bool PlaceEmojiBitmap(HBITMAP bitmap, intptr_t value, int32_t kind);
    bool ReplaceWithPicture(int32_t from, int32_t to, IEmojiItem* item);
    bool QueryEmojiProvider(int32_t caret, int32_t mode);
    // Replaces the provider's matches by pictures; `caret` moves back by
    // what the codes before it took beyond their pictures.
    void ApplyEmojiMatches(CSearchEmojiProvider& provider, int32_t& caret);
    Text EmojiObjectText(const EmbeddedObjectAt& object, EmojiIdentitySet* copied) const;

    // Spelling.
    bool WordAtCaret(int32_t& start, int32_t& end) const;
    std::vector<Text> SpellingSuggestions();
    ISpellCheckService* SpellService();

    // The context menu.
    void OnContextMenu(LPARAM lParam);

    bool mentionTriggerEnabled_ = true;
    bool slashFilterEnabled_ = false;
    bool channelTriggerEnabled_ = true;
    bool slashTypingEnabled_ = true;
    Text mentionWord_;
    Text channelWord_;
    Text previousText_;
    Text currentText_;
    Text spellWord_;
    Delegate* delegate_ = nullptr;  // borrowed; may be null
    bool slashMode_ = false;
    bool expectBuiltInCommand_ = false;
    Text slashArgument_;
    bool slashIsCall_ = false;
    bool popupActive_ = false;
    int32_t previousSelStart_ = 0;
    int32_t previousSelEnd_ = 0;
    int32_t currentSelStart_ = 0;
    int32_t currentSelEnd_ = 0;
    MentionTokenList mentions_;
    COLORREF defaultTextColor_ = 0;
    bool tooltipShown_ = false;
    int32_t objectCount_ = 0;
    int32_t previousObjectCount_ = 0;
    std::vector<int32_t> previousObjectPositions_;
    std::vector<int32_t> objectPositions_;
    std::vector<EmbeddedObjectAt> previousObjects_;
    std::vector<EmbeddedObjectAt> objects_;
    DuiLib::CRichEditUI* edit_ = nullptr;  // borrowed until DetachEdit
    std::map<int32_t, EmbeddedObjectInfo> embeddedObjects_;
    HWND paintWindow_ = nullptr;
    std::unique_ptr<CSearchEmojiProvider> emojiProvider_;
    IEmojiItem* longestLegacyEmoji_ = nullptr;
    std::unique_ptr<CTextMsgEmojiParser> emojiParser_;
    CopyPasteDelegate* copyPasteDelegate_ = nullptr;  // borrowed; may be null
    bool pasteTextOnly_ = false;
    int32_t maxPictureCount_ = -1;
    int32_t nextObjectId_ = 0;
    int32_t deletedRangeStart_ = -1;
    int32_t deletedRangeEnd_ = -1;
    EmojiIdentitySet deletedEmoji_;
    Text deletedText_;
    FontStyleMap fontStyles_;
    bool styleShiftPending_ = false;
    // A typed change that went into a mention token, undone by the event.
    bool changeRefused_ = false;
    // Non-zero while the handler changes the edit itself: the edit's change
    // and selection reports it causes are its own, not the user's.
    int selfEdit_ = 0;
    struct SelfEdit {
        explicit SelfEdit(int& depth) : depth_(depth) { ++depth_; }
        ~SelfEdit() { --depth_; }
        int& depth_;
    };
    // Takes the edit's text and selection as the current ones.
    void SyncFromEdit();
    ISpellCheckService* spellService_ = nullptr;
};
