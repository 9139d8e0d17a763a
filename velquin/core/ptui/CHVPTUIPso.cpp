#include "ptui/CHVPTUIPso.h"

#include "ptui/SinkNotify.h"
#include "sinks/ConfMessages.h"

void CHVPTUIPso::OnConfProcessMessage(int32_t type, UINT_PTR value, const void* record) {
    if (type == ConfMessage::Invitation)
        return OnConfInvitation(value, static_cast<const ConfInvitationRecord*>(record));
    if (type == ConfMessage::NamedMessage && !record) return;
    CHVPTUI::OnConfProcessMessage(type, value, record);
}

void CHVPTUIPso::ExtOperation5(INT_PTR p1, INT_PTR p2) {
    sinknotify::Send(NotifyCode::HostExtensionPair, static_cast<UINT_PTR>(p1), p2);
}

void CHVPTUIPso::ExtOperation6(INT_PTR p1) {
    sinknotify::Send(NotifyCode::HostExtensionValue, 0, p1);
}

void CHVPTUIPso::ExtOperation7(INT_PTR p1) {
    sinknotify::Send(NotifyCode::HostExtensionValueB, 0, p1);
}

void CHVPTUIPso::OnInviteDialogValue(INT_PTR reserved1, INT_PTR reserved2, int32_t value, int32_t flag) {
    CHVPTUI::OnInviteDialogValue(reserved1, reserved2, value, flag);
}

void CHVPTUIPso::OnSignStateChanged(int32_t signedOutFlag) {
    CHVPTUI::OnSignStateChanged(signedOutFlag);
}

void CHVPTUIPso::OnUpdateAvailable(INT_PTR reserved1, const Cmm::CStringT<wchar_t>& text) {
    updateText_ = text;
    CHVPTUI::OnUpdateAvailable(reserved1, text);
}
