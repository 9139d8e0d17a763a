// The panel's thread timers and DuiLib timers.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/services/ChatPayloads.h"

#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

// A delayed unread-button text arrives: the button shows it.
void ShowButtonText(CChatMsgPanel& panel, DuiLib::CControlUI* button, const CChatMsgPanel::WideText& text) {
    if (!button) return;
    button->SetText(text.c_str());
    button->SetVisible(true);
    if (DuiLib::CControlUI* parent = button->GetParent()) parent->NeedUpdate();
    panel.UpdateHintAboveView();
    panel.UpdateJumpButtons();
}

}  // namespace

void CChatMsgPanel::OnTimer(HWND /*window*/, UINT /*message*/, UINT_PTR timerId, DWORD /*time*/) {
    // Ids the panel does not hold (0, or a timer already stopped) are
    // strangers' or late ticks: nothing to do.
    if (!timerId) return;
    if (timerId == upTextTimer) {
        KillTimerOf(upTextTimer);
        ShowButtonText(*this, unreadUpButton, upButtonText);
    } else if (timerId == downTextTimer) {
        KillTimerOf(downTextTimer);
        ShowButtonText(*this, unreadDownButton, downButtonText);
    } else if (timerId == markUnreadTextTimer) {
        KillTimerOf(markUnreadTextTimer);
        ShowButtonText(*this, markUnreadButton, markUnreadText);
    } else if (timerId == readOnlyTimer) {
        KillTimerOf(readOnlyTimer);
        if (composeBox) composeBox->SetReadOnly(false);
    } else if (timerId == typingNotifyTimer) {
        KillTimerOf(typingNotifyTimer);
        SendRecord<NotifyCode::ContactRequestResult>(sessionId);
    } else if (timerId == highlightTimer) {
        KillTimerOf(highlightTimer);
        OnHighlightTimer();
    } else {
        for (int i = 0; i < 5; ++i) {
            if (timerId != jumpTimers[i]) continue;
            KillTimerOf(jumpTimers[i]);
            switch (i) {
            case 0: UpdateJumpButtons(); break;
            case 1: RefreshUnreadUpDownButtons(); break;
            case 2: RefreshNewMessageHint(false); break;
            case 3:
                if (unreadMarkFlag) {
                    unreadMarkFlag = 0;
                    SendRecord<NotifyCode::UnreadChanged>(sessionId);
                }
                break;
            case 4: RepositionMentionList(); break;
            }
            return;
        }
    }
}

void CChatMsgPanel::OnPanelTimerNotify(DuiLib::TNotifyUI& msg) {
    const UINT id = static_cast<UINT>(msg.wParam);
    switch (id) {
    case kTimerPanel5106:
        KillPanelTimer(id);
        if (chatNotificationArea) chatNotificationArea->SetVisible(false);
        break;
    case kTimerListVisible:
        KillPanelTimer(id);
        UpdateHiddenContentBanner(messageList);
        SyncUnreadMarks(messageList);
        CheckEmojiForDownload(messageList);
        MarkReadOrRefreshUnread();
        UpdateHintAboveView();
        break;
    case kTimerFocusCompose:
        KillPanelTimer(id);
        FocusComposeBoxAsAsked();
        break;
    case kTimerComposeChanged:
        KillPanelTimer(id);
        if (CChatMsgController* controller = GetMsgController())
            controller->OnAsyncOperation(WideText(L"asyncop_userinputchanage"), 4, false);
        break;
    default: break;
    }
}

int CChatMsgPanel::SetTypingState(int state) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || sessionId.IsEmpty()) return 0;
    typingStateType = state;
    if (state == 3) {
        WideText name;
        uint8_t isMe = 0;
        // The user typing on another device reads as "Me".
        if (!service->GetBuddyNameByJid(sessionId, name, isMe)) service->GetSessionDisplayName(name, sessionId, 0);
        if (isMe) name = LoadResString(4024);
        ShowTypingLabels(true);
        SetTypingText(name);
    } else {
        ShowTypingLabels(false);
    }
    return 1;
}
