#include "HostSampleChat.h"

#include <cwchar>
#include <string>

namespace hostdata {
namespace {

bool Flag(const Json::Value& object, const char* key) {
    const Json::Value& v = object[key];
    return (v.isBool() && v.asBool()) || (v.isInt() && v.asInt() != 0);
}

HostFontStyles ReadStyles(const Json::Value& styles, const std::string& path, std::vector<std::string>* refused) {
    HostFontStyles out;
    if (!styles.isObject()) return out;
    for (const std::string& kind : styles.getMemberNames()) {
        const Json::Value& list = styles[kind];
        char* end = nullptr;
        const long k = strtol(kind.c_str(), &end, 10);
        if (!list.isArray() || !end || *end || kind.empty()) continue;
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
            const Json::Value& r = list[i];
            if (!r.isArray() || r.size() != 2 || !r[0].isInt() || !r[1].isInt()) {
                if (refused) refused->push_back("sample data: field \"" + path + "styles." + kind + "\" is not a range, ignored");
                continue;
            }
            out[static_cast<int32_t>(k)].push_back(HostStyleRange{r[0].asInt(), r[1].asInt()});
        }
    }
    return out;
}

void ReadMentions(const Json::Value& list, const std::string& path, ns_qumo_messager::qMessageInfo& msg,
                  std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], path + "mentions[" + std::to_string(i) + "].", refused);
        msg.mentions.push_back(HostMention{f.Text("jid"), f.Int32("start"), f.Int32("end"), f.Int32("kind")});
    }
}

void ReadEmoji(const Json::Value& list, const std::string& path, ns_qumo_messager::qMessageInfo& msg,
               std::vector<std::string>* refused) {
    if (!list.isArray()) return;
    msg.hasEmojiRanges = 1;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], path + "emoji[" + std::to_string(i) + "].", refused);
        HostEmojiRange e;
        e.start = f.Int32("start", -1);
        e.end = f.Int32("end", -1);
        e.emojiSet = f.Int32("set");
        e.emojiIndex = f.Int32("index");
        e.imageName = f.Text("image");
        e.code = f.Text("code");
        msg.emojiRanges.push_back(e);
    }
}

HostCloudFile ReadCloud(const Json::Value& c, const std::string& path, std::vector<std::string>* refused) {
    HostCloudFile out;
    if (!c.isObject()) return out;
    const FieldReader f(c, path, refused);
    out.storageKind = f.Int32("kind");
    out.fileId = f.Text("id");
    out.linkUrl = f.Text("link");
    out.fileName = f.Text("name");
    out.flags = f.Int32("flags");
    return out;
}

void ReadFile(const Json::Value& file, const std::string& path, ns_qumo_messager::qMessageInfo& msg,
              std::vector<std::string>* refused) {
    if (!file.isObject()) return;
    const FieldReader f(file, path, refused);
    msg.hasFile = 1;
    msg.fileSize = f.Int32("size");
    msg.fileText = f.Text("name");
    msg.localPath = f.Text("path");
    msg.fileReady = f.Int32("ready");
    const Json::Value& transfer = file["transfer"];
    for (Json::ArrayIndex i = 0; transfer.isArray() && i < transfer.size() && i < 5; ++i)
        msg.transfer[i] = transfer[i].isInt() ? transfer[i].asInt() : 0;
    msg.cloudFile = ReadCloud(file["cloud"], path + "cloud.", refused);
}

