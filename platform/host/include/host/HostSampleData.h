#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "host/HostSearchRecords.h"
#include "host/ILinkCrawler.h"
#include "host/IncomingCallRecords.h"
#include "host/IQumoMessenger.h"
#include "sinks/SignInCodes.h"

// The host's sample content: the signed-in user, contacts, chat sessions with
// their messages, and meetings, read from a JSON file.
struct HostSampleData {
    struct User {
        Cmm::CStringT<wchar_t> id, jid, email, firstName, lastName, displayName, personalTopic;
        int64_t roomMeetingNumber = 0;
        uint32_t options[4] = {0, 0, 0, 0};
        int hostFlag = 0;
        Cmm::CStringT<wchar_t> webAddress, accountName, accountPicturePath;
        int calendarFlags[2] = {0, 0};
        int calendarEnabled = 0;
        int calendarAccount = 0;
        int tipBlocked[2] = {0, 0};
        tagHVProfileDetails details;
    };
    struct Host {
        Cmm::CStringT<wchar_t> clientId, productText, availableVersion, updateText, linkUrl;
        Cmm::CStringT<wchar_t> webDomain, accountText;
        // The localized privacy and terms pages (product texts 0x14-0x17);
        // the product text stands in when empty.
        Cmm::CStringT<wchar_t> privacyUrl, termsUrl;
        // The offer shown after a group meeting.
        Cmm::CStringT<wchar_t> giftOfferUrl;
        int32_t giftOfferKind = 0;
        // The add action offered on the header of the contacts kept apart
        // (buddy group 61); empty: none.
        Cmm::CStringT<wchar_t> separateGroupAddText;
        Cmm::CStringT<wchar_t> informationBarriersAddress;
    };
    struct Recording {
        int64_t id = 0;
        Cmm::CStringT<wchar_t> path;  // folders separated by ";"
        // The meetings page's fields: start ("start", or "startOffsetMinutes"
        // from the load time), topic, the recorded meeting's number, and for
        // a cloud recording its id and link.
        int64_t start = 0;
        Cmm::CStringT<wchar_t> topic;
        int64_t meetingNumber = 0;
        int32_t cloud = 0;
        Cmm::CStringT<wchar_t> cloudId, link;
        // Files the demo program makes in the (decoded) first folder when
        // it is missing ("files").
        std::vector<Cmm::CStringT<wchar_t>> files;
    };
    // The meetings page's list state ("meetingsPage"): cloud recording on,
    // lists still loading, and whether a meeting-list request is answered
    // with the meetings-changed event.
    struct MeetingsPage {
        int32_t cloudRecording = 0;
        int32_t meetingListLoading = 0;
        int32_t recordingListLoading = 0;
        int32_t answerListRequest = 0;
    };
    MeetingsPage meetingsPage;

    struct DirectoryContact {
        Cmm::CStringT<wchar_t> id, firstName, lastName, email;
        int kind = 0;
        // The directory blocks adding this contact ("directoryBlocked").
        int directoryBlocked = 0;
        std::map<int, Cmm::CStringT<wchar_t>> phones;
        std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>> addresses;
    };

    // The host's sign-in state at start: which sign-in it resumes and with
    // what it remembers. Only a file with a "signIn" section sets it; without
    // one the host starts signed in, as the built-in data and tests expect.
    struct SignIn {
        bool present = false;
        int32_t type = SignInType::None;  // the host sign-in type to resume
        Cmm::CStringT<wchar_t> rememberedEmail;
        Cmm::CStringT<char> rememberedPassword;  // UTF-8; test data, never logged or shown
        int32_t showConditionA = 0;
        int32_t signedIn = 1;  // until the host completes a sign-in
        int32_t chatEnabled = 1;
        int32_t chatMode = 1;
        int32_t meetingListRequestPending = 0;
        int32_t unreadSystemNotifications = 0;
    };

