#include <json/json.h>

#include <cstdio>
#include <limits>
#include <memory>

#include "Cmm/CmmConvert.h"
#include "host/HostSampleData.h"

namespace {

// Reads the fields of one JSON object. A number that does not fit the field
// it is meant for (a fraction, a value beyond the field's range or of the
// wrong sign) is refused: the field keeps its default and one line naming the
// field goes to `refused`.
class FieldReader {
public:
    FieldReader(const Json::Value& object, std::string path, std::vector<std::string>* refused)
        : object_(object), path_(std::move(path)), refused_(refused) {}

    Cmm::CStringT<wchar_t> Text(const char* key) const {
        const Json::Value& f = object_[key];
        return f.isString() ? Cmm::UTF82W(Cmm::CStringT<char>(f.asCString())) : Cmm::CStringT<wchar_t>();
    }
    int64_t Int64(const char* key, int64_t fallback = 0) const {
        int64_t value = fallback;
        Int64If(key, value);
        return value;
    }
    // True (and `out` set) when the field holds a 64-bit integer.
    bool Int64If(const char* key, int64_t& out) const {
        const Json::Value& f = object_[key];
        if (!Usable(f, key)) return false;
        if (!f.isInt64()) return Refuse(key, f), false;
        out = f.asInt64();
        return true;
    }
    int32_t Int32(const char* key, int32_t fallback = 0) const {
        const Json::Value& f = object_[key];
        if (!Usable(f, key)) return fallback;
        if (!f.isInt()) return Refuse(key, f), fallback;
        return f.asInt();
    }
    // An element of an array of unsigned 32-bit numbers.
    uint32_t UInt32At(const Json::Value& array, Json::ArrayIndex i, const char* key) const {
        const Json::Value& f = array[i];
        const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        if (!Usable(f, name.c_str())) return 0;
        if (!f.isUInt()) return Refuse(name.c_str(), f), 0;
        return f.asUInt();
    }
    // Refuses the field `key` with the value shown as `value`.
    void RefuseField(const char* key, const std::string& value) const {
        if (refused_)
            refused_->push_back("sample data: field \"" + path_ + key + "\" is out of range (" + value + "), ignored");
    }

private:
    // Missing fields are silent; anything that is not a number is refused.
    bool Usable(const Json::Value& f, const char* key) const {
        if (f.isNull()) return false;
        if (f.isNumeric()) return true;
        Refuse(key, f);
        return false;
    }
    void Refuse(const char* key, const Json::Value& f) const {
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        writer["precision"] = 15;
        std::string value = Json::writeString(writer, f);
        if (value.size() > 40) value = value.substr(0, 40) + "...";
        RefuseField(key, value);
    }
    const Json::Value& object_;
    std::string path_;
    std::vector<std::string>* refused_;
};

std::string Path(const char* list, Json::ArrayIndex index) {
    return std::string(list) + "[" + std::to_string(index) + "].";
}

void ReadUser(const Json::Value& u, HostSampleData::User& out, std::vector<std::string>* refused) {
    if (!u.isObject()) return;
    const FieldReader f(u, "user.", refused);
    out.id = f.Text("id");
    out.jid = f.Text("jid");
    out.email = f.Text("email");
    out.firstName = f.Text("firstName");
    out.lastName = f.Text("lastName");
    out.displayName = f.Text("displayName");
    out.personalTopic = f.Text("personalTopic");
    out.roomMeetingNumber = f.Int64("roomMeetingNumber");
    out.hostFlag = f.Int32("hostFlag");
    const Json::Value& options = u["options"];
    for (Json::ArrayIndex i = 0; options.isArray() && i < options.size() && i < 4; ++i)
        out.options[i] = f.UInt32At(options, i, "options");
}

void ReadHost(const Json::Value& h, HostSampleData::Host& out, std::vector<std::string>* refused) {
    if (!h.isObject()) return;
    const FieldReader f(h, "host.", refused);
    out.clientId = f.Text("clientId");
    out.productText = f.Text("productText");
    out.availableVersion = f.Text("availableVersion");
    out.updateText = f.Text("updateText");
    out.linkUrl = f.Text("linkUrl");
}

void ReadContacts(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& c = list[i];
        if (!c.isObject()) continue;
        const FieldReader f(c, Path("contacts", i), refused);
        ns_qumo_messager::qBuddyInfo b;
        b.jid = f.Text("jid");
        b.name = f.Text("name");
        b.email = f.Text("email");
        b.phone = f.Text("phone");
        b.presence = f.Int32("presence");
        if (!b.jid.IsEmpty()) d.contacts.push_back(b);
    }
}

// Directory contacts: "phones" maps phone types ("1".."16") to numbers,
// "addresses" maps labels to further addresses. Keys that are not a number
// from 1 to 99 are refused one by one.
void ReadDirectory(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& c = list[i];
        if (!c.isObject()) continue;
        const std::string path = Path("directory", i);
        const FieldReader f(c, path, refused);
        HostSampleData::DirectoryContact contact;
        contact.id = f.Text("id");
        contact.kind = f.Int32("kind");
        contact.firstName = f.Text("firstName");
        contact.lastName = f.Text("lastName");
        contact.email = f.Text("email");
        const Json::Value& phones = c["phones"];
        if (phones.isObject()) {
            for (const std::string& key : phones.getMemberNames()) {
                char* end = nullptr;
                const long type = strtol(key.c_str(), &end, 10);
                if (key.empty() || *end || type < 1 || type > 99 || !phones[key].isString()) {
                    if (refused) refused->push_back(path + "phones." + key);
                    continue;
                }
                contact.phones[static_cast<int>(type)] = Cmm::UTF82W(Cmm::CStringT<char>(phones[key].asCString()));
            }
        }
        const Json::Value& addresses = c["addresses"];
        if (addresses.isObject()) {
            for (const std::string& key : addresses.getMemberNames()) {
                if (!addresses[key].isString()) continue;
                contact.addresses[Cmm::UTF82W(Cmm::CStringT<char>(key.c_str()))] =
                    Cmm::UTF82W(Cmm::CStringT<char>(addresses[key].asCString()));
            }
        }
        if (!contact.id.IsEmpty()) d.directory.push_back(contact);
    }
}

