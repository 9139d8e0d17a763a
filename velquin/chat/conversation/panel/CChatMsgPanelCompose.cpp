// The compose area: its content, the typing notice, line breaks and
// screenshots placed in it, the mention-everyone check and the greeting.
#include <richole.h>

#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/page/CChatDockoutWindow.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "mainframe/main/CMainFrameController.h"
#include "host/IQumoMessenger.h"
#include "menu/CSafeDrawMenu.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

// Groups above this many members confirm a mention of everyone.
constexpr int kMentionAllConfirmAbove = 999;
// The screenshot option "hide this window while taking a screenshot".
constexpr int kMinimizeForCaptureItem = 51;
// The main frame's search detail view.
constexpr int32_t kSearchDetailController = 10833;

// Whether a window may take a screenshot: shown, and not minimised unless
// the panel minimised it for the capture itself.
bool AcceptsCapture(HWND window, bool selfMinimised) {
    if (!window || !::IsWindowVisible(window)) return false;
    return !::IsIconic(window) || selfMinimised;
}

// A profile card opened by a click stands over the window: a screenshot
// would land behind it.
bool HasClickProfileCard(CHVWndContainer& container, const CChatMsgPanel::WideText& key, bool shared) {
    CChatProfileCardWnd* card = container.GetProfileCard(key, shared);
    return card && card->clickMode != 0;
}

bool IsSearchDetailShown(CMainFrameController& frame) {
    CPTUIControllerBase* search = frame.FindChild(kSearchDetailController);
    auto* view = search ? static_cast<DuiLib::CControlUI*>(search->GetView()) : nullptr;
    return view && view->IsVisible();
}

}  // namespace

int CChatMsgPanel::CountComposeObjects() {
    if (!composeBox) return 0;
    IRichEditOle* ole = nullptr;
    LRESULT result = 0;
    if (FAILED(composeBox->TxSendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole), &result)) || !ole)
        return 0;
    const int count = ole->GetObjectCount();
    ole->Release();
    return count;
}

bool CChatMsgPanel::HasComposeContent() {
    if (!recipientBox || !composeBox) return false;
    // The recipient box always holds its input: more means a recipient.
    if (recipientBox->GetCount() > 1) return true;
    return composeBox->GetTextLength() > 0;
}

void CChatMsgPanel::GetComposerContacts(std::vector<WideText>& out) {
    if (recipientBox) recipientBox->GetSelectedIdList(out);
}

void CChatMsgPanel::SetTypingNotifyTimer(bool on) {
    KillTimerOf(typingNotifyTimer);
    if (on) SetTimerOn(typingNotifyTimer, 5000, this);
}

void CChatMsgPanel::SyncTypingTimeToChatList(bool keep) {
    CChatPageController* page = GetChatPageController();
    CChatListController* list = page ? page->GetChatList() : nullptr;
    if (!list) return;
    if (!keep) typingStartTime = 0;
    CChatListPanel* listPanel = list->GetPanel();
    CChatListItem* row = listPanel ? listPanel->FindSessionItem(sessionId) : nullptr;
    if (!row) return;
    row->SetTypingTime(keep ? typingStartTime : 0);
    row->RefreshDraft();
}

void CChatMsgPanel::InsertComposeLineBreak() {
    if (IsVisible() && inputHandler) inputHandler->InsertLineBreak();
}

namespace {

// The first row of `list` (and of the comment lists of its thread rows)
// that is a text message in inline edit.
CTextMsgItemUI* FindInlineEditingRow(DuiLib::CListUI* list) {
    if (!list) return nullptr;
    for (int i = 0, n = list->GetCount(); i < n; ++i) {
        DuiLib::CControlUI* row = list->GetItemAt(i);
        if (auto* text = dynamic_cast<CTextMsgItemUI*>(row)) {
            if (text->IsEditing()) return text;
        }
        if (auto* thread = dynamic_cast<CMessageThreadItem*>(row)) {
            if (CTextMsgItemUI* inner = FindInlineEditingRow(thread->GetCommentList())) return inner;
        }
    }
    return nullptr;
}

}  // namespace

CChatCommentInputItem* CChatMsgPanel::FindFocusedCommentInput() {
    if (!messageList) return nullptr;
    for (int i = 0, n = messageList->GetCount(); i < n; ++i) {
        auto* thread = dynamic_cast<CMessageThreadItem*>(messageList->GetItemAt(i));
        CChatCommentInputItem* input = thread ? thread->GetCommentInput() : nullptr;
        if (input && input->IsEditingFocused()) return input;
    }
    return nullptr;
}

