// The compose box's input handler: the object, change tracking, trigger
// tests, the message filter, slash commands, line breaks and the tooltip.
#include "chat/services/CSessionEditInputHandler.h"
#include "chat/services/SharedTooltip.h"

#include <commctrl.h>

#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "invoke/CMethodInvokeManager.h"

using DuiLib::CRichEditUI;
using Text = ISessionEditInputHandler::Text;

namespace {
// The characters WM_CHAR carries for the edit keys Ctrl+C, V, X, Y and Z.
constexpr WPARAM kCtrlC = 0x03;
constexpr WPARAM kCtrlV = 0x16;
constexpr WPARAM kCtrlX = 0x18;
constexpr WPARAM kCtrlY = 0x19;
constexpr WPARAM kCtrlZ = 0x1A;
}  // namespace

CSessionEditInputHandler::CSessionEditInputHandler(Delegate* owner, CRichEditUI* edit, CopyPasteDelegate* copyPaste)
    : StateMachine<CSessionEditInputHandler>(this, 12),
      delegate_(owner),
      emojiParser_(new CTextMsgEmojiParser()),
      copyPasteDelegate_(copyPaste) {
    if (edit) {
        CHARFORMAT2W format = {};
        format.cbSize = sizeof(format);
        edit->GetDefaultCharFormat(format);
        defaultTextColor_ = format.crTextColor;
    }
    SetUpEmoji();
    RegisterStates();
    fontStyles_.clear();
}

CSessionEditInputHandler::~CSessionEditInputHandler() {
    // A paste's styles still queued for the owner must not reach a handler
    // that is gone.
    DropMethodInvokes(dynamic_cast<const void*>(this));
    popupActive_ = false;
    if (edit_ && edit_->GetMessageFilterHook() == this) edit_->SetMessageFilterHook(nullptr);
    edit_ = nullptr;
    delegate_ = nullptr;
}

HWND CSessionEditInputHandler::AttachEdit(CRichEditUI* edit) {
    if (!edit) return nullptr;
    edit_ = edit;
    edit_->SetMessageFilterHook(this);
    paintWindow_ = edit_->GetManager() ? edit_->GetManager()->GetPaintWindow() : nullptr;
    return paintWindow_;
}

void CSessionEditInputHandler::DetachEdit() {
    if (edit_ && edit_->GetMessageFilterHook() == this) edit_->SetMessageFilterHook(nullptr);
    edit_ = nullptr;
    paintWindow_ = nullptr;
}

void CSessionEditInputHandler::OnSelectionChanged() {
    if (!edit_ || selfEdit_) return;
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    // The edit may report a change's new selection before or after the
    // change itself. A selection that moved without a text change is where
    // the next change begins; one that moved with a change not yet reported
    // keeps the selection before it as the previous one.
    if (Text(edit_->GetText().GetData()) == currentText_) {
        previousSelStart_ = start;
        previousSelEnd_ = end;
    } else {
        previousSelStart_ = currentSelStart_;
        previousSelEnd_ = currentSelEnd_;
    }
    currentSelStart_ = start;
    currentSelEnd_ = end;
}

int32_t CSessionEditInputHandler::CaretEnd() const {
    if (!edit_) return 0;
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    return end;
}

EditChangeFacts CSessionEditInputHandler::ChangeFacts() const {
    EditChangeFacts facts;
    facts.a = previousSelStart_;
    facts.b = previousSelEnd_;
    facts.c = currentSelEnd_;
    facts.p = previousText_.GetLength();
    facts.n = currentText_.GetLength();
    return facts;
}

void CSessionEditInputHandler::OnTextChanged() {
    deletedRangeStart_ = deletedRangeEnd_ = -1;
    deletedEmoji_.clear();
    deletedText_.Empty();
    previousObjectPositions_ = objectPositions_;
    previousObjectCount_ = static_cast<int32_t>(previousObjectPositions_.size());
    previousObjects_ = objects_;
    ReadObjects(objects_, objectPositions_);
    objectCount_ = static_cast<int32_t>(objectPositions_.size());
    if (!edit_ || selfEdit_) return;
    Text text(edit_->GetText().GetData());
    if (text == currentText_) return;
    previousText_ = currentText_;
    currentText_ = text;
    currentSelEnd_ = CaretEnd();
    EditChangeFacts facts = ChangeFacts();
    facts.objectsBefore = previousObjectCount_;
    facts.objectsInSelection = static_cast<int32_t>(
        std::count_if(previousObjectPositions_.begin(), previousObjectPositions_.end(),
                       [&facts](int32_t pos) { return pos >= facts.a && pos < facts.b; }));
    facts.objectsAfter = objectCount_;
    const EditChangeKind kind = ClassifyEditChange(facts);
    previousSelEnd_ = facts.b;
    {
        SelfEdit scope(selfEdit_);
        DispatchChange(kind);
        if (kind == kEditDeleted || kind == kEditInserted || kind == kEditReplaced) RefocusAfterChange();
    }
    SyncFromEdit();
}

