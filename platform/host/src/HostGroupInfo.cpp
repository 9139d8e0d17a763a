// A group's information record: read from the group, changed through the
// messenger.
#include "HostChatObjects.h"
#include "host/HostMessenger.h"

bool HostGroupObject::GetInfoRecord(HostGroupInfoRecord& out) {
    const ns_qumo_messager::qGroupInfo& r = R("Group.GetInfoRecord");
    out.groupId = r.id;
    out.name = r.name;
    out.description = r.description;
    return true;
}

int HostMessenger::ApplyGroupInfo(const HostGroupInfoRecord& record, const WideText& sessionId) {
    Note("Messenger.ApplyGroupInfo", std::wstring(sessionId.c_str()) + L"," + record.description.c_str());
    return chat.groupInfoAnswer;
}
