// The chat callback manager's group events: the localized system lines of
// group changes, and the sessions they open, reveal or remove.
#include "Cmm/CmmTime.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatCallbackManager.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/SessionUpdateKinds.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

// The names of the entries joined with ", ".
WideText JoinNames(const std::vector<GroupMemberEntry>& entries) {
    WideText names;
    for (const GroupMemberEntry& entry : entries) {
        if (!names.IsEmpty()) names += L", ";
        names += entry.name;
    }
    return names;
}

// The entries' buddies' display names joined with ", "; an entry whose
// buddy is not found adds neither a name nor its separator.
WideText JoinBuddyNames(const std::vector<GroupMemberEntry>& entries) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    WideText names;
    for (const GroupMemberEntry& entry : entries) {
        IHostBuddy* buddy = messenger ? messenger->FindBuddy(entry.jid, 0, 0) : nullptr;
        if (!buddy) continue;
        if (!names.IsEmpty()) names += L", ";
        names += buddy->GetDisplayName();
    }
    return names;
}

void SplitByKind(const std::vector<GroupMemberEntry>& entries, std::vector<GroupMemberEntry>& kindOne,
                 std::vector<GroupMemberEntry>& others) {
    for (const GroupMemberEntry& entry : entries) (entry.kind == 1 ? kindOne : others).push_back(entry);
}

void AppendParagraph(WideText& text, const WideText& part) {
    if (!text.IsEmpty()) text += L"\n\n";
    text += part;
}

WideText Format1(const WideText& pattern, const WideText& a) {
    WideText text;
    text.Format(pattern.c_str(), a.c_str());
    return text;
}

WideText Format2(const WideText& pattern, const WideText& a, const WideText& b) {
    WideText text;
    text.Format(pattern.c_str(), a.c_str(), b.c_str());
    return text;
}

// A stored system line shown at once in its open conversation, or its row
// revealed in the list when the conversation is not open.
void ShowSystemLine(CChatUIManager& chat, const WideText& sessionId, const WideText& messageId, const WideText& text,
                    const Cmm::Time& time, int type) {
    if (ISessionHost* host = chat.GetSessionHost(sessionId)) {
        ChatMessageItem item;
        item.sessionId = sessionId;
        item.messageId = messageId;
        item.body = text;
        item.serverTime = time.ToTimeT();
        item.isSystemLine = 1;
        item.isNotice = 1;
        if (type == 88) item.type = 88;
        host->AddMessage(item);
    } else {
        chat.RevealSession(sessionId, 0);
    }
}

}  // namespace

WideText CChatCallbackManager::GroupString(const WideText& groupId, int channelId, int chatId) {
    CChatSessionService* service = GetChatSessionService();
    return LoadResString(service && service->IsChannel(groupId) ? channelId : chatId);
}

void CChatCallbackManager::WriteSystemLine(const WideText& sessionId, const WideText& sender, const WideText& text,
                                           const Cmm::Time& time, int type, int flag, const WideText& messageId,
                                           int64_t stampA, int64_t stampB, int refreshKind) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!chat) return;
    if (messenger) {
        messenger->AddLocalSystemMessage(sessionId, sender, text, time.ToTimeT(), type, flag, messageId, stampA,
                                         stampB);
    }
    ShowSystemLine(*chat, sessionId, messageId, text, time, type);
    if (refreshKind != -1) chat->UpdateSession(sessionId, refreshKind);
}

void CChatCallbackManager::WriteDescriptionLine(const WideText& groupId, int64_t extraStamp) {
    CChatSessionService* service = GetChatSessionService();
    IHostGroup* group = service ? service->GetGroupById(groupId) : nullptr;
    WideText description;
    if (!group || !group->GetDescriptionInfo(description) || description.IsEmpty()) return;
    const WideText text = LoadResString(group->GetVariantFlag() ? 15397 : 15396) + L" " + description;
    const int64_t nowMs = Cmm::Time::MM_Now();
    WriteSystemLine(groupId, WideText(), text, Cmm::Time::FromTimeT(nowMs / 1000), 27, 1, WideText(), nowMs,
                    extraStamp, -1);
}

