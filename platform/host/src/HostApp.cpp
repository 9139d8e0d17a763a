#include "host/HostApp.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "sinks/IHVPTAppSink.h"

HostApp::HostApp(HostCallLog* log, WTL::CMessageLoop* loop, const HostSampleData& data)
    : m_log(log),
      m_loop(loop),
      m_data(data),
      m_messenger(log, &m_data),
      m_meetings(log, &m_data),
      m_search(log, &m_data),
      m_directory(&m_data),
      m_sip(log),
      m_files(log),
      m_groupMembers(log),
      m_region(log),
      m_userProfile(&m_data),
      m_myProfile(log, &m_data),
      m_textTarget(log),
      m_trayLink(&m_data),
      m_chatView(log, &m_data),
      m_properties(log),
      m_meetingInterface(log),
      m_webSettings(&m_data),
      m_tipState(log),
      m_chatServices(log, &m_data),
      m_invitationParser(log),
      m_callHistory(log),
      m_fileTransfer(log, &m_data) {
    m_scheduleFor = m_data.scheduleFor;
    m_meetingInterface.onRequest = [this](const MeetingActionRequest& request) { AnswerDirectShareRequest(request); };
    m_meetings.SetAnswerTarget(this);
    m_meetingHelper.onListRequest = [this]() { m_meetings.AnswerMeetingListRequest(); };
    m_meetingHelper.onCalendarRequest = [this](int32_t type) { m_meetings.AnswerCalendarRequest(type); };
    for (const HostSampleData::AppProperty& property : m_data.appProperties)
        Cmm::GetQumoAppPropData()->WriteValue(property.key, property.value, property.section, 0);
    for (const HostSampleData::LinkPreview& preview : m_data.linkPreviews) {
        m_crawler.sites[preview.record.url.c_str()] = preview.record;
        m_crawler.cached.insert(preview.record.url.c_str());
    }
    for (bool& a : m_available) a = true;
    for (const HostSampleData::FileObject& file : m_data.fileObjects) {
        m_files.AddFile(file.id, file.path);
        m_files.SetFileDetails(file.id, file.state, file.kind, file.name);
        m_files.SetFileExtras(file.id, file.size, file.withdrawn);
        m_files.SetFileMedia(file.id, file.previewPath, file.local, file.emojiKey);
        // The owner's time is the file's first share.
        int64_t first = 0;
        for (const auto& share : file.shares) first = first && first < share.second ? first : share.second;
        if (!file.owner.IsEmpty()) m_files.SetFileOwner(file.id, file.owner, first);
        for (const auto& share : file.shares) m_files.AddFileShare(file.id, share.first, share.second);
    }
    m_files.ownerName = [this](const Cmm::CStringT<wchar_t>& id) {
        IHostBuddy* buddy = m_messenger.FindBuddy(id, 0, 0);
        return buddy ? buddy->GetDisplayName() : Cmm::CStringT<wchar_t>();
    };
    m_files.state = m_data.chat.fileSharing;
    m_files.transferMessenger = &m_messenger;
    m_chatServices.coveredPathPrefixes = m_data.coveredPathPrefixes;
    m_chatServices.allowedPathPrefixes = m_data.allowedPathPrefixes;
    m_messenger.sessionDataFolders = m_data.sessionDataFolders;
    m_messenger.dataFolderRoot = m_data.dataFolderRoot;
    m_messenger.chat.defaultRobot = m_data.defaultRobot;
    m_messenger.chat.cloudStorageKinds = m_data.cloudStorageKinds;
    m_messenger.chat.cloudStorageLinks = m_data.cloudStorageLinks;
    m_messenger.chat.nextSendResults = m_data.sendResults;
    m_messenger.chat.reactions = m_data.chat.reactions;
    m_messenger.chat.reactionSyncNeeded = m_data.chat.reactionSyncNeeded;
    m_messenger.chat.reactors = m_data.chat.reactors;
    for (const auto& file : m_data.webFiles) m_messenger.chat.webFiles[file.first] = file.second.c_str();
    m_stickers.Load(m_data.stickers);
}

HostApp::~HostApp() {}

void HostApp::SetServiceAvailable(HostService service, bool available) {
    if (service != HostService::Count) m_available[static_cast<int>(service)] = available;
}

int HostApp::OnMessage(const char* name, UINT_PTR, const char* message, UINT_PTR) {
    m_received.push_back(std::string(name ? name : "") + "|" + (message ? message : ""));
    return 0;
}

void HostApp::SetSink(IHVPTAppSink* sink) {
    Record("SetSink", HostCallLog::PointerText(sink));
    m_sink = sink;
}

