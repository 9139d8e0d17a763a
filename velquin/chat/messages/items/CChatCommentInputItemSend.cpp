// Sending what a thread's comment input holds, and its attach buttons.
#include <utility>
#include <vector>

#include "Cmm/CmmTime.h"
#include "chat/services/ChatPayloads.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/conversation/panel/ComposeObjectReader.h"
#include "chat/conversation/panel/ComposeSendRuns.h"
#include "chat/messages/MessageTextRules.h"
#include "chat/messages/items/CChatCommentInputItem.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/ISessionHost.h"
#include "chat/popups/CSourceCodeEditMgr.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "container/CHVWndContainer.h"
#include "host/IHostChat.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"

namespace {

using Text = CChatCommentInputItem::Text;


ISessionHost* HostOf(const Text& sessionId) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    return chat ? chat->GetSessionHost(sessionId) : nullptr;
}

CChatMsgPanel* PanelOf(const Text& sessionId) {
    auto* controller = dynamic_cast<CChatMsgController*>(HostOf(sessionId));
    return controller ? controller->GetMessagePanel() : nullptr;
}

// A box range [first, last) that went out.
using BoxRange = std::pair<int32_t, int32_t>;

}  // namespace

void CChatCommentInputItem::SendComment() {
    if (!edit_ || !handler_) return;
    handler_->OnSendStarted();
    const Text boxText(edit_->GetText().GetData());
    if (boxText.IsEmpty()) return;
    std::map<int32_t, HBITMAP> bitmaps;
    const std::vector<ComposeSegment> segments = ReadComposeSegments(edit_, handler_.get(), boxText, bitmaps);

    std::vector<BoxRange> sent;
    bool refused = false;
    int32_t runStart = 0;
    for (const ComposeSegment& segment : segments) {
        if (segment.picture) {
            const auto path = pictures_.find(segment.objectId);
            if (SendPicture(bitmaps[segment.position], path == pictures_.end() ? Text() : path->second))
                sent.emplace_back(segment.position, segment.position + 1);
            else
                refused = true;
            runStart = segment.position + 1;
            continue;
        }
        Text trimmed = segment.run.text;
        trimmed.Trim();
        if (!trimmed.IsEmpty()) {
            // A refused run stays for the user; the later ones are still tried.
            if (SendCommentText(segment.run)) sent.emplace_back(runStart, segment.run.boxEnd);
            else refused = true;
        }
        runStart = segment.run.boxEnd;
    }
    for (auto& bitmap : bitmaps) ::DeleteObject(bitmap.second);
    if (sent.empty()) return;

    if (refused) {
        // Only what went out leaves the edit, last range first.
        suppressTextChange_ = true;
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            edit_->SetSel(it->first, it->second);
            edit_->ReplaceSel(L"", false);
        }
        suppressTextChange_ = false;
        handler_->OnTextChanged();
        previousText_ = Text(edit_->GetText().GetData());
    }
    FinishSend(!refused);
}

void CChatCommentInputItem::FinishSend(bool everythingSent) {
    if (everythingSent) {
        handler_->ClearMentions();
        handler_->ClearFontStyles();
        handler_->ClearEmbeddedObjects();
        handler_->ResetObjectIds();
    }
    KillTimerOf(typingTimer_);
    if (owner_) {
        owner_->LeaveJumpMode(3);
        owner_->ScrollInputIntoView();
        owner_->TellThreadRead();
        // What was refused stays as the draft.
        if (everythingSent) owner_->ClearCommentDraft();
        else owner_->SaveCommentDraft();
    }
    Text sessionId = sessionId_;
    Text threadId = threadId_;
    SendRecords<NotifyCode::ThreadRepliesChanged>(sessionId, threadId);
    if (!everythingSent) return;
    pictures_.clear();
    nextPictureId_ = 1000;
    if (!edit_) return;
    edit_->SetText(L"");
    edit_->SetFocus();
}

bool CChatCommentInputItem::SendCommentText(const ComposeRun& run) {
    Text trimmed = run.text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    CChatSessionService* service = GetChatSessionService();
    if (!service || !GetChatUIManagerImpl() || !GetEmojiHelper() || !service->IsMessengerOnline()) return false;
    ChatMessageItem record;
    record.sessionId = sessionId_;
    record.threadId = threadId_;
    record.isThreadReply = 1;
    record.body = run.text;
    record.body.Replace(L"\v", L"\r");
    record.serverTime = Cmm::Time::Now().ToTimeT();
    service->GetMyJid(record.senderJid);
    record.isFromMe = 1;
    CChatMsgPanel* panel = PanelOf(sessionId_);
    record.e2eState = panel ? panel->GetSessionEndToEndValue() : 0;
    record.mentions = run.mentions;
    record.fontStyles = run.styles;
    record.emojiRanges = run.emoji;
    ClipRecordRanges(record);
    if (!service->SendTextMessage(sessionId_, record.body, record.messageId, record.altMessageId, record.mentions,
                                  record.fontStyles, record.emojiRanges, record.e2eState, threadId_))
        return false;
    if (IHostThreadData* threads = service->GetThreadData()) {
        const int64_t threadTime = threads->GetMessageThreadTime(sessionId_, record.messageId);
        if (threadTime > 0) {
            record.serverTimeMs = threadTime;
            record.serverTime = threadTime / 1000;
        }
    }
    MarkMentionsOfEverybody(record, sessionId_);
    record.trailing[1] = IsHappyBirthdayText(record.body) ? 1 : 0;  // the emoji-rain flag word
    if (owner_) {
        owner_->AddCommentRecord(record);
        if (!owner_->IsLastInList()) owner_->SetThreadUpdated(true);
    }
    Text sessionId = sessionId_;
    SendRecord<NotifyCode::TextSent>(sessionId);
    if (record.trailing[1])
        if (ISessionHost* host = HostOf(sessionId_)) host->PlayEmojiRain(record.trailing[1]);
    return true;
}

bool CChatCommentInputItem::SendPicture(HBITMAP bitmap, const Text& path) {
    CChatMsgPanel* panel = PanelOf(sessionId_);
    if (!panel) return false;
    return !panel->SendImageObject(path, bitmap, threadId_).IsEmpty();
}

bool CChatCommentInputItem::OnAttachButtonClick(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_CLICK) return true;
    if (msg->pSender == screenshotButton_) {
        StartScreenshot();
    } else if (msg->pSender == fileButton_) {
        if (CChatMsgPanel* panel = PanelOf(sessionId_)) panel->ShowUploadMenu(fileButton_, threadId_);
    } else if (msg->pSender == snippetButton_) {
        OpenCodeSnippet();
    }
    return true;
}

// Pending only once the conversation has started it: a screenshot that
// never comes must not keep the input in use.
void CChatCommentInputItem::StartScreenshot() {
    if (ISessionHost* host = HostOf(sessionId_)) screenshotPending_ = host->StartThreadScreenshot(0, threadId_) != 0;
}

void CChatCommentInputItem::OpenCodeSnippet() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    HWND window = paintManager_ ? paintManager_->GetPaintWindow() : nullptr;
    const Text none;
    if (CSourceCodeEditMgr::LoadEditorLibrary())
        container.ShowCodeSnippetEditor(window, 1, sessionId_, none, threadId_, none, none, none);
    else
        container.ShowCodeSnippetDownload(window, none, none, sessionId_);
}
