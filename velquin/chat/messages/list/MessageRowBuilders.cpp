#include "chat/messages/list/MessageRowBuilders.h"

#include <algorithm>

#include "UIlib.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/messages/renderers/CTextMsgItemUI.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/MessageStates.h"
#include "list/CListUIEx.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kStringMe = 4024;
const int kStringRestrictedFile = 64104;
const int kStringSystemLineA = 61014;
const int kStringSystemLineB = 61016;
const int kStringSystemLineC = 61017;
const int kSystemKindMade = 1;

bool In(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }

}  // namespace

bool NeedsEncryptedPlaceholder(const ChatMessageItem& record) {
    if (record.state == MessageState::Decrypted) return false;
    return !(record.isFromMe && In(record.state, {1, 2, 4, 6, 12}));
}

int EncryptedFallbackKind(int type) {
    if (In(type, {1, 5, 6})) return 3;
    if (type == 2) return 4;
    if (In(type, {10, 15})) return 5;
    if (type == 13) return 12;
    return 0;
}

std::vector<ChatMessageItem> SystemLineCopies(const ChatMessageItem& record, const Text& senderName) {
    std::vector<ChatMessageItem> lines;
    std::vector<int> strings;
    if (record.type == 70) strings = {kStringSystemLineA};
    if (record.type == 71) strings = {kStringSystemLineB, kStringSystemLineC};
    for (int id : strings) {
        ChatMessageItem line = record;
        line.isSystemLine = 1;
        line.systemKind = kSystemKindMade;
        line.body.Format(LoadResString(id).c_str(), senderName.c_str());
        lines.push_back(line);
    }
    return lines;
}

bool MakeRestrictedFileText(const ChatMessageItem& record, ChatMessageItem& copy) {
    CChatSessionService* service = GetChatSessionService();
    CChatDataManager* data = GetChatDataManager();
    if (!service || !data || record.isFromMe || !data->IsMessengerModeTwo() || !data->IsFileRestricted()) return false;
    bool substitute = In(record.type, {10, 15});
    if (In(record.type, {1, 5, 6})) {
        IHostMessenger* messenger = service->GetMessenger();
        IHostPictureInfo* picture = messenger ? messenger->GetPictureInfo(record.sessionId, record.messageId) : nullptr;
        substitute = !picture || !picture->CanProvidePicture();
    }
    if (!substitute) return false;
    Text name;
    service->GetDisplayName(name, record.senderJid, 0);
    copy = record;
    copy.body.Format(LoadResString(kStringRestrictedFile).c_str(), name.c_str());
    return true;
}

namespace {

CMessageItemBase* BuildRowOfType(const ChatMessageItem& record, DuiLib::CListUI* list, CAddMessageHandler& handler,
                                 bool prepend) {
    ChatMessageItem substitute;
    if (MakeRestrictedFileText(record, substitute)) return BuildTextRow(handler, substitute, list, prepend, 0);
    if (record.isSystemLine) return BuildSystemLineRow(handler, record, list, prepend);
    if (record.threadDeleted || record.threadUnavailable) return BuildNotLoadableThreadRow(handler, record, list, prepend);
    const int type = record.type;
    if (type == 70 || type == 71) {
        Text name;
        bool isMe = false;
        GetSenderDisplayName(record, name, isMe);
        CMessageItemBase* row = nullptr;
        for (const ChatMessageItem& line : SystemLineCopies(record, name)) row = BuildSystemLineRow(handler, line, list, prepend);
        return row;
    }
    if (record.e2eState != 0 && In(type, {1, 5, 6, 2, 10, 15, 13}) && NeedsEncryptedPlaceholder(record))
        return BuildTextRow(handler, record, list, prepend, 1);
    if (In(type, {1, 5, 6})) return BuildImageRow(handler, record, list, prepend);
    if (type == 2) return BuildVoiceRow(handler, record, list, prepend);
    if (In(type, {10, 15})) return BuildFileRow(handler, record, list, prepend);
    if (type == 11) return BuildRobotRow(handler, record, list, prepend);
    if (type == 12) return BuildGiphyRow(handler, record, list, prepend, Text());
    if (type == 13) return BuildCodeSnippetRow(handler, record, list, prepend);
    if (type == 14) return BuildAppTemplateRow(handler, record, list, prepend);
    if (type >= 50 && type <= 55) return BuildCallRow(handler, record, list, prepend);
    return BuildTextRow(handler, record, list, prepend, 1);
}

}  // namespace

CMessageItemBase* BuildRow(const ChatMessageItem& record, DuiLib::CListUI* list, CAddMessageHandler& handler,
                           bool prepend) {
    if (!GetChatSessionService() || !list) return nullptr;
    CMessageItemBase* row = BuildRowOfType(record, list, handler, prepend);
    // An older page goes above the view: each row takes its height at the
    // rows' width before the list lays out, so the list lays its rows out
    // once for the page. Its place in the list lays it out again, which
    // settles the parts its height set (they would wait otherwise, far from
    // the view, and have every layout pass look through the window for
    // them). Comments stay: their list lies inside a row.
    auto* extended = dynamic_cast<CListUIEx*>(list);
    if (row && prepend && extended && !handler.IsCommentList() && extended->LayOutAheadOfView(row))
        row->SetNeedsFullLayout();
    return row;
}

