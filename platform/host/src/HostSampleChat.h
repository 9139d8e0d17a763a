#pragma once
#include <json/json.h>

#include <string>
#include <vector>

#include "HostFieldReader.h"
#include "host/HostSampleData.h"

// Reading the chat parts of the sample data (contacts', groups', sessions'
// and messages' chat fields, and the chat sections).
namespace hostdata {

void ReadBuddyChatFields(const Json::Value& c, const FieldReader& f, ns_qumo_messager::qBuddyInfo& b);
void ReadGroupChatFields(const Json::Value& g, const FieldReader& f, ns_qumo_messager::qGroupInfo& group);
void ReadSessionChatFields(const Json::Value& s, const FieldReader& f, ns_qumo_messager::qSessionInfo& info);
// A message's reactions go to `chat` (the messenger starts from them).
void ReadMessageChatFields(const Json::Value& m, const FieldReader& f, ns_qumo_messager::qMessageInfo& msg,
                           HostSampleData::ChatSettings& chat, std::vector<std::string>* refused);
// The chat sections of the root: "buddyGroups", "chatSettings",
// "systemNotifications", "giphy", "appRecords", "retention", "fileObjects",
// "pathPolicy" and the sessions' "dataFolder".
void ReadChatSections(const Json::Value& root, HostSampleData& d, std::vector<std::string>* refused);
// What the chat page's further pages read: the files' owners, sizes and
// shares, "personalGroups" and "lastSlashCommand".
void ReadChatPageSections(const Json::Value& root, HostSampleData& d, int64_t now, std::vector<std::string>* refused);
// What an open conversation's panel reads: the "conversation" section.
void ReadConversationSection(const Json::Value& root, HostSampleData& d, std::vector<std::string>* refused);
// A time given as "time" (seconds since 1970) or "minutesAgo" before `now`.
int64_t ReadTime(const FieldReader& f, int64_t now);
// "true;22:00to07:30" as the host's schedule record; false when it does not
// read as one (hours 0-23, minutes 0-59).
bool ParseDndText(const Cmm::CStringT<wchar_t>& text, DndSchedule& out);
// The "appTemplates" section (each message's template as its JSON text)
// and "webFiles".
void ReadAppTemplates(const Json::Value& root, HostSampleData& d);

}  // namespace hostdata
