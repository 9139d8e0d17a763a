#include "Cmm/CmmTime.h"
#include "HostChatObjects.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerHostRecords.h"

// In-place edits of sent text messages: the messenger takes the edit (or
// refuses it, as scripted) and reports the end later with the
// message-edited event, as the service does once it answered.

int HostSessionObject::EditMessage(const HostEditMessageParams& params) {
    R("Session.EditMessage", std::wstring(params.messageId.c_str()) + L"," + params.body.c_str());
    if (!m_m->m_editAnswer) return 0;
    size_t held = FindHeldMessage(MessageKey::AltId, params.messageId, 0);
    if (held == kNoMessage) held = FindHeldMessage(MessageKey::Id, params.messageId, 0);
    if (held == kNoMessage) return 0;
    HostMessenger* m = m_m;
    const WideText sessionId = Record().id;
    const WideText messageId = m->m_data->messages[held].id;
    const HostEditMessageParams edit = params;
    const int result = m->m_editResult;
    m->m_mediaEvents.Post("MessageEdited", m->m_editDelayMs, [m, sessionId, messageId, edit, result]() {
        ns_qumo_messager::qMessageInfo* message = m->MessageRecord(sessionId, messageId);
        if (result == 0 && message) {
            message->body = edit.body;
            message->mentions = edit.mentions;
            message->fontStyles = edit.fontStyles;
            message->editTimeMs = Cmm::Time::Now().ToTimeT() * 1000;
        }
        if (!m->UISink()) return;
        // The edit sink's record: session, message; done or not.
        ns_qumo_messager::qMessageChangeRecord change{WideText(), sessionId, messageId};
        m->UISink()->OnMessageDeleted(&change, result == 0 ? 1 : 0);
    });
    return m->m_editAnswer;
}
