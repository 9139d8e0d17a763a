#pragma once

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/conversation/ChatMention.h"
#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "chat/conversation/panel/ComposeSendRuns.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/FontStyleRanges.h"

class CSessionEditInputHandler;
class CTextMsgEmojiParser;

// The in-place editor of a sent text message (layout 755): its input, emoji
// button and cancel and save buttons take the bubble's place while the user
// edits. The input has the compose box's aids (mentions, styles, the emoji
// picker) through its own input handler and input-box helper. Enter saves.
// States: editing, saving (buttons off, save text "Saving..."), failed
// (buttons on, error shown). UI thread only.
class CTextMsgItemEditUI : public DuiLib::CVerticalLayoutUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Builds layout 755 into the editor; `owner` is the row being edited
    // (borrowed; may be null: the editor then only holds text).
    CTextMsgItemEditUI(DuiLib::CPaintManagerUI* manager, CTextMsgItemUI* owner);
    // Detaches the helpers from the input and stops the editor's timer.
    ~CTextMsgItemEditUI() override;
    CTextMsgItemEditUI(const CTextMsgItemEditUI&) = delete;
    CTextMsgItemEditUI& operator=(const CTextMsgItemEditUI&) = delete;

    LPCTSTR GetClass() const override { return L"TextMsgItemEditUI"; }
    // Once: finds the controls, makes the input handler (with an owner) and
    // binds the input-box helper and the emoji button.
    void DoInit() override;
    // The input-box helper's keyboard filter moves with the editor.
    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;

    // Puts the message as last shown into the input: its text, its
    // mentions (positions of the shown body) and its styles. The caret ends
    // at the end.
    void LoadMessage(const std::vector<ChatEmojiRange>& emoji, const std::vector<Text>& mentionedIds,
                     const std::vector<Text>& mentionNames, const FontStyleMap& fontStyles,
                     const std::vector<ChatMention>& atMentions, const Text& body);
    // Hands the input's text to the messenger as an edit of the owner's
    // message. 0 when nothing went: no owner, a blank text, the mention of
    // everybody waiting for the user's confirmation (with `confirm`), or
    // the messenger refused (the error shows then).
    int SaveEdit(bool confirm);
    // A save the user asked for: on success the buttons wait for the answer.
    // Nothing while a save waits.
    void OnSaveClick();
    // A save after the user confirmed the mention of everybody; only while
    // the editor shows and no save waits.
    void SubmitConfirmed();
    // True while a save waits for the messenger's answer (buttons off).
    bool IsSaving() const;
    void SetButtonsState(const Text& saveText, bool enabled);
    void ShowEditError(bool shown);
    // The height the owner's body takes while it edits.
    int GetEditorHeight();
    // The input as high as its text (up to its maximum); the owner is laid
    // out again when that changes.
    void FitInputHeight();
    // The same for an input `width` wide (the input's own width when it has
    // one), without laying the owner out; true when the height changed.
    bool FitInputTo(int width);
    void ClearInput();

    CTextMsgItemUI* GetOwner() const { return owner_; }
    DuiLib::CRichEditUI* GetInput() const { return input_; }
    DuiLib::CControlUI* GetSaveButton() const { return saveButton_; }
    DuiLib::CControlUI* GetCancelButton() const { return cancelButton_; }
    DuiLib::CControlUI* GetErrorLabel() const { return errorLabel_; }
    ISessionEditInputHandler* GetInputHandler() const;
    // The text the editor was loaded with.
    const Text& GetLoadedText() const { return loadedMessage_.body; }

    // The handler's mention list made again from the message's at-mentions
    // (their positions in the input; the words stay as the input shows
    // them). The everybody suffix of an id is dropped.
    void RestoreMentions(const std::vector<ChatMention>& atMentions);
    // The input's text, emoji and at-mentions as an edit sends them (emoji
    // pictures written as their code text).
    void ExtractEditedText(Text& text, std::vector<ChatEmojiRange>& emoji, std::vector<ChatMention>& atMentions);
    // A mention of everybody in a group of more than 999: the dialog asks
    // first (true); the confirmation later saves through the row.
    bool ConfirmLargeGroupMention(const std::vector<ChatMention>& atMentions);

private:
    // The input read as one run of the compose box's send (its text, emoji,
    // mentions and styles in the run's positions).
    ComposeRun ReadEditedRun();
    bool OnInputNotify(void* param);
    bool OnButtonClick(void* param);
    bool OnInputEvent(void* param);

    DuiLib::CPaintManagerUI* builderManager_;
    CTextMsgItemUI* owner_;  // the row; it frees the editor before it goes
    DuiLib::CRichEditUI* input_ = nullptr;
    DuiLib::CControlUI* emojiButton_ = nullptr;
    DuiLib::CControlUI* cancelButton_ = nullptr;
    DuiLib::CControlUI* saveButton_ = nullptr;
    DuiLib::CControlUI* buttonBar_ = nullptr;
    DuiLib::CControlUI* errorLabel_ = nullptr;
    std::unique_ptr<CSessionEditInputHandler> inputHandler_;
    CChatInputBoxHelper inputBoxHelper_;
    TextMsgRenderInput loadedMessage_;
    bool initialized_ = false;
};
