#include "chat/conversation/compose/CEmojiReactionButtonHelper.h"

#include "UIlib.h"
#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/services/ChatWindowHelpers.h"
#include "container/CHVWndContainer.h"
#include "notification/ThreadTimers.h"

namespace {

constexpr UINT kReactionHoverMs = 500;
constexpr UINT kReactionHideMs = 1000;
constexpr UINT kClickMs = 1;

CEmojiReactionSelectWindow* ReactionPicker() { return CHVWndContainer::GetInstance().GetReactionPicker(); }

}  // namespace

CEmojiReactionButtonHelper::CEmojiReactionButtonHelper()
    : reactionTimerStub_(this, &CEmojiReactionButtonHelper::OnReactionTimer) {
    pickerMode_ = 2;
    noHover_ = 1;
    skinned_ = 0;
}

CEmojiReactionButtonHelper::~CEmojiReactionButtonHelper() {
    // No call back into an object being destroyed.
    CEmojiReactionSelectWindow* picker = ReactionPicker();
    if (reactionShown_ && picker && picker->sink == this) {
        picker->sink = nullptr;
        picker->Hide();
    }
    KillTimerOf(reactionHoverTimer_);
    KillTimerOf(reactionClickTimer_);
    SetReactionButton(nullptr);
}

void CEmojiReactionButtonHelper::SetReactionButton(DuiLib::CControlUI* button) {
    if (reactionButton_) {
        reactionButton_->OnNotify -= DuiLib::MakeDelegate(this, &CEmojiReactionButtonHelper::OnReactionButtonNotify);
        reactionButton_->OnDestroy -= DuiLib::MakeDelegate(this, &CEmojiReactionButtonHelper::OnReactionButtonDestroy);
    }
    reactionButton_ = button;
    if (reactionButton_) {
        reactionButton_->OnNotify += DuiLib::MakeDelegate(this, &CEmojiReactionButtonHelper::OnReactionButtonNotify);
        reactionButton_->OnDestroy += DuiLib::MakeDelegate(this, &CEmojiReactionButtonHelper::OnReactionButtonDestroy);
    }
}

void CEmojiReactionButtonHelper::ShowReactionWindow(bool show) {
    DuiLib::CPaintManagerUI* manager = reactionButton_ ? reactionButton_->GetManager() : nullptr;
    if (!manager || !::IsWindow(manager->GetPaintWindow())) return;
    if (show) {
        RECT anchor = reactionButton_->GetPos();
        ClientRectToScreen(anchor, manager->GetPaintWindow());
        CHVWndContainer::GetInstance().ShowReactionSelectWindow(manager, this, anchor);
        // Nothing more when the bar could not be shown.
        CEmojiReactionSelectWindow* picker = ReactionPicker();
        if (picker && picker->IsShown() && picker->sink == this) {
            reactionShown_ = 1;
            OnReactionWindowShown();
        }
    } else if (CEmojiReactionSelectWindow* picker = ReactionPicker()) {
        picker->Hide();
    }
    KillTimerOf(reactionHoverTimer_);
    KillTimerOf(reactionClickTimer_);
}

bool CEmojiReactionButtonHelper::OnReactionButtonNotify(void* param) {
    const auto* notify = static_cast<DuiLib::TNotifyUI*>(param);
    if (!notify) return true;
    CEmojiReactionSelectWindow* picker = ReactionPicker();
    if (notify->sType == L"mouseenter") {
        SetTimerOn(reactionHoverTimer_, kReactionHoverMs, &reactionTimerStub_);
        if (picker) picker->StopHideTimer();
    } else if (notify->sType == L"mouseleave") {
        KillTimerOf(reactionHoverTimer_);
        if (picker) picker->StartHideTimer(kReactionHideMs);
    } else if (notify->sType == L"click") {
        SetTimerOn(reactionClickTimer_, kClickMs, &reactionTimerStub_);
        if (picker) picker->StopHideTimer();
    }
    return true;
}

bool CEmojiReactionButtonHelper::OnReactionButtonDestroy(void*) {
    reactionButton_ = nullptr;
    KillTimerOf(reactionHoverTimer_);
    KillTimerOf(reactionClickTimer_);
    return true;
}

void CEmojiReactionButtonHelper::OnReactionTimer(UINT_PTR timerId) {
    if (timerId != 0 && (timerId == reactionHoverTimer_ || timerId == reactionClickTimer_)) ShowReactionWindow(true);
}

void CEmojiReactionButtonHelper::OnReactionSelected(const Text&) {}

void CEmojiReactionButtonHelper::OnReactionWindowClosed() { reactionShown_ = 0; }

int CEmojiReactionButtonHelper::IsReactionChosen(const Text&) { return 0; }

void CEmojiReactionButtonHelper::OnMoreEmoji() {
    DuiLib::CControlUI* button = reactionButton_;
    switching_ = 1;
    ShowReactionWindow(false);
    SetEmojiButton(button);
    SetReactionButton(nullptr);
    ShowEmojiPicker(true);
    switching_ = 0;
}

void CEmojiReactionButtonHelper::OnReactionWindowShown() {}

void CEmojiReactionButtonHelper::OnEmojiPickerClosed() {
    CEmojiButtonHelper::OnEmojiPickerClosed();
    // Only a button the swap lent to the emoji picker comes back.
    if (DuiLib::CControlUI* button = GetEmojiButton()) {
        SetReactionButton(button);
        SetEmojiButton(nullptr);
    }
}

void CEmojiReactionButtonHelper::OnBackToReactions() {
    switching_ = 1;
    ShowEmojiPicker(false);
    ShowReactionWindow(true);
    switching_ = 0;
}
