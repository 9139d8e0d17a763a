#pragma once
#include <memory>
#include <map>
#include <vector>

#include "host/HostCallLog.h"
#include "host/HostMeetings.h"
#include "host/HostSampleData.h"
#include "host/HostServices.h"

// The small service objects the host application hands out. Each works on
// the shared sample data and records what the module changes.

class HostFileObjectProvider : public IHVFileObjectProvider {
public:
    explicit HostFileObjectProvider(HostCallLog* log) : m_log(log) {}
    bool LookupFile(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& out) override;
    void* GetFileObject(const Cmm::CStringT<wchar_t>& id) override;
    void ReleaseFileObject(void* object) override;
    int ShareFile(const Cmm::CStringT<wchar_t>& id, const std::set<Cmm::CStringT<wchar_t>>& targets,
                  Cmm::CStringT<wchar_t>& out) override;
    bool GetFileObjectName(void* object, Cmm::CStringT<wchar_t>& out) override;
    bool GetFileObjectShareCount(void* object, int64_t& out) override;
    void* GetSessionFileObject(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& sessionId) override;
    // Gives a known file a share record with `count` sessions.
    void SetShareCount(const Cmm::CStringT<wchar_t>& id, int64_t count);
    // Files the provider knows: id -> local path.
    void AddFile(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& path);
    int OutstandingObjects() const { return m_outstanding; }

private:
    struct File {
        Cmm::CStringT<wchar_t> id, path;
        int64_t shareCount = -1;  // -1: no share record
    };
    HostCallLog* m_log;
    std::vector<File> m_files;
    int m_outstanding = 0;
};

class HostSearchService : public IHVSearchService {
public:
    HostSearchService(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data) {}
    void SetUICallback(ns_qumo_messager::SearchMgrUICallBack* callback) override;
    Cmm::CStringT<wchar_t> SearchLocal(const Cmm::CStringT<wchar_t>& key) override;
    int GetResultCount(const Cmm::CStringT<wchar_t>& requestId) override;
    bool GetResultAt(const Cmm::CStringT<wchar_t>& requestId, int index, tagHVSearchResult& out) override;
    int StartSearch(Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& text, int limit, int32_t a,
                    int32_t b, const Cmm::CStringT<wchar_t>& hint) override;
    int FillResults(const std::vector<Cmm::CStringT<wchar_t>>& ids, std::vector<Cmm::CStringT<wchar_t>>& out) override;
    ns_qumo_messager::SearchMgrUICallBack* Callback() const { return m_callback; }
    // 0 makes StartSearch start no request.
    int startsSearches = 1;

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    ns_qumo_messager::SearchMgrUICallBack* m_callback = nullptr;
    int m_nextRequest = 1;
    Cmm::CStringT<wchar_t> m_lastRequest;
    std::vector<tagHVSearchResult> m_results;
};

// The directory over the sample data's directory contacts.
class HostDirectoryService : public IHVDirectoryService {
public:
    explicit HostDirectoryService(const HostSampleData* data);
    IHVDirectoryContact* FindContact(const Cmm::CStringT<wchar_t>& id) override;

private:
    class Contact : public IHVDirectoryContact {
    public:
        explicit Contact(const HostSampleData::DirectoryContact& data) : m_data(data) {}
        int GetKind() override { return m_data.kind; }
        Cmm::CStringT<wchar_t> GetFirstName() override { return m_data.firstName; }
        Cmm::CStringT<wchar_t> GetLastName() override { return m_data.lastName; }
        Cmm::CStringT<wchar_t> GetEmail() override { return m_data.email; }
        const std::map<int, Cmm::CStringT<wchar_t>>& GetPhones() override { return m_data.phones; }
        const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& GetAddresses() override {
            return m_data.addresses;
        }
        const Cmm::CStringT<wchar_t>& Id() const { return m_data.id; }

    private:
        HostSampleData::DirectoryContact m_data;
    };
    const HostSampleData* m_data;
    // Made on first request; the host keeps them for its life.
    std::vector<std::unique_ptr<Contact>> m_contacts;
};

class HostSipCallService : public IHVSipCallService, public IHVSipCallSettings {
public:
    explicit HostSipCallService(HostCallLog* log) : m_log(log) {}
    int AddCallRecord(const CallRecord& record) override;
    int GetCallRecordCount() override { return static_cast<int>(m_records.size()); }
    const std::vector<CallRecord>& Records() const { return m_records; }
    IHVSipCallSettings* GetSettings() override { return this; }
    uint64_t GetOptionWord() override;
    int SetOptions(uint64_t mask, uint64_t value) override;
    int QueryChannelInfo() override;
    void SetSuppressCalls(bool suppress) override;
    // Tests preset the option word.
    void SetOptionWordForTest(uint64_t word) { m_options = word; }
    int IsCallActive(int) override { return m_callActive; }
    void SetCallActive(bool active) { m_callActive = active ? 1 : 0; }

private:
    HostCallLog* m_log;
    int m_callActive = 0;
    std::vector<CallRecord> m_records;
    uint64_t m_options = 0;
};

class HostChatViewSettings : public IHVChatViewSettings {
public:
    explicit HostChatViewSettings(HostCallLog* log) : m_log(log) {}
    void SetMessagePosition(int position) override;
    int Position() const { return m_position; }

private:
    HostCallLog* m_log;
    int m_position = 0;
};

