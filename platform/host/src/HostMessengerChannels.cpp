// The messenger's channels: the public-channel search with its pages and
// joins, member limits and organizations, and the requests that change a
// channel (settings, leave, delete), each answered with its group notice.
#include <algorithm>

#include "HostChatObjects.h"
#include "host/HostMessenger.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerCallbacks.h"
#include "sinks/MessengerHostRecords.h"

using ns_qumo_messager::qGroupInfo;
using ns_qumo_messager::qGroupRecord;
using ns_qumo_messager::qPublicRoomInfo;

namespace {

std::wstring ChannelKey(const Cmm::CStringT<wchar_t>& text) {
    Cmm::CStringT<wchar_t> copy(text);
    return copy.MakeLower().c_str();
}

}  // namespace

bool HostGroupObject::GetGroupSettings(GroupSettings& out) {
    const qGroupInfo& r = R("Group.GetGroupSettings");
    out.name = r.name;
    out.secondText = r.description;
    out.isPublic = r.publicChannel;
    // A public channel is open to the own organization as a whole.
    out.organizationOnly = r.publicChannel ? 1 : r.organizationOnly;
    out.historyAccess = r.historyAccess;
    out.renameFlag = 0;
    return true;
}

// ---- the public-channel search ------------------------------------------------------------

const std::vector<qPublicRoomInfo>& HostMessenger::ServerRooms() const {
    return m_serverRoomsSet ? m_serverRooms : m_data->publicChannels;
}

int HostMessenger::HasMoreResults() {
    m_log->Record("PublicRoomSearch.HasMoreResults");
    return m_handedOut < m_matches.size() ? 1 : 0;
}

int HostMessenger::SearchNextPage() {
    m_log->Record("PublicRoomSearch.SearchNextPage");
    if (m_handedOut >= m_matches.size()) return 0;
    HandOutPage();
    return 1;
}

void HostMessenger::HandOutPage() {
    const size_t page = static_cast<size_t>(std::max(1, channels.pageSize));
    const size_t end = std::min(m_matches.size(), m_handedOut + page);
    for (size_t i = m_handedOut; i < end; ++i) m_rooms.push_back(m_matches[i]);
    m_handedOut = end;
    m_searching = 1;
    PostSearchAnswer();
}

void HostMessenger::PostSearchAnswer() {
    if (m_searchAnswer) m_channelEvents.Cancel(m_searchAnswer);
    m_searchAnswer = m_channelEvents.Post("PublicRoomSearchResult", channels.answerDelayMs, [this]() {
        m_searchAnswer = 0;
        m_searching = 0;
        const INT_PTR more = m_handedOut < m_matches.size() ? 1 : 0;
        if (m_roomSink) m_roomSink->OnPublicRoomSearchResult(channels.searchCode, 0, more);
    });
}

void HostMessenger::AnswerJoin(const WideText& key) {
    // Answered later, to whichever sink is set then: a join may outlive the
    // window that asked.
    const int32_t failure = channels.joinFailure;
    const int32_t code = channels.joinCode;
    m_channelEvents.Post("PublicRoomJoin", channels.answerDelayMs, [this, key, failure, code]() {
        if (failure != 0) {
            if (m_roomSink) m_roomSink->OnPublicRoomSearchPair(ns_qumo_messager::PublicRoomSearchPair{failure, key});
            return;
        }
        if (code == 0) {
            for (const qPublicRoomInfo& room : ServerRooms())
                if (ChannelKey(room.key) == ChannelKey(key)) JoinChannel(room);
        }
        if (m_roomSink) m_roomSink->OnPublicRoomSearchState(key, code);
    });
}

void HostMessenger::JoinChannel(const qPublicRoomInfo& room) {
    const WideText me = m_data->user.jid;
    qGroupInfo* group = GroupRecord(room.key);
    if (!group) {
        qGroupInfo added;
        added.id = room.key;
        added.name = room.name;
        added.isChannel = 1;
        added.publicChannel = 1;
        m_data->groups.push_back(added);
        group = &m_data->groups.back();
    }
    group->membership = 1;
    bool listed = false;
    for (const WideText& member : group->members) listed = listed || ChannelKey(member) == ChannelKey(me);
    if (!listed) group->members.push_back(me);
    if (!SessionRecord(room.key)) {
        ns_qumo_messager::qSessionInfo session;
        session.id = room.key;
        session.name = room.name;
        session.isGroup = 1;
        m_data->sessions.push_back(session);
    }
}

// ---- limits and organizations -------------------------------------------------------------

bool HostMessenger::GetGroupMemberLimits(int32_t& publicLimit, int32_t& privateLimit) {
    Note("Messenger.GetGroupMemberLimits");
    if (channels.publicLimit < 0 || channels.privateLimit < 0) return false;
    publicLimit = channels.publicLimit;
    privateLimit = channels.privateLimit;
    return true;
}