// What the shared-file rows and chat images ask the host about files.
void ReadFileSections(const Json::Value& root, HostSampleData& d, std::vector<std::string>* refused) {
    const Json::Value& files = root["fileObjects"];
    for (Json::ArrayIndex i = 0; files.isArray() && i < files.size(); ++i) {
        if (!files[i].isObject()) continue;
        const FieldReader f(files[i], Path("fileObjects", i), refused);
        HostSampleData::FileObject file;
        file.id = f.Text("id");
        file.path = f.Text("path");
        file.name = f.Text("name");
        file.state = f.Int32("state", 1);
        file.kind = f.Int32("kind");
        file.previewPath = f.Text("preview");
        file.local = f.Int32("local");
        file.emojiKey = f.Text("emojiKey");
        if (!file.id.IsEmpty()) d.fileObjects.push_back(file);
    }
    const Json::Value& policy = root["pathPolicy"];
    if (policy.isObject()) {
        d.coveredPathPrefixes = TextList(policy["covered"]);
        d.allowedPathPrefixes = TextList(policy["allowed"]);
    }
    const Json::Value& sessions = root["sessions"];
    for (Json::ArrayIndex i = 0; sessions.isArray() && i < sessions.size(); ++i) {
        if (!sessions[i].isObject()) continue;
        const FieldReader f(sessions[i], Path("sessions", i), nullptr);  // read once already
        const Cmm::CStringT<wchar_t> id = f.Text("id"), folder = f.Text("dataFolder");
        if (!id.IsEmpty() && !folder.IsEmpty()) d.sessionDataFolders[id] = folder;
    }
}

}  // namespace

void ReadBuddyChatFields(const Json::Value& c, const FieldReader& f, ns_qumo_messager::qBuddyInfo& b) {
    b.altName = f.Text("altName");
    b.secondName = f.Text("secondName");
    b.secondText = f.Text("secondText");
    b.firstName = f.Text("firstName");
    b.lastName = f.Text("lastName");
    b.title = f.Text("title");
    b.accountType = f.Int32("accountType");
    const char* marks[] = {"markA", "markB", "markC", "markD"};
    for (int i = 0; i < 4; ++i) b.marks[i] = f.Int32(marks[i]);
    b.marked = f.Int32("marked");
    b.policyState = f.Int32("policyState", 0);
    b.statusValue = f.Int32("status");
    b.stateFlags[0] = f.Int32("stateFlagA");
    b.stateFlags[1] = f.Int32("stateFlagB");
    b.busyDetail = f.Int32("busyDetail");
    b.subscribed = Flag(c, "subscribed");
    b.blocked = Flag(c, "blocked");
    b.blockExempt = Flag(c, "blockExempt");
    b.chatBlocked = Flag(c, "chatBlocked");
    b.policyBlocked = Flag(c, "policyBlocked");
    b.external = Flag(c, "external");
    b.restricted = Flag(c, "restricted");
    b.robot = Flag(c, "robot");
    b.specialMember = Flag(c, "specialMember");
    b.hasAvatar = Flag(c, "avatar");
    b.inContacts = c.isMember("inContacts") ? Flag(c, "inContacts") : 1;
    b.availabilityAlert = Flag(c, "availabilityAlert");
    b.roomSystem = Flag(c, "roomSystem");
    b.alertable = c.isMember("alertable") ? Flag(c, "alertable") : 1;
    b.autoAccept = Flag(c, "autoAccept");
    b.flaggable = Flag(c, "flaggable");
    b.picturePath = f.Text("picture");
    b.idA = f.Text("idA");
    b.idB = f.Text("idB");
    b.commandPrefix = f.Text("commandPrefix");
    const char* organisation[] = {"company", "department", "location"};
    for (int i = 0; i < 3; ++i) b.organisation[i] = f.Text(organisation[i]);
    b.personalNote = f.Text("personalNote");
    b.secondLine = f.Text("secondLine");
    b.room = Flag(c, "room");
    b.pending = Flag(c, "pending");
    b.inviteRestricted = Flag(c, "inviteRestricted");
    b.barrierBlocked = Flag(c, "barrierBlocked");
    b.roomDevice = Flag(c, "roomDevice");
    b.directoryText = f.Text("directoryText");
    b.profilePicture = f.Text("profilePicture");
    b.roomAddress = f.Text("roomAddress");
    b.roomAddress2 = f.Text("roomAddress2");
    b.roomAccount = Flag(c, "roomAccount");
    b.secondPhone = f.Text("secondPhone");
    // Direct numbers make a SIP record of the contact.
    b.sipNumbers = TextList(c["directNumbers"]);
    if (!b.sipNumbers.empty()) b.hasSipRecord = 1;
    b.excludedFromShareList = Flag(c, "excludedFromShareList");
    const Json::Value& commands = c["commands"];
    for (Json::ArrayIndex i = 0; commands.isArray() && i < commands.size(); ++i) {
        if (!commands[i].isObject()) continue;
        const FieldReader cf(commands[i], "", nullptr);
        b.commands.push_back(HostRobotCommand{cf.Text("name"), cf.Text("description"), cf.Text("usage")});
    }
}

