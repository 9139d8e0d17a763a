#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/services/FontStyleRanges.h"

namespace DuiLib {
class CRichEditUI;
}
class IEmojiItem;

// Emoji as the emoji sets know them: an item of a set, compared by address.
using EmojiIdentitySet = std::set<IEmojiItem*>;

// A mention of a composed message: the id, the positions of its first and
// last character, and its type (3: a channel).
struct ComposeMention {
    Cmm::CStringT<wchar_t> id;
    int32_t start = 0;
    int32_t last = 0;
    int32_t type = 0;
};

// The style kinds of a compose box's style map.
enum ChatFontStyle : int32_t { kChatFontBold = 1, kChatFontItalic = 2, kChatFontStrikeout = 3, kChatFontBullet = 4 };

// A formatting request of the owner: add (`on` non-zero) or remove `style`
// over the inclusive range [start, end].
struct StyleChange {
    int32_t style = 0;
    int32_t start = 0;
    int32_t end = 0;
    int32_t on = 0;
};

// What the owner's context menu shows: whether a pasted picture is selected,
// and up to five spelling suggestions for the word at the caret.
struct EditContextMenuInfo {
    bool pictureSelected = false;
    std::vector<Cmm::CStringT<wchar_t>> suggestions;
};

// One picture of the compose box that the handler put there: `kind` 2 a
// legacy emoji (`item` its id), 8 an emoji of the downloadable set (`item`
// the item's address). `item` is pointer-sized so the address survives.
struct EmbeddedObjectInfo {
    int32_t id = 0;
    int32_t source = 0;
    int32_t kind = 0;
    intptr_t item = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
};

// One embedded object of the edit that has an entry, at its position.
struct EmbeddedObjectAt {
    int32_t kind = 0;
    intptr_t item = 0;
    int32_t position = 0;
};

// How the last change of the box's text is read.
enum EditChangeKind : int32_t {
    kEditDeleted = 0,
    kEditInserted = 1,
    kEditUnchanged = 2,
    kEditObjectInserted = 3,
    kEditReplaced = 4,
};

// The input engine of one compose box (a rich edit). The owner forwards the
// edit's text and selection changes; the handler keeps mentions, emoji
// pictures and style ranges in step with the text and calls the owner to
// show its lists and menus.
class ISessionEditInputHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // The owner of the box: shows and filters its lists and menus. Nonzero
    // answers mean "shown" or "entries remain".
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual int ShowMentionList() = 0;
        virtual int FilterMentionList(const Text& word) = 0;
        virtual int ShowChannelList() = 0;
        virtual int FilterChannelList(const Text& word) = 0;
        // The handler never calls this one; it serves the owner.
        virtual void OnOwnerReserved() {}
        virtual void SetMentionListVisible(bool visible) = 0;
        virtual void SetSlashCommandListVisible(bool visible) = 0;
        // A pasted file's full path.
        virtual void PasteFile(const Text& path) = 0;
        virtual void ShowContextMenu(const EditContextMenuInfo& info) = 0;
        // The text after the leading "/" (the owner filters its commands).
        virtual void OnSlashCommandTyped(const Text& prefix) = 0;
        virtual void OnSlashCommandTypedRaw(Text prefix) = 0;
        // The argument list of "/meet" (isCall false) or "/call".
        virtual int ShowCommandArgumentList(bool isCall) = 0;
        virtual int FilterCommandArgumentList(const Text& argument, bool isCall) = 0;
        // Styles for text just pasted from a copy inside the application.
        virtual void ApplyFontStyles(const FontStyleMap& styles) = 0;
    };

    // Remembers which emoji were copied from a compose box, so that a paste
    // in any box turns their codes back into pictures.
    class CopyPasteDelegate {
    public:
        virtual ~CopyPasteDelegate() = default;
        // Merges the non-null items into the remembered set.
        virtual void RememberCopiedEmoji(const EmojiIdentitySet& emoji) = 0;
        virtual void ForgetCopiedEmoji() = 0;
        // Replaces `out` by the remembered set; true when it is not empty.
        virtual bool GetCopiedEmoji(EmojiIdentitySet& out) = 0;
    };

    virtual ~ISessionEditInputHandler() = default;
    virtual void EnableMentionTrigger(bool enable) = 0;
    virtual void EnableSlashFilter(bool enable) = 0;
    // Hooks the edit's messages; its paint window, or null for a null edit.
    virtual HWND AttachEdit(DuiLib::CRichEditUI* edit) = 0;
    // Called by the owner before the edit goes away.
    virtual void DetachEdit() = 0;
    // Pastes the clipboard's text; always false.
    virtual bool PasteText() = 0;
    // Pastes the clipboard's picture or files; always false.
    virtual bool PastePictures() = 0;
    virtual void OnTextChanged() = 0;
    virtual void OnSelectionChanged() = 0;
    virtual int OnMentionChosen(const Text& id, const Text& displayName, int32_t type, bool triggerAbsent) = 0;
    virtual void ClearMentions() = 0;
    virtual void GetMentions(std::vector<ComposeMention>& out) = 0;
    virtual void SetMentions(const std::vector<ComposeMention>& mentions) = 0;
    // The id of the mention under the point (edit client coordinates).
    virtual bool GetMentionAtPoint(int x, int y, Text& id) = 0;
    virtual int InsertMention(const Text& id, const Text& displayText, int32_t type) = 0;
    // The process-wide tooltip for `window` (a null text removes it).
    virtual void ShowTooltip(HWND window, const wchar_t* text, bool show) = 0;
    virtual void SetExpectBuiltInCommand(bool expect) = 0;
    virtual void ClearEmbeddedObjects() = 0;
    virtual void AddEmbeddedObject(int32_t id, int32_t source, intptr_t item, int32_t kind) = 0;
    virtual void AddEmbeddedObject2(int32_t id, int32_t source, intptr_t item, int32_t kind) = 0;
    virtual bool UpdateEmbeddedObject(const EmbeddedObjectInfo& info) = 0;
    virtual void RemoveEmbeddedObject(int32_t id) = 0;
    virtual bool FindEmbeddedObject(int32_t id, EmbeddedObjectInfo& out) = 0;
    virtual void InsertEmoji(IEmojiItem* item) = 0;
    virtual void ResetObjectIds() = 0;
    virtual int OnEmojiSearchUpdated() = 0;
    // Copies the selection as text (into `text`, or the clipboard unless
    // skipClipboard); false when nothing went to the clipboard.
    virtual bool CopySelection(Text* text, bool keepRememberedEmoji, bool skipClipboard, bool rememberStyles) = 0;
    // The whole content with emoji written as text.
    virtual void GetPlainText(Text& out) = 0;
    virtual void SetPasteTextOnly(bool textOnly) = 0;
    // -1: no limit on pasted pictures.
    virtual void SetMaxPictureCount(int32_t count) = 0;
    virtual bool CanInsertPicture() = 0;
    virtual void ReplaceWithSuggestion(const Text& text) = 0;
    virtual void IgnoreWord() = 0;
    virtual void InsertSlashCommand(const Text& botId, const Text& command) = 0;
    virtual void ApplyFontStyle(StyleChange change) = 0;
    virtual void GetFontStyles(FontStyleMap& out) = 0;
    virtual void SetFontStyles(FontStyleMap styles) = 0;
    virtual void ClearFontStyles() = 0;
    // Checks `styles` against the edit, repairs it and keeps the result.
    virtual void ValidateFontStyles(FontStyleMap& styles) = 0;
    virtual void InsertLineBreak() = 0;
    // The owner starts sending the box's content.
    virtual void OnSendStarted() = 0;
};