void HostApp::SetUILanguage(const Cmm::CStringT<wchar_t>& localeName) {
    Record("SetUILanguage", localeName.c_str());
    m_uiLanguage = localeName;
}

WTL::CMessageLoop* HostApp::GetMessageLoop() {
    Record("GetMessageLoop");
    return Available(HostService::MessageLoop, m_loop);
}

IHVMeetingService* HostApp::GetMeetingService() { return Available(HostService::MeetingService, &m_meetings); }

ns_qumo_messager::IQumoMessenger* HostApp::GetMessenger() {
    return Available<ns_qumo_messager::IQumoMessenger>(HostService::Messenger, &m_messenger);
}

IHVFileObjectProvider* HostApp::GetFileObjectProvider() { return Available(HostService::FileObjectProvider, &m_files); }
ns_qumo_messager::IHostStickerService* HostApp::GetStickerService() {
    return Available(HostService::StickerService, &m_stickers);
}
IHVMyProfile* HostApp::GetMyProfile() { return Available(HostService::MyProfile, &m_myProfile); }
IHVSipCallService* HostApp::GetSipCallService() { return Available(HostService::SipCallService, &m_sip); }
IHVWebService* HostApp::GetWebService() { return Available(HostService::WebService, &m_web); }
IHVPhoneNumberService* HostApp::GetPhoneNumberService() {
    return Available(HostService::PhoneNumberService, &m_phoneNumbers);
}

IHVGroupMemberReader* HostApp::GetGroupMemberReader() {
    return Available(HostService::GroupMemberReader, &m_groupMembers);
}

IHVSearchService* HostApp::GetSearchService() { return Available(HostService::SearchService, &m_search); }
IHVDirectoryService* HostApp::GetDirectoryService() {
    return Available(HostService::DirectoryService, &m_directory);
}
IHVRegionOptions* HostApp::GetRegionOptions() { return Available(HostService::RegionOptions, &m_region); }

IHVUserProfile* HostApp::GetCurrentUserProfile() {
    return Available(HostService::CurrentUserProfile, &m_userProfile);
}

IHVTextSettingTarget* HostApp::GetTextSettingTarget() {
    return Available(HostService::TextSettingTarget, &m_textTarget);
}

IHVTrayLinkSource* HostApp::GetTrayLinkSource() {
    return Available<IHVTrayLinkSource>(HostService::TrayLinkSource, &m_trayLink);
}

IHVChatViewSettings* HostApp::GetChatViewSettings() { return Available(HostService::ChatViewSettings, &m_chatView); }
IHVAppPropertyStore* HostApp::GetAppPropertyStore() { return Available(HostService::AppPropertyStore, &m_properties); }

IHVFeatureOptions* HostApp::GetFeatureOptions() {
    return Available(HostService::FeatureOptions, &m_featureOptions);
}

int HostApp::IsFeatureRestricted(int feature) {
    Record("IsFeatureRestricted", Cmm::Int64ToString(feature).c_str());
    return m_script.featureRestricted;
}

bool HostApp::RaiseAppEvent(const char* name, const std::function<void(IHVPTAppSink&)>& fn) {
    if (!m_sink || !fn) return false;
    Record((std::string("Event.") + name).c_str());
    fn(*m_sink);
    return true;
}

void HostApp::RaiseDirectShareStatus(int status) {
    m_meetingInterface.directShareStatus = status;
    RaiseAppEvent("AppStateCode", [status](IHVPTAppSink& sink) { sink.OnAppStateCode(status); });
}

void HostApp::AnswerDirectShareRequest(const MeetingActionRequest& request) {
    const std::vector<int>& statuses = m_meetingInterface.statusesAfterShare;
    if (statuses.empty()) return;
    unsigned delayMs = 400;
    if (request.kind == 5 || request.kind == 6) {
        for (int status : statuses) {
            m_shareEvents.Post("DirectShareStatus", delayMs, [this, status]() { RaiseDirectShareStatus(status); });
            delayMs += 1500;
        }
    } else if (request.kind == 10 && m_meetingInterface.directShareStatus != 0 &&
               m_meetingInterface.directShareStatus != 50) {
        m_shareEvents.Post("DirectShareStatus", delayMs, [this]() { RaiseDirectShareStatus(50); });
    }
}

bool HostApp::RaiseMessengerEvent(const char* name,
                                  const std::function<void(ns_qumo_messager::IQumoMessengerUI&)>& fn) {
    ns_qumo_messager::IQumoMessengerUI* sink = m_messenger.UISink();
    if (!sink || !fn) return false;
    Record((std::string("Event.") + name).c_str());
    fn(*sink);
    return true;
}
