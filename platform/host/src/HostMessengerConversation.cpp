// What an open conversation's panel asks the messenger: syncs and group
// updates (recorded only), the peer value, the info panel's state, the
// default robot, sent slash commands and the cloud storages to upload from.
#include "host/HostMessenger.h"

namespace {

std::wstring Lower(const Cmm::CStringT<wchar_t>& text) {
    Cmm::CStringT<wchar_t> copy(text);
    return copy.MakeLower().c_str();
}

}  // namespace

void HostMessenger::RequestSessionSync(const WideList& ids, int option) {
    std::wstring args;
    for (const WideText& id : ids) args += std::wstring(id.c_str()) + L";";
    Note("Messenger.RequestSessionSync", args + L"," + std::to_wstring(option));
}

int HostMessenger::GetSessionPeerValue(const WideText& sessionId) {
    Note("Messenger.GetSessionPeerValue", sessionId.c_str());
    auto it = chat.peerValues.find(Lower(sessionId));
    return it == chat.peerValues.end() ? 0 : it->second;
}

void HostMessenger::RequestGroupUpdate(const WideText& groupId) {
    Note("Messenger.RequestGroupUpdate", groupId.c_str());
}

void HostMessenger::SetInfoPanelHidden(const WideText& sessionId, int hidden) {
    Note("Messenger.SetInfoPanelHidden", std::wstring(sessionId.c_str()) + L"," + std::to_wstring(hidden));
    if (!sessionId.IsEmpty()) m_infoPanelHidden[Lower(sessionId)] = hidden ? 1 : 0;
}

int HostMessenger::IsInfoPanelHidden(const WideText& sessionId) const {
    auto it = m_infoPanelHidden.find(Lower(sessionId));
    if (it != m_infoPanelHidden.end()) return it->second;
    // A group of the sample data may keep its panel open from the start.
    const ns_qumo_messager::qGroupInfo* group =
        chat.groupInfoPanelFlags ? const_cast<HostMessenger*>(this)->GroupRecord(sessionId) : nullptr;
    return group && group->infoPanelOpen ? 0 : chat.infoPanelClosedByDefault;
}

HostMessenger::WideText HostMessenger::GetDefaultRobotJid() {
    Note("Messenger.GetDefaultRobotJid");
    return chat.defaultRobot;
}

void HostMessenger::RecordSlashCommand(const HostSlashCommandRecord& record) {
    Note("Messenger.RecordSlashCommand",
         std::wstring(record.ownerId.c_str()) + L"," + record.text.c_str() + L"," + record.extra.c_str());
    m_data->lastSlashCommand = record.text;
}

void HostMessenger::GetCloudStorageKinds(std::vector<int32_t>& out) {
    Note("Messenger.GetCloudStorageKinds");
    out = chat.cloudStorageKinds;
}

int HostMessenger::GetCloudStorageLink(const HostCloudLinkRequest& request, WideText& out) {
    Note("Messenger.GetCloudStorageLink", std::to_wstring(request.kind) + L"," + request.sessionId.c_str() + L"," +
                                              request.threadId.c_str());
    auto it = chat.cloudStorageLinks.find(request.kind);
    out = it == chat.cloudStorageLinks.end() ? WideText() : it->second;
    return out.IsEmpty() ? 0 : 1;
}
