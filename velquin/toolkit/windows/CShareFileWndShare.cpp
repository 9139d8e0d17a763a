// The share window's two modes: what it shows of the files or the message,
// and sharing them to the chosen target.
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatTextFormat.h"
#include "chat/services/ISessionService.h"
#include "container/CHVWndContainer.h"
#include "controls/CBuddySelectBoxUI.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CShareFileWnd.h"

using WideText = Cmm::CStringT<wchar_t>;

SharedFileIdParts SplitSharedFileId(const WideText& id) {
    SharedFileIdParts parts;
    const std::wstring text(id.GetString(), id.GetLength());
    const size_t first = text.find(L'\0');
    parts.key = text.substr(0, first).c_str();
    if (first == std::wstring::npos) return parts;
    const size_t second = text.find(L'\0', first + 1);
    // Exactly three parts, none of them empty; anything else is shared by
    // its key alone.
    if (second == std::wstring::npos || text.find(L'\0', second + 1) != std::wstring::npos) return parts;
    const std::wstring b = text.substr(first + 1, second - first - 1);
    const std::wstring c = text.substr(second + 1);
    if (parts.key.IsEmpty() || b.empty() || c.empty()) return parts;
    parts.second = b.c_str();
    parts.third = c.c_str();
    parts.threeParts = true;
    return parts;
}

// ---- showing -------------------------------------------------------------------------

void CShareFileWnd::ShowFiles(const std::set<WideText>& fileIds) {
    fileMode_ = 1;
    if (title_) title_->SetText(LoadResString(20354).GetString());
    if (fileList_) fileList_->SetVisible(true);
    if (messagePanel_) messagePanel_->SetVisible(false);
    extraSelected_.clear();
    // Each file's row comes with the conversation views' shared-file item;
    // until then the list holds none and keeps no height.
    if (fileList_) {
        int height = 0;
        for (int i = 0; i < fileList_->GetCount(); ++i) height += fileList_->GetItemAt(i)->GetFixedHeight();
        fileList_->SetFixedHeight(height);
    }
    if (GetPaintManager()) GetPaintManager()->NeedUpdate();
    if (IsWindow()) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    sharedIds_ = fileIds;
}

void CShareFileWnd::ShowMessage(const ChatMessageItem& message) {
    fileMode_ = 0;
    message_ = message;
    sharedIds_.clear();
    extraSelected_.clear();
    if (title_) title_->SetText(LoadResString(2944).GetString());
    if (fileList_) fileList_->SetVisible(false);
    if (messagePanel_) messagePanel_->SetVisible(true);
    ISessionService* service = GetChatSubManager2();
    WideText picture, name;
    uint8_t isMe = 0;
    if (service) {
        service->GetBuddySecondText(message.senderJid, picture);
        if (!service->GetBuddyNameByJid(message.senderJid, name, isMe) || name.IsEmpty())
            name = CChatUIManager::GetBuddyDisplayName(service->GetBuddyByJid(message.senderJid));
    }
    if (avatar_) {
        avatar_->SetDisplayName(name);
        avatar_->SetBkColor(GetColorForName(message.senderJid));
        avatar_->SetImagePath(picture);
    }
    if (senderName_) senderName_->SetText(isMe ? LoadResString(4024).GetString() : name.GetString());
    WideText time;
    FormatMessageTime(&message.serverTime, time);
    if (messageTime_) messageTime_->SetText(time.GetString());
    if (messageText_) messageText_->SetText(message.body.GetString());
    FitMessageLabel();
    if (DuiLib::CAccProxy* proxy = messagePanel_ ? messagePanel_->GetAccProxyObject() : nullptr) {
        const WideText text = name + L" " + time + L"\r\n" + message.body + L"\r\n";
        proxy->SetAccDisplayName(text.GetString());
    }
}

void CShareFileWnd::FitMessageLabel() {
    DuiLib::CLabelUI* label = messageText_;
    if (!label || !GetPaintManager()) return;
    RECT padding = label->GetTextPadding();
    padding.top = padding.bottom = 0;
    label->SetTextPadding(padding);
    GetPaintManager()->UpdateLayout();
    const int oneLine = GetLabelTextHeight(label, 30000);
    const int width = label->GetFixedWidth() > 0 ? label->GetFixedWidth()
                                                 : DuiLib::CHighDpi::ToLogic(label->GetWidth(), this);
    const int wrapped = width > 0 ? GetLabelTextHeight(label, width) : oneLine;
    if (wrapped > oneLine) {
        label->SetFixedHeight(2 * oneLine);
        const bool longer = wrapped > 2 * oneLine;
        label->SetToolTip(longer ? label->GetText().GetData() : L"");
        if (!longer) label->SetMaxHeight(2 * oneLine);
        return;
    }
    if (label->GetFixedHeight() <= 0) label->SetFixedHeight(oneLine);
    const int gap = (label->GetFixedHeight() - oneLine) / 2;
    padding.top = padding.bottom = gap;
    label->SetTextPadding(padding);
}

// ---- sharing -------------------------------------------------------------------------

void CShareFileWnd::ShareFiles() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    IHVFileObjectProvider* files = host ? host->GetFileObjectProvider() : nullptr;
    if (!box_ || !files) return;
    std::set<WideText> ids;
    box_->GetSelectedIds(ids);
    if (ids.empty()) return;
    const WideText target = *ids.begin();
    int failed = 0;
    for (const WideText& id : sharedIds_) {
        const SharedFileIdParts parts = SplitSharedFileId(id);
        if (parts.key.IsEmpty()) continue;
        WideText out;
        const int done = parts.threeParts ? files->ShareFilePartsToSession(parts.second, parts.third, target, out)
                                          : files->ShareFileToSession(parts.key, target, out);
        if (!done) {
            ++failed;
            continue;
        }
        SendRecords<NotifyCode::ShareItemShared>(parts.key, out);
    }
    if (failed == 0 && IsWindow()) PostMessage(WM_CLOSE);
}

void CShareFileWnd::ShareMessage() {
    ISessionService* service = GetChatSubManager2();
    if (!box_ || !service) return;
    std::set<WideText> ids;
    box_->GetSelectedIds(ids);
    if (ids.empty()) return;
    const WideText target = *ids.begin();
    ChatMessageItem copy = message_;
    copy.sessionId = target;
    copy.messageId.Empty();
    copy.serverTime = Cmm::Time::Now().ToTimeT();
    service->GetMyJid(copy.senderJid);
    copy.senderName = target;
    copy.isFromMe = 1;
    const bool endToEnd = service->MatchesChatPolicy(target);
    copy.e2eState = endToEnd ? 1 : 0;
    copy.mentionedJids.clear();
    copy.mentions.clear();
    WideText altId;
    if (!service->SendTextMessage(target, copy.body, copy.messageId, altId, copy.mentions, copy.fontStyles,
                                  copy.emojiRanges, endToEnd ? 1 : 0, WideText()))
        return;
    // The chat views take a new message as a (session, message) reference.
    SendRecord<NotifyCode::NewMessageNotice>(TextTripleRecord{copy.sessionId, copy.messageId, WideText()});
    WideText name;
    service->GetSessionDisplayName(name, target, 0);
    WideText text = LoadResString(35007);
    text.Replace(L"%s", name.GetString());
    CHVWndContainer::GetInstance().ShowMainFrameTipX(text, 2, 3000, WideText(), 0, nullptr, WideText(), 1, 0);
    if (IsWindow()) PostMessage(WM_CLOSE);
}
