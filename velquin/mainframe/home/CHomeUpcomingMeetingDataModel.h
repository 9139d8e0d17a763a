#pragma once

#include <vector>

#include "bases/CPTUIDataModelBase.h"
#include "mainframe/home/IPTHomeUpcomingMeetingDataModel.h"
#include "notification/INotifcationHandler.h"

class IHVMeetingItem;
struct MeetingInfoRecord;

// The upcoming-meeting data model (data model 4): the short list the home
// page shows and the header picture the user chose. Empty until refreshed;
// notification 17 (signed out) empties it, 267 reloads the header path.
// UI thread only.
class CHomeUpcomingMeetingDataModel : public CPTUIDataModelBase,
                                      public IPTHomeUpcomingMeetingDataModel,
                                      public INotifcationHandler {
public:
    CHomeUpcomingMeetingDataModel();
    ~CHomeUpcomingMeetingDataModel() override;
    CHomeUpcomingMeetingDataModel(const CHomeUpcomingMeetingDataModel&) = delete;
    CHomeUpcomingMeetingDataModel& operator=(const CHomeUpcomingMeetingDataModel&) = delete;

    bool GetHeaderImagePath(Cmm::CStringT<wchar_t>& path) override;
    void SetHeaderImagePath(const Cmm::CStringT<wchar_t>& path) override;
    void RefreshMeetings() override;
    const std::vector<UpcomingMeetingEntry*>& GetMeetings() override { return entries_; }
    int32_t GetFetchedCount() override { return fetched_; }
    const UpcomingMeetingEntry* FindMeetingById(const Cmm::CStringT<wchar_t>& id) override;
    void ClearMeetings() override;

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // The folder of the user's header pictures ("...\<user>\UpcomingMeetingHeader\"),
    // created; empty without a signed-in user.
    static Cmm::CStringT<wchar_t> GetHeaderFolder();
    // Whether `path`, made absolute, names a file directly inside the header
    // folder; `full` (when given) receives the absolute path.
    static bool IsInHeaderFolder(const Cmm::CStringT<wchar_t>& path, Cmm::CStringT<wchar_t>* full = nullptr);

private:
    // Appends the entry when it starts at the anchor or is in progress.
    void Offer(UpcomingMeetingEntry* entry, int64_t anchor);
    UpcomingMeetingEntry* FromMeeting(IHVMeetingItem* item);
    UpcomingMeetingEntry* FromEvent(const MeetingInfoRecord& event);

    Cmm::CStringT<wchar_t> headerPath_;
    std::vector<UpcomingMeetingEntry*> entries_;
    int32_t fetched_ = 0;
};
