// Reading what the chat page's further pages need of the sample data: the
// shared files' owners and shares, personal contact groups and the last
// slash command.
#include "HostSampleChat.h"

namespace hostdata {

namespace {

// Seconds since 1970 to milliseconds; times that would not fit are refused
// by the caller (kept 0).
bool SecondsToMs(int64_t seconds, int64_t& out) {
    constexpr int64_t kLimit = INT64_MAX / 1000;
    if (seconds < 0 || seconds > kLimit) return false;
    out = seconds * 1000;
    return true;
}

void ReadFileShares(const Json::Value& file, const std::string& path, HostSampleData::FileObject& out, int64_t now,
                    std::vector<std::string>* refused) {
    const FieldReader f(file, path, refused);
    out.owner = f.Text("owner");
    out.size = f.Int64("size");
    out.withdrawn = f.Int32("withdrawn");
    const Json::Value& shares = file["shares"];
    for (Json::ArrayIndex i = 0; shares.isArray() && i < shares.size(); ++i) {
        if (!shares[i].isObject()) continue;
        const FieldReader sf(shares[i], path + "shares[" + std::to_string(i) + "].", refused);
        const Cmm::CStringT<wchar_t> session = sf.Text("session");
        int64_t ms = 0;
        const int64_t seconds = ReadTime(sf, now);
        if (!SecondsToMs(seconds, ms)) {
            sf.RefuseField("time", std::to_string(seconds));
            continue;
        }
        if (!session.IsEmpty()) out.shares.emplace_back(session, ms);
    }
}

}  // namespace

void ReadChatPageSections(const Json::Value& root, HostSampleData& d, int64_t now, std::vector<std::string>* refused) {
    const Json::Value& files = root["fileObjects"];
    // The files were read in order, those without an id left out.
    size_t next = 0;
    for (Json::ArrayIndex i = 0; files.isArray() && i < files.size() && next < d.fileObjects.size(); ++i) {
        if (!files[i].isObject()) continue;
        const FieldReader f(files[i], Path("fileObjects", i), nullptr);
        if (f.Text("id") != d.fileObjects[next].id) continue;
        ReadFileShares(files[i], Path("fileObjects", i), d.fileObjects[next++], now, refused);
    }
    const Json::Value& groups = root["personalGroups"];
    for (Json::ArrayIndex i = 0; groups.isArray() && i < groups.size(); ++i) {
        if (!groups[i].isObject()) continue;
        const FieldReader f(groups[i], Path("personalGroups", i), refused);
        HostSampleData::PersonalGroup group{f.Text("id"), f.Text("name"), TextList(groups[i]["members"])};
        if (group.id.IsEmpty()) group.id = (L"personal-group-" + std::to_wstring(i + 1)).c_str();
        group.jid = f.Text("jid");
        if (group.jid.IsEmpty()) group.jid = PersonalGroupJid(group.id);
        d.personalGroups.push_back(group);
    }
    d.lastSlashCommand = FieldReader(root, "", refused).Text("lastSlashCommand");
    ReadConversationSection(root, d, refused);
}

void ReadConversationSection(const Json::Value& root, HostSampleData& d, std::vector<std::string>* refused) {
    const Json::Value& section = root["conversation"];
    if (!section.isObject()) return;
    const FieldReader f(section, "conversation.", refused);
    d.dataFolderRoot = f.Text("dataFolderRoot");
    d.defaultRobot = f.Text("defaultRobot");
    const Json::Value& kinds = section["cloudStorages"];
    // A refused entry is reported by the reader and left out.
    for (Json::ArrayIndex i = 0; kinds.isArray() && i < kinds.size(); ++i)
        if (kinds[i].isInt()) d.cloudStorageKinds.push_back(kinds[i].asInt());
        else f.UInt32At(kinds, i, "cloudStorages");
    const Json::Value& links = section["cloudLinks"];
    for (const std::string& kind : links.isObject() ? links.getMemberNames() : std::vector<std::string>()) {
        char* end = nullptr;
        const long k = strtol(kind.c_str(), &end, 10);
        if (kind.empty() || *end || !links[kind].isString()) {
            f.RefuseField("cloudLinks", kind);
            continue;
        }
        d.cloudStorageLinks[static_cast<int32_t>(k)] = FieldReader(links, "", nullptr).Text(kind.c_str());
    }
    const Json::Value& results = section["sendResults"];
    for (Json::ArrayIndex i = 0; results.isArray() && i < results.size(); ++i)
        if (results[i].isInt()) d.sendResults.push_back(results[i].asInt());
        else f.UInt32At(results, i, "sendResults");
}

}  // namespace hostdata