namespace {

// The group change of the codes that carry one in their value.
const GroupActionRecord* GroupActionOf(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::GroupCreated: return ReadRecord<NotifyCode::GroupCreated>(data, value);
    case NotifyCode::GroupRenamed: return ReadRecord<NotifyCode::GroupRenamed>(data, value);
    case NotifyCode::GroupEnded: return ReadRecord<NotifyCode::GroupEnded>(data, value);
    case NotifyCode::GroupMembersAdded: return ReadRecord<NotifyCode::GroupMembersAdded>(data, value);
    case NotifyCode::GroupMembersRemoved: return ReadRecord<NotifyCode::GroupMembersRemoved>(data, value);
    case NotifyCode::GroupInfoArrived: return ReadRecord<NotifyCode::GroupInfoArrived>(data, value);
    case NotifyCode::MovedFromGroup: return ReadRecord<NotifyCode::MovedFromGroup>(data, value);
    case NotifyCode::GroupBanner: return ReadRecord<NotifyCode::GroupBanner>(data, value);
    case NotifyCode::GroupOwnerChanged: return ReadRecord<NotifyCode::GroupOwnerChanged>(data, value);
    default: return nullptr;
    }
}

}  // namespace

bool CChatCallbackManager::DispatchGroupEvent(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code == NotifyCode::RemovedFromViewedGroup) {
        OnRemovedFromGroup(TakeRecord<NotifyCode::RemovedFromViewedGroup>(data).get());
        return true;
    }
    if (code == NotifyCode::GroupDescriptionChanged) {
        if (const auto* record = ReadRecord<NotifyCode::GroupDescriptionChanged>(data, value)) {
            const GroupDescriptionNotice notice = ReadGroupDescriptionNotice(*record);
            OnGroupDescriptionChanged(notice);
            if (CChatUIManager* chat = GetChatUIManagerImpl())
                chat->UpdateSession(notice.sessionId, SessionUpdate::InfoChanged);
        }
        return true;
    }
    if (code < NotifyCode::GroupCreated || code > NotifyCode::GroupOwnerChanged || code == NotifyCode::GroupMembersChanged ||
        code == NotifyCode::GroupTextNotice)
        return false;
    const GroupActionRecord* record = GroupActionOf(code, data, value);
    if (!record) return true;
    const GroupActionNotice notice = ReadGroupActionNotice(*record);
    switch (code) {
    case NotifyCode::GroupCreated: OnGroupCreated(notice); break;
    case NotifyCode::GroupRenamed: OnGroupRenamed(notice); break;
    case NotifyCode::GroupEnded: OnGroupEnded(notice); break;
    case NotifyCode::GroupMembersAdded: OnMembersAdded(notice); break;
    case NotifyCode::GroupMembersRemoved: OnMembersRemoved(notice); break;
    case NotifyCode::GroupInfoArrived: OnGroupInfoArrived(notice); break;
    case NotifyCode::MovedFromGroup: OnMovedFromGroup(notice); break;
    case NotifyCode::GroupBanner: OnGroupBanner(notice); break;
    case NotifyCode::GroupOwnerChanged: OnOwnerChanged(notice); break;
    default: break;
    }
    return true;
}

