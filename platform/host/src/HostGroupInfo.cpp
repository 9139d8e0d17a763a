// A group's information record: read from the group, changed through the
// messenger.
#include "HostChatObjects.h"
#include "host/HostMessenger.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerHostRecords.h"

namespace {

// The service answers a change of a group's information a moment after it
// took it.
const unsigned kGroupInfoAnswerMs = 30;

}  // namespace

bool HostGroupObject::GetInfoRecord(HostGroupInfoRecord& out) {
    const ns_qumo_messager::qGroupInfo& r = R("Group.GetInfoRecord");
    out.groupId = r.id;
    out.name = r.name;
    out.description = r.description;
    return true;
}

int HostMessenger::ApplyGroupInfo(const HostGroupInfoRecord& record, const WideText& sessionId) {
    Note("Messenger.ApplyGroupInfo", std::wstring(sessionId.c_str()) + L"," + record.description.c_str());
    const int answer = chat.groupInfoAnswer;
    if (!answer) return 0;
    // Taken: the group keeps the new description and every client hears of
    // the change, this one included, as the service tells its members.
    const WideText groupId = sessionId;
    const WideText description = record.description;
    m_mediaEvents.Post("GroupInfoChanged", kGroupInfoAnswerMs, [this, groupId, description]() {
        ns_qumo_messager::qGroupInfo* group = nullptr;
        for (ns_qumo_messager::qGroupInfo& g : m_data->groups)
            if (g.id.CompareNoCase(groupId) == 0) group = &g;
        if (!group) return;
        group->description = description;
        if (!UISink()) return;
        ns_qumo_messager::qGroupRecord change;
        change.result = 1;
        change.texts[0] = m_data->user.jid;
        change.texts[1] = m_data->user.displayName;
        change.texts[2] = group->id;
        change.texts[3] = description;
        UISink()->OnGroupInfoChanged(0, &change);
    });
    return answer;
}