void CSessionEditInputHandler::SyncFromEdit() {
    if (!edit_) return;
    currentText_ = Text(edit_->GetText().GetData());
    long start = 0, end = 0;
    edit_->GetSel(start, end);
    previousSelStart_ = currentSelStart_ = start;
    previousSelEnd_ = currentSelEnd_ = end;
}

void CSessionEditInputHandler::RefocusAfterChange() {
    if (edit_ && paintWindow_ && ::IsWindow(paintWindow_) && ::GetActiveWindow() == paintWindow_) edit_->SetFocus();
}

Text CSessionEditInputHandler::TypedText() const {
    const int32_t a = previousSelStart_, c = currentSelEnd_;
    if (currentText_ == previousText_ || a < 0 || c < a || c > currentText_.GetLength()) return Text();
    return currentText_.Mid(a, c - a);
}

void CSessionEditInputHandler::DispatchChange(EditChangeKind kind) {
    switch (kind) {
    case kEditDeleted: DispatchDeleted(); break;
    case kEditInserted:
    case kEditReplaced: DispatchTyped(kind); break;
    case kEditObjectInserted: DispatchObjectInserted(); break;
    default: RaiseEvent(EditInputRows::kUnchanged, nullptr); break;
    }
}

// Trigger tests.

Text CSessionEditInputHandler::CharBeforeCaret() const {
    const int32_t caret = currentSelEnd_;
    if (caret < 1 || caret > currentText_.GetLength()) return Text();
    return currentText_.Mid(caret - 1, 1);
}

bool CSessionEditInputHandler::HasObjectBetween(int32_t from, int32_t to) const {
    return std::any_of(objectPositions_.begin(), objectPositions_.end(),
                       [from, to](int32_t pos) { return pos >= from && pos < to; });
}

bool CSessionEditInputHandler::FindWordAfterTrigger(wchar_t trigger, int32_t kind, const Text& typed,
                                                    Text& word) const {
    word.Empty();
    if (!edit_) return false;
    const int32_t caret = CaretEnd();
    int32_t beforeEnd = 0;
    if (kind == InputHandlerEvent::kDeleted) beforeEnd = caret;
    else if (kind == InputHandlerEvent::kTyped || kind == InputHandlerEvent::kObjectInserted)
        beforeEnd = caret - typed.GetLength();
    else return false;
    const Text before = currentText_.Left(beforeEnd);
    const int32_t at = before.ReverseFind(trigger);
    if (at < 0 || HasObjectBetween(at, caret) || IsInsideMention(mentions_, at)) return false;
    word = currentText_.Mid(at + 1, caret - at - 1);
    return true;
}

bool CSessionEditInputHandler::IsSlashPrefixTyped(bool secondVariant) const {
    if (secondVariant ? !slashTypingEnabled_ : !slashFilterEnabled_) return false;
    const int32_t caret = CaretEnd();
    if (IsEmojiCodePending() || caret < 1) return false;
    const Text before = currentText_.Left(caret);
    return before.GetAt(0) == L'/' && before.ReverseFind(L'/') == 0;
}

bool CSessionEditInputHandler::TestBuiltInCommand() {
    slashArgument_.Empty();
    slashMode_ = false;
    slashIsCall_ = false;
    const bool meet = currentText_.Left(6) == Text(L"/meet ");
    const bool call = currentText_.Left(6) == Text(L"/call ");
    if (!meet && !call) return false;
    // A caret still inside the command (a "/" typed before "meet ") is no
    // command yet.
    const int32_t caret = CaretEnd();
    if (caret < 6) return false;
    slashMode_ = true;
    slashIsCall_ = call;
    if (caret > 6) {
        slashArgument_ = currentText_.Mid(5);  // from the command's trailing space
        return false;
    }
    return true;
}

bool CSessionEditInputHandler::IsEmojiCodePending() const {
    const int32_t caret = currentSelEnd_;
    if (caret < 1) return false;
    const int32_t colon = currentText_.Left(caret).ReverseFind(L':');
    if (colon < 0) return false;
    return caret - colon <= LongestEmojiCodeLength() && !HasObjectBetween(colon, caret);
}

bool CSessionEditInputHandler::IsChannelTriggerJustTyped() const {
    if (IsEmojiCodePending()) return false;
    const int32_t caret = currentSelEnd_;
    const int32_t hash = currentText_.Left(caret).ReverseFind(L'#');
    return hash >= 0 && hash == caret - 1;
}

