#include <windows.h>

#include <json/json.h>

#include <cstdio>
#include <ctime>
#include <cwchar>
#include <limits>
#include <memory>

#include "Cmm/CmmConvert.h"
#include "host/HostSampleData.h"
#include "host/HostRobot.h"
#include "HostFieldReader.h"
#include "HostSampleChat.h"
#include "HostSampleMeetings.h"

namespace {

using hostdata::FieldReader;
using hostdata::Path;
using hostdata::TextList;

void ReadProfileLists(const Json::Value& d, const std::string& path, tagHVProfileDetails& out,
                      std::vector<std::string>* refused) {
    const Json::Value& fields = d["trackingFields"];
    for (Json::ArrayIndex i = 0; fields.isArray() && i < fields.size(); ++i) {
        if (!fields[i].isObject()) continue;
        const FieldReader f(fields[i], path + "trackingFields[" + std::to_string(i) + "].", refused);
        out.trackingFields.push_back({f.Text("id"), f.Text("value"), f.Text("field"), f.Text("fieldValue"),
                                      f.Int32("required")});
    }
    const Json::Value& accounts = d["telephonyAccounts"];
    for (Json::ArrayIndex i = 0; accounts.isArray() && i < accounts.size(); ++i) {
        if (!accounts[i].isObject()) continue;
        const FieldReader f(accounts[i], path + "telephonyAccounts[" + std::to_string(i) + "].", refused);
        out.telephonyAccounts.push_back({f.Text("index"), f.Text("hostPasscode"), f.Text("participantPasscode"),
                                         f.Int32("passcodeType"), TextList(accounts[i]["numbers"])});
    }
    const Json::Value& auths = d["meetingAuths"];
    for (Json::ArrayIndex i = 0; auths.isArray() && i < auths.size(); ++i) {
        if (!auths[i].isObject()) continue;
        const FieldReader f(auths[i], path + "meetingAuths[" + std::to_string(i) + "].", refused);
        out.meetingAuths.push_back({f.Text("id"), f.Text("name"), f.Text("domain"), f.Int32("type"),
                                    f.Int32("default")});
    }
    out.allCountries = TextList(d["allCountries"]);
    out.selectedCountries = TextList(d["selectedCountries"]);
}

// What the profile holds for scheduling ("user"."details").
void ReadProfileDetails(const Json::Value& d, tagHVProfileDetails& out, std::vector<std::string>* refused) {
    if (!d.isObject()) return;
    const FieldReader f(d, "user.details.", refused);
    out.telephoneDisabled = f.Int32("telephoneDisabled");
    out.ownTelephony = f.Int32("ownTelephony");
    out.telephonyInfo = f.Text("telephonyInfo");
    out.bigPictureUrl = f.Text("bigPictureUrl");
    out.smallPictureUrl = f.Text("smallPictureUrl");
    out.pictureLocalPath = f.Text("pictureLocalPath");
    out.snsId = f.Text("snsId");
    out.snsType = f.Int32("snsType");
    out.roomName = f.Text("roomName");
    out.presenceAddress = f.Text("presenceAddress");
    out.presenceToken = f.Text("presenceToken");
    out.presencePassword = f.Text("presencePassword");
    out.canSendFeedback = f.Int32("canSendFeedback");
    out.defaultAudioThirdParty = f.Int32("defaultAudioThirdParty");
    out.randomPasswordByDefault = f.Int32("randomPasswordByDefault");
    out.protocol = f.Text("protocol");
    out.dialInHash = f.Text("dialInHash");
    out.includedTollFree = f.Int32("includedTollFree");
    out.enableIncludeTollFree = f.Int32("enableIncludeTollFree");
    out.featureOptions = static_cast<uint32_t>(f.Int64("featureOptions"));
    out.showUpgradeLink = f.Int32("showUpgradeLink");
    out.upgradeLink = f.Text("upgradeLink");
    out.upgradeContactName = f.Text("upgradeContactName");
    out.upgradeContactEmail = f.Text("upgradeContactEmail");
    out.telephonyProvider = f.Text("telephonyProvider");
    out.hybridAudio = f.Int32("hybridAudio");
    out.publicEventListUrl = f.Text("publicEventListUrl");
    out.trashCanLink = f.Text("trashCanLink");
    out.passwordRuleOptions = static_cast<uint32_t>(f.Int64("passwordRuleOptions"));
    out.passwordMinLength = f.Int32("passwordMinLength");
    ReadProfileLists(d, "user.details.", out, refused);
    hostdata::ReadMeetingOptions(d["meetingOptions"], "user.details.meetingOptions.", out.meetingOptions, refused);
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
    out.webAddress = f.Text("webAddress");
    out.accountName = f.Text("accountName");
    out.accountPicturePath = f.Text("accountPicturePath");
    out.calendarFlags[0] = f.Int32("calendarFlag0");
    out.calendarFlags[1] = f.Int32("calendarFlag1");
    out.calendarEnabled = f.Int32("calendarEnabled");
    out.calendarAccount = f.Int32("calendarAccount");
    out.tipBlocked[0] = f.Int32("tipBlocked0");
    out.tipBlocked[1] = f.Int32("tipBlocked1");
    ReadProfileDetails(u["details"], out.details, refused);
}

void ReadHost(const Json::Value& h, HostSampleData::Host& out, std::vector<std::string>* refused) {
    if (!h.isObject()) return;
    const FieldReader f(h, "host.", refused);
    out.clientId = f.Text("clientId");
    out.productText = f.Text("productText");
    out.availableVersion = f.Text("availableVersion");
    out.updateText = f.Text("updateText");
    out.linkUrl = f.Text("linkUrl");
    out.webDomain = f.Text("webDomain");
    out.accountText = f.Text("accountText");
    out.privacyUrl = f.Text("privacyUrl");
    out.termsUrl = f.Text("termsUrl");
    out.giftOfferUrl = f.Text("giftOfferUrl");
    out.giftOfferKind = f.Int32("giftOfferKind");
    out.separateGroupAddText = f.Text("separateGroupAddText");
    out.informationBarriersAddress = f.Text("informationBarriersAddress");
}

// "signIn": the host's sign-in state; "avatarPicture" replaces the user's
// account picture when given.
void ReadSignIn(const Json::Value& s, HostSampleData& d, std::vector<std::string>* refused) {
    if (!s.isObject()) return;
    const FieldReader f(s, "signIn.", refused);
    HostSampleData::SignIn& out = d.signIn;
    out.present = true;
    out.type = f.Int32("type", out.type);
    out.rememberedEmail = f.Text("rememberedEmail");
    const Json::Value& password = s["rememberedPassword"];
    if (password.isString()) out.rememberedPassword = Cmm::CStringT<char>(password.asCString());
    out.showConditionA = f.Int32("showConditionA", out.showConditionA);
    out.signedIn = f.Int32("signedIn", out.signedIn);
    out.chatEnabled = f.Int32("chatEnabled", out.chatEnabled);
    out.chatMode = f.Int32("chatMode", out.chatMode);
    out.meetingListRequestPending = f.Int32("meetingListRequestPending", out.meetingListRequestPending);
    out.unreadSystemNotifications = f.Int32("unreadSystemNotifications", out.unreadSystemNotifications);
    if (s.isMember("avatarPicture")) d.user.accountPicturePath = f.Text("avatarPicture");
}

// The contacts, or the people known from groups (`section` "people").
void ReadContacts(const Json::Value& list, const char* section, std::vector<ns_qumo_messager::qBuddyInfo>& out,
                  std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& c = list[i];
        if (!c.isObject()) continue;
        const FieldReader f(c, Path(section, i), refused);
        ns_qumo_messager::qBuddyInfo b;
        b.jid = f.Text("jid");
        b.name = f.Text("name");
        b.email = f.Text("email");
        b.phone = f.Text("phone");
        b.countryCode = f.Text("countryCode");
        b.firstNumber = f.Text("firstNumber");
        b.displayNumber = f.Text("displayNumber");
        b.presence = f.Int32("presence");
        b.presenceKey[0] = f.Int32("presenceKey");
        b.kind = f.Int32("kind");
        b.allowsCalls = f.Int32("allowsCalls", 1);
        b.allowsMeeting = f.Int32("allowsMeeting", 1);
        b.excluded = f.Int32("excluded");
        b.directoryBlocked = f.Int32("directoryBlocked");
        b.idText = f.Text("idText");
        if (b.idText.IsEmpty()) b.idText = b.jid;
        hostdata::ReadBuddyChatFields(c, f, b);
        if (!b.jid.IsEmpty()) out.push_back(b);
    }
}

