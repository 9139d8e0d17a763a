#include "host/HostServiceObjects.h"

#include "Cmm/CmmConvert.h"
#include "sinks/MessengerCallbacks.h"

namespace {
std::wstring W(const Cmm::CStringT<wchar_t>& s) { return s.c_str(); }
}  // namespace

bool HostFileObjectProvider::LookupFile(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& out) {
    for (const File& f : m_files) {
        if (f.id != id) continue;
        out = f.path;
        return true;
    }
    return false;
}

void* HostFileObjectProvider::GetFileObject(const Cmm::CStringT<wchar_t>& id) {
    if (m_log->Enabled()) m_log->Record("FileObjectProvider.GetFileObject", W(id));
    const auto known = m_fileIndex.find(id.str());
    if (known == m_fileIndex.end()) return nullptr;
    ++m_outstanding;
    return &m_files[known->second];
}

void* HostFileObjectProvider::GetSessionFileObject(const Cmm::CStringT<wchar_t>& fileId,
                                                  const Cmm::CStringT<wchar_t>& sessionId) {
    m_log->Record("FileObjectProvider.GetSessionFileObject", W(fileId) + L"," + W(sessionId));
    for (File& f : m_files) {
        if (f.id != fileId) continue;
        ++m_outstanding;
        return &f;
    }
    return nullptr;
}

void HostFileObjectProvider::ReleaseFileObject(void* object) {
    m_log->Record("FileObjectProvider.ReleaseFileObject");
    if (object && m_outstanding > 0) --m_outstanding;
}

void HostFileObjectProvider::AddFile(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& path) {
    m_fileIndex.emplace(W(id), m_files.size());
    m_files.push_back(File{id, path, -1});
}

void HostFileObjectProvider::ForgetFileObject(const Cmm::CStringT<wchar_t>& id) { m_fileIndex.erase(W(id)); }

void HostFileObjectProvider::SetShareCount(const Cmm::CStringT<wchar_t>& id, int64_t count) {
    for (File& f : m_files) {
        if (f.id == id) f.shareCount = count;
    }
}

void HostFileObjectProvider::SetFileDetails(const Cmm::CStringT<wchar_t>& id, int transferState, int kind,
                                            const Cmm::CStringT<wchar_t>& name) {
    for (size_t place = 0; place < m_files.size(); ++place) {
        File& f = m_files[place];
        if (f.id != id) continue;
        f.transferState = transferState;
        if (f.kind != kind) {
            UnindexFile(place);
            f.kind = kind;
            IndexFile(place);
        }
        f.name = name;
    }
}

Cmm::CStringT<wchar_t> HostFileObjectProvider::GetFileObjectLocalPath(void* object) {
    return object ? static_cast<File*>(object)->path : Cmm::CStringT<wchar_t>();
}

int HostFileObjectProvider::GetFileObjectState(void* object) {
    return object ? static_cast<File*>(object)->transferState : 0;
}

int HostFileObjectProvider::GetFileObjectKind(void* object) {
    return object ? static_cast<File*>(object)->kind : 0;
}

bool HostFileObjectProvider::GetFileObjectName(void* object, Cmm::CStringT<wchar_t>& out) {
    if (!object) return false;
    if (!static_cast<File*>(object)->name.IsEmpty()) {
        out = static_cast<File*>(object)->name;
        return true;
    }
    const std::wstring path = W(static_cast<File*>(object)->path);
    const size_t slash = path.find_last_of(L"\\/");
    out = (slash == std::wstring::npos ? path : path.substr(slash + 1)).c_str();
    return true;
}

Cmm::CStringT<wchar_t> HostFileObjectProvider::GetFileObjectOwner(void* object) {
    m_log->Record("FileObjectProvider.GetFileObjectOwner");
    return object ? static_cast<File*>(object)->owner : Cmm::CStringT<wchar_t>();
}

bool HostFileObjectProvider::GetFileObjectTimes(void* object, int64_t& ownTime,
                                                std::vector<std::pair<Cmm::CStringT<wchar_t>, int64_t>>& shares) {
    m_log->Record("FileObjectProvider.GetFileObjectTimes");
    if (!object) return false;
    ownTime = static_cast<File*>(object)->timeMs;
    shares = static_cast<File*>(object)->shares;
    return true;
}

