#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/conversation/compose/CEmojiButtonHelper.h"
#include "chat/conversation/compose/ComposeStyleRanges.h"
#include "chat/popups/IAtListWndSink.h"
#include "chat/popups/ISlashCommandWndSink.h"
#include "chat/services/ISessionEditInputHandler.h"
#include "menu/IDrawMenu.h"
#include "notification/CTimerProcStubTemplate.h"
#include "windows/CFontStyleWnd.h"

class CSafeDrawMenu;
class ISessionHost;

// The controller of one compose box (the conversation's, or a thread's
// comment input): the input handler's delegate, which opens the mention,
// channel and slash-command lists, the font-style bar, the spelling and
// clipboard context menu and the emoji picker for the box, and the box's
// keyboard shortcuts. It reaches the conversation through the session host
// of its session id, looked up on every call. All compose boxes share one
// context menu, made by the first Init and destroyed with the last box.
// UI thread only.
class CChatInputBoxHelper : public ISessionEditInputHandler::Delegate,
                            public IDrawMenuSink,
                            public IAtListWndSink,
                            public CEmojiButtonHelper,
                            public ISlashCommandWndSink,
                            public IFontStyleWndSink,
                            public DuiLib::IMessageFilterUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CChatInputBoxHelper();
    // Detaches, then stops its three timers.
    ~CChatInputBoxHelper() override;
    CChatInputBoxHelper(const CChatInputBoxHelper&) = delete;
    CChatInputBoxHelper& operator=(const CChatInputBoxHelper&) = delete;

    // Binds the helper to a box: the session it writes to, the box (not
    // owned) and its input handler (not owned). Counts the box among the
    // shared menu's users (the first one makes the menu) and watches the
    // box's notifications.
    void Init(const Text& sessionId, DuiLib::CRichEditUI* edit, ISessionEditInputHandler* handler);
    // Undoes Init: the shared menu is closed (and destroyed with the last
    // box), the keyboard filter leaves its paint manager, the timers stop
    // and the box and handler are forgotten.
    void Detach();
    // Moves the box's keys to `manager`'s shared compose-key filter (null:
    // none); the filter hands this helper the keys its box gets with the focus.
    void SetPaintManager(DuiLib::CPaintManagerUI* manager);
    // The thread root a comment input answers; empty for the conversation.
    void SetReplyThreadId(const Text& threadId);
    const Text& GetReplyThreadId() const { return replyThreadId_; }
    const Text& GetBoundSessionId() const { return sessionId_; }
    DuiLib::CRichEditUI* GetEdit() const { return edit_; }
    ISessionEditInputHandler* GetInputHandler() const { return inputHandler_; }
    // The conversation's window (the session host's), or null.
    HWND GetHostWindow();

    // The shared context menu and the number of bound boxes.
    static CSafeDrawMenu* GetSharedMenu();
    static int GetSharedMenuUsers();

    // ISessionEditInputHandler::Delegate: the lists and menus of the box.
    // Mention lists: non-zero when a list shows; 0 without a session host.
    int ShowMentionList() override;
    int FilterMentionList(const Text& word) override;
    // Channel lists: 0 for sessions that take no channel mentions.
    int ShowChannelList() override;
    int FilterChannelList(const Text& word) override;
    // False hides the open list; true changes nothing.
    void SetMentionListVisible(bool visible) override;
    void SetSlashCommandListVisible(bool visible) override;
    // The conversation sends a pasted file (with the reply-thread id).
    void PasteFile(const Text& path) override;
    void ShowContextMenu(const EditContextMenuInfo& info) override;
    // Stores the text after "/" and refreshes the command list 200 ms later.
    void OnSlashCommandTyped(const Text& prefix) override;
    // The same, with every later list shown even when empty.
    void OnSlashCommandTypedRaw(Text prefix) override;
    // The candidates of "/meet" and "/call" through the conversation's
    // controller; 0 when the host is no conversation controller.
    int ShowCommandArgumentList(bool isCall) override;
    int FilterCommandArgumentList(const Text& argument, bool isCall) override;
    // Merges styles into the box's styles and shows them.
    void ApplyFontStyles(const FontStyleMap& styles) override;

    // IDrawMenuSink: the context menu's commands (suggestions 8001-8099,
    // ignore 15, copy 16, paste 17, cut 18, select all 19).
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int id) override;
    void OnMenuItemLeave(int id) override;
    void OnSubMenuOpening(int id) override;

    // IAtListWndSink: inserts the chosen row (1 a command, 2 everyone, 3 a
    // person, 4 a channel).
    void OnAtListItemSelected(const Text& id, const Text& text, const AtListItemKind* kind) override;

    // The emoji picker: a chosen emoji goes into the box; the picker stays
    // open while Ctrl is down.
    void OnEmojiSelected(IEmojiItem* emoji) override;
    void GetSessionId(Text& out) override;
    void GetTargetThreadId(Text& out) override;

    // ISlashCommandWndSink.
    void OnSlashCommandChosen(const Text& appId, const Text& fullText) override;
    // Stops the pending list refresh.
    void OnSlashCommandPopupHidden() override;
    // Where the list stands (screen pixels, logical units) and its width.
    void GetSlashCommandCaret(POINT& point, int& value) override;
    void OnBeforeSlashCommandCommit(int final) override;

    // IFontStyleWndSink: bold 1, italic 2, strikethrough 4, bullets 8.
    void OnFontStyleClicked(int style) override;

    // The box's shortcuts while it has the focus (Tab into the style bar,
    // Shift+Enter, Ctrl+B, Ctrl+I, Ctrl+Shift+8, Ctrl+Shift+X, Ctrl+V);
    // always 0, `handled` set for a key acted on.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Formatting of the selection: each toggle adds the style to the whole
    // selection unless all of it has it, then removes it.
    void ToggleBold();
    void ToggleItalic();
    void ToggleStrikeout();
    void ToggleBulletList();
    // The styles of the selection; an empty selection reports the styles at
    // the caret.
    FontStyleStates GetSelectionStyles();
    // Shows `styles` in the box; with `store` they also become the input
    // handler's styles.
    void ApplyStyleRangesToEdit(const TextStyleMap& styles, bool store);
    void AddTextStyles(const TextStyleMap& styles);
    // The box's whole text back to the plain character and paragraph
    // format (no styles, the edit's font height).
    void ResetCharFormat();