int HostMessenger::IsSameOrganization(const WideText& jid) {
    Note("Messenger.IsSameOrganization", jid.c_str());
    return channels.otherOrganization.count(ChannelKey(jid)) ? 0 : 1;
}

int HostMessenger::IsGroupNameTaken(const GroupSettings& settings) {
    Note("Messenger.IsGroupNameTaken", settings.name.c_str());
    const std::wstring name = ChannelKey(settings.name);
    for (const qGroupInfo& group : m_data->groups)
        if (!name.empty() && ChannelKey(group.name) == name) return 1;
    return 0;
}

// ---- requests that change a channel -------------------------------------------------------

void HostMessenger::RaiseGroupEvent(const char* name, std::function<void(ns_qumo_messager::IQumoMessengerUI&)> fn) {
    m_channelEvents.Post(name, channels.answerDelayMs, [this, fn]() {
        if (m_sink) fn(*m_sink);
    });
}

int HostMessenger::ModifyGroup(const WideText& groupId, const GroupSettings& settings) {
    Note("Messenger.ModifyGroup", std::wstring(groupId.c_str()) + L"," + settings.name.c_str() + L"," +
                                      std::to_wstring(settings.isPublic) + L"," + std::to_wstring(settings.organizationOnly) + L"," +
                                      std::to_wstring(settings.historyAccess) + L"," + std::to_wstring(settings.renameFlag));
    qGroupInfo* group = GroupRecord(groupId);
    if (!channels.modifyAnswer || !group) return 0;
    group->name = settings.name;
    group->publicChannel = settings.isPublic ? 1 : 0;
    group->organizationOnly = settings.organizationOnly ? 1 : 0;
    group->historyAccess = settings.historyAccess ? 1 : 0;
    qGroupRecord record;
    record.texts[0] = m_data->user.jid;
    record.texts[1] = m_data->user.displayName;
    record.texts[2] = group->id;
    record.texts[3] = group->name;
    RaiseGroupEvent("GroupRenamed", [record](ns_qumo_messager::IQumoMessengerUI& sink) { sink.OnGroupUpdated(&record); });
    return channels.modifyAnswer;
}

int HostMessenger::LeaveGroup(const WideText& groupId) {
    Note("Messenger.LeaveGroup", groupId.c_str());
    qGroupInfo* group = GroupRecord(groupId);
    if (!channels.leaveAnswer || !group) return 0;
    const WideText me = m_data->user.jid;
    auto& members = group->members;
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&me](const WideText& id) { return ChannelKey(id) == ChannelKey(me); }),
                  members.end());
    group->membership = 0;
    qGroupRecord record;
    record.texts[0] = me;
    record.texts[1] = m_data->user.displayName;
    record.texts[2] = group->id;
    record.texts[3] = group->name;
    record.members.push_back(ns_qumo_messager::qGroupMember{me, m_data->user.displayName, 0});
    RaiseGroupEvent("GroupMembersRemoved",
                    [record](ns_qumo_messager::IQumoMessengerUI& sink) { sink.OnGroupMembersChanged(&record); });
    return channels.leaveAnswer;
}

int HostMessenger::DeleteGroup(const WideText& groupId) {
    Note("Messenger.DeleteGroup", groupId.c_str());
    qGroupInfo* group = GroupRecord(groupId);
    if (!channels.deleteAnswer || !group) return 0;
    group->membership = 0;
    const WideText me = m_data->user.jid;
    const WideText id = group->id;
    RaiseGroupEvent("GroupEnded", [me, id](ns_qumo_messager::IQumoMessengerUI& sink) {
        sink.OnGroupMembersAdded(0, me, id, 0);
    });
    return channels.deleteAnswer;
}

void HostMessenger::AnnounceChannel(const GroupCreateParams& params) {
    const WideText me = m_data->user.jid;
    WideText id;
    id.Format(L"channel-new-%d@conference.kovrano.test", m_nextId++);
    qGroupInfo group;
    group.id = id;
    group.name = params.name;
    group.members = params.members;
    group.ownerJid = me;
    group.isChannel = 1;
    group.publicChannel = params.options == 14 ? 1 : 0;
    group.organizationOnly = params.options == 12 ? 1 : 0;
    qGroupRecord record;
    record.texts[0] = me;
    record.texts[1] = m_data->user.displayName;
    record.texts[2] = id;
    record.texts[3] = params.name;
    for (const WideText& member : params.members) record.members.push_back(ns_qumo_messager::qGroupMember{member, WideText(), 0});
    m_channelEvents.Post("GroupCreated", channels.answerDelayMs, [this, group, record]() {
        if (!GroupRecord(group.id)) m_data->groups.push_back(group);
        if (m_sink) m_sink->OnGroupCreated(&record);
    });
}
