#pragma once

#include <windows.h>

namespace ns_qumo_messager {
class IQumoMessenger;
}

// Services of the main UI object that the window container and the sinks
// use. Until they are built each is a no-op.

// Shows (or, for invitation kind 99, closes) the invite dialog for the
// pending invitation; `value` is notification 70's value.
void ShowInviteFromPending(INT_PTR value);
// Opens the proxy settings window with the pending proxy request.
void ShowProxySettingsFromPending();
// The host's login state as the module sees it; 0 without a host.
int GetHostLoginState();
// The host's messenger (IHVPTAppAPI::GetMessenger), or null.
ns_qumo_messager::IQumoMessenger* GetHostMessengerFromUI();