void ReadGroupChatFields(const Json::Value& g, const FieldReader& f, ns_qumo_messager::qGroupInfo& group) {
    group.ownerJid = f.Text("owner");
    group.admins = TextList(g["admins"]);
    group.isChannel = Flag(g, "channel");
    group.variantFlag = Flag(g, "variant");
    group.membership = f.Int32("membership", 1);
    group.pending = Flag(g, "pending");
    group.special = Flag(g, "special");
    group.usable = f.Int32("usable", 1);
    group.description = f.Text("description");
    group.infoPanelOpen = Flag(g, "infoPanelOpen");
    group.e2e = Flag(g, "e2e");
    group.publicChannel = Flag(g, "public");
    group.organizationOnly = Flag(g, "organizationOnly");
    group.historyAccess = Flag(g, "historyAccess");
    group.excludedFromChannelList = Flag(g, "excludedFromChannelList");
    const std::vector<Cmm::CStringT<wchar_t>> from = TextList(g["createdFrom"]);
    for (size_t i = 0; i < from.size() && i < 2; ++i) group.createdFrom[i] = from[i];
}

void ReadSessionChatFields(const Json::Value& s, const FieldReader& f, ns_qumo_messager::qSessionInfo& info) {
    info.threadUnreadCount = f.Int32("threadUnread");
    info.mentionCount = f.Int32("mentions");
    info.markedUnread = Flag(s, "markedUnread");
    info.listed = f.Int32("listed", 1);
    info.pendingText = f.Text("draft");
    info.draftTime = f.Int64("draftTime");
    info.suppressOpen = Flag(s, "suppressOpen");
    info.activityCount = f.Int32("activity", -1);
    info.mentionedMe = Flag(s, "mentionedMe");
    info.mentionedAll = Flag(s, "mentionedAll");
    info.unsentCount = f.Int32("unsent");
    info.starred = Flag(s, "starred");
    // The messenger keeps a session's star as its session option.
    info.option = f.Int32("option", info.starred ? 1 : 0);
}

// What the thread data keeps of a message.
static void ReadThreadFields(const Json::Value& m, const FieldReader& f, ns_qumo_messager::qMessageInfo& msg) {
    msg.messageFlag = f.Int32("messageFlag");
    msg.threadStatus = f.Int32("threadStatus");
    msg.counterValue = f.Int64("counter");
    msg.threadDeleted = Flag(m, "threadDeleted");
    msg.threadUnavailable = Flag(m, "threadUnavailable");
    msg.supportsThread = f.Int32("supportsThread", 1);
    msg.hostInfo = Flag(m, "hostInfo");
    msg.appVisibleToMe = Flag(m, "appVisibleToMe");
    msg.appUnsupported = Flag(m, "appUnsupported");
    msg.starDisabled = Flag(m, "starDisabled");
    msg.editDisabled = Flag(m, "editDisabled");
    msg.shareDisabled = Flag(m, "shareDisabled");
    msg.threadStateKnown = f.Int32("threadStateKnown", 1);
    msg.sortTimeMs = f.Int64("sortTimeMs");
    msg.valid = f.Int32("valid", 1);
    msg.commentDraft = f.Text("commentDraft");
}

