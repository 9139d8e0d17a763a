// The compose box's state machine: rows, entry actions and the choice of
// row for each change.
#include "chat/services/CSessionEditInputHandler.h"

using Text = ISessionEditInputHandler::Text;

namespace EditInputRows {
namespace {
constexpr uint8_t I = ROW_IGNORE;
constexpr uint8_t F = ROW_FORBIDDEN;
}  // namespace
// Columns: current state 0 to 11.
const Row kMentionChosen = {F, 3, 3, F, F, F, F, F, F, F, F, F};
const Row kInsertMention = {3, 3, 3, F, F, 3, 3, 3, F, F, F, 3};
const Row kEmojiSearchUpdated = {0, F, F, F, F, 0, 0, 8, F, F, F, 8};
const Row kUnchanged = {I, I, I, F, F, I, I, I, F, I, I, I};
const Row kObjectInserted = {0, 5, 5, F, F, 0, 11, 11, F, F, F, 0};
const Row kTypedTrigger = {1, 2, 2, F, F, 1, 1, 1, F, F, F, 1};
const Row kTypedColon = {6, 2, 2, F, F, 6, 6, 7, F, F, F, 6};
const Row kTypedSpace = {7, 7, 7, 7, 7, 7, 7, 7, F, 7, 7, 7};
const Row kTypedOther = {0, 2, 2, F, F, 0, 7, 7, F, F, F, 0};
const Row kDeletedTrigger = {1, 1, 1, F, F, 1, 1, 1, I, F, F, 1};
const Row kDeletedColon = {6, 6, 6, F, F, 6, 6, 6, I, F, F, 6};
const Row kDeletedWord = {2, 2, 2, F, F, 2, 2, 2, I, F, F, 2};
const Row kDeletedEmojiPending = {7, 7, 7, F, F, 7, 7, 7, I, F, F, 7};
const Row kDeletedSlashArgument = {2, 2, 2, F, F, 2, 2, 2, I, F, F, 2};
const Row kDeletedOther = {0, 5, 5, F, F, 0, 11, 11, F, F, F, 11};
const Row kReopen = {1, 1, 1, F, F, 1, 1, 1, F, F, F, 1};
const Row kCancel = {F, 4, 4, F, F, F, F, F, F, F, F, F};
const Row kEmojiCodeStarted = {6, 6, 6, F, F, 6, 6, 6, F, F, F, 6};
const Row kMatchFound = {F, F, F, F, F, F, F, 9, F, F, F, F};
const Row kNoMatch = {F, F, F, F, F, F, F, 10, F, F, F, F};
}  // namespace EditInputRows

namespace {

InputHandlerEvent* AsInput(STEvent* event) { return dynamic_cast<InputHandlerEvent*>(event); }

}  // namespace

void CSessionEditInputHandler::RegisterStates() {
    AddStateEntry(&CSessionEditInputHandler::EnterTyping);
    AddStateEntry(&CSessionEditInputHandler::EnterPopupOpening);
    AddStateEntry(&CSessionEditInputHandler::EnterPopupFiltering);
    AddStateEntry(&CSessionEditInputHandler::EnterMentionInserting);
    AddStateEntry(&CSessionEditInputHandler::EnterPopupCancelled);
    AddStateEntry(&CSessionEditInputHandler::EnterPopupClosed);
    AddStateEntry(&CSessionEditInputHandler::EnterEmojiCodeStarted);
    AddStateEntry(&CSessionEditInputHandler::EnterEmojiCodeTyping);
    AddStateEntry(&CSessionEditInputHandler::EnterEmojiSearchRefreshing);
    AddStateEntry(&CSessionEditInputHandler::EnterEmojiMatched);
    AddStateEntry(&CSessionEditInputHandler::EnterEmojiUnmatched);
    AddStateEntry(&CSessionEditInputHandler::EnterEmojiDone);
}

// Shared steps of the entry actions.

void CSessionEditInputHandler::CloseList() {
    popupActive_ = false;
    if (delegate_) delegate_->SetMentionListVisible(false);
}

void CSessionEditInputHandler::ResetWords() {
    mentionWord_.Empty();
    channelWord_.Empty();
}

