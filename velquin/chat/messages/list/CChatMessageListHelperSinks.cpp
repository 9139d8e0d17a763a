// The list helper as the rows' sink: hover, opening pictures, GIF pages and
// files, and the file actions it runs one message turn after a row asked.
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/services/ChatPayloads.h"

#include "Cmm/CmmFileName.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/list/CMessageHoverOptionSession.h"
#include "chat/messages/list/FileSaveDialog.h"
#include "chat/messages/renderers/FileTransferStates.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageActions.h"
#include "chat/services/ChatMessageItem.h"
#include "container/CHVWndContainer.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"

namespace {

const int kErrorBannerFileMissing = 11;
const int kTipTypeRefused = 10850;
const int kTipShareRefused = 10849;
const int kTipKind = 2;
const int kTipMs = 3000;

using Text = Cmm::CStringT<wchar_t>;

bool FileExists(const Text& path) { return !path.IsEmpty() && Cmm::CFileName(path).IsExists(); }

// Without a host API every type is allowed.
bool IsExtensionAllowed(const Text& fileName) {
    IHVPTAppAPI* app = GetHostAppAPI();
    return !app || app->IsFileTypeAllowed(FileNameExtension(fileName)) != 0;
}

void ShowRefusedTip(int textId) {
    CHVWndContainer::GetInstance().ShowMainFrameTipX(LoadResString(textId), kTipKind, kTipMs, Text(), 0, nullptr,
                                                     Text(), 0, 0);
}

void ShowMissingFileBanner() {
    if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->ShowErrorBanner(Text(), kErrorBannerFileMissing);
}

// The host's own answer whether the message's file may be fetched again.
bool CanDownloadAgain(CChatSessionService& service, const ChatMessageItem& record) {
    IHostMessage* message = service.GetMessage(record.sessionId, record.messageId);
    return message && message->CanDownload() != 0;
}

}  // namespace

// A message that failed to send offers its failure bar, not the hover bar.
void CChatMessageListHelper::OnItemHoverEnter(DuiLib::CControlUI* item) {
    auto* row = dynamic_cast<CMessageItemBase*>(item);
    if (!row) return;
    // The newest replyable thread shows its own bar under it: no second one
    // in its corner.
    if (CMessageLastReplyableItemOptions* own = CMessageLastReplyableItemOptions::Of(row)) {
        own->SetItemHovered(row, true);
        if (own->Serves(row)) return;
    }
    if (!m_pHoverOptionBar || row->IsSendFailed()) return;
    m_pHoverOptionBar->ShowForItem(row);
}

void CChatMessageListHelper::OnItemHoverLeave(DuiLib::CControlUI* item) {
    auto* row = dynamic_cast<CMessageItemBase*>(item);
    if (CMessageLastReplyableItemOptions* own = CMessageLastReplyableItemOptions::Of(row))
        own->SetItemHovered(row, false);
    if (!m_pHoverOptionBar) return;
    m_pHoverOptionBar->HideForItem(row);
}

bool CChatMessageListHelper::OpenGiphyLink(const Text& giphyId, const Text& sessionId) {
    if (!SessionMatchesNoCase(sessionId) || !m_pPaintManager) return false;
    IHostMessenger* messenger = GetHostMessenger();
    HostGiphyInfo info;
    if (!messenger || !messenger->GetGiphyInfo(giphyId, info)) return false;
    return OpenLater(messenger->IsGiphyDownloaded(giphyId, 1) ? info.fullUrl : info.previewUrl);
}

// A picture not on disk that nobody asked to fetch opens nothing, quietly.
bool CChatMessageListHelper::OpenImage(const Text& sessionId, const Text& messageId, const Text& filePath,
                                       bool fetch) {
    if (!SessionMatches(sessionId) || !m_pPaintManager) return false;
    if (fetch) {
        if (CChatSessionService* service = GetChatSessionService())
            service->DownloadPicture(sessionId, messageId, filePath);
        return true;
    }
    if (FileExists(filePath)) OpenLater(filePath);
    return true;
}

void CChatMessageListHelper::OnLinkActionClicked(CLinkActionItem* item) {
    if (m_pLinkActionSink) m_pLinkActionSink->OnLinkActionClicked(item);
}