class HostAppPropertyStore : public IHVAppPropertyStore {
public:
    explicit HostAppPropertyStore(HostCallLog* log) : m_log(log) {}
    bool ReadInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int& out) override;
    bool WriteInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int value) override;

private:
    HostCallLog* m_log;
    std::map<std::wstring, int> m_values;  // "section/key"
};

class HostGroupMemberReader : public IHVGroupMemberReader {
public:
    explicit HostGroupMemberReader(HostCallLog* log) : m_log(log) {}
    void SetUICallback(ns_qumo_messager::AsynReadGroupMemberUICallback* callback) override;
    ns_qumo_messager::AsynReadGroupMemberUICallback* Callback() const { return m_callback; }
    int CanLoadMembers(const Cmm::CStringT<wchar_t>& groupId) override;
    int LoadMembers(const Cmm::CStringT<wchar_t>& groupId) override;
    int canLoad = 1;

private:
    HostCallLog* m_log;
    ns_qumo_messager::AsynReadGroupMemberUICallback* m_callback = nullptr;
};

class HostRegionOptions : public IHVRegionOptions {
public:
    explicit HostRegionOptions(HostCallLog* log) : m_log(log) {}
    void SetInSpecialRegion(bool value) override;
    bool IsInSpecialRegion() override { return m_value; }

private:
    HostCallLog* m_log;
    bool m_value = false;
};

class HostUserProfile : public IHVUserProfile {
public:
    explicit HostUserProfile(const HostSampleData* data) : m_data(data) {}
    Cmm::CStringT<wchar_t> GetUserId() override { return m_data->user.id; }
    Cmm::CStringT<wchar_t> GetEmail() override { return m_data->user.email; }
    Cmm::CStringT<wchar_t> GetFirstName() override { return m_data->user.firstName; }
    Cmm::CStringT<wchar_t> GetLastName() override { return m_data->user.lastName; }
    uint32_t GetOptionFlags(int index) override { return (index >= 0 && index < 4) ? m_data->user.options[index] : 0; }
    int IsHostFlagSet() override { return m_data->user.hostFlag; }
    Cmm::CStringT<wchar_t> GetPersonalTopic() override { return m_data->user.personalTopic; }
    int64_t GetRoomMeetingNumber() override { return m_data->user.roomMeetingNumber; }
    int IsPolicyRestricted() override { return m_restricted; }
    void SetPolicyRestricted(bool restricted) { m_restricted = restricted ? 1 : 0; }
    int GetCalendarFlag(int which) override { return (which == 0 || which == 1) ? m_data->user.calendarFlags[which] : 0; }
    int IsCalendarEnabled(int) override { return m_data->user.calendarEnabled; }
    int GetCalendarAccount() override { return m_data->user.calendarAccount; }
    int IsCalendarSyncDone() override { return calendarSyncDone; }
    Cmm::CStringT<wchar_t> GetWebAddress() override { return m_data->user.webAddress; }
    int IsTipBlocked(int which) override { return (which == 0 || which == 1) ? m_data->user.tipBlocked[which] : 0; }
    Cmm::CStringT<wchar_t> GetAccountName(int) override { return m_data->user.accountName; }
    Cmm::CStringT<wchar_t> GetAccountPicturePath(int) override { return m_data->user.accountPicturePath; }
    bool GetDetails(tagHVProfileDetails& out) override {
        out = m_data->user.details;
        return true;
    }
    int calendarSyncDone = 1;

private:
    const HostSampleData* m_data;
    int m_restricted = 0;
};

class HostMyProfile : public IHVMyProfile {
public:
    HostMyProfile(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data) {}
    Cmm::CStringT<wchar_t> GetId() override { return m_data->user.id; }
    Cmm::CStringT<wchar_t> GetText() override { return m_text; }
    void SetText(const Cmm::CStringT<wchar_t>& text) override;

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    Cmm::CStringT<wchar_t> m_text;
};

class HostTextSettingTarget : public IHVTextSettingTarget {
public:
    explicit HostTextSettingTarget(HostCallLog* log) : m_log(log) {}
    void SetText(const Cmm::CStringT<wchar_t>& text) override;
    Cmm::CStringT<wchar_t> GetText() override { return m_text; }

private:
    HostCallLog* m_log;
    Cmm::CStringT<wchar_t> m_text;
};

class HostTrayLink : public IHVTrayLink, public IHVTrayLinkSource {
public:
    explicit HostTrayLink(const HostSampleData* data) : m_data(data) {}
    Cmm::CStringT<wchar_t> GetText() override { return m_data->host.linkUrl; }
    IHVTrayLink* GetLink() override { return this; }

private:
    const HostSampleData* m_data;
};

class HostFeatureOptions : public IHVFeatureOptions {
public:
    int IsOptionEnabled(int option) override { return (option >= 0 && option < 32) ? (enabledMask >> option) & 1 : 0; }
    int IsChatEnabled() override { return chatEnabled; }
    int GetOptionMode() override { return optionMode; }

    uint32_t enabledMask = 0xFFFFFFFFu;
    int chatEnabled = 1;
    int optionMode = 0;
};

// The chat-side service objects the module only hands on (one object for
// all five faces).
class HostChatServices : public IHVFilePathQuery,
                         public IHVChatContentService,
                         public IHVChatObject,
                         public IHVAppTemplateService,
                         public IHVPresenceService {};