void ReadContactsPage(const Json::Value& section, HostSampleData& d, std::vector<std::string>* refused) {
    if (!section.isObject()) return;
    const FieldReader f(section, "contactsPage.", refused);
    d.contactsPage.largeDirectory = f.Int32("largeDirectory");
    d.contactsPage.directoryModeA = f.Int32("directoryModeA");
    d.contactsPage.companyDirectory = f.Int32("companyDirectory", 1);
    d.contactsPage.group50 = f.Int32("group50");
    d.contactsPage.customGroups = f.Int32("customGroups", 1);
    // Captions are kept lower case: the messenger finds them in any case.
    for (auto caption : TextList(section["expanded"])) d.contactsPage.expanded.insert(caption.MakeLower().c_str());
}

// The search history, in file order (newest first).
void ReadSearchHistory(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const FieldReader f(list[i], Path("searchHistory", i), refused);
        SearchHistoryEntry entry;
        entry.kind = f.Int32("kind");
        entry.text = f.Text("text");
        d.searchHistory.push_back(entry);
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
        contact.directoryBlocked = f.Int32("directoryBlocked");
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

bool StartFromOffset(int64_t now, int64_t minutes, int64_t& out);

using hostdata::ReadTime;

// Messages made by a rule ("generate": `count` messages from the senders
// `from` in turn, `step` seconds apart from `time` or `minutesAgo`, each body
// `text` followed by its number): a session's ("g<n>"), or a thread root's
// comments ("<root>-r<n>").
void GenerateMessages(const Json::Value& rule, const std::string& path, const ns_qumo_messager::qSessionInfo& session,
                      const Cmm::CStringT<wchar_t>& threadId, HostSampleData& d, int64_t now,
                      std::vector<std::string>* refused) {
    if (!rule.isObject()) return;
    const FieldReader f(rule, path + "generate.", refused);
    const std::vector<Cmm::CStringT<wchar_t>> from = TextList(rule["from"]);
    const int32_t count = f.Int32("count");
    if (count < 0 || count > 100000) return f.RefuseField("count", std::to_string(count));
    const int64_t start = ReadTime(f, now), step = f.Int64("step", 60);
    const Cmm::CStringT<wchar_t> text = f.Text("text");
    for (int32_t i = 0; i < count && !from.empty(); ++i) {
        ns_qumo_messager::qMessageInfo msg;
        if (threadId.IsEmpty()) {
            msg.id.Format(L"g%d", i + 1);
        } else {
            msg.id.Format(L"%ls-r%d", threadId.c_str(), i + 1);
            msg.threadParentId = threadId;
            msg.isThreadReply = 1;
            msg.read = 1;
        }
        msg.sessionId = session.id;
        msg.senderJid = from[i % from.size()];
        msg.body.Format(L"%ls %d", text.c_str(), i + 1);
        msg.time = start + step * i;
        msg.altId = msg.id;
        d.messages.push_back(msg);
    }
}

void ReadMessages(const Json::Value& list, const std::string& path, const ns_qumo_messager::qSessionInfo& session,
                  HostSampleData& d, int64_t now, std::vector<std::string>* refused) {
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
        msg.time = ReadTime(f, now);
        msg.fileId = f.Text("fileId");
        hostdata::ReadMessageChatFields(m, f, msg, d.chat, refused);
        // A robot message's document stays readable in the sample; the host
        // stores it in its envelope (type 11 unless given).
        if (m["robotPayload"].isString()) {
            msg.body = HostRobotEnvelope(m["robotPayload"].asString());
            if (msg.type == 0) msg.type = 11;
        }
        d.messages.push_back(msg);
        if (!msg.id.IsEmpty()) GenerateMessages(m["generate"], f.PathOf(""), session, msg.id, d, now, refused);
    }
}