// Runs a turn later, so the row that asked is not re-entered inside its own
// click; a second request in the same turn replaces the first (whose notice
// then finds nothing to run). A list gone before then drops the notice.
bool CChatMessageListHelper::OnFileTransferAction(const Text& sessionId, const Text& messageId, int action) {
    if (!SessionMatches(sessionId) || !m_pPaintManager || !m_pList) return false;
    m_fileActionSessionId = sessionId;
    m_fileActionMessageId = messageId;
    m_fileAction = action;
    m_pPaintManager->SendNotify(m_pList, kFileActionNotice, 0, 0, true);
    return true;
}

void CChatMessageListHelper::RunFileAction() {
    const Text sessionId = m_fileActionSessionId;
    const Text messageId = m_fileActionMessageId;
    const int action = m_fileAction;
    m_fileActionSessionId.Empty();
    m_fileActionMessageId.Empty();
    m_fileAction = 0;
    CChatSessionService* service = GetChatSessionService();
    if (!service || !m_pPaintManager || messageId.IsEmpty() || action == 0) return;
    if (action == FileTransferAction::Share) {
        ShareFileMessage(sessionId, messageId, m_pPaintManager->GetPaintWindow());
        return;
    }
    ChatMessageItem record;
    if (!service->GetMessageItem(sessionId, messageId, record)) return;
    // The row shows the transfer as it now stands (a new row of the fresh
    // record), and the conversation list hears of the change.
    const auto rebuildRow = [&]() {
        CMessageItemBase* item = FindMessageItem(messageId);
        if (!item) return;
        ReplaceItemFromBackend(item, false);
        if (auto* fresh = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(FindMessageItem(messageId)))
            fresh->NotifySessionChanged();
    };
    const auto showMissing = [&]() {
        ShowMissingFileBanner();
        record.fileState = TransferState::NotDownloaded;
        record.transferFlag = 0;
        UpdateFileItemFromRecord(record);
    };
    const Text& path = record.fileLocalPath;
    switch (action) {
    case FileTransferAction::Cancel:
        service->CancelFileTransfer(sessionId, messageId, 1);
        service->GetMessageItem(sessionId, messageId, record);
        SendRecord<NotifyCode::TransferRecord>(record);
        rebuildRow();
        break;
    case FileTransferAction::Pause:
        service->PauseFileTransfer(sessionId, messageId);
        service->GetMessageItem(sessionId, messageId, record);
        SendRecord<NotifyCode::TransferRecord>(record);
        break;
    case FileTransferAction::Open:
    case FileTransferAction::ShowInFolder:
        if (!FileExists(path)) {
            showMissing();
        } else if (action == FileTransferAction::Open && IsImageFileName(path)) {
            OpenLater(path);
        } else if (ShowInFolder(path) <= 32) {
            ShowMissingFileBanner();
        }
        break;
    case FileTransferAction::SaveAs: {
        if (!IsExtensionAllowed(record.body)) {
            ShowRefusedTip(kTipTypeRefused);
            break;
        }
        const Text target = AskSaveAsPath(m_pPaintManager->GetPaintWindow(), record.body);
        if (target.IsEmpty() || !service->DownloadFileTo(sessionId, messageId, target)) break;
        record.fileState = TransferState::ReceiveStarting;
        SendRecord<NotifyCode::TransferRecord>(record);
        break;
    }
    case FileTransferAction::ResumeOrRetry:
        if (FileExists(path) || record.fileState == TransferState::SendPaused || CanDownloadAgain(*service, record)) {
            if (IsExtensionAllowed(record.body)) {
                service->ResendFileMessage(sessionId, messageId);
            } else if (record.fileState >= TransferState::SendFailed &&
                       record.fileState <= TransferState::SendPaused) {
                ShowRefusedTip(kTipShareRefused);
            } else if (record.fileState == TransferState::ReceiveFailed ||
                       record.fileState == TransferState::ReceivePaused) {
                ShowRefusedTip(kTipTypeRefused);
            }
            SendRecord<NotifyCode::TransferRecord>(record);
            rebuildRow();
        } else {
            ShowMissingFileBanner();
            SendRecord<NotifyCode::MessageUpdated>(record);
        }
        break;
    default: break;
    }
}

// The string goes with the notice and is freed by whoever takes it; a
// window that is gone takes nothing.
bool CChatMessageListHelper::OpenLater(const Text& target) {
    return PostShellRequest(m_pPaintManager, target, kShellRequestOpen);
}
