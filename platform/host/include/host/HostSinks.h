#pragma once
// The sinks and callbacks the host calls back into. The UI module declares
// them; the host only holds pointers to them.

class IHVPTAppSink;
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
