#include "chat/messages/renderers/CFileTransferItemUI.h"
#include "chat/services/ChatPayloads.h"

#include <algorithm>

#include "Cmm/CmmFileName.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/messages/renderers/CFileStatusIcon.h"
#include "chat/messages/renderers/FileTransferStates.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatTextFormat.h"
#include "CProgressUI.h"
#include "notification/CNotificationCenter.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"

namespace {

namespace TxState = TransferState;

const UINT kLayoutFileCard = 255;
const int kStringBadge = 20296;
const int kStringFailedPrefix = 7621;
const int kStringFileFailed = 20430;
const int kStringPause = 35004;
const int kStringCancel = 35005;
const int kStringResume = 35006;
const int kStringLinkWithProvider = 15321;
const int kStringLink = 15330;
const int kStringOpenIn = 15322;
const int kStringCloudStorage = 15331;
const int kOpenLinkKind = 5;
// The card's width bounds and height, and the width below which a moving
// transfer shows its bar without the tips line.
const int kCardMaxWidth = 280;
const int kCardMinWidth = 180;
const int kCardHeight = 68;
const int kTipsMinCardWidth = 220;
// The status mark sits over the file icon.
const wchar_t kStatusIconPlace[] = L"36,36,52,52";

bool InProgress(int state) { return LookOfFileState(state).progress; }

}  // namespace

CFileTransferItemUI::CFileTransferItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                         IFileTransferItemSink* sink)
    : CMessageItemWithHeaderAndAvatar(manager, callback), sink_(sink) {
    BuildRowBody();
}

// The card's parts are found as it is built, so a record given before the
// row joins its list shows at once.
void CFileTransferItemUI::BuildRowBody() {
    SetBodyControl(BuildLayout(kLayoutFileCard, L"xml", bodyContainer_));
    if (!bodyControl_) return;
    if (bodyContainer_ && bodyContainer_->GetCount() == 0) bodyContainer_->Add(bodyControl_);
    static const wchar_t* const kNames[] = {L"win_msg_body", L"win_filetransferinfo", L"win_fileicon",
                                            L"lb_filetransfername", L"lb_filetransferinfo", L"lb_tips",
                                            L"progress", L"btn_resumefile", L"btn_pausefile", L"btn_cancelfile"};
    DuiLib::CControlUI* found[10] = {};
    FindNamed(bodyControl_, kNames, found, 10);
    body_ = dynamic_cast<DuiLib::CContainerUI*>(found[0]);
    fileArea_ = dynamic_cast<DuiLib::CContainerUI*>(found[1]);
    fileIcon_ = found[2];
    nameLabel_ = dynamic_cast<DuiLib::CLabelUI*>(found[3]);
    infoLabel_ = dynamic_cast<DuiLib::CLabelUI*>(found[4]);
    tipsLabel_ = dynamic_cast<DuiLib::CLabelUI*>(found[5]);
    progressBar_ = dynamic_cast<DuiLib::CProgressUI*>(found[6]);
    resumeButton_ = dynamic_cast<DuiLib::CButtonUI*>(found[7]);
    pauseButton_ = dynamic_cast<DuiLib::CButtonUI*>(found[8]);
    cancelFileButton_ = dynamic_cast<DuiLib::CButtonUI*>(found[9]);
    if (fileArea_) {
        fileArea_->OnNotify += DuiLib::MakeDelegate(this, &CFileTransferItemUI::OnFileAreaNotify);
        fileArea_->OnSize += DuiLib::MakeDelegate(this, &CFileTransferItemUI::OnFileAreaSize);
        fileArea_->SetMaxWidth(kCardMaxWidth);
        fileArea_->SetMinWidth(kCardMinWidth);
    }
    if (tipsLabel_) {
        tipsLabel_->SetTextColor(kFileTipsColour);
        tipsLabel_->OnSize += DuiLib::MakeDelegate(this, &CFileTransferItemUI::OnTipsSize);
    }
    if (!statusIcon_ && fileArea_) {
        statusIcon_ = new CFileStatusIcon();
        fileArea_->Add(statusIcon_);
        statusIcon_->SetFloat(true);
        statusIcon_->SetAttribute(L"pos", kStatusIconPlace);
        statusIcon_->SetState(transferState_, false);
    }
    const std::pair<DuiLib::CButtonUI*, int> buttons[] = {
        {pauseButton_, kStringPause}, {resumeButton_, kStringResume}, {cancelFileButton_, kStringCancel}};
    for (const auto& [button, tip] : buttons) {
        if (!button) continue;
        button->OnNotify += DuiLib::MakeDelegate(this, &CFileTransferItemUI::OnButtonNotify);
        button->SetToolTip(LoadResString(tip).c_str());
    }
    ResetTips();
}