bool CSessionEditInputHandler::IsSpaceAtCaret(int32_t kind, const Text& typed) const {
    if (kind == InputHandlerEvent::kTyped) {
        if (typed == Text(L" ")) return true;
        if (!edit_) return false;
        const int32_t caret = CaretEnd();
        return Text(edit_->GetTextRange(caret, caret + 1).GetData()) == Text(L" ");
    }
    if (kind == InputHandlerEvent::kDeleted) return currentText_.GetAt(currentSelEnd_) == L' ';
    return false;
}

// The message filter.

LRESULT CSessionEditInputHandler::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == WM_CHAR) {
        bHandled = false;
        switch (wParam) {
        case kCtrlC:
            if (Copy(nullptr, false, false, false)) {
                bHandled = true;
                RememberCopiedStyles();
            }
            break;
        case kCtrlV: Paste(false); break;
        case kCtrlX: bHandled = CompleteCut(); break;
        case kCtrlY: OnUndoRedo(false); break;
        case kCtrlZ: OnUndoRedo(true); break;
        default: break;
        }
    } else if (uMsg == WM_CONTEXTMENU) {
        OnContextMenu(lParam);
        bHandled = true;
    }
    return 0;
}

// Slash commands and line breaks.

void CSessionEditInputHandler::InsertSlashCommand(const Text& botId, const Text& command) {
    if (botId.IsEmpty() || command.IsEmpty() || !edit_) return;
    {
        SelfEdit scope(selfEdit_);
        PutSlashCommand(botId, command);
    }
    SyncFromEdit();
}

void CSessionEditInputHandler::PutSlashCommand(const Text& botId, const Text& command) {
    Text text = command;
    text.TrimRight();
    if (!text.Find(L'[')) text += L' ';
    const int32_t open = text.FindIndex(L"[");
    const int32_t close = text.ReverseFind(L']');
    const int32_t oldEnd = currentSelEnd_;
    currentText_ = text;
    currentSelEnd_ = text.GetLength();
    edit_->SetSel(0, oldEnd);
    edit_->ReplaceSel(text.c_str(), false);
    ColourRange(0, text.GetLength());
    edit_->SetSel(text.GetLength(), text.GetLength());
    edit_->SetFocus();
    if (open > 0 && open < close && !text.IsEmpty()) edit_->SetSel(open, text.GetLength());
    if (!expectBuiltInCommand_) return;
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    expectBuiltInCommand_ = false;
    Text self;
    service->GetMyJid(self);
    if (self.CompareNoCase(botId.c_str()) == 0) {
        slashMode_ = true;
        RaiseFollowUp(EditInputRows::kReopen, InputHandlerEvent::kTyped);
    }
}

void CSessionEditInputHandler::InsertLineBreak() {
    if (edit_ && edit_->IsEnabled() && edit_->IsVisible() && edit_->IsFocused()) edit_->ReplaceSel(L"\r\n", true);
}

// The send event of the state machine comes with the conversation's send.
void CSessionEditInputHandler::OnSendStarted() {}

// The tooltip all compose boxes and input popups share.

namespace {
HWND g_tooltip = nullptr;
}  // namespace

HWND GetSharedTooltipWindow() {
    if (g_tooltip && !::IsWindow(g_tooltip)) g_tooltip = nullptr;
    if (g_tooltip) return g_tooltip;
    g_tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  nullptr, nullptr);
    if (g_tooltip) {
        ::SendMessageW(g_tooltip, TTM_SETMAXTIPWIDTH, 0, 500);
        ::SendMessageW(g_tooltip, TTM_SETDELAYTIME, TTDT_INITIAL, 100);
        ::SendMessageW(g_tooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 15000);
    }
    return g_tooltip;
}

void SetSharedTooltipText(HWND tooltip, HWND window, const wchar_t* text) {
    if (!tooltip || !::IsWindow(tooltip)) return;
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    ::SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!text) return;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.lpszText = const_cast<wchar_t*>(text);
    ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void DestroySharedTooltipWindow() {
    if (g_tooltip && ::IsWindow(g_tooltip)) ::DestroyWindow(g_tooltip);
    g_tooltip = nullptr;
}

void CSessionEditInputHandler::ShowTooltip(HWND window, const wchar_t* text, bool show) {
    if (show) {
        if (tooltipShown_) return;
        SetSharedTooltipText(GetSharedTooltipWindow(), window, text);
        tooltipShown_ = true;
    } else if (tooltipShown_) {
        DestroySharedTooltipWindow();
        tooltipShown_ = false;
    }
}
