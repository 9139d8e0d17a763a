#pragma once
// The sinks and callbacks the host calls back into. The UI module declares
// them; the host only holds pointers to them.

class IHVPTAppSink;
// Sinks of the host's chat services (notification settings, unsupported
// messages, app-template messages, file transfers).
class IChatNotificationSettingsSink;
class IFileTransferSink;
class ICmmDeviceUIAPI;

namespace ns_unsupport_message {
class UnsupportMessageUICallBack;
}  // namespace ns_unsupport_message

namespace ns_qumo_messager {
class CommonAppUICallback;
class IQumoMessengerUI;
class ThreadDataUI;
class SearchMgrUICallBack;
class AsynReadGroupMemberUICallback;
class IQumoPublicRoomSearchSink;
}  // namespace ns_qumo_messager

namespace qpref {
class IPolicyUpdateObserver;
}  // namespace qpref