CFileTransferItemUI::~CFileTransferItemUI() {
    if (fileArea_) {
        fileArea_->OnNotify -= DuiLib::MakeDelegate(this, &CFileTransferItemUI::OnFileAreaNotify);
        fileArea_->OnSize -= DuiLib::MakeDelegate(this, &CFileTransferItemUI::OnFileAreaSize);
    }
    if (tipsLabel_) tipsLabel_->OnSize -= DuiLib::MakeDelegate(this, &CFileTransferItemUI::OnTipsSize);
    for (DuiLib::CButtonUI* button : {pauseButton_, resumeButton_, cancelFileButton_})
        if (button) button->OnNotify -= DuiLib::MakeDelegate(this, &CFileTransferItemUI::OnButtonNotify);
}

void CFileTransferItemUI::DoInit() {
    const bool first = !IsRowInitialised();
    CMessageItemWithHeaderAndAvatar::DoInit();
    if (!first) return;
    RecalcHeight();
    UpdateTipsVisibility();
    MarkRowInitialised();
}

void CFileTransferItemUI::SetSenderId(const Text& id) {
    senderId_ = id;
    CMessageItemWithHeaderAndAvatar::SetSenderId(id);
}

void CFileTransferItemUI::SetFileData(const ChatMessageItem& record) {
    sessionId_ = record.sessionId;
    messageId_ = record.messageId;
    if (senderId_.IsEmpty()) senderId_ = record.senderJid;
    attachment_ = record.cloudFile;
    providerName_.Empty();
    if (CChatSessionService* service = GetChatSessionService())
        service->GetStorageKindName(providerName_, attachment_.storageKind);
    if (IsProviderFile()) {
        SetFileName(attachment_.fileName);
        fileSize_ = static_cast<uint32_t>(std::max(attachment_.flags, 0));
        SetProgress(0);
    } else {
        SetFileName(record.body);
        fileSize_ = static_cast<uint32_t>(std::max(record.fileSize, 0));
        SetProgress(record.transferTotal > 0
                        ? static_cast<int>(static_cast<int64_t>(record.transferDone) * 100 / record.transferTotal)
                        : 0);
    }
    presentLocally_ = record.transferFlag != 0;
    errorCode_ = record.transferExtra;
    transferState_ = record.fileState;
    if (HasStatusIcon()) SetTransferState(transferState_);
}

// Updates come often while a file moves: an unchanged name keeps its
// label and icon (nothing to lay out or paint again).
void CFileTransferItemUI::SetFileName(const Text& name) {
    if (nameLabel_ && fileIcon_ && !fileName_.IsEmpty() && !(name != fileName_)) return;
    fileName_ = name;
    if (nameLabel_) {
        const Text shown = NameForDisplay(name);
        nameLabel_->SetText(shown.c_str());
        nameLabel_->SetToolTip(shown.c_str());
    }
    if (!fileIcon_) return;
    Text icon;
    if (CChatDataManager* data = GetChatDataManager()) data->GetFileIconAttr(icon, name, 100);
    fileIcon_->SetBkImage(icon.c_str());
}

void CFileTransferItemUI::SetProgress(int percent) {
    progress_ = std::min(std::max(percent, 0), 100);
    if (progressBar_) progressBar_->SetValue(progress_);
}

bool CFileTransferItemUI::CanControlTransfer() {
    CChatDataManager* data = GetChatDataManager();
    return data && !data->IsFileRestricted();
}