void CChatCallbackManager::OnGroupCreated(const GroupActionNotice& notice) {
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatDataManager* data = GetChatDataManager();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostGroup* group = messenger ? messenger->GetGroup(notice.groupId) : nullptr;
    if (!service || !chat || !data || !group) return;
    if (group->GetVariantFlag() && group->AmIOwner()) service->ShowSessionInList(notice.groupId);
    WideText jidA;
    WideText jidB;
    const bool created = group->GetCreatedFromChat(jidA, jidB) != 0;
    if (created) chat->RemoveSession(jidB, 1, 0);
    bool ownRequest = false;
    if (IsSameTextNoCase(data->textA, notice.requestId)) {
        data->textA.Empty();
        ownRequest = true;
    } else if (data->textB == notice.requestId) {
        data->textB.Empty();
    }
    const bool isMe = IsMyJid(notice.actorJid);
    WideText text;
    if (isMe && created) {
        WideText name = group->GetName();
        if (!name.IsEmpty()) {
            for (const WideText& jid : {jidA, jidB}) {
                IHostBuddy* buddy = messenger->FindBuddy(jid, 0, 0);
                if (!buddy) continue;
                const WideText full = buddy->GetFirstName() + L" " + buddy->GetLastName();
                name.Replace((full + L",").c_str(), L"");
                name.Replace((L"," + full).c_str(), L"");
            }
        }
        text = Format1(LoadResString(2862), name);
    } else if (isMe) {
        text = Format1(GroupString(notice.groupId, 189, 11012), notice.groupName);
    } else {
        text = Format1(GroupString(notice.groupId, 190, 11013), notice.actorName);
    }
    // The members reported with the change, each group in a sentence.
    std::vector<GroupMemberEntry> kindOne;
    std::vector<GroupMemberEntry> others;
    SplitByKind(notice.extraMembers, kindOne, others);
    if (!others.empty()) {
        AppendParagraph(text, JoinBuddyNames(others) + LoadResString(others.size() >= 2 ? 10621 : 10622));
    }
    if (!kindOne.empty()) {
        AppendParagraph(text, JoinBuddyNames(kindOne) + GroupString(notice.groupId, 33608, 33607));
    }
    messenger->AddLocalSystemMessage(notice.groupId, WideText(), text, notice.time.ToTimeT(), 20, 1,
                                     notice.systemMessageId, notice.serverTimeMs, notice.extraStamp);
    AnnounceText((text + notice.groupName).c_str());
    if (isMe && ownRequest) {
        if (!notice.groupId.IsEmpty()) chat->OpenChatSession(notice.groupId);
    } else if (isMe) {
        chat->OpenSession(notice.groupId, 1);
    } else {
        chat->RevealSession(notice.groupId, 0);
    }
}

void CChatCallbackManager::OnGroupRenamed(const GroupActionNotice& notice) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostGroup* group = messenger ? messenger->GetGroup(notice.groupId) : nullptr;
    if (!group) return;
    const WideText name = group->GetName();
    WideText text;
    if (IsMyJid(notice.actorJid)) {
        text = Format1(GroupString(notice.groupId, 198, 11497), name);
    } else if (!notice.actorName.IsEmpty()) {
        text = Format2(GroupString(notice.groupId, 199, 11496), notice.actorName, name);
    }
    WriteSystemLine(notice.groupId, WideText(), text, notice.time, 24, 1, notice.systemMessageId, notice.serverTimeMs,
                    notice.extraStamp, SessionUpdate::InfoChanged);
}

void CChatCallbackManager::OnGroupDescriptionChanged(const GroupDescriptionNotice& notice) {
    if (notice.changeKind == 0) return;
    int channelId = 15390;
    int chatId = 15391;
    if (notice.changeKind == 2) {
        channelId = 15394;
        chatId = 15395;
    } else if (notice.changeKind == 3) {
        channelId = 15392;
        chatId = 15393;
    }
    WideText text = GroupString(notice.sessionId, channelId, chatId);
    text.Replace(L"%s", (IsMyJid(notice.actorJid) ? LoadResString(8619) : notice.actorName).c_str());
    text += L" ";
    text += notice.text;
    if (!GetHostMessengerFromUI()) return;
    WriteSystemLine(notice.sessionId, WideText(), text, notice.time, 26, 1, WideText(), notice.stampA,
                    notice.stampB, SessionUpdate::InfoChanged);
    AnnounceText(text.c_str());
}

void CChatCallbackManager::OnGroupEnded(const GroupActionNotice& notice) {
    if (!IsMyJid(notice.actorJid)) return;
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (service) service->HideSessionFromList(notice.groupId, 1);
    if (chat) chat->RemoveSession(notice.groupId, 1, 0);
}