void ReadSessions(const Json::Value& list, HostSampleData& d, int64_t now, std::vector<std::string>* refused) {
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
        info.meetingAllowed = f.Int32("meetingAllowed", 1);
        hostdata::ReadSessionChatFields(s, f, info);
        if (info.id.IsEmpty()) continue;
        d.sessions.push_back(info);
        ReadMessages(s["messages"], path, info, d, now, refused);
        GenerateMessages(s["generate"], path, info, Cmm::CStringT<wchar_t>(), d, now, refused);
    }
}

void ReadContactRequests(const Json::Value& list, HostSampleData& d, int64_t now, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], Path("contactRequests", i), refused);
        HostSampleData::ContactRequest r;
        r.partyId = f.Text("partyId");
        r.secondPartyId = f.Text("secondPartyId");
        r.fallbackName = f.Text("name");
        r.time = ReadTime(f, now);
        r.state = f.Int32("state");
        r.direction = f.Int32("direction");
        r.email = f.Text("email");
        r.id = f.Int32("id", static_cast<int32_t>(i) + 1);
        if (!r.partyId.IsEmpty() || !r.secondPartyId.IsEmpty()) d.contactRequests.push_back(r);
    }
}

// A start given in minutes from now, when the result stays a time.
bool StartFromOffset(int64_t now, int64_t minutes, int64_t& out) {
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 120;
    if (minutes > kLimit || minutes < -kLimit || now > kLimit || now < -kLimit) return false;
    out = now + minutes * 60;
    return true;
}