void HostFileObjectProvider::SetFileOwner(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& ownerJid,
                                          int64_t timeMs) {
    for (File& f : m_files) {
        if (f.id != id) continue;
        f.owner = ownerJid;
        f.timeMs = timeMs;
    }
}

void HostFileObjectProvider::AddFileShare(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& sessionId,
                                          int64_t timeMs) {
    for (size_t place = 0; place < m_files.size(); ++place) {
        if (m_files[place].id != id) continue;
        UnindexFile(place);
        m_files[place].shares.push_back({sessionId, timeMs});
        IndexFile(place);
    }
}

bool HostFileObjectProvider::GetFileObjectShareCount(void* object, int64_t& out) {
    if (!object || static_cast<File*>(object)->shareCount < 0) return false;
    out = static_cast<File*>(object)->shareCount;
    return true;
}

HostDirectoryService::HostDirectoryService(const HostSampleData* data) : m_data(data) {}

IHVDirectoryContact* HostDirectoryService::FindContact(const Cmm::CStringT<wchar_t>& id) {
    for (const auto& contact : m_contacts)
        if (contact->Id().CompareNoCase(id) == 0) return contact.get();
    for (const auto& entry : m_data->directory) {
        if (entry.id.CompareNoCase(id) != 0) continue;
        m_contacts.push_back(std::make_unique<Contact>(entry));
        return m_contacts.back().get();
    }
    return nullptr;
}

int HostSipCallService::AddCallRecord(const CallRecord& record) {
    m_log->Record("SipCallService.AddCallRecord", W(record.texts[0]));
    m_records.push_back(record);
    return 1;
}

bool HostAppPropertyStore::ReadInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int& out) {
    const auto it = m_values.find(W(section) + L"/" + W(key));
    if (it == m_values.end()) return false;
    out = it->second;
    return true;
}

bool HostAppPropertyStore::WriteInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int value) {
    const std::wstring name = W(section) + L"/" + W(key);
    m_log->Record("AppPropertyStore.WriteInt", name + L"=" + std::to_wstring(value));
    m_values[name] = value;
    return true;
}

int HostFileObjectProvider::ShareFile(const Cmm::CStringT<wchar_t>& id, const std::set<Cmm::CStringT<wchar_t>>& targets,
                                      Cmm::CStringT<wchar_t>& out) {
    std::wstring args = W(id);
    for (const auto& t : targets) args += L"," + W(t);
    m_log->Record("FileObjectProvider.ShareFile", args);
    out = Cmm::CStringT<wchar_t>(L"share-") + id;
    return 1;
}

int HostFileObjectProvider::ShareFileToSession(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& target,
                                               Cmm::CStringT<wchar_t>& out) {
    m_log->Record("FileObjectProvider.ShareFileToSession", W(id) + L"," + W(target));
    if (refusedShares.count(id)) return 0;
    out = Cmm::CStringT<wchar_t>(L"share-") + id;
    return 1;
}

int HostFileObjectProvider::ShareFilePartsToSession(const Cmm::CStringT<wchar_t>& first,
                                                    const Cmm::CStringT<wchar_t>& second,
                                                    const Cmm::CStringT<wchar_t>& target, Cmm::CStringT<wchar_t>& out) {
    m_log->Record("FileObjectProvider.ShareFilePartsToSession", W(first) + L"," + W(second) + L"," + W(target));
    if (refusedShares.count(first)) return 0;
    out = Cmm::CStringT<wchar_t>(L"share-") + first;
    return 1;
}

uint64_t HostSipCallService::GetOptionWord() {
    m_log->Record("SipCallService.GetOptionWord");
    return m_options;
}

int HostSipCallService::SetOptions(uint64_t mask, uint64_t value) {
    m_log->Record("SipCallService.SetOptions", std::to_wstring(mask) + L"," + std::to_wstring(value));
    m_options = (m_options & ~mask) | (value & mask);
    return 1;
}

int HostSipCallService::QueryChannelInfo() {
    m_log->Record("SipCallService.QueryChannelInfo");
    return 1;
}