void ReadMessages(const Json::Value& list, const std::string& path, const ns_qumo_messager::qSessionInfo& session,
                  HostSampleData& d, std::vector<std::string>* refused) {
    if (!list.isArray()) return;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& m = list[i];
        if (!m.isObject()) continue;
        const FieldReader f(m, path + "messages[" + std::to_string(i) + "].", refused);
        ns_qumo_messager::qMessageInfo msg;
        msg.id = f.Text("id");
        msg.sessionId = session.id;
        msg.senderJid = f.Text("from");
        msg.body = f.Text("body");
        msg.time = f.Int64("time");
        d.messages.push_back(msg);
    }
}

void ReadSessions(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& s = list[i];
        if (!s.isObject()) continue;
        const std::string path = Path("sessions", i);
        const FieldReader f(s, path, refused);
        ns_qumo_messager::qSessionInfo info;
        info.id = f.Text("id");
        info.name = f.Text("name");
        info.isGroup = s["group"].isBool() && s["group"].asBool() ? 1 : 0;
        info.unreadCount = f.Int32("unread");
        if (info.id.IsEmpty()) continue;
        d.sessions.push_back(info);
        ReadMessages(s["messages"], path, info, d, refused);
    }
}

// A start given in minutes from now, when the result stays a time.
bool StartFromOffset(int64_t now, int64_t minutes, int64_t& out) {
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 120;
    if (minutes > kLimit || minutes < -kLimit || now > kLimit || now < -kLimit) return false;
    out = now + minutes * 60;
    return true;
}

void ReadMeetings(const Json::Value& list, HostSampleData& d, int64_t now, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& m = list[i];
        if (!m.isObject()) continue;
        const FieldReader f(m, Path("meetings", i), refused);
        tagHVMeetingItem item;
        item.id = f.Int64("id");
        item.meetingNumber = f.Int64("number");
        item.topic = f.Text("topic");
        item.startTime = f.Int64("start");
        int64_t minutes = 0;
        if (f.Int64If("startOffsetMinutes", minutes) && !StartFromOffset(now, minutes, item.startTime))
            f.RefuseField("startOffsetMinutes", std::to_string(minutes));
        item.durationMinutes = f.Int32("duration", 30);
        item.hostName = f.Text("host");
        item.joinUrl = f.Text("joinUrl");
        d.meetings.push_back(item);
    }
}

}  // namespace

bool HostSampleData::LoadFromText(const std::string& json, int64_t now) {
    Json::CharReaderBuilder builder;
    // The sample data nests a few levels; a deeper text is malformed.
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    try {
        if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) return false;
        HostSampleData d;
        ReadUser(root["user"], d.user, &d.refused);
        ReadHost(root["host"], d.host, &d.refused);
        if (root["contacts"].isArray()) ReadContacts(root["contacts"], d, &d.refused);
        if (root["sessions"].isArray()) ReadSessions(root["sessions"], d, &d.refused);
        if (root["directory"].isArray()) ReadDirectory(root["directory"], d, &d.refused);
        if (root["meetings"].isArray()) ReadMeetings(root["meetings"], d, now, &d.refused);
        *this = d;
        return true;
    } catch (const std::exception&) {
        // jsoncpp reports what it cannot read (too deep, for one) by throwing.
        return false;
    }
}

bool HostSampleData::LoadFromFile(const std::wstring& path, int64_t now) {
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return false;
    std::string text;
    char buf[4096];
    size_t n;
    bool failed = false;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) text.append(buf, n);
    failed = ferror(f) != 0;
    fclose(f);
    return !failed && LoadFromText(text, now);
}

HostSampleData HostSampleData::BuiltIn(int64_t now) {
    static const char kJson[] = R"({
      "user": {"id": "u-1001", "jid": "ada@chat.kovrano.test", "email": "ada@kovrano.test",
               "firstName": "Ada", "lastName": "Lind", "displayName": "Ada Lind", "roomMeetingNumber": 5551234567},
      "host": {"clientId": "kv-demo-1", "productText": "Kovrano Meetings", "availableVersion": "",
               "linkUrl": "https://kovrano.test/portal"},
      "contacts": [{"jid": "ben@chat.kovrano.test", "name": "Ben Ortiz", "email": "ben@kovrano.test", "presence": 1}],
      "directory": [{"id": "cleo@chat.kovrano.test", "kind": 1, "firstName": "Cleo", "lastName": "Maas",
                     "email": "cleo@kovrano.test", "phones": {"1": "+1 555 0100", "12": "+1 555 0101"},
                     "addresses": {"Office": "Building 2"}}],
      "sessions": [{"id": "ben@chat.kovrano.test", "name": "Ben Ortiz", "unread": 1,
                    "messages": [{"id": "m1", "from": "ben@chat.kovrano.test", "body": "Hi Ada!", "time": 1600000000}]}],
      "meetings": [{"id": 1, "number": 81234567890, "topic": "Weekly sync", "startOffsetMinutes": 30, "duration": 45,
                    "host": "Ada Lind"}]
    })";
    HostSampleData d;
    d.LoadFromText(kJson, now);
    return d;
}
