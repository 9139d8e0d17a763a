#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <set>

#include "Cmm/CmmString.h"
#include "host/HostRecords.h"
#include "host/HostSinks.h"

// Service objects the host hands out through IHVPTAppAPI. The host owns
// every one of them; each getter may return null.

// The host's meeting service: scheduled meetings by index and count.
class IHVMeetingService {
public:
    virtual ~IHVMeetingService() {}
    virtual int GetMeetingCount() = 0;
    // Fills `out` with meeting `index`; false when out of range.
    virtual bool GetMeetingAt(int index, tagHVMeetingItem& out) = 0;
    virtual bool FindItemById(int64_t id, tagHVMeetingItem& out) = 0;
    // Non-zero when the host accepts the meeting number (it knows it).
    virtual int AcceptMeetingNumber(int64_t meetingNumber) = 0;
    virtual int64_t GetCurrentItemId() = 0;
};

// Hands out and releases host file objects by id.
class IHVFileObjectProvider {
public:
    virtual ~IHVFileObjectProvider() {}
    // Fills `out` with the file's local path; false for an unknown id.
    virtual bool LookupFile(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& out) = 0;
    // A file object for an id (null when unknown); give it back with ReleaseFileObject.
    virtual void* GetFileObject(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual void ReleaseFileObject(void* object) = 0;
    // Shares the file with the sessions in `targets`; `out` receives the
    // share's id. Non-zero on success.
    virtual int ShareFile(const Cmm::CStringT<wchar_t>& id, const std::set<Cmm::CStringT<wchar_t>>& targets,
                          Cmm::CStringT<wchar_t>& out) = 0;
    // The file name of an object from GetFileObject; false for null.
    virtual bool GetFileObjectName(void* object, Cmm::CStringT<wchar_t>& out) = 0;
    // How many sessions the file is shared to; false when the object has
    // no share record.
    virtual bool GetFileObjectShareCount(void* object, int64_t& out) = 0;
};

// Directory search (local and server) by request id.
class IHVSearchService {
public:
    virtual ~IHVSearchService() {}
    // Registers the UI callback (null clears it).
    virtual void SetUICallback(ns_qumo_messager::SearchMgrUICallBack* callback) = 0;
    // Starts a local search; returns its request id (empty on failure).
    virtual Cmm::CStringT<wchar_t> SearchLocal(const Cmm::CStringT<wchar_t>& key) = 0;
    virtual int GetResultCount(const Cmm::CStringT<wchar_t>& requestId) = 0;
    virtual bool GetResultAt(const Cmm::CStringT<wchar_t>& requestId, int index, tagHVSearchResult& out) = 0;
};

// Call records of the SIP phone.
// Settings of the chat view.
class IHVChatViewSettings {
public:
    virtual ~IHVChatViewSettings() {}
    // Where new messages are shown in a channel (1 or 2).
    virtual void SetMessagePosition(int position) = 0;
};

// Named application properties kept by the host, by section.
class IHVAppPropertyStore {
public:
    virtual ~IHVAppPropertyStore() {}
    virtual bool ReadInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int& out) = 0;
    virtual bool WriteInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int value) = 0;
};

// Settings of the SIP-call service.
class IHVSipCallSettings {
public:
    virtual ~IHVSipCallSettings() {}
    virtual void SetSuppressCalls(bool suppress) = 0;
};

class IHVSipCallService {
public:
    virtual ~IHVSipCallService() {}
    struct CallRecord {
        int32_t values[5];
        Cmm::CStringT<wchar_t> texts[6];
        int32_t tail[3];
    };
    virtual int AddCallRecord(const CallRecord& record) = 0;
    virtual int GetCallRecordCount() = 0;
    // The call settings object, or null.
    virtual IHVSipCallSettings* GetSettings() = 0;
    // The 64-bit option word and its setter (bits under `mask` take `value`).
    virtual uint64_t GetOptionWord() = 0;
    virtual int SetOptions(uint64_t mask, uint64_t value) = 0;
    // Asks the call service for the channel information.
    virtual int QueryChannelInfo() = 0;
    // Non-zero while a SIP call is active (`option` 1: any call).
    virtual int IsCallActive(int option) = 0;
};