// A message's reactions ("reactions": emoji, count, "mine", "by" the people in
// the order they reacted, a minute apart, each {"id": jid, "name": display
// name} or a bare name) and "reactionSync", kept by "session|message" as the
// messenger keeps them.
static void ReadReactions(const Json::Value& m, const FieldReader& f, const ns_qumo_messager::qMessageInfo& msg,
                          HostSampleData::ChatSettings& chat, std::vector<std::string>* refused) {
    const std::wstring key = std::wstring(msg.sessionId.c_str()) + L"|" + msg.id.c_str();
    if (Flag(m, "reactionSync")) chat.reactionSyncNeeded.insert(key);
    const Json::Value& list = m["reactions"];
    for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader rf(list[i], f.PathOf("reactions[") + std::to_string(i) + "].", refused);
        ReactionInfo r;
        r.emoji = rf.Text("emoji");
        if (r.emoji.IsEmpty()) continue;
        std::vector<ReactorEntry> reactors;
        const Json::Value& by = list[i]["by"];
        for (Json::ArrayIndex k = 0; by.isArray() && k < by.size(); ++k) {
            ReactorEntry entry;
            entry.timeMs = (msg.time + 60 * int64_t(reactors.size())) * 1000;
            if (by[k].isString()) {
                entry.displayName = Cmm::UTF82W(Cmm::CStringT<char>(by[k].asCString()));
            } else if (by[k].isObject()) {
                const FieldReader pf(by[k], rf.PathOf("by[") + std::to_string(k) + "].", refused);
                entry.buddyId = pf.Text("id");
                entry.displayName = pf.Text("name");
            }
            if (entry.displayName.IsEmpty() && entry.buddyId.IsEmpty()) continue;
            reactors.push_back(entry);
        }
        r.count = rf.Int64("count", static_cast<int64_t>(reactors.size()));
        r.own = Flag(list[i], "mine");
        r.firstTimeMs = reactors.empty() ? 0 : reactors.front().timeMs;
        chat.reactions[key][r.emoji] = r;
        if (!reactors.empty()) chat.reactors[key][r.emoji] = reactors;
    }
}

void ReadMessageChatFields(const Json::Value& m, const FieldReader& f, ns_qumo_messager::qMessageInfo& msg,
                           HostSampleData::ChatSettings& chat, std::vector<std::string>* refused) {
    msg.type = f.Int32("type");
    msg.altId = f.Text("altId");
    if (msg.altId.IsEmpty()) msg.altId = msg.id;
    msg.threadParentId = f.Text("thread");
    msg.isThreadReply = msg.threadParentId.IsEmpty() ? 0 : 1;
    msg.state = f.Int32("state");
    msg.senderName = f.Text("senderName");
    msg.giphyUrl = f.Text("giphy");
    msg.imageText = f.Text("imageText");
    msg.hasImageText = msg.imageText.IsEmpty() ? 0 : 1;
    msg.editTimeMs = f.Int64("editTimeMs");
    msg.mentionedJids = TextList(m["mentionedJids"]);
    ReadMentions(m["mentions"], f.PathOf(""), msg, refused);
    msg.fontStyles = ReadStyles(m["styles"], f.PathOf(""), refused);
    ReadEmoji(m["emoji"], f.PathOf(""), msg, refused);
    ReadFile(m["file"], f.PathOf("file."), msg, refused);
    if (msg.localPath.IsEmpty()) msg.localPath = f.Text("localPath");
    msg.e2eState = f.Int32("e2e");
    msg.contentAvailable = f.Int32("contentAvailable", 1);
    msg.voiceValue = f.Int32("voice");
    msg.transferFlag = f.Int32("transferFlag");
    msg.downloadFlag = f.Int32("downloadFlag");
    msg.hasThreadReplies = Flag(m, "threadStart");
    msg.replyCount = f.Int32("replies");
    msg.callLog[0] = f.Int32("callLogA");
    msg.callLog[1] = f.Int32("callLogB");
    msg.placeholder = Flag(m, "placeholder");
    msg.arrivalKind = f.Int32("arrival");
    msg.soundWanted = f.Int32("sound", 1);
    msg.read = f.Int32("read");
    msg.mark = f.Int32("mark");
    msg.subType = f.Int32("subType");
    msg.noPrefix = Flag(m, "noPrefix");
    msg.starred = Flag(m, "starred");
    ReadThreadFields(m, f, msg);
    ReadReactions(m, f, msg, chat, refused);
    msg.onServer = Flag(m, "onServer");
    msg.pictureProvidable = f.Int32("pictureProvidable", 1);
    msg.canDownload = f.Int32("canDownload", 1);
    msg.deletedAsMessage = Flag(m, "deletedAsMessage");
    const Json::Value& refusedProviders = m["refusedProviders"];
    for (Json::ArrayIndex i = 0; refusedProviders.isArray() && i < refusedProviders.size(); ++i)
        if (refusedProviders[i].isInt()) msg.refusedProviders.push_back(refusedProviders[i].asInt());
}

