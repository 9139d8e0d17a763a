#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

class CMessageThreadItem;
struct ChatMessageItem;

// The comment input under a thread's comments. Until the compose side of
// comments comes it is an empty, hidden strip that keeps the text a draft
// puts into it; it sends nothing. UI thread only.
class CChatCommentInputItem : public DuiLib::CVerticalLayoutUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CChatCommentInputItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                          const Text& threadId, const Text& sessionId);

    // Shows the signed-in user beside the input.
    void DoInit() override { UpdateMyAvatar(); }

    // The thread row the input belongs to (borrowed; null when unhooked).
    void SetOwner(CMessageThreadItem* owner) { owner_ = owner; }
    CMessageThreadItem* GetOwner() const { return owner_; }
    // Whether the user is writing a comment (text typed, or focus inside
    // while `collapsing` is false).
    bool IsInUse(bool collapsing);
    bool IsAnyControlFocused();
    // Shows the input and, when asked, gives it the focus.
    void OpenEditor(bool focus, bool viaHolder = false);
    // Focuses its first control.
    void FocusFirst();
    // The attach buttons the chat settings allow; they come with the
    // input's controls, so for now there is nothing to refresh.
    void UpdateAttachButtons() {}
    // The comment as message text (the control's own text is never used).
    DuiLib::CDuiString GetText() const override { return text_.c_str(); }
    void SetDraftText(const Text& text) { text_ = text; }
    void InsertText(const Text& text) { text_ += text; }
    // Takes the signed-in user's id and name for the avatar beside the
    // input (after a profile change too).
    void UpdateMyAvatar();
    const Text& GetMyId() const { return myId_; }
    const Text& GetMyName() const { return myName_; }
    // Mentions the sender of `record` in the input. The strip has no edit
    // box that turns mentions into objects yet, so nothing is inserted.
    void InsertSenderMention(const ChatMessageItem& record);
    const Text& GetThreadId() const { return threadId_; }
    const Text& GetSessionId() const { return sessionId_; }

private:
    CMessageThreadItem* owner_ = nullptr;
    Text threadId_;
    Text sessionId_;
    Text text_;
    Text myId_;
    Text myName_;
};
