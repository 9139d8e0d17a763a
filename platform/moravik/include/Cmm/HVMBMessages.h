#pragma once
#include "Cmm/CmmString.h"
#include "Cmm/MoravikApi.h"

// Message names of the host's main board.
#define HVMB_MSG_NOTIFY_CLIENT_REGISTRY "com.Qumo.app.mainboard.notifyClientRegistry"
#define HVMB_MSG_NOTIFY_CLIENT_UNREGISTRY "com.Qumo.app.mainboard.notifyClientUnregistry"
#define HVMB_MSG_NOTIFY_AFTER_INIT "com.Qumo.app.mainboard.notifyAfterInit"
#define HVMB_MSG_NOTIFY_BEFORE_TERM "com.Qumo.app.mainboard.notifyBeforeTerm"

// Body of a main-board message: an XML element
//   <HVMBMessage name="<message name>" client="..." reason="..."/>
// ParseMsg accepts a body only when it is well-formed XML whose root is
// HVMBMessage, whose name attribute is this message's name and whose required
// attributes are present and valid. It returns non-zero on success.
class MORAVIK_API CHVMBMessage {
public:
    explicit CHVMBMessage(const char* name) : m_name(name) {}
    // The message name this class parses and builds.
    const char* GetMsgName() const { return m_name; }
    int ParseMsg(const char* message);
    // The body for this message with the current field values.
    Cmm::CStringT<char> BuildMsg() const;

    const Cmm::CStringT<char>& GetClientName() const { return m_client; }
    void SetClientName(const char* client) { m_client = client; }
    int GetReason() const { return m_reason; }
    void SetReason(int reason) { m_reason = reason; }

protected:
    bool m_needsClient = false;

private:
    const char* m_name;
    Cmm::CStringT<char> m_client;
    int m_reason = 0;
};

// A client joined the queue; requires the client attribute.
class MORAVIK_API CHVMBMessage_NotifyClientRegistry : public CHVMBMessage {
public:
    CHVMBMessage_NotifyClientRegistry() : CHVMBMessage(HVMB_MSG_NOTIFY_CLIENT_REGISTRY) { m_needsClient = true; }
};

// A client left the queue; requires the client attribute.
class MORAVIK_API CHVMBMessage_NotifyClientUnRegistry : public CHVMBMessage {
public:
    CHVMBMessage_NotifyClientUnRegistry() : CHVMBMessage(HVMB_MSG_NOTIFY_CLIENT_UNREGISTRY) { m_needsClient = true; }
};

// The host finished starting the user interface.
class MORAVIK_API CHVMBMessage_NotifyAfterInit : public CHVMBMessage {
public:
    CHVMBMessage_NotifyAfterInit() : CHVMBMessage(HVMB_MSG_NOTIFY_AFTER_INIT) {}
};

// The host is about to stop the user interface; optional numeric reason.
class MORAVIK_API CHVMBMessage_NotifyBeforeTerm : public CHVMBMessage {
public:
    CHVMBMessage_NotifyBeforeTerm() : CHVMBMessage(HVMB_MSG_NOTIFY_BEFORE_TERM) {}
};
