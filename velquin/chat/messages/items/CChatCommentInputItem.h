#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "notification/CTimerProcStubTemplate.h"

class CMessageThreadItem;
class CNewAvatarUI;
class ISessionEditInputHandler;
struct ChatMessageItem;
struct ComposeRun;

// The compose box under a thread's comments (layout 830): the signed-in
// user's avatar and a one-line placeholder until the user starts writing,
// then a rich edit with emoji, file, code-snippet and screenshot buttons.
// It reuses the conversation input's machinery (input-box helper and
// edit-input handler); Enter sends the content as comments of the thread,
// and what is typed is kept as the thread's draft 1000 ms after the last
// change. UI thread only.
class CChatCommentInputItem : public DuiLib::CContainerUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CChatCommentInputItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                          const Text& threadId, const Text& sessionId);
    // Stops both timers, unhooks the controls and releases the handler.
    ~CChatCommentInputItem() override;

    // Finds the controls and wires them once (nothing without the session
    // service).
    void DoInit() override;
    // Moves the focus to the holder while the edit is scrolled out of the
    // list, and back once it shows again.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    void ReLayout() override;
    // The thread row went out of the list's view without placing its parts
    // (they keep their old places): the holder takes the keyboard as when
    // the edit itself is placed out of view.
    void OnRowOutOfView();

    // The thread row the input belongs to (borrowed; null when unhooked).
    void SetOwner(CMessageThreadItem* owner) { owner_ = owner; }
    CMessageThreadItem* GetOwner() const { return owner_; }
    // Whether the user is writing a comment: a control has the focus, the
    // edit holds text, the emoji picker is open or a screenshot is coming.
    // Without `collapsing` an idle input of a thread that keeps its input
    // open (thread UI flag 1) counts as in use too. False without controls.
    bool IsInUse(bool collapsing);
    bool IsAnyControlFocused();
    // The placeholder or the edit has the focus.
    bool IsEditingFocused();
    // Shows the edit and, with `focus`, focuses it (or the focus holder).
    void OpenEditor(bool focus, bool viaHolder = false);
    // Focuses the placeholder, or the edit when that shows.
    void FocusFirst();
    // The placeholder or the emoji button has the focus.
    bool HasFocus();
    void SetKeyboardEnabled(bool enabled);
    // The attach buttons the chat settings allow.
    void UpdateAttachButtons();
    // The comment as message text (the control's own text is never used).
    DuiLib::CDuiString GetText() const override;
    // Puts a draft into the edit without it counting as typing.
    void SetDraftText(const Text& text);
    // Adds text at the end of the edit (as typed).
    void InsertText(const Text& text);
    // A picture from a screenshot or a paste: inserted under the next
    // picture id, its path remembered for the send.
    void InsertPicture(HBITMAP bitmap, const Text& path);
    // Mentions the sender of `record` at the start of the edit.
    void InsertSenderMention(const ChatMessageItem& record);
    // The input handler's lists and menus close (while the edit has focus).
    void CloseEditPopups();
    // Takes the signed-in user's id, name and picture for the avatar (after
    // a profile change too).
    void UpdateMyAvatar();
    const Text& GetMyId() const { return myId_; }
    const Text& GetMyName() const { return myName_; }
    const Text& GetThreadId() const { return threadId_; }
    const Text& GetSessionId() const { return sessionId_; }

    // Sends the edit's content as comments (Enter): text runs and the
    // pictures between them, in order. A run the messenger refuses stays in
    // the edit; only what went out leaves it.
    void SendComment();
    // Sends one text run as a comment and adds it to the thread; false when
    // it is blank or refused.
    bool SendCommentText(const ComposeRun& run);
    // Hands a picture to the conversation panel for this thread; false
    // without panel or when the panel sent nothing.
    bool SendPicture(HBITMAP bitmap, const Text& path);

    // The parts, for the thread row and tests (null until DoInit).
    DuiLib::CRichEditUI* GetEdit() const { return edit_; }
    DuiLib::CButtonUI* GetPlaceholder() const { return placeholder_; }
    DuiLib::CContainerUI* GetEditWindow() const { return editWindow_; }
    DuiLib::CControlUI* GetFocusHolder() const { return focusHolder_; }
    ISessionEditInputHandler* GetInputHandler() const { return handler_.get(); }
    int32_t GetNextPictureId() const { return nextPictureId_; }
    bool IsScreenshotPending() const { return screenshotPending_; }

private:
    void FindControls();
    void HookControls(bool hook);
    void BindInputHandler();
    void ShowEditWindow();
    void UpdateEditFrame();
    void RecalcHeight();
    bool OnRecalcEvent(void* param);
    void OnTextChanged();
    void SetPlaceholderHover(bool hover);
    void StartScreenshot();
    void OpenCodeSnippet();
    bool OnEditNotify(void* param);
    bool OnButtonNotify(void* param);
    bool OnButtonEvent(void* param);
    bool OnAttachButtonClick(void* param);
    bool OnFocusHolderEvent(void* param);
    void OnTimer(UINT_PTR timerId);
    void OnBlurTimer();
    bool IsEditOutOfView();
    void HandOverKeyboard(bool editOutOfView);
    // After a send: the thread scrolls to the input, the draft goes, and
    // 322 is sent.
    void FinishSend(bool everythingSent);
    bool HasControls() const;
    bool ControlFocused(DuiLib::CControlUI* control) const;

    DuiLib::CPaintManagerUI* paintManager_ = nullptr;
    DuiLib::CControlUI* avatarPlus_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CButtonUI* placeholder_ = nullptr;
    DuiLib::CContainerUI* editWindow_ = nullptr;
    DuiLib::CRichEditUI* edit_ = nullptr;
    DuiLib::CControlUI* emojiButton_ = nullptr;
    DuiLib::CControlUI* fileButton_ = nullptr;
    DuiLib::CControlUI* snippetButton_ = nullptr;
    DuiLib::CControlUI* screenshotButton_ = nullptr;
    DuiLib::CControlUI* focusHolder_ = nullptr;
    CChatInputBoxHelper helper_;
    std::unique_ptr<ISessionEditInputHandler> handler_;
    Text sessionId_;
    Text threadId_;
    CMessageThreadItem* owner_ = nullptr;
    CTimerProcStubTemplate<CChatCommentInputItem> timerStub_;
    UINT_PTR blurTimer_ = 0;
    UINT_PTR typingTimer_ = 0;
    bool suppressFocusScroll_ = false;
    bool suppressTextChange_ = false;
    bool screenshotPending_ = false;
    int32_t nextPictureId_ = 1000;
    std::map<int32_t, Text> pictures_;
    bool initialised_ = false;
    bool hooked_ = false;
    Text previousText_;
    Text myId_;
    Text myName_;
};