    User user;
    Host host;
    SignIn signIn;
    // The company directory: contacts beyond the messenger's own list.
    std::vector<DirectoryContact> directory;
    std::vector<ns_qumo_messager::qBuddyInfo> contacts;
    // People the messenger knows from groups without being the user's
    // contacts ("people", read as contacts are): found by id, never listed.
    std::vector<ns_qumo_messager::qBuddyInfo> people;
    // The company directory's colleagues ("company", read as contacts are):
    // found by id, listed only by the contacts page's company section.
    std::vector<ns_qumo_messager::qBuddyInfo> company;
    // The contacts page's directory ("contactsPage"): whether the company
    // directory is too large to list whole, and the section captions stored
    // expanded ("expanded", kept lower case).
    struct ContactsPage {
        int32_t largeDirectory = 0;
        // Directory mode A, and the company directory's switch.
        int32_t directoryModeA = 0;
        int32_t companyDirectory = 1;
        // The extended contact group (type 50) in use.
        int32_t group50 = 0;
        // The user's own contact groups (2: not offered).
        int32_t customGroups = 1;
        // Channels without a conversation of their own that are starred
        // (a group's "starred"; lower-case ids): their session option.
        std::set<std::wstring> starredChannels;
        std::set<std::wstring> expanded;
    };
    ContactsPage contactsPage;
    std::vector<ns_qumo_messager::qSessionInfo> sessions;
    std::vector<ns_qumo_messager::qMessageInfo> messages;  // of all sessions, in file order
    std::vector<tagHVMeetingItem> meetings;
    std::vector<tagHVMeetingItem> pastMeetings;  // the meeting service's second list
    std::vector<Recording> recordings;
    std::vector<MeetingInfoRecord> calendarEvents;
    std::vector<ns_qumo_messager::qDeviceInfo> devices;
    std::vector<ns_qumo_messager::qGroupInfo> groups;
    // The server's public channels, as its public-channel search finds them
    // ("publicChannels": jid, name, owner's display name, member count).
    std::vector<ns_qumo_messager::qPublicRoomInfo> publicChannels;
    // The messenger's second contact list (ids); its first list is `contacts`.
    std::vector<Cmm::CStringT<wchar_t>> secondContacts;
    // The messenger's alias lists ("aliases": id -> the ids it is also
    // known by, first the one to use), by lower-case id.
    std::map<std::wstring, std::vector<Cmm::CStringT<wchar_t>>> aliases;
    // Users the signed-in user may schedule for.
    std::vector<tagHVScheduleForUser> scheduleFor;
    // Application properties the host presets when it starts
    // ("appProperties": section, key, value), such as the calendar the
    // schedule window hands meetings to.
    struct AppProperty {
        Cmm::CStringT<wchar_t> section, key, value;
    };
    std::vector<AppProperty> appProperties;
    // Room systems the user can call.
    std::vector<RoomSystemRecord> roomSystems;
    // Chat: typed contact groups, the
    // chat settings, system notifications, Giphy items, the record store and
    // the retention record.
    struct BuddyGroup {
        Cmm::CStringT<wchar_t> name;
        int32_t type = 0;
        std::vector<Cmm::CStringT<wchar_t>> members;
        // The group's id and jid (empty in the sample: "buddygroup-<n>" and
        // no jid), its flags, mode and state.
        Cmm::CStringT<wchar_t> id, jid;
        int32_t flags = 0, mode = 0, state = 0;
    };
    struct ChatSettings {
        DndSchedule dnd;
        int32_t hasDnd = 0;
        NotifyModeRecord notifyMode{{1, 1, 1}};
        std::vector<SessionNotifyEntry> levels;
        // Sessions (lower case) whose further notification option is on.
        std::set<std::wstring> extraOptionSessions;
        std::vector<Cmm::CStringT<wchar_t>> keywords, watchList;
        // Contacts with a notification setting of their own
        // ("contactExceptions"), and the host's report flag ("reportFlag":
        // -1 fills nothing, else 0 or 1).
        std::vector<Cmm::CStringT<wchar_t>> contactExceptions;
        int32_t reportFlag = -1;
        int32_t messagePosition = 1;
        int32_t dndActive = 0;
        // The starred-messages switch, and whether files may be shared in chats
        // (the file service's state: 1 on, 0 off).
        int32_t starredMessages = 1;
        int32_t fileSharing = 1;
        // The snooze (times in seconds), given in the file as its length in
        // minutes ("minutes") and how long ago it started ("startedMinutesAgo").
        SnoozeRecord snooze;
        int32_t hasSnooze = 0;
        // The messages' reactions, by "session|message": what the messenger's
        // chat script starts from (see HostChatScript).
        std::map<std::wstring, ReactionMap> reactions;
        std::set<std::wstring> reactionSyncNeeded;
        std::map<std::wstring, ReactorMap> reactors;
    };
    struct SystemNotification {
        int32_t status = 0;
        int32_t direction = 0;
        Cmm::CStringT<wchar_t> key;
        int32_t read = 0;
    };
    struct AppRecord {
        int32_t a = 0, b = 0, first = 0, second = 0;
    };
    std::vector<BuddyGroup> buddyGroups;
    ChatSettings chat;
    std::vector<SystemNotification> systemNotifications;
    std::vector<HostGiphyInfo> giphy;
    // The GIF service: the ids of its trending list ("giphyTrending"), and
    // where a GIF's images come from when downloaded ("giphy" entries'
    // "previewSource" and "fullSource", fixture paths; by GIF id).
    std::vector<Cmm::CStringT<wchar_t>> giphyTrending;
    struct GiphySource {
        Cmm::CStringT<wchar_t> preview, full;
    };
    std::map<std::wstring, GiphySource> giphySources;
    // The user's stickers ("stickers"), in the service's order: kind 1 a
    // picture on this computer ("path"); else a file the host keeps under
    // "id", of type "suffix", from "file" (a fixture) in state "state":
    // "downloaded" (on disk at "file"), "remote" (to be downloaded),
    // "downloading" (arrives on its own a little later), "missing" (no file
    // object) or "unavailable"; "minutesAgo" orders it.
    struct Sticker {
        int32_t kind = 0;
        Cmm::CStringT<wchar_t> id, path, file, suffix, state;
        int64_t timeMs = 0;
    };
    std::vector<Sticker> stickers;
    // Link previews the host's crawler already holds ("linkPreviews"): the
    // record and the file of its thumbnail (read into the record when the
    // sample file is loaded).
    struct LinkPreview {
        ns_im_crawler::CrawlRecord record;
        Cmm::CStringT<wchar_t> thumbnailPath;
    };
    std::vector<LinkPreview> linkPreviews;
    // The folder of the sample's media files ("host-data" next to the sample
    // file). Paths in the file that start with "%HOSTDATA%\" name files
    // there; they are resolved when the file is loaded (the built-in set
    // and texts loaded alone keep them unresolved, so such files are
    // missing). Empty until a file was loaded.
    std::wstring fixtureFolder;
    std::vector<AppRecord> appRecords;
    HostRetentionRecord retention;
    int32_t hasRetention = 0;
    // Files the host's file-object provider knows ("fileObjects"): id, local
    // path, transfer state (1: complete), kind (1: an image) and name (empty:
    // the path's last part).
    // A file may also name its owner ("owner"), size ("size"), whether its
    // owner withdrew it ("withdrawn") and where it was shared ("shares":
    // session and "time" in seconds or "minutesAgo"); the owner's time is
    // its first share.
    struct FileObject {
        Cmm::CStringT<wchar_t> id, path, name;
        int32_t state = 1, kind = 0;
        Cmm::CStringT<wchar_t> owner;
        int64_t size = 0;
        int32_t withdrawn = 0;
        std::vector<std::pair<Cmm::CStringT<wchar_t>, int64_t>> shares;  // session id, time in ms
        // The thumbnail ("preview", a fixture path), whether the file is one
        // local file ("local") and the emoji store's key of its picture.
        Cmm::CStringT<wchar_t> previewPath, emojiKey;
        int32_t local = 0;
    };
    std::vector<FileObject> fileObjects;
    // The search service's history ("searchHistory": "kind" 1 messages, 2
    // files, and "text"), newest first.
    std::vector<SearchHistoryEntry> searchHistory;
    // Contact requests ("contactRequests"): the other party (its id, a second
    // id, the name the request carries), the time (or "minutesAgo"), the
    // state (0 waiting, 1 accepted, 2 declined) and the direction (0
    // received, 1 sent).
    // A request's own id is "id" (by default its place in the file, from 1)
    // and the party's e-mail address "email".
    struct ContactRequest {
        Cmm::CStringT<wchar_t> partyId, secondPartyId, fallbackName, email;
        int64_t time = 0;
        int32_t state = 0, direction = 0;
        int32_t id = 0;
        int32_t deleted = 0;  // deleted by the user: listed no more
    };
    std::vector<ContactRequest> contactRequests;
    // Personal contact groups ("personalGroups": name, members), and the
    // slash command the user sent last ("lastSlashCommand").
    struct PersonalGroup {
        Cmm::CStringT<wchar_t> id, name;
        std::vector<Cmm::CStringT<wchar_t>> members;
        // The jid of the group's conversation (empty in the sample: the id
        // with "@groups.kovrano.test").
        Cmm::CStringT<wchar_t> jid;
    };
    std::vector<PersonalGroup> personalGroups;
    Cmm::CStringT<wchar_t> lastSlashCommand;
    // The conversation the host program opens once the main window shows
    // ("openChat"; empty: none).
    Cmm::CStringT<wchar_t> openChat;
    // The meeting call the host rings with --incoming-call ("incomingCall":
    // callerId, callerName, meetingNumber, topic, invited).
    IncomingCallRecord incomingCall;
    // The host's path policy ("pathPolicy"): paths under a covered prefix
    // are the host's to judge; of those, paths under an allowed prefix may
    // be used.
    std::vector<Cmm::CStringT<wchar_t>> coveredPathPrefixes, allowedPathPrefixes;
    // Conversations' data folders by session id (a session's "dataFolder").
    std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>> sessionDataFolders;
    // What an open conversation's panel finds ("conversation"): the folder
    // in which a session without a "dataFolder" of its own gets one, named
    // after its id ("dataFolderRoot"); the robot whose commands every
    // conversation offers ("defaultRobot"); the cloud storages to upload
    // from ("cloudStorages": kinds, in order) and the picker address each
    // answers ("cloudLinks": kind -> address); the answers of the first
    // sends, in order ("sendResults": 0 taken, else the refusal's code).
    Cmm::CStringT<wchar_t> dataFolderRoot, defaultRobot;
    std::vector<int32_t> cloudStorageKinds;
    std::map<int32_t, Cmm::CStringT<wchar_t>> cloudStorageLinks;
    std::vector<int32_t> sendResults;