bool ParseDndText(const Cmm::CStringT<wchar_t>& text, DndSchedule& out) {
    const wchar_t* semi = wcschr(text.c_str(), L';');
    if (!semi) return false;
    const std::wstring flag(text.c_str(), semi);
    int a = -1, b = -1, c = -1, d = -1;
    if (swscanf(semi + 1, L"%d:%dto%d:%d", &a, &b, &c, &d) != 4) return false;
    if (a < 0 || a > 23 || c < 0 || c > 23 || b < 0 || b > 59 || d < 0 || d > 59) return false;
    out.off = (_wcsicmp(flag.c_str(), L"true") == 0 || flag == L"1") ? 0 : 1;
    out.fromHour = a;
    out.fromMinute = b;
    out.toHour = c;
    out.toMinute = d;
    return true;
}

namespace {

void ReadChatSettings(const Json::Value& c, HostSampleData& d, std::vector<std::string>* refused) {
    if (!c.isObject()) return;
    const FieldReader f(c, "chatSettings.", refused);
    const Cmm::CStringT<wchar_t> dnd = f.Text("dnd");
    if (!dnd.IsEmpty()) {
        if (ParseDndText(dnd, d.chat.dnd)) d.chat.hasDnd = 1;
        else f.RefuseField("dnd", Cmm::W2UTF8(dnd).c_str());
    }
    d.chat.keywords = TextList(c["keywords"]);
    d.chat.watchList = TextList(c["watchList"]);
    d.chat.contactExceptions = TextList(c["contactExceptions"]);
    d.chat.reportFlag = f.Int32("reportFlag", -1);
    d.chat.messagePosition = f.Int32("messagePosition", 1);
    d.chat.dndActive = f.Int32("dndActive");
    d.chat.starredMessages = f.Int32("starredMessages", 1);
    d.chat.fileSharing = f.Int32("fileSharing", 1);
    const Json::Value& levels = c["levels"];
    for (Json::ArrayIndex i = 0; levels.isArray() && i < levels.size(); ++i) {
        if (!levels[i].isObject()) continue;
        const FieldReader lf(levels[i], "chatSettings.levels[" + std::to_string(i) + "].", refused);
        d.chat.levels.push_back(SessionNotifyEntry{lf.Text("id"), lf.Int32("level")});
    }
}

}  // namespace