void CFileTransferItemUI::SetTransferState(int state) {
    state = NormaliseFileState(state, errorCode_, IsProviderFile(), CanControlTransfer(), presentLocally_);
    transferState_ = state;
    const FileStateLook& look = LookOfFileState(state);
    if (statusIcon_) statusIcon_->SetState(state, false);
    for (DuiLib::CControlUI* part : {static_cast<DuiLib::CControlUI*>(cancelFileButton_),
                                     static_cast<DuiLib::CControlUI*>(progressBar_)})
        if (part) part->SetVisible(look.progress);
    if (look.progress && look.resetProgress) SetProgress(0);
    const bool canControl = CanControlTransfer();
    // Each colour set repaints the bar, and progress notices come often.
    const DWORD barColour = look.button == kFileButtonResume ? kFileBarPaused : kFileBarMoving;
    if (progressBar_ && look.progress && progressBar_->GetForeColor() != barColour) progressBar_->SetForeColor(barColour);
    if (pauseButton_) pauseButton_->SetVisible(look.progress && look.button == kFileButtonPause && canControl);
    if (resumeButton_) resumeButton_->SetVisible(look.progress && look.button == kFileButtonResume && canControl);
    if (state == TxState::ProviderLink) {
        SetTips(LinkText(), false, false);
    } else {
        Text tips = FormattedSize();
        if (look.tipsSuffix) tips += L" - " + LoadResString(look.tipsSuffix);
        const bool finished = state == TxState::Sent || state == TxState::SendFailed || state == TxState::Refused ||
                              state == TxState::Received || state == TxState::ReceiveFailed;
        SetTips(tips, look.tipsRed, !finished);
    }
    // A picture the user downloads opens by itself once it is in.
    const bool receiving =
        state == TxState::ReceiveStarting || state == TxState::Receiving || state == TxState::ReceivePaused;
    if (receiving && IsImageFileName(fileName_)) autoOpen_ = 1;
    if (state == TxState::Received && autoOpen_) {
        autoOpen_ = 0;
        SendAction(FileTransferAction::Open);
    }
    UpdateInfoText();
    RecalcHeight();
    UpdateTipsVisibility();
}

void CFileTransferItemUI::UpdateInfoText() {
    if (!GetChatSessionService() || !infoLabel_) return;
    const FileStateLook& look = LookOfFileState(transferState_);
    statusText_ = FormattedSize() + L" " + (look.statusWord ? LoadResString(look.statusWord) : Text());
    Text info;
    if (look.infoText > 0) info = LoadResString(look.infoText);
    if (look.infoText < 0) info = FileTransferErrorText(errorCode_);
    if (look.infoText != 0 && info != Text(infoLabel_->GetText().GetData())) infoLabel_->SetText(info.c_str());
    const bool failed = IsSendFailed();
    if (failed != IsSendFailureShown()) ShowSendFailure(failed);
}

CMessageItemBase::Text CFileTransferItemUI::FormattedSize() const { return FormatFileSize(fileSize_); }

CMessageItemBase::Text CFileTransferItemUI::LinkText() const {
    if (providerName_.IsEmpty()) return FormattedSize() + L" " + LoadResString(kStringLink);
    Text text = LoadResString(kStringLinkWithProvider);
    text.Replace(L"@1", FormattedSize().c_str());
    text.Replace(L"@2", providerName_.c_str());
    return text;
}

void CFileTransferItemUI::ResetTips() { SetTips(FormattedSize(), false, true); }

// Automatic width follows the text; off, the label keeps the width it has
// (0: its container's).
void CFileTransferItemUI::SetTips(const Text& text, bool red, bool autoWidth) {
    if (!tipsLabel_) return;
    if (text != Text(tipsLabel_->GetText().GetData())) tipsLabel_->SetText(text.c_str());
    const DWORD colour = red ? kFileTipsRed : kFileTipsColour;
    if (tipsLabel_->GetTextColor() != colour) tipsLabel_->SetTextColor(colour);
    if (tipsLabel_->IsAutoCalcWidth() != autoWidth) tipsLabel_->SetAutoCalcWidth(autoWidth);
    if (!autoWidth && tipsLabel_->GetFixedWidth() != 0) tipsLabel_->SetFixedWidth(0);
}