void CSessionEditInputHandler::ConvertTypedEmoji() {
    EmojiIdentitySet copied;
    if (copyPasteDelegate_) copyPasteDelegate_->GetCopiedEmoji(copied);
    ConvertEmojiCodes(previousSelStart_, currentSelEnd_, copied);
}

void CSessionEditInputHandler::CancelPopup() {
    popupActive_ = false;
    if (delegate_) delegate_->SetMentionListVisible(false);
    SetNextState(kStatePopupClosed);
}

InputHandlerEvent* CSessionEditInputHandler::MakeFollowUp(int32_t kind) const {
    auto* event = new InputHandlerEvent();
    event->kind = kind;
    if (kind == InputHandlerEvent::kDeleted) {
        if (previousText_ != currentText_) event->text = previousText_.Mid(previousSelStart_, previousSelEnd_ - previousSelStart_);
    } else if (kind == InputHandlerEvent::kTyped || kind == InputHandlerEvent::kObjectInserted) {
        event->text = TypedText();
    }
    return event;
}

void CSessionEditInputHandler::RaiseFollowUp(const EditInputRows::Row& row, int32_t kind) {
    RaiseEvent(row, MakeFollowUp(kind));
}

// Entry actions, in state order.

void CSessionEditInputHandler::EnterTyping(STEvent* event) {
    CloseList();
    if (delegate_) delegate_->SetSlashCommandListVisible(false);
    InputHandlerEvent* input = AsInput(event);
    if (input && input->kind == InputHandlerEvent::kTyped) ConvertTypedEmoji();
}

void CSessionEditInputHandler::EnterPopupOpening(STEvent* event) {
    InputHandlerEvent* input = AsInput(event);
    if (!input) return;
    if (input->kind == InputHandlerEvent::kTyped) {
        OpenPopupForTyping(*input);
        return;
    }
    if (input->kind != InputHandlerEvent::kDeleted) return;
    int answer = 1;
    if (IsSlashPrefixTyped(true)) {
        ResetWords();
        if (delegate_) answer = delegate_->ShowCommandArgumentList(slashIsCall_);
    } else if (IsChannelTriggerJustTyped()) {
        if (!channelTriggerEnabled_) return;
        popupActive_ = true;
        ResetWords();
        if (delegate_) answer = delegate_->ShowChannelList();
    } else {
        // A box whose trigger is off shows no list (as for typed text).
        if (!mentionTriggerEnabled_) return;
        popupActive_ = true;
        ResetWords();
        if (delegate_) answer = delegate_->ShowMentionList();
    }
    if (answer == 0) RaiseFollowUp(EditInputRows::kCancel, input->kind);
}

void CSessionEditInputHandler::OpenPopupForTyping(const InputHandlerEvent& event) {
    if (slashMode_) {
        popupActive_ = true;
        ResetWords();
        if (delegate_) {
            TestBuiltInCommand();
            if (delegate_->ShowCommandArgumentList(slashIsCall_) == 0) CancelPopup();
        }
        if (delegate_) delegate_->SetSlashCommandListVisible(false);
        return;
    }
    if (mentionTriggerEnabled_ && event.text == Text(L"@")) {
        popupActive_ = true;
        ResetWords();
        if (delegate_ && delegate_->ShowMentionList() == 0) CancelPopup();
    }
    if (channelTriggerEnabled_ && event.text == Text(L"#")) {
        popupActive_ = true;
        ResetWords();
        if (delegate_ && delegate_->ShowChannelList() == 0) CancelPopup();
    }
}

