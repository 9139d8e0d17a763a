#include "services/MainUIServices.h"

void ShowInviteFromPending(INT_PTR) {}

void ShowProxySettingsFromPending() {}

int GetHostLoginState() {
    return 0;
}

ns_qumo_messager::IQumoMessenger* GetHostMessengerFromUI() {
    return nullptr;
}
