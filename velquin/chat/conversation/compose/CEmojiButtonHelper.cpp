#include "chat/conversation/compose/CEmojiButtonHelper.h"

#include "UIlib.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/services/ChatWindowHelpers.h"
#include "container/CHVWndContainer.h"
#include "notification/ThreadTimers.h"

namespace {

constexpr UINT kEmojiHoverMs = 200;
constexpr UINT kClickMs = 1;

CEmojiSelectWnd* Picker() { return CHVWndContainer::GetInstance().GetEmojiPicker(); }

}  // namespace

CEmojiButtonHelper::CEmojiButtonHelper() : timerStub_(this, &CEmojiButtonHelper::OnEmojiTimer) {}

CEmojiButtonHelper::~CEmojiButtonHelper() {
    // The picker hides without calling back into an object being destroyed,
    // also when the button went first.
    CEmojiSelectWnd* picker = Picker();
    if (pickerShown_ && picker && picker->sink == this) {
        picker->sink = nullptr;
        picker->Hide();
    }
    KillTimerOf(hoverTimer_);
    KillTimerOf(clickTimer_);
    SetEmojiButton(nullptr);
}

void CEmojiButtonHelper::SetEmojiButton(DuiLib::CControlUI* button) {
    if (button_) {
        button_->OnNotify -= DuiLib::MakeDelegate(this, &CEmojiButtonHelper::OnButtonNotify);
        button_->OnDestroy -= DuiLib::MakeDelegate(this, &CEmojiButtonHelper::OnButtonDestroy);
    }
    button_ = button;
    if (button_) {
        button_->OnNotify += DuiLib::MakeDelegate(this, &CEmojiButtonHelper::OnButtonNotify);
        button_->OnDestroy += DuiLib::MakeDelegate(this, &CEmojiButtonHelper::OnButtonDestroy);
    }
}

void CEmojiButtonHelper::SetCloseCallback(CloseCallback callback, void* context) {
    closeCallback_ = callback;
    closeContext_ = context;
}

void CEmojiButtonHelper::ShowEmojiPicker(bool show) {
    DuiLib::CPaintManagerUI* manager = button_ ? button_->GetManager() : nullptr;
    if (!manager || !::IsWindow(manager->GetPaintWindow())) return;
    if (show) {
        RECT anchor = button_->GetPos();
        ClientRectToScreen(anchor, manager->GetPaintWindow());
        pickerShown_ = 1;
        CHVWndContainer::GetInstance().ShowEmojiSelectWnd(manager, this, anchor, pickerMode_, noHover_, skinned_);
        OnEmojiPickerShown();
    } else if (CEmojiSelectWnd* picker = Picker()) {
        picker->Hide();
    }
    KillTimerOf(hoverTimer_);
    KillTimerOf(clickTimer_);
}

bool CEmojiButtonHelper::OnButtonNotify(void* param) {
    const auto* notify = static_cast<DuiLib::TNotifyUI*>(param);
    if (!notify) return true;
    CEmojiSelectWnd* picker = Picker();
    if (notify->sType == L"mouseenter") {
        if (!noHover_) {
            SetTimerOn(hoverTimer_, kEmojiHoverMs, &timerStub_);
            if (picker) picker->StopHideTimer();
        }
    } else if (notify->sType == L"mouseleave") {
        if (!noHover_) {
            KillTimerOf(hoverTimer_);
            if (picker) picker->StartHideTimer();
        }
    } else if (notify->sType == L"click") {
        SetTimerOn(clickTimer_, kClickMs, &timerStub_);
        if (picker) picker->StopHideTimer();
    }
    return true;
}

bool CEmojiButtonHelper::OnButtonDestroy(void*) {
    // The button goes first: nothing may reach it afterwards.
    button_ = nullptr;
    KillTimerOf(hoverTimer_);
    KillTimerOf(clickTimer_);
    return true;
}

void CEmojiButtonHelper::OnEmojiTimer(UINT_PTR timerId) {
    if (timerId != 0 && (timerId == hoverTimer_ || timerId == clickTimer_)) ShowEmojiPicker(true);
}

void CEmojiButtonHelper::OnEmojiSelected(IEmojiItem*) {}

void CEmojiButtonHelper::OnEmojiPickerClosed() {
    pickerShown_ = 0;
    if (closeCallback_) closeCallback_(closeContext_);
}

void CEmojiButtonHelper::GetSessionId(Text& out) { out.Empty(); }

void CEmojiButtonHelper::GetTargetThreadId(Text& out) { out.Empty(); }

void CEmojiButtonHelper::OnBackToReactions() {}

void CEmojiButtonHelper::OnEmojiPickerShown() {}
