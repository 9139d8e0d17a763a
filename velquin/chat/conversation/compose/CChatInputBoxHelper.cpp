// The compose-box controller's binding to its box and the input handler's
// requests that go to the conversation.
#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "chat/services/CSessionEditInputHandler.h"

#include <richedit.h>

#include <unordered_map>

#include "chat/page/CChatMsgController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "notification/ThreadTimers.h"
#include "window/SharedManagerHandlers.h"

CChatInputBoxHelper::CChatInputBoxHelper() : timerProc_(this, &CChatInputBoxHelper::OnTimer) {}

CChatInputBoxHelper::~CChatInputBoxHelper() {
    Detach();
    KillTimerOf(slashTimer_);
    KillTimerOf(selectionTimer_);
    KillTimerOf(readOnlyTimer_);
}

void CChatInputBoxHelper::Init(const Text& sessionId, DuiLib::CRichEditUI* edit, ISessionEditInputHandler* handler) {
    // A second Init rebinds without counting the box twice.
    if (bound_) Detach();
    sessionId_ = sessionId;
    edit_ = edit;
    inputHandler_ = handler;
    bound_ = true;
    AcquireSharedMenu();
    if (!edit_) return;
    edit_->SetEventMask(edit_->GetEventMask() | ENM_CHANGE | ENM_SELCHANGE);
    edit_->SetRich(true);
    edit_->SetWantCtrlReturn(true);
    edit_->SetBkColor(0xFFFFFFFF);
    edit_->OnNotify += DuiLib::MakeDelegate(this, &CChatInputBoxHelper::OnEditNotify);
    SetPaintManager(edit_->GetManager());
}

void CChatInputBoxHelper::Detach() {
    if (!bound_) return;
    bound_ = false;
    if (edit_) edit_->OnNotify -= DuiLib::MakeDelegate(this, &CChatInputBoxHelper::OnEditNotify);
    ReleaseSharedMenu();
    SetPaintManager(nullptr);
    // The box and its handler may go before this object: no pending timer
    // reaches them, and a box held read-only by Ctrl+I is writable again.
    if (readOnlyTimer_ && edit_) edit_->SetReadOnly(false);
    KillTimerOf(slashTimer_);
    KillTimerOf(selectionTimer_);
    KillTimerOf(readOnlyTimer_);
    edit_ = nullptr;
    inputHandler_ = nullptr;
}

namespace {

// The compose boxes of one window share one filter: only the box with the
// focus acts on a key, so the filter hands each key to the helper of the
// focused control alone, however many conversations the window holds.
class ComposeKeyFilter : public DuiLib::IMessageFilterUI {
public:
    explicit ComposeKeyFilter(DuiLib::CPaintManagerUI* manager) : manager_(manager) {}
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        if (message != WM_KEYDOWN) return 0;
        auto found = byEdit_.find(manager_->GetFocus());
        return found == byEdit_.end() ? 0 : found->second->MessageHandler(message, wParam, lParam, handled);
    }
    void Join(CChatInputBoxHelper* helper, DuiLib::CControlUI* edit) {
        ++members_;
        if (edit) byEdit_[edit] = helper;
    }
    void Leave(CChatInputBoxHelper* helper, DuiLib::CControlUI* edit) {
        --members_;
        auto found = byEdit_.find(edit);
        if (found != byEdit_.end() && found->second == helper) byEdit_.erase(found);
    }
    bool Empty() const { return members_ == 0; }

private:
    DuiLib::CPaintManagerUI* manager_;
    std::unordered_map<DuiLib::CControlUI*, CChatInputBoxHelper*> byEdit_;
    int members_ = 0;
};

CSharedManagerHandlers<ComposeKeyFilter>& ComposeKeyFilters() {
    static CSharedManagerHandlers<ComposeKeyFilter> filters;
    return filters;
}

}  // namespace

void CChatInputBoxHelper::SetPaintManager(DuiLib::CPaintManagerUI* manager) {
    if (paintManager_) {
        if (ComposeKeyFilter* filter = ComposeKeyFilters().Find(paintManager_)) {
            filter->Leave(this, filterEdit_);
            ComposeKeyFilters().DropIfEmpty(paintManager_);
        }
    }
    paintManager_ = manager;
    filterEdit_ = edit_;
    if (paintManager_) ComposeKeyFilters().Join(paintManager_).Join(this, filterEdit_);
}

void CChatInputBoxHelper::SetReplyThreadId(const Text& threadId) { replyThreadId_ = threadId; }

