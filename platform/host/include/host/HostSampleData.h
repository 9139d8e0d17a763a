#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "host/IQumoMessenger.h"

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
    };
    struct Recording {
        int64_t id = 0;
        Cmm::CStringT<wchar_t> path;  // folders separated by ";"
    };

    struct DirectoryContact {
        Cmm::CStringT<wchar_t> id, firstName, lastName, email;
        int kind = 0;
        std::map<int, Cmm::CStringT<wchar_t>> phones;
        std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>> addresses;
    };

    User user;
    Host host;
    // The company directory: contacts beyond the messenger's own list.
    std::vector<DirectoryContact> directory;
    std::vector<ns_qumo_messager::qBuddyInfo> contacts;
    std::vector<ns_qumo_messager::qSessionInfo> sessions;
    std::vector<ns_qumo_messager::qMessageInfo> messages;  // of all sessions, in file order
    std::vector<tagHVMeetingItem> meetings;
    std::vector<tagHVMeetingItem> pastMeetings;  // the meeting service's second list
    std::vector<Recording> recordings;
    std::vector<tagHVCalendarEvent> calendarEvents;
    std::vector<ns_qumo_messager::qDeviceInfo> devices;
    std::vector<ns_qumo_messager::qGroupInfo> groups;
    // The messenger's second contact list (ids); its first list is `contacts`.
    std::vector<Cmm::CStringT<wchar_t>> secondContacts;
    // Users the signed-in user may schedule for.
    std::vector<tagHVScheduleForUser> scheduleFor;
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
    // A small built-in set, used when no file is given.
    static HostSampleData BuiltIn(int64_t now);
};