void CSessionEditInputHandler::EnterPopupFiltering(STEvent* event) {
    InputHandlerEvent* input = AsInput(event);
    if (!input) return;
    if (input->kind == InputHandlerEvent::kTyped) ConvertTypedEmoji();
    // Only a trigger that is on filters its list.
    Text atWord, hashWord;
    const bool hasAt = mentionTriggerEnabled_ && FindWordAfterTrigger(L'@', input->kind, input->text, atWord);
    const bool hasHash = channelTriggerEnabled_ && FindWordAfterTrigger(L'#', input->kind, input->text, hashWord);
    if ((hasAt || hasHash) && !slashMode_) {
        popupActive_ = true;
        mentionWord_ = atWord;
        channelWord_ = hashWord;
        if (!delegate_) return;
        int answer = 0;
        if (hasAt) {
            answer = delegate_->FilterMentionList(mentionWord_);
            if (answer == 0 && hasHash) answer = delegate_->FilterChannelList(channelWord_);
        } else {
            answer = delegate_->FilterChannelList(channelWord_);
        }
        if (answer != 0) return;
        CloseList();
        if (input->text == Text(L":")) RaiseFollowUp(EditInputRows::kEmojiCodeStarted, input->kind);
        else if (input->text == Text(L"@") || input->text == Text(L"#")) RaiseFollowUp(EditInputRows::kReopen, input->kind);
        else RaiseFollowUp(EditInputRows::kCancel, input->kind);
        return;
    }
    if (slashMode_ && mentions_.empty()) {
        slashArgument_.TrimLeft();
        mentionWord_ = slashArgument_;
        if (!delegate_) return;
        if (delegate_->FilterCommandArgumentList(mentionWord_, slashIsCall_) != 0) return;
        CloseList();
        RaiseFollowUp(EditInputRows::kCancel, input->kind);
        return;
    }
    RaiseFollowUp(EditInputRows::kCancel, input->kind);
}

void CSessionEditInputHandler::EnterMentionInserting(STEvent* event) {
    SetNextState(kStatePopupClosed);
    InputHandlerEvent* input = AsInput(event);
    if (input) {
        if (input->fromChoice) {
            if (input->displayName.IsEmpty() || !edit_) return;  // the list stays open
            InsertChosenMention(*input);
        } else if (input->fromInsert) {
            if (input->displayText.IsEmpty() || !edit_) return;
            InsertGivenMention(*input);
        } else {
            ResetWords();
        }
    }
    CloseList();
}

void CSessionEditInputHandler::EnterPopupCancelled(STEvent*) {
    CloseList();
    ResetWords();
    SetNextState(kStatePopupClosed);
}

void CSessionEditInputHandler::EnterPopupClosed(STEvent*) {
    slashMode_ = false;
    CloseList();
    ResetWords();
}

void CSessionEditInputHandler::EnterEmojiCodeStarted(STEvent* event) {
    InputHandlerEvent* input = AsInput(event);
    if (!input) {
        SetNextState(kStateEmojiDone);
        return;
    }
    if (input->kind == InputHandlerEvent::kTyped) CloseList();
}

// Events raised by the operations.

void CSessionEditInputHandler::RaiseFromOperation(const EditInputRows::Row& row, STEvent* event) {
    {
        SelfEdit scope(selfEdit_);
        RaiseEvent(row, event);
    }
    SyncFromEdit();
}

int CSessionEditInputHandler::OnMentionChosen(const Text& id, const Text& displayName, int32_t type,
                                              bool triggerAbsent) {
    auto* event = new InputHandlerEvent();
    event->kind = InputHandlerEvent::kTyped;
    event->fromChoice = true;
    event->id = id;
    event->displayName = displayName;
    event->mentionType = type;
    event->triggerAbsent = triggerAbsent;
    RaiseFromOperation(EditInputRows::kMentionChosen, event);
    return 0;
}

int CSessionEditInputHandler::InsertMention(const Text& id, const Text& displayText, int32_t type) {
    auto* event = new InputHandlerEvent();
    event->kind = InputHandlerEvent::kTyped;
    event->fromInsert = true;
    event->id = id;
    event->displayText = displayText;
    event->mentionType = type;
    RaiseFromOperation(EditInputRows::kInsertMention, event);
    return 0;
}

int CSessionEditInputHandler::OnEmojiSearchUpdated() {
    auto* event = new InputHandlerEvent();
    event->kind = InputHandlerEvent::kEmojiSearchUpdated;
    RaiseFromOperation(EditInputRows::kEmojiSearchUpdated, event);
    return 0;
}

// Choosing the row of a change.