// Reads group members asynchronously.
class IHVGroupMemberReader {
public:
    virtual ~IHVGroupMemberReader() {}
    virtual void SetUICallback(ns_qumo_messager::AsynReadGroupMemberUICallback* callback) = 0;
};

// Region options the module sets after start-up.
class IHVRegionOptions {
public:
    virtual ~IHVRegionOptions() {}
    // Whether the user is in the region with special rules (geo id 45).
    virtual void SetInSpecialRegion(bool value) = 0;
    virtual bool IsInSpecialRegion() = 0;
};

// The signed-in user's profile.
class IHVUserProfile {
public:
    virtual ~IHVUserProfile() {}
    virtual Cmm::CStringT<wchar_t> GetUserId() = 0;
    virtual Cmm::CStringT<wchar_t> GetEmail() = 0;
    virtual Cmm::CStringT<wchar_t> GetFirstName() = 0;
    virtual Cmm::CStringT<wchar_t> GetLastName() = 0;
    // Option word `index` (0-3).
    virtual uint32_t GetOptionFlags(int index) = 0;
    virtual int IsHostFlagSet() = 0;
    virtual Cmm::CStringT<wchar_t> GetPersonalTopic() = 0;
    virtual int64_t GetRoomMeetingNumber() = 0;
    // Whether an account policy restricts the user (chat notices then say so).
    virtual int IsPolicyRestricted() = 0;
};

// The user's own profile as the messenger sees it.
class IHVMyProfile {
public:
    virtual ~IHVMyProfile() {}
    virtual Cmm::CStringT<wchar_t> GetId() = 0;
    virtual Cmm::CStringT<wchar_t> GetText() = 0;
    virtual void SetText(const Cmm::CStringT<wchar_t>& text) = 0;
};

// An object whose one text the module may set.
class IHVTextSettingTarget {
public:
    virtual ~IHVTextSettingTarget() {}
    virtual void SetText(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual Cmm::CStringT<wchar_t> GetText() = 0;
};

// The link behind a tray-menu entry: source -> link object -> text.
class IHVTrayLink {
public:
    virtual ~IHVTrayLink() {}
    virtual Cmm::CStringT<wchar_t> GetText() = 0;
};
class IHVTrayLinkSource {
public:
    virtual ~IHVTrayLinkSource() {}
    virtual IHVTrayLink* GetLink() = 0;
};

// Feature options the customization hooks read.
class IHVFeatureOptions {
public:
    virtual ~IHVFeatureOptions() {}
    virtual int IsOptionEnabled(int option) = 0;
    virtual int IsChatEnabled() = 0;
    virtual int GetOptionMode() = 0;
};

// A second interface of the host application object (reach it with a
// run-time cast from IHVPTAppAPI).
class IHVFeatureQuery {
public:
    virtual ~IHVFeatureQuery() {}
    virtual int IsFeatureRestricted(int feature) = 0;
    // The feature-options object, or null.
    virtual IHVFeatureOptions* GetFeatureOptions() = 0;
};

// A contact of the company directory.
class IHVDirectoryContact {
public:
    virtual ~IHVDirectoryContact() {}
    // 1, 2 and 3 are the known kinds.
    virtual int GetKind() = 0;
    virtual Cmm::CStringT<wchar_t> GetFirstName() = 0;
    virtual Cmm::CStringT<wchar_t> GetLastName() = 0;
    virtual Cmm::CStringT<wchar_t> GetEmail() = 0;
    // Phone numbers by phone type (1-16 are known), in type order.
    virtual const std::map<int, Cmm::CStringT<wchar_t>>& GetPhones() = 0;
    // Further addresses by label, in label order.
    virtual const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& GetAddresses() = 0;
};

// The company directory.
class IHVDirectoryService {
public:
    virtual ~IHVDirectoryService() {}
    // The contact of an id (the host keeps it), or null.
    virtual IHVDirectoryContact* FindContact(const Cmm::CStringT<wchar_t>& id) = 0;
};