// A snooze running at load time: its length and how long ago it started.
void ReadSnooze(const Json::Value& s, HostSampleData& d, int64_t now, std::vector<std::string>* refused) {
    if (!s.isObject()) return;
    const FieldReader f(s, "chatSettings.snooze.", refused);
    int64_t minutes = 0, ago = 0;
    if (!f.Int64If("minutes", minutes) || minutes <= 0) return;
    f.Int64If("startedMinutesAgo", ago);
    int64_t start = 0, end = 0;
    if (!StartFromOffset(now, -ago, start) || !StartFromOffset(start, minutes, end)) {
        f.RefuseField("minutes", std::to_string(minutes));
        return;
    }
    d.chat.snooze = SnoozeRecord{minutes, start, end};
    d.chat.hasSnooze = 1;
}

void ReadMeetings(const Json::Value& list, const char* name, std::vector<tagHVMeetingItem>& out, int64_t now,
                  std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& m = list[i];
        if (!m.isObject()) continue;
        const FieldReader f(m, Path(name, i), refused);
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
        item.personal = f.Int32("personal");
        item.scheduled = f.Int32("scheduled", 1);
        item.noFixedTime = f.Int32("noFixedTime");
        item.meetingType = f.Int32("type", 2);
        item.occurrenceId = f.Int64("occurrence");
        item.managedOutside = f.Int32("managedOutside");
        item.invitation = f.Text("invitation");
        item.hostId = f.Text("hostId");
        item.ownedByUser = f.Int32("ownedByUser", 1);
        hostdata::ReadMeetingDetails(m["details"], Path(name, i) + "details.", item.details, refused);
        out.push_back(item);
    }
}

void ReadRecordings(const Json::Value& list, HostSampleData& d, int64_t now, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], Path("recordings", i), refused);
        HostSampleData::Recording r;
        r.id = f.Int64("id");
        r.path = f.Text("path");
        r.start = f.Int64("start");
        int64_t minutes = 0;
        if (f.Int64If("startOffsetMinutes", minutes) && !StartFromOffset(now, minutes, r.start))
            f.RefuseField("startOffsetMinutes", std::to_string(minutes));
        r.topic = f.Text("topic");
        r.meetingNumber = f.Int64("number");
        r.cloud = f.Int32("cloud");
        r.cloudId = f.Text("cloudId");
        r.link = f.Text("link");
        if (list[i]["files"].isArray()) r.files = TextList(list[i]["files"]);
        d.recordings.push_back(r);
    }
}