void CSessionEditInputHandler::DispatchTyped(EditChangeKind kind) {
    const int32_t a = previousSelStart_, b = previousSelEnd_, c = currentSelEnd_;
    if (kind == kEditReplaced) ForgetReplacedMentions(mentions_, a, b, c);
    changeRefused_ = (mentionTriggerEnabled_ || channelTriggerEnabled_) && ChangeEntersMention(mentions_, a, b);
    if (changeRefused_) {
        currentText_ = previousText_;
        currentSelEnd_ = b;
    } else {
        ConvertTypedEmoji();
        ShiftMentionsForChange(mentions_, kind, a, b, currentSelEnd_);
        ShiftStylesForChange(kind);
    }
    const Text typed = changeRefused_ ? Text() : TypedText();
    if (changeRefused_ || typed.IsEmpty()) {
        changeRefused_ = false;
        CloseList();
        if (edit_) edit_->Undo();
        SetNextState(kStateTyping);
        return;
    }
    auto* event = MakeFollowUp(InputHandlerEvent::kTyped);
    event->text = typed;
    if ((typed == Text(L"@") && slashArgument_.IsEmpty()) || TestBuiltInCommand())
        return RaiseEvent(EditInputRows::kTypedTrigger, event);
    if (typed == Text(L":")) return RaiseEvent(EditInputRows::kTypedColon, event);
    if (typed == Text(L"#")) return RaiseEvent(EditInputRows::kTypedTrigger, event);
    if (IsSpaceAtCaret(InputHandlerEvent::kTyped, typed) && IsEmojiCodePending())
        return RaiseEvent(EditInputRows::kTypedSpace, event);
    if (slashArgument_.IsEmpty()) {
        const int32_t caret = CaretEnd();
        if (IsSlashPrefixTyped(false)) {
            delete event;
            if (delegate_) delegate_->OnSlashCommandTyped(currentText_.Mid(1, caret - 1));
            return;
        }
        if (IsSlashPrefixTyped(true)) {
            delete event;
            if (delegate_) delegate_->OnSlashCommandTypedRaw(currentText_.Mid(1, caret));
            return;
        }
    }
    RaiseEvent(EditInputRows::kTypedOther, event);
}

void CSessionEditInputHandler::DispatchDeleted() {
    CaptureDeletion();
    if (mentionTriggerEnabled_ || channelTriggerEnabled_ || IsSlashPrefixTyped(true)) DeleteTouchedMentions();
    ShiftMentionsForChange(mentions_, kEditDeleted, previousSelStart_, previousSelEnd_, currentSelEnd_);
    ShiftStylesForChange(kEditDeleted);
    InputHandlerEvent* event = MakeFollowUp(InputHandlerEvent::kDeleted);
    const Text before = CharBeforeCaret();
    Text word;
    if (before == Text(L"@") || TestBuiltInCommand() || before == Text(L"#"))
        return RaiseEvent(EditInputRows::kDeletedTrigger, event);
    if (before == Text(L":")) return RaiseEvent(EditInputRows::kDeletedColon, event);
    if (FindWordAfterTrigger(L'@', InputHandlerEvent::kDeleted, Text(), word) ||
        FindWordAfterTrigger(L'#', InputHandlerEvent::kDeleted, Text(), word))
        return RaiseEvent(EditInputRows::kDeletedWord, event);
    if (IsEmojiCodePending()) return RaiseEvent(EditInputRows::kDeletedEmojiPending, event);
    if (!slashArgument_.IsEmpty()) return RaiseEvent(EditInputRows::kDeletedSlashArgument, event);
    if (IsSlashPrefixTyped(false) || IsSlashPrefixTyped(true)) {
        delete event;
        if (delegate_) delegate_->OnSlashCommandTyped(currentText_.Mid(1, CaretEnd() - 1));
        slashMode_ = false;
        CloseList();
        SetNextState(kStatePopupClosed);
        return;
    }
    RaiseEvent(EditInputRows::kDeletedOther, event);
}

void CSessionEditInputHandler::DispatchObjectInserted() {
    const int32_t a = previousSelStart_, b = previousSelEnd_;
    if ((mentionTriggerEnabled_ || channelTriggerEnabled_) && ChangeEntersMention(mentions_, a, b)) {
        currentText_ = previousText_;
        currentSelEnd_ = b;
        CloseList();
        objectCount_ = previousObjectCount_;
        if (edit_) edit_->Undo();
        SetNextState(kStateTyping);
        return;
    }
    ShiftMentionsForChange(mentions_, kEditObjectInserted, a, b, currentSelEnd_);
    ShiftStylesForChange(kEditObjectInserted);
    RaiseEvent(EditInputRows::kObjectInserted, MakeFollowUp(InputHandlerEvent::kObjectInserted));
}