    // The app-template messages' parsed templates ("appTemplates": message
    // id -> template object), each kept as its JSON text (HostAppTemplates).
    std::map<Cmm::CStringT<wchar_t>, std::string> appTemplates;
    // The files the messenger's web downloads deliver ("webFiles": address
    // -> file, "%HOSTDATA%\\" for the fixture folder).
    std::map<std::wstring, Cmm::CStringT<wchar_t>> webFiles;

    // One line per field whose number was refused (out of the field's range,
    // a fraction or not a number); the field kept its default.
    std::vector<std::string> refused;

    // Reads a JSON text; false (leaving this unchanged) when it does not
    // parse, nests too deep or its root is not an object. Missing sections
    // stay empty; numbers that do not fit their field are refused one by one
    // (see `refused`).
    // Meeting starts may be given as "startOffsetMinutes" from `now`.
    bool LoadFromText(const std::string& json, int64_t now);
    bool LoadFromFile(const std::wstring& path, int64_t now);
    // Resolves the "%HOSTDATA%\\" paths against `folder` (which ends with a
    // separator) and reads the link previews' thumbnails.
    void ResolveFixturePaths(const std::wstring& folder);
    // A small built-in set, used when no file is given.
    static HostSampleData BuiltIn(int64_t now);
    // The shipped sample file (host-sample.json next to the running program,
    // copied there by the build); the built-in set when it cannot be read.
    static HostSampleData Shipped(int64_t now);
    // Another sample file next to the running program (tests keep the data
    // they were written for this way); the built-in set when unreadable.
    static HostSampleData ShippedFile(const wchar_t* name, int64_t now);
};

// The conversation jid of a personal contact group the sample names none for.
inline Cmm::CStringT<wchar_t> PersonalGroupJid(const Cmm::CStringT<wchar_t>& id) {
    Cmm::CStringT<wchar_t> jid(id);
    jid += L"@groups.kovrano.test";
    return jid;
}
