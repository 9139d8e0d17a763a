#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// The sinks the host's chat services call back into. The module owns the
// objects; the host keeps only the pointer it is given (SetSink) until it
// is cleared.

// The host's notification-settings service: one call for each setting that
// changed, in the host's slot order; none takes or returns a value.
class IChatNotificationSettingsSink {
public:
    virtual ~IChatNotificationSettingsSink() = default;
    virtual void OnNotifyModeChanged() = 0;
    virtual void OnGroupExceptionsChanged() = 0;
    virtual void OnSoundOptionChanged() = 0;
    virtual void OnContactExceptionsChanged() = 0;
    virtual void OnPreviewOptionChanged() = 0;
    virtual void OnGroupLevelsChanged() = 0;
    virtual void OnKeywordsChanged() = 0;
    virtual void OnDndScheduleChanged() = 0;
    virtual void OnUnreadFirstChanged() = 0;
    virtual void OnUnreadBadgeChanged() = 0;
    virtual void OnChannelUnreadBadgeChanged() = 0;
    virtual void OnMessagePositionChanged() = 0;
    virtual void OnSilentInMeetingChanged() = 0;
};

namespace ns_unsupport_message {

// The host's unsupported-message service reports the server's answer to a
// request for a displayable form of a message.
class UnsupportMessageUICallBack {
public:
    virtual ~UnsupportMessageUICallBack() = default;
    // `extra` is the host's and passed on unread.
    virtual void OnUnsupportedMessageResult(int32_t result, const Cmm::CStringT<wchar_t>& extra,
                                            const Cmm::CStringT<wchar_t>& sessionId,
                                            const Cmm::CStringT<wchar_t>& messageId) = 0;
};

}  // namespace ns_unsupport_message

namespace ns_qumo_messager {

// The host's app-template message service: app-built messages whose content
// and actions changed on the server. The arguments stay the host's and are
// valid only during the call. The host never deletes its callback, so the
// interface has no destructor slot: its first two places are operations, and
// the module deletes its object through the object's own type.
class CommonAppUICallback {
public:
    virtual void OnAppEventA(UINT_PTR first, UINT_PTR second) = 0;
    virtual void OnAppEventB(UINT_PTR first, UINT_PTR second) = 0;
    virtual void OnTemplateMessageChanged(INT_PTR first, UINT_PTR second) = 0;
    virtual void OnSelectElementChanged(INT_PTR first, UINT_PTR second) = 0;
    virtual void OnTemplateActionResult(INT_PTR first, UINT_PTR second) = 0;
    virtual void OnFieldValueChanged(INT_PTR first, UINT_PTR second) = 0;
    virtual void OnFieldValueCleared(INT_PTR first, UINT_PTR second) = 0;
    virtual void OnTemplateMessageRefresh(UINT_PTR messageKey) = 0;
    virtual void OnTemplateMessageRemoved(UINT_PTR messageKey) = 0;

protected:
    ~CommonAppUICallback() = default;
};

}  // namespace ns_qumo_messager

// The host's file-transfer service.
class IFileTransferSink {
public:
    virtual ~IFileTransferSink() = default;
};
