#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "Cmm/CmmConvert.h"
#include "host/HostSampleData.h"

namespace {

Cmm::CStringT<wchar_t> Text(const Json::Value& v, const char* key) {
    const Json::Value& f = v[key];
    return f.isString() ? Cmm::UTF82W(Cmm::CStringT<char>(f.asCString())) : Cmm::CStringT<wchar_t>();
}

int64_t Number(const Json::Value& v, const char* key, int64_t fallback = 0) {
    const Json::Value& f = v[key];
    return f.isNumeric() ? static_cast<int64_t>(f.asInt64()) : fallback;
}

void ReadUser(const Json::Value& u, HostSampleData::User& out) {
    if (!u.isObject()) return;
    out.id = Text(u, "id");
    out.jid = Text(u, "jid");
    out.email = Text(u, "email");
    out.firstName = Text(u, "firstName");
    out.lastName = Text(u, "lastName");
    out.displayName = Text(u, "displayName");
    out.personalTopic = Text(u, "personalTopic");
    out.roomMeetingNumber = Number(u, "roomMeetingNumber");
    out.hostFlag = static_cast<int>(Number(u, "hostFlag"));
    const Json::Value& options = u["options"];
    for (Json::ArrayIndex i = 0; options.isArray() && i < options.size() && i < 4; ++i)
        out.options[i] = options[i].isNumeric() ? options[i].asUInt() : 0;
}

void ReadHost(const Json::Value& h, HostSampleData::Host& out) {
    if (!h.isObject()) return;
    out.clientId = Text(h, "clientId");
    out.productText = Text(h, "productText");
    out.availableVersion = Text(h, "availableVersion");
    out.updateText = Text(h, "updateText");
    out.linkUrl = Text(h, "linkUrl");
}

void ReadContacts(const Json::Value& list, HostSampleData& d) {
    for (const Json::Value& c : list) {
        if (!c.isObject()) continue;
        ns_qumo_messager::qBuddyInfo b;
        b.jid = Text(c, "jid");
        b.name = Text(c, "name");
        b.email = Text(c, "email");
        b.phone = Text(c, "phone");
        b.presence = static_cast<int32_t>(Number(c, "presence"));
        if (!b.jid.IsEmpty()) d.contacts.push_back(b);
    }
}

void ReadSessions(const Json::Value& list, HostSampleData& d) {
    for (const Json::Value& s : list) {
        if (!s.isObject()) continue;
        ns_qumo_messager::qSessionInfo info;
        info.id = Text(s, "id");
        info.name = Text(s, "name");
        info.isGroup = s["group"].isBool() && s["group"].asBool() ? 1 : 0;
        info.unreadCount = static_cast<int32_t>(Number(s, "unread"));
        if (info.id.IsEmpty()) continue;
        d.sessions.push_back(info);
        for (const Json::Value& m : s["messages"]) {
            if (!m.isObject()) continue;
            ns_qumo_messager::qMessageInfo msg;
            msg.id = Text(m, "id");
            msg.sessionId = info.id;
            msg.senderJid = Text(m, "from");
            msg.body = Text(m, "body");
            msg.time = Number(m, "time");
            d.messages.push_back(msg);
        }
    }
}

void ReadMeetings(const Json::Value& list, HostSampleData& d, int64_t now) {
    for (const Json::Value& m : list) {
        if (!m.isObject()) continue;
        tagHVMeetingItem item;
        item.id = Number(m, "id");
        item.meetingNumber = Number(m, "number");
        item.topic = Text(m, "topic");
        item.startTime = m["startOffsetMinutes"].isNumeric() ? now + Number(m, "startOffsetMinutes") * 60
                                                             : Number(m, "start");
        item.durationMinutes = static_cast<int32_t>(Number(m, "duration", 30));
        item.hostName = Text(m, "host");
        item.joinUrl = Text(m, "joinUrl");
        d.meetings.push_back(item);
    }
}

}  // namespace

bool HostSampleData::LoadFromText(const std::string& json, int64_t now) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) return false;
    HostSampleData d;
    ReadUser(root["user"], d.user);
    ReadHost(root["host"], d.host);
    if (root["contacts"].isArray()) ReadContacts(root["contacts"], d);
    if (root["sessions"].isArray()) ReadSessions(root["sessions"], d);
    if (root["meetings"].isArray()) ReadMeetings(root["meetings"], d, now);
    *this = d;
    return true;
}

bool HostSampleData::LoadFromFile(const std::wstring& path, int64_t now) {
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return false;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) text.append(buf, n);
    fclose(f);
    return LoadFromText(text, now);
}

HostSampleData HostSampleData::BuiltIn(int64_t now) {
    static const char kJson[] = R"({
      "user": {"id": "u-1001", "jid": "ada@chat.kovrano.test", "email": "ada@kovrano.test",
               "firstName": "Ada", "lastName": "Lind", "displayName": "Ada Lind", "roomMeetingNumber": 5551234567},
      "host": {"clientId": "kv-demo-1", "productText": "Kovrano Meetings", "availableVersion": "",
               "linkUrl": "https://kovrano.test/portal"},
      "contacts": [{"jid": "ben@chat.kovrano.test", "name": "Ben Ortiz", "email": "ben@kovrano.test", "presence": 1}],
      "sessions": [{"id": "ben@chat.kovrano.test", "name": "Ben Ortiz", "unread": 1,
                    "messages": [{"id": "m1", "from": "ben@chat.kovrano.test", "body": "Hi Ada!", "time": 1600000000}]}],
      "meetings": [{"id": 1, "number": 81234567890, "topic": "Weekly sync", "startOffsetMinutes": 30, "duration": 45,
                    "host": "Ada Lind"}]
    })";
    HostSampleData d;
    d.LoadFromText(kJson, now);
    return d;
}