bool CFileTransferItemUI::OnTipsSize(void*) {
    if (tipsLabel_ && tipsLabel_->IsAutoCalcWidth()) tipsLabel_->NeedParentUpdate();
    return true;
}

bool CFileTransferItemUI::OnFileAreaSize(void*) {
    UpdateTipsVisibility();
    return true;
}

void CFileTransferItemUI::UpdateTipsVisibility() {
    if (!tipsLabel_ || !fileArea_) return;
    const RECT area = fileArea_->GetPos();
    const bool wide = area.right - area.left >= Scale(kTipsMinCardWidth);
    tipsLabel_->SetVisible(!InProgress(transferState_) || wide);
}

bool CFileTransferItemUI::OnFileAreaNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && msg->sType == L"menu") ShowContextMenu(0);
    return true;
}

// A second click within 500 ms (a double click) asks for nothing more.
bool CFileTransferItemUI::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"click" || !sink_ || IsDoubleClickTooFast()) return true;
    if (msg->pSender == cancelFileButton_) SendAction(FileTransferAction::Cancel);
    else if (msg->pSender == pauseButton_) SendAction(FileTransferAction::Pause);
    else if (msg->pSender == resumeButton_) SendAction(FileTransferAction::ResumeOrRetry);
    return true;
}

bool CFileTransferItemUI::SendAction(int action) {
    return sink_ && sink_->OnFileTransferAction(sessionId_, messageId_, action);
}

void CFileTransferItemUI::DoEvent(DuiLib::TEventUI& event) {
    const bool onButton = event.pSender && (event.pSender == pauseButton_ || event.pSender == resumeButton_ ||
                                            event.pSender == cancelFileButton_);
    if (fileArea_ && !onButton) {
        const RECT area = fileArea_->GetPos();
        const bool inside = ::PtInRect(&area, event.ptMouse) != FALSE;
        if (event.Type == DuiLib::UIEVENT_SETCURSOR && inside) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            return;
        }
        if (event.Type == DuiLib::UIEVENT_BUTTONUP && inside) OnBodyClick();
    }
    CMessageItemWithHeaderAndAvatar::DoEvent(event);
}

// Users double-click files: the second click would open the file again.
void CFileTransferItemUI::OnBodyClick() {
    const int action = LookOfFileState(transferState_).clickAction;
    if (!sink_ || action == 0 || IsDoubleClickTooFast()) return;
    if (action == -1) {
        const Text link = attachment_.linkUrl.IsEmpty() ? attachment_.extraB : attachment_.linkUrl;
        if (IHVPTAppAPI* app = GetHostAppAPI()) app->OpenWebPage(kOpenLinkKind, link);
        return;
    }
    // A retry the list refused leaves the failure bar: nothing was resent.
    if (SendAction(action) && action == FileTransferAction::ResumeOrRetry) ShowSendFailure(false);
}

// The hover shows what a click would do; leaving puts the state's words back.
void CFileTransferItemUI::HoverItem(bool bHover) {
    const bool before = IsHot();
    CMessageItemWithHeaderAndAvatar::HoverItem(bHover);
    if (before == IsHot()) return;
    ResetTips();
    const int state = transferState_;
    const Text size = FormattedSize();
    if (bHover) {
        if (sink_) sink_->OnItemHoverEnter(this);
        if (statusIcon_) statusIcon_->SetState(state, true);
        Text tips;
        bool red = false;
        switch (state) {
        case TxState::NotDownloaded: tips = size + L" - " + LoadResString(33157); break;
        case TxState::Sent:
        case TxState::Received: tips = size + LoadResString(10651); break;
        case TxState::SendFailed:
        case TxState::ReceiveFailed:
            tips = size + L" - " + LoadResString(33158);
            red = true;
            break;
        case TxState::Refused: tips = size + L" - " + LoadResString(35003); break;
        case TxState::ProviderLink: {
            tips = LoadResString(kStringOpenIn);
            tips.Replace(L"@1", (providerName_.IsEmpty() ? LoadResString(kStringCloudStorage) : providerName_).c_str());
            tips = size + L" - " + tips;
            break;
        }
        default: return;
        }
        // As wide as its words: the line beside it gives way, not these.
        SetTips(tips, red, true);
        return;
    }
    if (sink_) sink_->OnItemHoverLeave(this);
    switch (state) {
    case TxState::ReceiveFailed: SetTips(size + L" - " + LoadResString(35000), true, true); break;
    case TxState::SendFailed: SetTips(size + L" - " + LoadResString(35001), true, true); break;
    case TxState::Refused: SetTips(size + L" - " + LoadResString(35002), false, true); break;
    case TxState::ProviderLink:
        if (statusIcon_) statusIcon_->SetState(TxState::ProviderLink, false);
        SetTips(LinkText(), false, false);
        break;
    default: break;
    }
}