void ReadMeetingsPage(const Json::Value& page, HostSampleData& d, std::vector<std::string>* refused) {
    if (!page.isObject()) return;
    const FieldReader f(page, "meetingsPage.", refused);
    d.meetingsPage.cloudRecording = f.Int32("cloudRecording");
    d.meetingsPage.meetingListLoading = f.Int32("meetingListLoading");
    d.meetingsPage.recordingListLoading = f.Int32("recordingListLoading");
    d.meetingsPage.answerListRequest = f.Int32("answerListRequest");
}

void ReadDevices(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], Path("devices", i), refused);
        ns_qumo_messager::qDeviceInfo device;
        device.deviceName = f.Text("name");
        device.deviceId = f.Text("id");
        device.resource = f.Text("resource");
        device.resourceType = f.Int32("resourceType");
        device.isCurrentSession = f.Int32("current");
        device.isSupportedSignOut = f.Int32("canSignOut");
        device.presenceKey[0] = f.Int32("presenceKey");
        d.devices.push_back(device);
    }
}

void ReadGroups(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], Path("groups", i), refused);
        ns_qumo_messager::qGroupInfo group;
        group.id = f.Text("id");
        group.name = f.Text("name");
        group.members = TextList(list[i]["members"]);
        group.membersLoaded = f.Int32("loaded", 1);
        hostdata::ReadGroupChatFields(list[i], f, group);
        if (group.id.IsEmpty()) continue;
        if (f.Int32("starred")) {
            Cmm::CStringT<wchar_t> key(group.id);
            d.contactsPage.starredChannels.insert(key.MakeLower().c_str());
        }
        d.groups.push_back(group);
    }
}

void ReadPublicChannels(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], Path("publicChannels", i), refused);
        ns_qumo_messager::qPublicRoomInfo room;
        room.key = f.Text("jid");
        room.name = f.Text("name");
        room.owner = f.Text("owner");
        room.description = f.Text("description");
        room.memberCount = f.Int32("members");
        if (!room.key.IsEmpty()) d.publicChannels.push_back(room);
    }
}

// "YYYY-MM-DDThh:mm:ssZ" of seconds since 1970; empty when the time has no
// calendar date.
Cmm::CStringT<wchar_t> IsoTextOf(int64_t seconds) {
    struct tm parts = {};
    const __time64_t t = seconds;
    if (_gmtime64_s(&parts, &t) != 0) return Cmm::CStringT<wchar_t>();
    wchar_t text[32];
    swprintf(text, 32, L"%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
             parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// An event's times are ISO texts ("start", "end"), or a start relative to
// the load time ("startOffsetMinutes") with its length ("duration", 30).
void ReadCalendarEvents(const Json::Value& list, HostSampleData& d, int64_t now, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], Path("calendarEvents", i), refused);
        MeetingInfoRecord event;
        event.eventId = f.Text("id");
        event.topic = f.Text("topic");
        event.startTime = f.Text("start");
        event.endTime = f.Text("end");
        int64_t minutes = 0, start = 0;
        if (f.Int64If("startOffsetMinutes", minutes)) {
            if (StartFromOffset(now, minutes, start)) {
                event.startTime = IsoTextOf(start);
                event.endTime = IsoTextOf(start + int64_t(f.Int32("duration", 30)) * 60);
            } else {
                f.RefuseField("startOffsetMinutes", std::to_string(minutes));
            }
        }
        event.organizer = f.Text("organizer");
        event.hostName = f.Text("host");
        event.joinLink = f.Text("joinUrl");
        event.detail = f.Text("detail");
        event.meetingIdText = f.Text("meetingIdText");
        event.meetingNumber = f.Int64("number");
        event.excluded = f.Int32("excluded");
        event.passcode = f.Text("passcode");
        event.location = f.Text("location");
        event.noFixedTime = f.Int32("noFixedTime");
        // The host lists its events in start order.
        event.sortKey = event.startTime;
        d.calendarEvents.push_back(event);
    }
}

