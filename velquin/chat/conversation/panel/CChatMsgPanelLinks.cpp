// Links and mentions clicked in the conversation's messages.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/conversation/panel/MessageLinkRules.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "chat/services/LinkDetection.h"
#include "host/IHVPTAppAPI.h"
#include "list/CListUIEx.h"
#include "mainframe/main/MainFrameOpenFile.h"
#include "utils/UITextUtils.h"
#include "chat/services/CChatSessionService.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

namespace {

// A robot's command name matches a typed word; an empty word (or a lone
// "/") matches any robot that has one.
bool RobotNameMatches(IHostBuddy* robot, const CChatMsgPanel::WideText& word) {
    if (!robot) return false;
    const CChatMsgPanel::WideText name = robot->GetCommandPrefix();
    if (name.IsEmpty()) return false;
    return word.IsEmpty() || word == L"/" || IsRobotCommandWord(name, word);
}

}  // namespace

bool CChatMsgPanel::MatchesSessionRobotName(const WideText& command) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    CChatSessionService* service = GetChatSessionService();
    if (!messenger || !service) return false;
    if (service->IsRobot(sessionId)) return RobotNameMatches(messenger->FindBuddy(sessionId, 0, 0), command);
    std::vector<IHostBuddy*> robots;
    messenger->GetSessionRobots(robots, sessionId);
    for (IHostBuddy* robot : robots)
        if (RobotNameMatches(robot, command)) return true;
    return false;
}

namespace {

using Text = CChatMsgPanel::WideText;

// The stored message behind a text row, or false.
bool RowMessage(CTextMsgItemUI* item, ChatMessageItem& out) {
    CChatSessionService* service = GetChatSessionService();
    return item && service && service->GetMessageItem(item->GetSessionId(), item->GetMessageId(), out);
}

// A clicked "@" link: the mention it shows, into the compose box. False
// when the click names nobody (or the user).
bool InsertClickedMention(CChatMsgPanel& panel, DuiLib::CRichEditUI* edit) {
    CChatSessionService* service = GetChatSessionService();
    Text me;
    service->GetMyJid(me);
    Text id, name;
    int kind = 0;
    CTextMsgItemUI* item = panel.FindTextItemForEdit(edit);
    ChatMessageItem message;
    if (!RowMessage(item, message) || message.mentions.empty()) return false;
    long selStart = 0, selEnd = 0;
    edit->GetSel(selStart, selEnd);
    if (message.mentions.front().mentionKind != 0) {
        // Stored positions count an emoji as its code; the row shows it as
        // one character.
        std::vector<ChatMention> shown = message.mentions;
        std::vector<int32_t> positions;
        for (const ChatMention& m : shown) {
            positions.push_back(m.start);
            positions.push_back(m.end);
        }
        CTextMsgEmojiParser().ConvertPositions(message.body, false, positions, 0);
        for (size_t i = 0; i < shown.size(); ++i) {
            shown[i].start = positions[2 * i];
            shown[i].end = positions[2 * i + 1];
        }
        const int at = LastMentionCovering(shown, selStart, selEnd);
        if (at < 0) return false;
        const ChatMention& m = shown[at];
        if (m.mentionKind == 2) {
            // Stored as the session's id with ".atall"; the compose box names
            // everyone by the session's id, as a send expects.
            name = L"all";
            id = panel.sessionId;
        } else {
            service->GetDisplayName(name, m.jid, 0);
            id = m.jid;
        }
        kind = m.mentionKind;
    } else {
        name = item->MentionNameAt(selEnd);
        id = panel.FindMentionIdByName(item, name);
        kind = id.CompareNoCase(panel.sessionId) == 0 ? 2 : 1;
    }
    if (id.IsEmpty() || id.CompareNoCase(me) == 0) return false;
    panel.inputHandler->InsertMention(id, L"@" + name, kind);
    return true;
}

// A clicked "#" link opens the channel it names (not the one shown).
bool OpenClickedChannel(CChatMsgPanel& panel, DuiLib::CRichEditUI* edit) {
    CTextMsgItemUI* item = panel.FindTextItemForEdit(edit);
    ChatMessageItem message;
    if (!RowMessage(item, message) || message.mentions.empty()) return false;
    long selStart = 0, selEnd = 0;
    edit->GetSel(selStart, selEnd);
    CChatUIManager* chat = GetChatUIManagerImpl();
    for (const ChatMention& m : message.mentions) {
        if (m.start > selStart || m.end < selEnd || !chat || m.jid.CompareNoCase(panel.sessionId) == 0) continue;
        if (GetChatSessionService()->GetGroupById(m.jid)) {
            chat->OpenSession(m.jid, 1);
        } else {
            item->UpdateSelfMention();
        }
        return true;
    }
    return false;
}

}  // namespace

