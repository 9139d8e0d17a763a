// Messenger group events: results, member changes, owner changes.
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "registry/PTUIAccessors.h"
#include "notification/SinkPayloads.h"
#include "ptui/CHVPTUI.h"
#include "ptui/SinkNotify.h"
#include "sinks/MessengerHostRecords.h"
#include "strings/ResourceStrings.h"

using namespace sinknotify;
using namespace ns_qumo_messager;

namespace {

// The messenger's answers to a group change that have a message of their own.
constexpr int32_t kGroupMemberLimit = 8;     // "The group has reached its member limit."
constexpr int32_t kGroupNotAllowed = 10;     // "You are not allowed to change this group."
constexpr int32_t kGroupMembersOverLimit = 40;  // string 75000, with the limit
constexpr int32_t kGroupInviteOverLimit = 46;  // too many people invited at once (string 33614)

WideText FormatInt(int id, int value) {
    WideText text;
    text.Format(LoadResString(id).GetString(), value);
    return text;
}

std::vector<MemberEntry> CopyMembers(const std::vector<qGroupMember>& members, bool keepFlag = true) {
    std::vector<MemberEntry> out;
    out.reserve(members.size());
    for (const qGroupMember& m : members) out.push_back(MemberEntry{m.id, m.name, keepFlag ? m.flag : 0});
    return out;
}

void CopyTail(GroupActionRecord& rec, const qGroupRecord& host) {
    for (int i = 0; i < 4; ++i) rec.tail[i] = host.tail[i];
}

}  // namespace

WideText CHVPTUI::GroupErrorText(int32_t result, int32_t extra, bool withExtra) {
    switch (result) {
    case kGroupMemberLimit: return LoadResString(181);
    case kGroupNotAllowed: return LoadResString(180);
    case kGroupMembersOverLimit: return FormatInt(75000, withExtra ? extra : 0);
    case kGroupInviteOverLimit: return LoadResString(33614);
    default: return FormatInt(182, result);
    }
}

void CHVPTUI::ShowGroupError(int32_t result, int32_t extra, bool withExtra) {
    CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(nullptr, GroupErrorText(result, extra, withExtra));
}

void CHVPTUI::OnGroupCreated(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qGroupRecord*>(record);
    if (host.result != 0) {
        ShowGroupError(host.result, host.extra, true);
        return;
    }
    // A group the user asked to open right away opens; else the
    // subscribers learn of it.
    IPTUIChatDataManager* data = GetChatSubManager3();
    IPTUIChatManager* chat = GetChatUIManager();
    if (host.openSession && chat && data) {
        if (!host.texts[2].IsEmpty()) chat->OpenChatSession(host.texts[2]);
        data->ClearPendingGroupText();
        return;
    }
    GroupActionRecord rec;
    rec.first = host.texts[0];
    rec.second = host.texts[1];
    rec.third = host.texts[2];
    rec.count1 = host.count1;
    rec.count2 = host.count2;
    rec.fifth = host.texts[4];
    rec.members2 = CopyMembers(host.members);
    rec.sixth = host.texts[4];
    CopyTail(rec, host);
    SendRecord<NotifyCode::GroupCreated>(rec);
}

void CHVPTUI::OnGroupUpdated(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qGroupRecord*>(record);
    if (host.result == 9) {
        tagSimpleDlgParams params;
        params.caption = LoadResString(8015);
        params.title = LoadResString(12025);
        params.description = LoadResString(12026);
        params.firstButton = LoadResString(12027);
        params.topmost = 1;
        CHVWndContainer::GetInstance().ShowSimpleDialog(params);
        return;
    }
    if (host.result != 0) {
        ShowGroupError(host.result, 0, false);
        return;
    }
    GroupActionRecord rec;
    rec.first = host.texts[0];
    rec.second = host.texts[1];
    rec.third = host.texts[2];
    rec.fourth = host.texts[3];
    rec.count1 = host.count1;
    rec.count2 = host.count2;
    rec.sixth = host.texts[5];
    CopyTail(rec, host);
    SendRecord<NotifyCode::GroupRenamed>(rec);
}