void ReadScheduleFor(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], Path("scheduleFor", i), refused);
        tagHVScheduleForUser user;
        user.email = f.Text("email");
        user.firstName = f.Text("firstName");
        user.lastName = f.Text("lastName");
        user.hostId = f.Text("hostId");
        user.personalMeetingNumber = f.Int64("pmi");
        user.permission = f.Int32("permission");
        hostdata::ReadScheduleForMeetingFields(list[i], Path("scheduleFor", i), user, refused);
        d.scheduleFor.push_back(user);
    }
}

void ReadRoomSystems(const Json::Value& list, HostSampleData& d, std::vector<std::string>* refused) {
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isObject()) continue;
        const FieldReader f(list[i], Path("roomSystems", i), refused);
        RoomSystemRecord room;
        room.name = f.Text("name");
        room.address = f.Text("address");
        room.address2 = f.Text("address2");
        room.type = f.Int32("type", 1);
        room.value = f.Int32("value", 2);
        d.roomSystems.push_back(room);
    }
}

}  // namespace

// A time given as "time" (seconds since 1970) or as "minutesAgo" before
// `now`, so that the shipped sample's "today" and "yesterday" stay so.
int64_t hostdata::ReadTime(const FieldReader& f, int64_t now) {
    int64_t minutes = 0, out = 0;
    if (!f.Int64If("minutesAgo", minutes)) return f.Int64("time");
    if (minutes < 0 || !StartFromOffset(now, -minutes, out)) {
        f.RefuseField("minutesAgo", std::to_string(minutes));
        return f.Int64("time");
    }
    return out;
}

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
        ReadSignIn(root["signIn"], d, &d.refused);
        if (root["contacts"].isArray()) ReadContacts(root["contacts"], "contacts", d.contacts, &d.refused);
        if (root["people"].isArray()) ReadContacts(root["people"], "people", d.people, &d.refused);
        if (root["company"].isArray()) ReadContacts(root["company"], "company", d.company, &d.refused);
        ReadContactsPage(root["contactsPage"], d, &d.refused);
        if (root["sessions"].isArray()) ReadSessions(root["sessions"], d, now, &d.refused);
        if (root["contactRequests"].isArray()) ReadContactRequests(root["contactRequests"], d, now, &d.refused);
        if (root["directory"].isArray()) ReadDirectory(root["directory"], d, &d.refused);
        if (root["searchHistory"].isArray()) ReadSearchHistory(root["searchHistory"], d, &d.refused);
        if (root["meetings"].isArray()) ReadMeetings(root["meetings"], "meetings", d.meetings, now, &d.refused);
        if (root["pastMeetings"].isArray())
            ReadMeetings(root["pastMeetings"], "pastMeetings", d.pastMeetings, now, &d.refused);
        if (root["recordings"].isArray()) ReadRecordings(root["recordings"], d, now, &d.refused);
        ReadMeetingsPage(root["meetingsPage"], d, &d.refused);
        if (root["calendarEvents"].isArray()) ReadCalendarEvents(root["calendarEvents"], d, now, &d.refused);
        if (root["devices"].isArray()) ReadDevices(root["devices"], d, &d.refused);
        if (root["groups"].isArray()) ReadGroups(root["groups"], d, &d.refused);
        if (root["publicChannels"].isArray()) ReadPublicChannels(root["publicChannels"], d, &d.refused);
        if (root["scheduleFor"].isArray()) ReadScheduleFor(root["scheduleFor"], d, &d.refused);
        hostdata::ReadAppProperties(root["appProperties"], d.appProperties);
        if (root["roomSystems"].isArray()) ReadRoomSystems(root["roomSystems"], d, &d.refused);
        d.secondContacts = TextList(root["secondContacts"]);
        if (root["aliases"].isObject()) {
            for (const std::string& name : root["aliases"].getMemberNames()) {
                Cmm::CStringT<wchar_t> id = Cmm::UTF82W(Cmm::CStringT<char>(name.c_str()));
                d.aliases[id.MakeLower().c_str()] = TextList(root["aliases"][name]);
            }
        }
        d.openChat = FieldReader(root, "", &d.refused).Text("openChat");
        if (root["incomingCall"].isObject()) {
            const FieldReader call(root["incomingCall"], "incomingCall", &d.refused);
            d.incomingCall.callerId = call.Text("callerId");
            d.incomingCall.callerName = call.Text("callerName");
            d.incomingCall.meetingNumber = call.Int64("meetingNumber");
            d.incomingCall.topic.key = call.Text("meetingId");
            d.incomingCall.topic.topic = call.Text("topic");
            d.incomingCall.topic.count = call.Int32("invited");
            d.incomingCall.meetingId = call.Text("meetingId");
        }
        hostdata::ReadChatSections(root, d, &d.refused);
        hostdata::ReadChatPageSections(root, d, now, &d.refused);
        hostdata::ReadAppTemplates(root, d);
        if (root["chatSettings"].isObject()) ReadSnooze(root["chatSettings"]["snooze"], d, now, &d.refused);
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
    if (failed || !LoadFromText(text, now)) return false;
    const size_t slash = path.find_last_of(L"\\/");
    ResolveFixturePaths((slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"host-data\\");
    return true;
}