CMessageItemBase::Text CFileTransferItemUI::GetAccessibleText() {
    if (!senderName_ || !timeLabel_ || !nameLabel_) return Text();
    Text text = Text(senderName_->GetText().GetData()) + L" ";
    if (externalBadge_ && externalBadge_->IsVisible()) text += LoadResString(kStringBadge) + L" ";
    text += Text(timeLabel_->GetText().GetData()) + L" ";
    text += GetReplyDescription() + L" ";
    text += NameForDisplay(fileName_) + L" ";
    if (!statusText_.IsEmpty()) text += statusText_ + L" ";
    text += L"\r\n";
    accessibleText_ = text;
    return text;
}

DuiLib::CDuiString CFileTransferItemUI::GetAccDisplayName() {
    Text text = GetAccessibleText();
    if (IsSendFailed())
        text = LoadResString(kStringFailedPrefix) + L" " + LoadResString(kStringFileFailed) + L"." + text;
    return text.c_str();
}

void CFileTransferItemUI::ShowContextMenu(int menuKind) {
    if (!sink_ || !sink_->PrepareContextMenu()) return;
    sink_->ShowContextMenu(sessionId_, messageId_, 5, this, Text(), menuKind, this, 0);
}

int CFileTransferItemUI::GetContextMenuItemCount(int menuKind) {
    return sink_ ? sink_->CountContextMenuItems(sessionId_, messageId_, 5, this, Text(), menuKind) : 0;
}

bool CFileTransferItemUI::IsSendFailed() {
    CChatSessionService* service = GetChatSessionService();
    if (!service || senderId_.IsEmpty()) return false;
    Text me;
    service->GetMyJid(me);
    if (me.IsEmpty() || senderId_.CompareNoCase(me) != 0) return false;
    return IsBackendMessageUndelivered(service->GetMessage(sessionId_, messageId_));
}

bool CFileTransferItemUI::HasLocalFile() { return HasLocalHostFile(IsProviderFile()); }

void CFileTransferItemUI::SetKeyboardNavigable(bool navigable) {
    CMessageItemWithHeaderAndAvatar::SetKeyboardNavigable(navigable);
    for (DuiLib::CButtonUI* button : {resendButton_, cancelButton_})
        if (button) button->SetKeyboardEnabled(navigable);
}

// The sink resends (action 6); the bar goes and the list hears of it. A
// request the sink refuses changes nothing: the file is still unsent.
void CFileTransferItemUI::ResendMessage() {
    const Text sessionId = sessionId_;
    const Text messageId = messageId_;
    if (!SendAction(FileTransferAction::ResumeOrRetry)) return;
    ShowSendFailure(false);
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    SendRecords<NotifyCode::MessageResentItem>(sessionId, messageId);
    SendRecord<NotifyCode::SessionChanged>(sessionId);
}

SIZE CFileTransferItemUI::MeasureBody() {
    if (fileArea_) {
        fileArea_->SetMaxWidth(kCardMaxWidth);
        fileArea_->SetMinWidth(kCardMinWidth);
    }
    return SIZE{0, Scale(kCardHeight)};
}