// The edit comes from a posted message: its row may have gone since. Only
// an edit that a row of the lists still holds is touched (found by address
// alone, never read before).
int CChatMsgPanel::OnMessageLinkClicked(DuiLib::CRichEditUI* edit) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !edit || !FindTextItemForEdit(edit)) return 0;
    const Text link = edit->GetLinkAddress();
    long selStart = 0, selEnd = 0;
    edit->GetSel(selStart, selEnd);
    if (!IsLinkInSelection(Text(edit->GetText().GetData()), selStart, selEnd, link) &&
        service->AcceptsMessageLink(link)) {
        edit->SetLinkAddress(L"");
        return 0;
    }
    if (link.Left(1) == L"@" && inputHandler && InsertClickedMention(*this, edit)) return 0;
    if (link.Left(1) == L"#" && OpenClickedChannel(*this, edit)) return 0;
    if (IsValidEmailAddress(link)) {
        HWND window = GetPaintWindow();
        if (GetHostAppAPI() && window) {
            auto* record = new MainFrameOpenFileRecord;
            record->text = MailtoLinkOf(link);
            // The window takes the record over; a failed post frees it.
            PostOpenFileRequest(window, record, 0);
        }
        return 0;
    }
    if (FindPhoneNumbers(link, nullptr, nullptr, nullptr)) {
        if (messageList) messageList->UnselectAllItems();
        if (DuiLib::CPaintManagerUI* manager = edit->GetManager()) manager->SendNotify(edit, L"menu", 2, 0);
    }
    return 0;
}

CTextMsgItemUI* CChatMsgPanel::FindTextItemForEdit(DuiLib::CRichEditUI* edit) {
    CTextMsgItemUI* item = FindTextItemInList(messageList, edit);
    if (!item && temporaryList) item = FindTextItemInList(temporaryList, edit);
    return item;
}

CTextMsgItemUI* CChatMsgPanel::FindTextItemInList(DuiLib::CListUI* list, DuiLib::CRichEditUI* edit) {
    if (!list || !edit) return nullptr;
    for (int i = list->GetCount() - 1; i >= 0; --i) {
        auto* thread = dynamic_cast<CMessageThreadItem*>(list->GetItemAt(i));
        if (!thread) continue;
        auto* text = dynamic_cast<CTextMsgItemUI*>(thread);
        if (text && text->GetBodyEdit() == edit) return text;
        DuiLib::CListUI* comments = thread->GetCommentList();
        for (int c = 0; comments && c < comments->GetCount(); ++c) {
            auto* comment = dynamic_cast<CTextMsgItemUI*>(comments->GetItemAt(c));
            if (comment && comment->GetBodyEdit() == edit) return comment;
        }
    }
    return nullptr;
}

CChatMsgPanel::WideText CChatMsgPanel::FindMentionIdByName(CTextMsgItemUI* item, const WideText& name) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !item) return WideText();
    std::vector<WideText> ids;
    item->CollectMentionIds(ids);
    for (const WideText& id : ids) {
        WideText display;
        service->GetDisplayName(display, id, 0);
        if (!display.IsEmpty() && display == name) return id;
        if (name == L"all" && id.CompareNoCase(sessionId + L".atall") == 0) return sessionId;
    }
    return WideText();
}