namespace {
const wchar_t kFixturePrefix[] = L"%HOSTDATA%\\";

void ResolveFixture(Cmm::CStringT<wchar_t>& path, const std::wstring& folder) {
    const size_t n = wcslen(kFixturePrefix);
    if (wcsncmp(path.c_str(), kFixturePrefix, n) == 0) path = (folder + (path.c_str() + n)).c_str();
}

std::vector<uint8_t> ReadBytes(const Cmm::CStringT<wchar_t>& path) {
    std::vector<uint8_t> out;
    FILE* f = path.IsEmpty() ? nullptr : _wfopen(path.c_str(), L"rb");
    if (!f) return out;
    uint8_t buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0) out.insert(out.end(), buf, buf + n);
    fclose(f);
    return out;
}
}  // namespace

void HostSampleData::ResolveFixturePaths(const std::wstring& folder) {
    fixtureFolder = folder;
    for (ns_qumo_messager::qMessageInfo& m : messages) {
        ResolveFixture(m.localPath, folder);
        if (m.type == 2) ResolveFixture(m.body, folder);  // a voice message's body is its sound file
    }
    for (HostGiphyInfo& g : giphy) {
        ResolveFixture(g.previewPath, folder);
        ResolveFixture(g.fullPath, folder);
    }
    for (auto& source : giphySources) {
        ResolveFixture(source.second.preview, folder);
        ResolveFixture(source.second.full, folder);
    }
    for (Sticker& sticker : stickers) {
        ResolveFixture(sticker.path, folder);
        ResolveFixture(sticker.file, folder);
    }
    for (FileObject& file : fileObjects) {
        ResolveFixture(file.path, folder);
        ResolveFixture(file.previewPath, folder);
    }
    for (auto& file : webFiles) ResolveFixture(file.second, folder);
    for (LinkPreview& preview : linkPreviews) {
        ResolveFixture(preview.record.firstAssetPath, folder);
        ResolveFixture(preview.record.secondAssetPath, folder);
        ResolveFixture(preview.thumbnailPath, folder);
        preview.record.thumbnail = ReadBytes(preview.thumbnailPath);
    }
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

HostSampleData HostSampleData::Shipped(int64_t now) { return ShippedFile(L"host-sample.json", now); }

HostSampleData HostSampleData::ShippedFile(const wchar_t* name, int64_t now) {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    std::wstring file(path, n < MAX_PATH * 2 ? n : 0);
    const size_t slash = file.find_last_of(L"\\/");
    HostSampleData d;
    if (slash != std::wstring::npos && d.LoadFromFile(file.substr(0, slash + 1) + name, now)) return d;
    return BuiltIn(now);
}
