#pragma once

// The sinks the host's chat services call back into. The module owns the
// objects; the host keeps only the pointer it is given (SetSink) until it
// is cleared. The host's calls on them come with the helpers that implement
// them; until then a sink only stands for the module in SetSink.

// The host's notification-settings service.
class IChatNotificationSettingsSink {
public:
    virtual ~IChatNotificationSettingsSink() = default;
};

// The host's unsupported-message service.
class IUnsupportedMessageSink {
public:
    virtual ~IUnsupportedMessageSink() = default;
};

// The host's app-template message service.
class IAppTemplateMessageSink {
public:
    virtual ~IAppTemplateMessageSink() = default;
};

// The host's file-transfer service.
class IFileTransferSink {
public:
    virtual ~IFileTransferSink() = default;
};