void ReadChatSections(const Json::Value& root, HostSampleData& d, std::vector<std::string>* refused) {
    const Json::Value& groups = root["buddyGroups"];
    for (Json::ArrayIndex i = 0; groups.isArray() && i < groups.size(); ++i) {
        if (!groups[i].isObject()) continue;
        const FieldReader f(groups[i], Path("buddyGroups", i), refused);
        HostSampleData::BuddyGroup group{f.Text("name"), f.Int32("type"), TextList(groups[i]["members"])};
        group.id = f.Text("id");
        if (group.id.IsEmpty()) group.id = Cmm::CStringT<wchar_t>((L"buddygroup-" + std::to_wstring(i + 1)).c_str());
        group.jid = f.Text("jid");
        group.flags = f.Int32("flags");
        group.mode = f.Int32("mode");
        group.state = f.Int32("state");
        d.buddyGroups.push_back(group);
    }
    ReadChatSettings(root["chatSettings"], d, refused);
    const Json::Value& notices = root["systemNotifications"];
    for (Json::ArrayIndex i = 0; notices.isArray() && i < notices.size(); ++i) {
        if (!notices[i].isObject()) continue;
        const FieldReader f(notices[i], Path("systemNotifications", i), refused);
        d.systemNotifications.push_back({f.Int32("status"), f.Int32("direction"), f.Text("key"), f.Int32("read")});
    }
    const Json::Value& giphy = root["giphy"];
    for (Json::ArrayIndex i = 0; giphy.isArray() && i < giphy.size(); ++i) {
        if (!giphy[i].isObject()) continue;
        const FieldReader f(giphy[i], Path("giphy", i), refused);
        d.giphy.push_back(
            {f.Text("url"), f.Text("preview"), f.Text("full"), f.Text("previewUrl"), f.Text("fullUrl")});
        const Cmm::CStringT<wchar_t> previewSource = f.Text("previewSource"), fullSource = f.Text("fullSource");
        if (!previewSource.IsEmpty() || !fullSource.IsEmpty())
            d.giphySources[d.giphy.back().url.c_str()] = {previewSource, fullSource};
    }
    const Json::Value& trending = root["giphyTrending"];
    for (Json::ArrayIndex i = 0; trending.isArray() && i < trending.size(); ++i)
        if (trending[i].isString()) d.giphyTrending.push_back(Cmm::UTF82W(Cmm::CStringT<char>(trending[i].asCString())));
    const Json::Value& stickers = root["stickers"];
    for (Json::ArrayIndex i = 0; stickers.isArray() && i < stickers.size(); ++i) {
        if (!stickers[i].isObject()) continue;
        const FieldReader f(stickers[i], Path("stickers", i), refused);
        HostSampleData::Sticker sticker;
        sticker.kind = f.Int32("kind");
        sticker.id = f.Text("id");
        sticker.path = f.Text("path");
        sticker.file = f.Text("file");
        sticker.suffix = f.Text("suffix");
        sticker.state = f.Text("state");
        // Only the order of the stickers' times counts.
        sticker.timeMs = -f.Int64("minutesAgo") * 60000;
        d.stickers.push_back(sticker);
    }
    const Json::Value& previews = root["linkPreviews"];
    for (Json::ArrayIndex i = 0; previews.isArray() && i < previews.size(); ++i) {
        if (!previews[i].isObject()) continue;
        const FieldReader f(previews[i], Path("linkPreviews", i), refused);
        HostSampleData::LinkPreview preview;
        ns_im_crawler::CrawlRecord& r = preview.record;
        r.url = f.Text("url");
        r.title = f.Text("title");
        r.description = f.Text("description");
        r.siteName = f.Text("siteName");
        r.kind = f.Text("kind");
        r.firstAsset = f.Text("image");
        r.firstAssetPath = f.Text("imagePath");
        r.secondAsset = f.Text("icon");
        r.secondAssetPath = f.Text("iconPath");
        r.content = f.Text("content");
        r.canonicalUrl = f.Text("canonicalUrl");
        preview.thumbnailPath = f.Text("thumbnail");
        if (!r.url.IsEmpty()) d.linkPreviews.push_back(preview);
    }
    const Json::Value& records = root["appRecords"];
    for (Json::ArrayIndex i = 0; records.isArray() && i < records.size(); ++i) {
        if (!records[i].isObject()) continue;
        const FieldReader f(records[i], Path("appRecords", i), refused);
        d.appRecords.push_back({f.Int32("a"), f.Int32("b"), f.Int32("first"), f.Int32("second")});
    }
    ReadFileSections(root, d, refused);
    const Json::Value& retention = root["retention"];
    if (retention.isArray() && retention.size() == 8) {
        d.hasRetention = 1;
        for (Json::ArrayIndex i = 0; i < 8; ++i) d.retention.values[i] = retention[i].isInt() ? retention[i].asInt() : 0;
    }
}

}  // namespace hostdata
