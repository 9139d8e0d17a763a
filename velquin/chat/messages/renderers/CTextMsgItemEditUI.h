#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/conversation/ChatMention.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/FontStyleRanges.h"

class CTextMsgItemUI;

// The in-place editor of a sent text message: its input, emoji button and
// cancel and save buttons take the bubble's place while the user edits.
// Until editing messages in place comes, the editor holds what it was given
// and sends nothing: a save answers 0 (the messenger took no edit) and its
// height is 0, so an owner that asks lays out as before. UI thread only.
class CTextMsgItemEditUI : public DuiLib::CVerticalLayoutUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // `owner` is the row being edited (borrowed; may be null).
    CTextMsgItemEditUI(DuiLib::CPaintManagerUI* manager, CTextMsgItemUI* owner) : manager_(manager), owner_(owner) {}

    LPCTSTR GetClass() const override { return L"TextMsgItemEditUI"; }
    // The message as last shown: its text goes into the input.
    void LoadMessage(const std::vector<ChatEmojiRange>& /*emoji*/, const std::vector<Text>& /*mentionedIds*/,
                     const std::vector<Text>& /*mentionNames*/, const FontStyleMap& /*fontStyles*/,
                     const std::vector<ChatMention>& /*atMentions*/, const Text& body) {
        text_ = body;
    }
    // Hands the edit to the messenger; its answer (0: not taken).
    int SaveEdit(bool /*confirm*/) { return 0; }
    void OnSaveClick() { SaveEdit(false); }
    void SetButtonsState(const Text& /*saveText*/, bool enabled) { buttonsEnabled_ = enabled; }
    void ShowEditError(bool shown) { errorShown_ = shown; }
    // What the owner's body measures while it edits.
    int GetEditorHeight() const { return 0; }
    void FitInputHeight() {}
    void ClearInput() { text_.Empty(); }

    CTextMsgItemUI* GetOwner() const { return owner_; }
    DuiLib::CPaintManagerUI* GetEditorManager() const { return manager_; }
    const Text& GetLoadedText() const { return text_; }
    bool AreButtonsEnabled() const { return buttonsEnabled_; }
    bool IsErrorShown() const { return errorShown_; }

private:
    DuiLib::CPaintManagerUI* manager_;
    CTextMsgItemUI* owner_;
    Text text_;
    bool buttonsEnabled_ = true;
    bool errorShown_ = false;
};
