#include <algorithm>

// A message hit line's avatar, thread states and header fitting.
#include "chat/services/CChatSessionService.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchDetailItemMessageContent.h"
#include "search/SearchHeaderFit.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

constexpr DWORD kStateBackground = 0xFFF2F2F7;
constexpr int kThreadDeletedNotice = 33359;
constexpr int kThreadErrorNotice = 33360;
const wchar_t* const kDeletedImage =
    L"res='not_loadable_thread_deleted.svg' restype='QPIMGRES' halign='center' valign='center' ";
const wchar_t* const kErrorImage =
    L"res='not_loadable_thread_error.svg' restype='QPIMGRES' halign='center' valign='center' ";

int MeasuredWidth(DuiLib::CLabelUI* label) {
    return label ? MeasureLabelTextWidth(Cmm::CStringT<wchar_t>(label->GetText().GetData()), label, false) : 0;
}

}  // namespace

void CSearchDetailItemMessageContent::SetMessage(IHostMessage* message) {
    if (!message) return;
    messageId_ = message->GetMessageId();
    sessionId_ = message->GetSessionId();
    time_ = message->GetServerTimeMs();
    threadId_ = message->GetThreadParentId();
    threadTime_ = message->GetThreadServerTimeMs();
    topLevel_ = message->IsThreadReply() == 0;
    Refresh();
    IHostMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    if (message->IsThreadReply() == 0) {
        if (message->IsThreadDeleted()) {
            ShowThreadDeleted();
            return;
        }
        if (message->IsThreadUnavailable()) {
            ShowThreadError();
            return;
        }
    }
    if (IHostBuddy* buddy = messenger->FindBuddy(Text(message->GetSenderJid()), 0, 0))
        SetAvatar(buddy->GetJid(), buddy->GetPicturePath(), buddy->GetDisplayName());
}

void CSearchDetailItemMessageContent::SetAvatar(const Text& id, const Text& path, const Text& name) {
    if (state_ == kThreadDeleted) {
        ShowThreadDeleted();
        return;
    }
    if (state_ == kThreadError) {
        ShowThreadError();
        return;
    }
    if (!avatar_) return;
    avatar_->SetImagePath(path);
    avatar_->SetBkColor(GetColorForName(id));
    avatar_->SetDisplayName(name);
    avatar_->SetUserId(id);
    avatar_->Invalidate();
}

void CSearchDetailItemMessageContent::SetAvatarPadding(int left, int top, int right, int bottom) {
    if (avatar_) avatar_->SetPadding(RECT{left, top, right, bottom});
}

void CSearchDetailItemMessageContent::SetAvatarSize(int width, int height) {
    if (!avatar_) return;
    avatar_->SetFixedWidth(width);
    avatar_->SetFixedHeight(height);
}

void CSearchDetailItemMessageContent::SetAvatarPresenceOffset(int x, int y) {
    if (avatar_) avatar_->SetPresenceOffset(x, y);
}

void CSearchDetailItemMessageContent::ShowThreadDeleted() {
    state_ = kThreadDeleted;
    if (avatar_) {
        avatar_->SetText(kDeletedImage);
        avatar_->SetBkColor(kStateBackground);
        avatar_->SetDisplayName(sender_);
        avatar_->SetUserId(sessionId_);
        avatar_->Invalidate();
    }
    ranges_.clear();
    body_ = LoadResString(kThreadDeletedNotice);
    Refresh();
}

void CSearchDetailItemMessageContent::ShowThreadError() {
    state_ = kThreadError;
    if (avatar_) {
        avatar_->SetText(kErrorImage);
        avatar_->SetBkColor(kStateBackground);
        avatar_->SetDisplayName(sender_);
        avatar_->SetUserId(sessionId_);
        avatar_->Invalidate();
    }
    ranges_.clear();
    body_ = LoadResString(kThreadErrorNotice);
    Refresh();
}

bool CSearchDetailItemMessageContent::OnInfoSize(void*) {
    FitHeader();
    return true;
}

void CSearchDetailItemMessageContent::FitHeader() {
    if (!senderLabel_ || !timeLabel_ || !infoLine_) return;
    if (showConversation_ && (!postedLabel_ || !conversationLabel_)) return;
    const RECT line = infoLine_->GetPos();
    if (line.right <= line.left) return;  // not laid out yet
    const int sender = MeasuredWidth(senderLabel_);
    const int time = MeasuredWidth(timeLabel_);
    const int conversation = showConversation_ ? MeasuredWidth(conversationLabel_) : 0;
    const int posted = showConversation_ ? MeasuredWidth(postedLabel_) : 0;
    const int gaps = infoLine_->GetChildPadding(true) * (showConversation_ ? 3 : 1);
    const SearchHeaderWidths fit =
        FitSearchHeader(line.right - line.left - gaps, sender, conversation, time, posted, showConversation_);
    // Labels with a text keep at least a pixel: a width of 0 lets the
    // layout stretch them.
    senderLabel_->SetFixedWidth(std::max(fit.sender, 1), false);
    senderLabel_->SetToolTip(fit.senderTip ? sender_.c_str() : L"");
    timeLabel_->SetFixedWidth(std::max(time, 1), false);
    if (!showConversation_) return;
    conversationLabel_->SetFixedWidth(std::max(fit.conversation, 1), false);
    conversationLabel_->SetToolTip(fit.conversationTip ? conversation_.c_str() : L"");
    postedLabel_->SetFixedWidth(std::max(posted, 1), false);
}