ISessionHost* CChatInputBoxHelper::GetSessionHost() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    return chat && !sessionId_.IsEmpty() ? chat->GetSessionHost(sessionId_) : nullptr;
}

HWND CChatInputBoxHelper::GetHostWindow() {
    ISessionHost* host = GetSessionHost();
    return host ? host->GetHostWindow() : nullptr;
}

bool CChatInputBoxHelper::OnEditNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !edit_ || msg->pSender != edit_ || !inputHandler_) return true;
    if (msg->sType == DUI_MSGTYPE_TEXTCHANGED) {
        inputHandler_->OnTextChanged();
    } else if (msg->sType == DUI_MSGTYPE_SELECTCHANGED) {
        inputHandler_->OnSelectionChanged();
        long start = 0, end = 0;
        edit_->GetSel(start, end);
        if (start != lastSelStart_ || end != lastSelEnd_) SetTimerOn(selectionTimer_, 200, &timerProc_);
        lastSelStart_ = start;
        lastSelEnd_ = end;
    }
    return true;
}

void CChatInputBoxHelper::OnTimer(UINT_PTR timerId) {
    if (timerId == 0) return;
    if (timerId == slashTimer_) {
        KillTimerOf(slashTimer_);
        ShowSlashCommandList();
    } else if (timerId == selectionTimer_) {
        KillTimerOf(selectionTimer_);
        UpdateFontStylePopup();
    } else if (timerId == readOnlyTimer_) {
        KillTimerOf(readOnlyTimer_);
        if (edit_) edit_->SetReadOnly(false);
    }
}

int CChatInputBoxHelper::ShowMentionList() { return FilterMentionList(Text()); }

int CChatInputBoxHelper::FilterMentionList(const Text& word) {
    ISessionHost* host = GetSessionHost();
    return host ? host->ShowMentionList(word, this) : 0;
}

int CChatInputBoxHelper::ShowChannelList() { return FilterChannelList(Text()); }

int CChatInputBoxHelper::FilterChannelList(const Text& word) {
    // Robots and kept-apart contacts take no channel mentions.
    if (CChatSessionService* service = GetChatSessionService())
        if (service->IsRobot(sessionId_) || service->IsInGroupType61Ex(sessionId_)) return 0;
    ISessionHost* host = GetSessionHost();
    return host ? host->ShowChannelMentionList(word, this) : 0;
}

void CChatInputBoxHelper::PasteFile(const Text& path) {
    if (ISessionHost* host = GetSessionHost()) host->SendFile(path, replyThreadId_);
}

int CChatInputBoxHelper::ShowCommandArgumentList(bool isCall) { return FilterCommandArgumentList(Text(), isCall); }

int CChatInputBoxHelper::FilterCommandArgumentList(const Text& argument, bool isCall) {
    auto* controller = dynamic_cast<CChatMsgController*>(GetSessionHost());
    return controller ? controller->ShowContactCandidates(nullptr, argument, isCall) : 0;
}

void CChatInputBoxHelper::OnAtListItemSelected(const Text& id, const Text& text, const AtListItemKind* kind) {
    if (!inputHandler_ || !kind) return;
    int type = 0;
    switch (*kind) {
    case kAtListItemCommand: inputHandler_->InsertSlashCommand(id, text); return;
    case kAtListItemAll: type = 2; break;
    case kAtListItemMember: type = 1; break;
    case kAtListItemChannel: type = 3; break;
    default: return;
    }
    // Picked while the box's list is open: the word typed after the trigger
    // becomes the mention.
    auto* handler = dynamic_cast<CSessionEditInputHandler*>(inputHandler_);
    if (handler && handler->IsPopupActive()) handler->OnMentionChosen(id, text, type, false);
    else inputHandler_->InsertMention(id, text, type);
}

void CChatInputBoxHelper::OnEmojiSelected(IEmojiItem* emoji) {
    if (!emoji) return;
    if (inputHandler_) inputHandler_->InsertEmoji(emoji);
    // Ctrl+click picks several emoji in a row.
    if ((::GetKeyState(VK_LCONTROL) & 0x8000) || (::GetKeyState(VK_RCONTROL) & 0x8000)) return;
    ShowEmojiPicker(false);
    if (edit_) edit_->SetFocus();
}

void CChatInputBoxHelper::GetSessionId(Text& out) { out = sessionId_; }

void CChatInputBoxHelper::GetTargetThreadId(Text& out) { out = replyThreadId_; }