// The open conversation's info panel hears who joined or left before the
// session update reloads it, so it re-places those members only.
static void TellInfoPanel(CChatUIManager& chat, const GroupActionNotice& notice, bool joined) {
    auto* conversation = dynamic_cast<CChatMsgController*>(chat.GetSessionHost(notice.groupId));
    CChatMsgInfoController* info = conversation ? conversation->GetInfoController() : nullptr;
    if (!info) return;
    std::vector<WideText> ids;
    for (const GroupMemberEntry& member : notice.members)
        if (!member.jid.IsEmpty()) ids.push_back(member.jid);
    info->MembersChanged(notice.groupId, ids, joined);
}

void CChatCallbackManager::OnMembersAdded(const GroupActionNotice& notice) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    const WideText names = JoinNames(notice.members);
    bool meAdded = false;
    for (const GroupMemberEntry& member : notice.members) meAdded = meAdded || IsMyJid(member.jid);
    const int type = meAdded ? 25 : 21;
    WideText text;
    if (!names.IsEmpty()) {
        if (IsMyJid(notice.actorJid)) {
            text = Format1(GroupString(notice.groupId, 2862, 11015), names);
        } else if (meAdded) {
            text = Format1(GroupString(notice.groupId, 2884, 11013), notice.actorName);
        } else if (notice.members.size() == 1) {
            const GroupMemberEntry& only = notice.members.front();
            if (only.jid.IsEmpty()) return;
            text = IsSameTextNoCase(only.jid, notice.actorJid)
                       ? Format1(GroupString(notice.groupId, 314, 11014), notice.actorName)
                       : Format2(GroupString(notice.groupId, 2883, 11016), notice.actorName, names);
        } else {
            text = Format2(GroupString(notice.groupId, 2883, 11016), notice.actorName, names);
        }
    }
    std::vector<GroupMemberEntry> kindOne;
    std::vector<GroupMemberEntry> others;
    SplitByKind(notice.extraMembers, kindOne, others);
    if (!others.empty()) AppendParagraph(text, JoinNames(others) + LoadResString(others.size() >= 2 ? 10621 : 10622));
    if (!kindOne.empty()) AppendParagraph(text, JoinNames(kindOne) + GroupString(notice.groupId, 33608, 33607));
    WriteSystemLine(notice.groupId, WideText(), text, notice.time, type, 1, notice.systemMessageId,
                    notice.serverTimeMs, notice.extraStamp, -1);
    if (meAdded) WriteDescriptionLine(notice.groupId, notice.extraStamp);
    TellInfoPanel(*chat, notice, true);
    chat->UpdateSession(notice.groupId, SessionUpdate::MembersChanged);
}