void CHVPTUI::OnGroupMemberChange(int32_t a, const WideText& first, const WideText& third, INT_PTR, INT_PTR,
                                  int32_t pair, int32_t c, int32_t d, int32_t e, int32_t f) {
    GroupActionRecord rec;
    rec.first = first;
    rec.third = third;
    rec.count1 = pair;
    rec.tail[0] = c, rec.tail[1] = d, rec.tail[2] = e, rec.tail[3] = f;
    SendRecord<NotifyCode::GroupMembersChanged>(rec, a);
}

void CHVPTUI::OnGroupInfoChanged(int32_t error, const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qGroupRecord*>(record);
    if (host.fullUpdate) {
        qGroupRecord copy = host;
        copy.result = error;
        OnGroupUpdated(&copy);
    }
    if (host.memberUpdate) {
        OnGroupMemberChange(error, host.texts[0], host.texts[2], host.count1, host.count2, host.pair, host.tail[0],
                            host.tail[1], host.tail[2], host.tail[3]);
    }
    SendRecord<NotifyCode::GroupDescriptionChanged>(host, error);
}

void CHVPTUI::OnGroupMembersAdded(int32_t error, const WideText& first, const WideText& third, int32_t pair) {
    if (error != 0) {
        ShowGroupError(error, 0, false);
        return;
    }
    GroupActionRecord rec;
    rec.first = first;
    rec.third = third;
    rec.count1 = pair;
    SendRecord<NotifyCode::GroupEnded>(rec);
}

// The record of a member list change: texts, member lists, integers.
static GroupActionRecord MembersRecord(const qGroupRecord& host, bool bothLists) {
    GroupActionRecord rec;
    rec.first = host.texts[0];
    rec.second = host.texts[1];
    rec.third = host.texts[2];
    rec.fourth = host.texts[3];
    rec.members = CopyMembers(host.members);
    rec.count1 = host.count1;
    rec.count2 = host.count2;
    if (bothLists) rec.members2 = CopyMembers(host.members2);
    rec.fifth = host.texts[4];
    rec.sixth = host.texts[5];
    CopyTail(rec, host);
    return rec;
}

void CHVPTUI::OnGroupMembersRemoved(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qGroupRecord*>(record);
    if (host.result != 0) ShowGroupError(host.result, host.extra, true);
    GroupActionRecord rec = MembersRecord(host, true);
    SendRecord<NotifyCode::GroupMembersAdded>(rec, host.result);
}

void CHVPTUI::OnGroupMembersChanged(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qGroupRecord*>(record);
    if (host.result != 0) ShowGroupError(host.result, 0, false);
    GroupActionRecord rec = MembersRecord(host, false);
    SendRecord<NotifyCode::GroupMembersRemoved>(rec, host.result);
}

void CHVPTUI::OnGroupTextPair(const WideText& third, const WideText& fourth, INT_PTR) {
    GroupActionRecord rec;
    rec.third = third;
    rec.fourth = fourth;
    SendRecord<NotifyCode::GroupBanner>(rec);
}

void CHVPTUI::OnGroupOwnerChanged(int32_t error, const WideText& first, const WideText& third,
                                  const WideText& fourth, int32_t pair) {
    if (error != 0) {
        ShowGroupError(error, 0, false);
        return;
    }
    GroupActionRecord rec;
    rec.first = first;
    rec.third = third;
    rec.fourth = fourth;
    rec.count1 = pair;
    SendRecord<NotifyCode::MovedFromGroup>(rec);
}

void CHVPTUI::OnGroupMembersListed(const void* record) {
    if (!record) return;
    const auto& host = *static_cast<const qGroupRecord*>(record);
    if (host.result != 0) ShowGroupError(host.result, 0, false);
    GroupActionRecord rec;
    rec.first = host.texts[0];
    rec.second = host.texts[1];
    rec.third = host.texts[2];
    rec.members = CopyMembers(host.members, false);
    rec.count1 = host.count1;
    rec.count2 = host.count2;
    CopyTail(rec, host);
    SendRecord<NotifyCode::GroupOwnerChanged>(rec, host.result);
}

void CHVPTUI::OnGroupNoticeThird(const WideText& third) {
    GroupActionRecord rec;
    rec.third = third;
    SendRecord<NotifyCode::GroupInfoArrived>(rec);
}

void CHVPTUI::OnGroupTextNotice(const WideText& third, const WideText& first, int32_t a) {
    GroupActionRecord rec;
    rec.first = first;
    rec.third = third;
    SendRecord<NotifyCode::GroupTextNotice>(rec, a);
}