// The line-break shortcut outside the compose box: the reply box of the
// thread being answered, else the message being edited in place.
void CChatMsgPanel::InsertLineBreakInFocusedComment() {
    if (CChatCommentInputItem* input = FindFocusedCommentInput()) {
        if (ISessionEditInputHandler* handler = input->GetInputHandler()) handler->InsertLineBreak();
        return;
    }
    if (CTextMsgItemUI* row = FindInlineEditingRow(messageList)) row->InsertLineBreakInEditor();
}

void CChatMsgPanel::PlaceCapturedImage(HBITMAP bitmap, const WideText& path) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!bitmap || !chat) return;
    CSafeDrawMenu* options = GetScreenshotOptionsMenu();
    const bool selfMinimised =
        options && options->IsItemChecked(kMinimizeForCaptureItem) && captureMinimizedFlag != 0;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (CChatDockoutWindow* own = chat->FindSessionWindow(sessionId)) {
        if (!AcceptsCapture(own->GetHWND(), selfMinimised) || HasClickProfileCard(container, sessionId, false))
            return;
    } else {
        CMainFrameController* frame = GetMainFrameController();
        if (!frame || !AcceptsCapture(frame->GetMainFrameHwnd(), selfMinimised) || IsSearchDetailShown(*frame) ||
            HasClickProfileCard(container, WideText(), true) || !IsVisible())
            return;
    }
    if (!captureText.IsEmpty()) {
        // A thread's comment box takes it once comment inputs take pictures;
        // the compose box does not.
        return;
    }
    if (composeBox && composeBox->InsertBitmapWithID(bitmap, static_cast<DWORD>(pastedImageCounter))) {
        pastedImageMap[pastedImageCounter] = path;
        ++pastedImageCounter;
    }
    if (composeBox) composeBox->SetFocus();
}

bool CChatMsgPanel::ConfirmMentionAll() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !inputHandler) return false;
    std::vector<ComposeMention> mentions;
    inputHandler->GetMentions(mentions);
    for (const ComposeMention& mention : mentions) {
        if (mention.type != 2) continue;
        IHostGroup* group = service->GetGroupById(sessionId);
        const int members = group ? group->GetMemberCount() : 0;
        if (members <= kMentionAllConfirmAbove) continue;
        CChatDataManager* data = GetChatDataManager();
        if (!data) continue;
        data->SetPendingDlgStrings(sessionId, WideText());
        CHVWndContainer::GetInstance().ShowDlgCmd39Confirm(members);
        return true;
    }
    return false;
}

void CChatMsgPanel::SendWave() {
    WideText text = LoadResString(2969);
    CEmojiHelper* emoji = GetEmojiHelper();
    if (emoji && emoji->IsEmojiSetLoaded()) text += L" \xD83D\xDC4B";
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    ChatMessageItem record;
    record.sessionId = sessionId;
    record.body = text;
    record.serverTime = Cmm::Time::Now().ToTimeT();
    record.serverTimeMs = record.serverTime * 1000;
    service->GetMyJid(record.senderJid);
    record.isFromMe = 1;
    record.e2eState = GetSessionEndToEndValue();
    // A robot answers the greeting as its command.
    if (service->IsKnownBuddy(sessionId) && service->IsRobot(sessionId)) {
        const WideText prefix = GetRobotCommandPrefix();
        if (!prefix.IsEmpty()) {
            WideText trimmed = text;
            trimmed.TrimLeft();
            trimmed.TrimRight();
            const WideText command = prefix + L" " + trimmed;
            WideText out;
            service->SendRobotCommand(sessionId, command, out, sessionId);
        }
    }
    if (!service->SendTextMessage(sessionId, record.body, record.messageId, record.altMessageId, record.mentions,
                                  record.fontStyles, record.emojiRanges, record.e2eState, WideText()))
        return;
    InsertMessageItem(record);
    InvalidateMessageList(true);
    if (composeBox) composeBox->SetFocus();
}

void CChatMsgPanel::ResetCharFormat() {
    ++composeFormatResets;
    inputBoxHelper.ResetCharFormat();
}

CChatMsgPanel::WideText CChatMsgPanel::GetRobotCommandPrefix() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostBuddy* robot = messenger ? messenger->FindBuddy(sessionId, 0, 0) : nullptr;
    return robot ? WideText(robot->GetCommandPrefix()) : WideText();
}