void HostPhoneNumberService::NormalizeNumber(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& region,
                                             const Cmm::CStringT<wchar_t>& extension, tagHVPhoneNumber& out) {
    m_log->Record("PhoneNumbers.NormalizeNumber", text.c_str());
    std::wstring digits;
    bool plus = false, ok = true;
    for (const wchar_t* p = text.c_str(); *p && ok; ++p) {
        if (*p >= L'0' && *p <= L'9') digits += *p;
        else if (*p == L'+' && digits.empty() && !plus) plus = true;
        else ok = wcschr(L" -.()", *p) != nullptr;
    }
    out.region = region;
    out.extension = extension;
    out.text = ok && digits.size() >= 3 ? ((plus ? L"+" : L"") + digits).c_str() : L"";
}

Cmm::CStringT<wchar_t> HostPhoneNumberService::ParseNumber(const Cmm::CStringT<wchar_t>& number,
                                                           const Cmm::CStringT<wchar_t>& regionCode) {
    m_log->Record("PhoneNumbers.ParseNumber", std::wstring(number.c_str()) + L"," + regionCode.c_str());
    const wchar_t* p = number.c_str();
    while (*p == L' ') ++p;
    return *p == L'+' ? Cmm::CStringT<wchar_t>(p) : Cmm::CStringT<wchar_t>();
}

Cmm::CStringT<wchar_t> HostPhoneNumberService::FormatForDisplay(const Cmm::CStringT<wchar_t>& number) {
    std::wstring out;
    for (const wchar_t* p = number.c_str(); *p; ++p)
        if (*p != L' ' || (!out.empty() && out.back() != L' ')) out += *p;
    while (!out.empty() && out.back() == L' ') out.pop_back();
    return out.c_str();
}

int HostSipCallService::QueryProvisioning(int option) {
    m_log->Record("SipCallService.QueryProvisioning", std::to_wstring(option));
    return provisioned;
}

void HostSipCallService::SetSuppressCalls(bool suppress) {
    m_log->Record("SipCallSettings.SetSuppressCalls", suppress ? L"1" : L"0");
}

void HostGroupMemberReader::SetUICallback(ns_qumo_messager::AsynReadGroupMemberUICallback* callback) {
    m_log->Record("GroupMemberReader.SetUICallback", HostCallLog::PointerText(callback));
    m_callback = callback;
}

void HostRegionOptions::SetInSpecialRegion(bool value) {
    m_log->Record("RegionOptions.SetInSpecialRegion", value ? L"1" : L"0");
    m_value = value;
}

void HostMyProfile::SetText(const Cmm::CStringT<wchar_t>& text) {
    m_log->Record("MyProfile.SetText", W(text));
    m_text = text;
}

void HostTextSettingTarget::SetText(const Cmm::CStringT<wchar_t>& text) {
    m_log->Record("TextSettingTarget.SetText", W(text));
    m_text = text;
}

int HostGroupMemberReader::CanLoadMembers(const Cmm::CStringT<wchar_t>& groupId) {
    m_log->Record("GroupMemberReader.CanLoadMembers", W(groupId));
    return canLoad;
}

int HostGroupMemberReader::LoadMembers(const Cmm::CStringT<wchar_t>& groupId) {
    m_log->Record("GroupMemberReader.LoadMembers", W(groupId));
    // Once read, the reader knows the group.
    Cmm::CStringT<wchar_t> key(groupId);
    if (!groupId.IsEmpty()) knownGroups.insert(key.MakeLower().c_str());
    return 1;
}

int HostFileObjectProvider::GetState() {
    m_log->Record("FileObjectProvider.GetState");
    return state;
}

int HostFileObjectProvider::RetryFileTransfer(const Cmm::CStringT<wchar_t>& id,
                                              const std::vector<Cmm::CStringT<wchar_t>>& sessions,
                                              Cmm::CStringT<wchar_t>& out) {
    std::wstring list;
    for (const auto& s : sessions) list += (list.empty() ? L"" : L";") + W(s);
    m_log->Record("FileObjectProvider.RetryFileTransfer", W(id) + L"," + list);
    for (const File& f : m_files) {
        if (f.id != id) continue;
        out = Cmm::CStringT<wchar_t>(L"retry-") + id;
        return 1;
    }
    return 0;
}

Cmm::CStringT<wchar_t> HostFileObjectProvider::GetFileObjectId(void* object) {
    m_log->Record("FileObjectProvider.GetFileObjectId");
    return object ? static_cast<File*>(object)->id : Cmm::CStringT<wchar_t>();
}