private:
    // The session host of the session id, or null.
    ISessionHost* GetSessionHost();
    // The edit's "textchanged" and "selectchanged"; always true.
    bool OnEditNotify(void* param);
    // The slash, selection and read-only timers.
    void OnTimer(UINT_PTR timerId);
    // The command list for the slash text: built-in commands, then the
    // session's own; hidden when nothing matches (unless forced).
    void ShowSlashCommandList();
    void AddBuiltInSlashCommands(std::vector<SlashCommandRecord>& list);
    POINT GetSlashAnchorPoint();
    int GetComposeWidth();
    // True when the session's robot owns the typed command.
    bool MatchesDefaultRobotCommand();
    // The font-style bar over a non-empty selection, hidden otherwise.
    void UpdateFontStylePopup();
    void ReplaceWithSuggestion(int id);
    // The box becomes read-only for 50 ms (a style toggle's key does not
    // type).
    void HoldReadOnly();
    // Counts this box among the shared menu's users (the first makes it) and
    // gives the count back (the last destroys it).
    void AcquireSharedMenu();
    void ReleaseSharedMenu();

    DuiLib::CPaintManagerUI* paintManager_ = nullptr;  // whose shared key filter this joined
    DuiLib::CControlUI* filterEdit_ = nullptr;         // the box it joined with
    Text sessionId_;
    Text replyThreadId_;
    DuiLib::CRichEditUI* edit_ = nullptr;                // not owned
    ISessionEditInputHandler* inputHandler_ = nullptr;  // not owned
    CTimerProcStubTemplate<CChatInputBoxHelper> timerProc_;
    bool forced_ = false;  // set once, never cleared
    Text slashText_;
    UINT_PTR slashTimer_ = 0;
    UINT_PTR selectionTimer_ = 0;
    UINT_PTR readOnlyTimer_ = 0;
    long lastSelStart_ = -1;
    long lastSelEnd_ = -1;
    bool bound_ = false;  // counted among the shared menu's users
};
