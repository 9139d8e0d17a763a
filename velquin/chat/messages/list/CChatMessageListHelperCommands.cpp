// The list helper's menu commands: what a chosen entry of a message menu
// does; every command then goes on to the owner's menu sink. A command
// reads the message afresh, so one deleted while the menu was open does
// nothing.
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "chat/messages/MeetingJoinRequest.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/messages/snippet/CCodeSnippetMsgItemUI.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageActions.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "list/CListUIEx.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// "The file could not be saved."
const int kStringSaveFailed = 31047;

// A failed save or copy of a picture says why on the chat page.
void ShowActionResult(const Text& result) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (chat && !result.IsEmpty()) chat->ShowChatPageBanner(result, 5000, 0, Text());
}

// Copies the list's selection; a selection that is still the single text
// the menu prepared is also kept with its styles for a styled paste.
void CopyListSelection(CListUIEx* list, Text& copyText, FontStyleMap& copyStyles) {
    if (!list) return;
    list->CopySelectedContent();
    DuiLib::tagSelectedContent content;
    list->GetSelectedContent(content);
    CChatDataManager* data = GetChatDataManager();
    if (!copyText.IsEmpty() && copyText == Text(content.sText.GetData())) {
        if (data) data->SetCopiedText(copyText, copyStyles);
        return;
    }
    copyText.Empty();
    copyStyles.clear();
    if (data) data->ClearCopiedText();
}

// Joins the meeting number a text offered.
}  // namespace

void CChatMessageListHelper::OnMenuCommand(int id) {
    if (!m_pPaintManager) return;
    HWND window = m_pPaintManager->GetPaintWindow();
    const Text sessionId = m_menuSessionId, messageId = m_menuMessageId;
    switch (id) {
    case kMenuSaveImage:
    case kMenuCopyImage: {
        ImageFileRecord record;
        record.owner = window;
        record.type = m_menuImageType;
        record.path = m_menuFilePath;
        ShowActionResult(id == kMenuSaveImage ? SaveImageAs(window, record) : CopyImageFileToClipboard(record));
        m_menuFilePath.Empty();
        break;
    }
    case kMenuShareImage:
    case kMenuShareFile: ShareFileMessage(sessionId, messageId, window); break;
    case kMenuDeleteImageFile:
    case kMenuDeleteFile: DeleteFileMessage(sessionId, messageId); break;
    case kMenuCollect: AddToCustomEmoji(sessionId, messageId); break;
    case kMenuCopyMeetingLink:
    case kMenuJoinCallMeeting: HandleMeetingInvitation(sessionId, messageId, window, id); break;
    case kMenuOpenFile: OnFileTransferAction(sessionId, messageId, FileTransferAction::Open); break;
    case kMenuDownloadFile: OnFileTransferAction(sessionId, messageId, FileTransferAction::SaveAs); break;
    case kMenuOpenFileWith: OpenFileWithDialog(sessionId, messageId, window); break;
    case kMenuShowFileInFolder: OnFileTransferAction(sessionId, messageId, FileTransferAction::ShowInFolder); break;
    case kMenuShowImageInFolder: ShowFileInFolder(sessionId, messageId); break;
    case kMenuCopyFile: CopyFileToClipboard(sessionId, messageId, window); break;
    case kMenuCopyFileLink: CopyCloudFileLink(sessionId, messageId, window); break;
    case kMenuCancelTransfer: OnFileTransferAction(sessionId, messageId, FileTransferAction::Cancel); break;
    case kMenuOpenProviderLink: OpenCloudFileLink(sessionId, messageId); break;
    case kMenuSendToProvider1:
    case kMenuSendToProvider1 + 1:
    case kMenuSendToProvider1 + 2:
    case kMenuSendToProvider1 + 3:
        RunMessageActionKind(sessionId, messageId, id - kMenuSendToProvider1 + 1);
        break;
    case kMenuCopyText: CopyListSelection(m_pList, m_copyText, m_copyStyles); break;
    case kMenuShareText: ShareChatMessage(window, sessionId, messageId); break;
    case kMenuSelectAll:
        if (m_pList) m_pList->SelectAllItems();
        break;
    case kMenuDeleteMessage: ResendChatMessage(sessionId, messageId); break;
    case kMenuEditText: {
        auto* text = dynamic_cast<CTextMsgItemUI*>(FindMessageItem(messageId));
        if (text && text->BeginInlineEdit()) m_pEditingTextItem = text;
        break;
    }
    case kMenuJoinMeetingNumber:
        JoinMeetingByNumberText(m_menuPhoneNumber);
        m_menuPhoneNumber.Empty();
        break;
    case kMenuCallNumber: {
        ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
        if (!m_menuSipNumber.IsEmpty() && CanCallThroughPlugin(sip)) sip->CallNumber(m_menuSipNumber.c_str());
        m_menuSipNumber.Empty();
        break;
    }
    case kMenuMarkThread:
    case kMenuUnmarkThread: SetThreadMark(id == kMenuMarkThread ? 1 : 0, sessionId, messageId); break;
    case kMenuCopySnippet:
    case kMenuSaveSnippet:
    case kMenuEditSnippet:
        if (auto* snippet = dynamic_cast<CCodeSnippetMsgItemUI*>(FindMessageItem(messageId))) {
            if (id == kMenuCopySnippet) snippet->CopyCode();
            else if (id == kMenuEditSnippet) snippet->OpenInEditor();
            else if (!snippet->SaveCodeAs()) ShowActionResult(LoadResString(kStringSaveFailed));
        }
        break;
    case kMenuStar:
    case kMenuUnstar:
        if (CChatSessionService* service = GetChatSessionService())
            SetSessionTimeMark(sessionId, service, messageId, id == kMenuStar ? 1 : 0);
        break;
    case kMenuCopyTemplate:
        if (auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(FindMessageItem(messageId))) row->CopyAllText();
        break;
    default: break;
    }
    if (m_pMenuSink) m_pMenuSink->OnMenuCommand(id);
}