void GetSenderDisplayName(const ChatMessageItem& record, Text& name, bool& isMe) {
    name.Empty();
    isMe = false;
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    Text me;
    service->GetMyJid(me);
    isMe = !me.IsEmpty() && me == record.senderJid;
    service->GetDisplayName(name, record.senderJid, 0);
    if (!name.IsEmpty()) return;
    if (IHostBuddy* buddy = service->GetBuddyByJid(record.senderJid)) name = CChatUIManager::GetBuddyDisplayName(buddy);
    if (name.IsEmpty()) name = record.senderName;
}

void RefreshSenderOfRow(CMessageItemBase* row, const Text& userId) {
    if (!row) return;
    ChatMessageItem sender;
    sender.senderJid = userId;
    Text name;
    bool isMe = false;
    GetSenderDisplayName(sender, name, isMe);
    CChatSessionService* service = GetChatSessionService();
    row->SetAvatar(service ? service->GetAvatarPath(userId) : Text(), name);
    row->SetSenderName(isMe ? LoadResString(kStringMe) : name);
}

void BuildMentionNames(const std::vector<Text>& ids, std::vector<Text>& names) {
    names.clear();
    CChatSessionService* service = GetChatSessionService();
    for (const Text& id : ids) {
        Text name;
        if (service) service->GetDisplayName(name, id, 0);
        if (name.IsEmpty()) {
            if (id.GetLength() < 6 || id.Right(6).CompareNoCase(L".atall") != 0) continue;
            name = L"all";
        }
        names.push_back(L"@" + name);
    }
}

bool PlaceHeaderRow(CAddMessageHandler& handler, CMessageItemWithHeaderAndAvatar* row, const ChatMessageItem& record,
                    DuiLib::CListUI* list, bool prepend) {
    CChatSessionService* service = GetChatSessionService();
    if (!row) return false;
    if (!service || !list) {
        delete row;
        return false;
    }
    // The sender's name, avatar and "me" check ask the host for the same
    // contact several times: it is found once for the row.
    CChatSessionService::EventAnswers answers(*service);
    int index = handler.FindInsertIndex(record, list, prepend);
    if (record.state != MessageState::Undelivered && handler.InsertDateDividerIfNeeded(record, list, index)) ++index;
    if (!list->AddAt(row, std::min(index, list->GetCount()))) {
        delete row;
        return false;
    }
    row->SetSenderId(record.senderJid);
    row->SetSessionId(record.sessionId);
    row->SetAltMessageId(record.altMessageId);
    Text name;
    bool isMe = false;
    GetSenderDisplayName(record, name, isMe);
    // The user's own messages say "Me"; their avatar carries the user's own
    // picture or initials, as the avatar at the top of the main window does.
    row->SetSenderName(isMe ? LoadResString(kStringMe) : name);
    row->SetTimes(record.serverTime, record.sortTimeMs);
    row->SetEditedTime(record.editTime != 0 ? record.editTime : -1);
    row->SetAvatar(service->GetAvatarPath(record.senderJid), name);
    row->SetE2EState(record.e2eState);
    row->SetHeaderMode(handler.headerMode);
    row->SetThreadUiFlags(record.threadUiFlags);
    return true;
}

bool BuildsLightRow(CAddMessageHandler& handler, DuiLib::CListUI* list, bool prepend) {
    std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(dynamic_cast<CListUIEx*>(list));
    return !prepend && !handler.IsCommentList() && !(pool && pool->IsKeepAll());
}

CMessageItemBase* BuildTextRow(CAddMessageHandler& handler, const ChatMessageItem& source, DuiLib::CListUI* list,
                               bool prepend, int regular) {
    if (!GetChatSessionService() || !list) return nullptr;
    ChatMessageItem record = source;
    // A row added below is built light: far from the view of a page just
    // opened it stays so until that page has painted (see the row).
    const bool light = BuildsLightRow(handler, list, prepend);
    // The chat data remembers the custom emoji a copy of the body takes.
    auto* row = new CTextMsgItemUI(handler.paintManager, handler.builderCallback, GetChatDataManager(), light);
    row->SetMenuSink(handler.menuSink);
    row->SetOwnMessage(record.isFromMe != 0);
    row->SetContextMenuEnabled(regular != 0);
    row->SetFixedHeight(60);
    if (record.e2eState != 0) row->SetFallbackKind(EncryptedFallbackKind(record.type));
    if (!PlaceHeaderRow(handler, row, record, list, prepend)) return nullptr;
    if (handler.showMarkUnread) row->SetMarkUnreadShown(record.sessionMark);
    row->QueryHostMessageInfo();
    row->ApplyMessageState(record);
    RenderTextBody(row, record);
    row->UpdateBubbleBackground();
    return row;
}

void RenderTextBody(CTextMsgItemUI* row, const ChatMessageItem& record) {
    CChatSessionService* service = GetChatSessionService();
    if (!row || !service) return;
    std::vector<Text> mentionNames;
    BuildMentionNames(record.mentionedJids, mentionNames);
    Text me;
    service->GetMyJid(me);
    Text selfMention;
    if (!me.IsEmpty() && std::find(record.mentionedJids.begin(), record.mentionedJids.end(), me) != record.mentionedJids.end()) {
        Text myName;
        service->GetDisplayName(myName, me, 0);
        selfMention = L"@" + myName;
    }
    row->SetContent(record.messageId, record.body, mentionNames, record.mentionedJids, record.fontStyles,
                    record.emojiRanges, record.mentions, false, selfMention);
}