void CChatCallbackManager::OnMembersRemoved(GroupActionNotice notice) {
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!service || !chat || !messenger) return;
    if (notice.groupName.IsEmpty()) service->GetSessionDisplayName(notice.groupName, notice.groupId, 0);
    if (!messenger->GetGroup(notice.groupId)) return;
    bool meRemoved = false;
    bool actorLeft = false;
    for (const GroupMemberEntry& member : notice.members) {
        meRemoved = meRemoved || IsMyJid(member.jid);
        actorLeft = actorLeft || IsSameTextNoCase(member.jid, notice.actorJid);
    }
    std::vector<GroupMemberEntry> kindOne;
    std::vector<GroupMemberEntry> others;
    SplitByKind(notice.members, kindOne, others);
    const WideText otherNames = JoinNames(others);
    WideText text;
    if (IsMyJid(notice.actorJid)) {
        if (meRemoved) {
            text = GroupString(notice.groupId, 191, 11010);
        } else if (!otherNames.IsEmpty()) {
            text = Format1(GroupString(notice.groupId, 192, 11011), otherNames);
        }
    } else if (meRemoved) {
        text = Format1(GroupString(notice.groupId, 193, 11009), notice.actorName);
    } else if (actorLeft) {
        text = Format1(GroupString(notice.groupId, 194, 11499), notice.actorName);
    } else {
        text = Format2(GroupString(notice.groupId, 195, 11498), notice.actorName, otherNames);
    }
    if (!kindOne.empty()) {
        const WideText part = kindOne.size() >= 2 ? Format1(GroupString(notice.groupId, 33602, 33603), JoinNames(kindOne))
                                                  : Format1(GroupString(notice.groupId, 33600, 33601), JoinNames(kindOne));
        if (!otherNames.IsEmpty()) text += L"\n\n";
        text += part;
    }
    messenger->AddLocalSystemMessage(notice.groupId, WideText(), text, notice.time.ToTimeT(), 22, 1,
                                     notice.systemMessageId, notice.serverTimeMs, notice.extraStamp);
    if (meRemoved) {
        if (!IsMyJid(notice.actorJid) && chat->GetCurrentSessionId() == notice.groupId) {
            chat->ShowChatPageBanner(Format1(LoadResString(2642), notice.groupName), 10000, 2, WideText());
            // The session goes once this notification is over (code 111).
            PostOwnedRecord<NotifyCode::RemovedFromViewedGroup>(std::unique_ptr<WideText>(new WideText(notice.groupId)));
        } else if (messenger->DeleteSession(notice.groupId, 1, 1)) {
            chat->RemoveSession(notice.groupId, 1, 0);
        }
        return;
    }
    ShowSystemLine(*chat, notice.groupId, notice.systemMessageId, text, notice.time, 22);
    TellInfoPanel(*chat, notice, false);
    chat->UpdateSession(notice.groupId, SessionUpdate::MembersChanged);
}

void CChatCallbackManager::OnRemovedFromGroup(const WideText* groupId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (groupId && !groupId->IsEmpty() && messenger) {
        messenger->DeleteSession(*groupId, 1, 1);
        if (chat) chat->RemoveSession(*groupId, 1, 0);
    }
}

void CChatCallbackManager::OnGroupInfoArrived(const GroupActionNotice& notice) {
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatDataManager* data = GetChatDataManager();
    IHostGroup* group = service ? service->GetGroupById(notice.groupId) : nullptr;
    WideText description;
    if (data && data->GetSessionFlag(notice.groupId, 1) && group && group->GetDescriptionInfo(description) &&
        !description.IsEmpty()) {
        data->ClearSessionFlag(notice.groupId, 1);
        WriteDescriptionLine(notice.groupId, notice.extraStamp);
    }
    if (chat) chat->UpdateSession(notice.groupId, SessionUpdate::InfoChanged);
}

void CChatCallbackManager::OnMovedFromGroup(const GroupActionNotice& notice) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (chat && IsMyJid(notice.actorJid)) chat->RemoveSession(notice.groupId, 1, 0);
}

void CChatCallbackManager::OnGroupBanner(const GroupActionNotice& notice) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    // The sink carries the group id third and the name fourth.
    chat->ShowChatPageBanner(Format1(LoadResString(10697), notice.groupName), 10000, 2, WideText());
    chat->RemoveSession(notice.groupId, 1, 0);
}

void CChatCallbackManager::OnOwnerChanged(const GroupActionNotice& notice) {
    CChatDataManager* data = GetChatDataManager();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (IsMyJid(notice.actorJid) && data && data->HasPendingId(notice.groupId)) {
        if (messenger) messenger->LeaveGroup(notice.groupId);
        data->RemovePendingId(notice.groupId);
        return;
    }
    const GroupMemberEntry owner = notice.members.empty() ? GroupMemberEntry() : notice.members.front();
    WideText text;
    if (!notice.actorName.IsEmpty() && !owner.name.IsEmpty()) {
        text = Format2(GroupString(notice.groupId, 10916, 11493), notice.actorName, owner.name);
    }
    WriteSystemLine(notice.groupId, WideText(), text, notice.time, 24, 1, notice.systemMessageId, notice.serverTimeMs,
                    notice.extraStamp, SessionUpdate::DetailsChanged);
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    SendRecord<NotifyCode::BuddyChanged>(notice.actorJid);
    SendRecord<NotifyCode::BuddyChanged>(owner.jid);
}
