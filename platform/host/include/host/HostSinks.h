#pragma once
// The sinks and callbacks the host calls back into. The UI module declares
// them; the host only holds pointers to them.

class IHVPTAppSink;
// Sinks of the host's chat services (notification settings, unsupported
// messages, app-template messages, file transfers).
class IChatNotificationSettingsSink;
class IUnsupportedMessageSink;
class IAppTemplateMessageSink;
class IFileTransferSink;
class ICmmDeviceUIAPI;

namespace ns_qumo_messager {
class IQumoMessengerUI;
class ThreadDataUI;
class SearchMgrUICallBack;
class AsynReadGroupMemberUICallback;
class IQumoPublicRoomSearchSink;
}  // namespace ns_qumo_messager

namespace qpref {
class IPolicyUpdateObserver;
}  // namespace qpref
