#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/HostCallLog.h"
#include "host/HostEvents.h"
#include "host/HostSampleData.h"
#include "host/HostServiceObjects.h"
#include "host/IHostStickerService.h"

// The host's sticker service: the user's own emoji pictures from the
// sample's "stickers". A sticker the host keeps is a file object of the
// file provider under its id; downloads, uploads and late arrivals end on
// Moravik's timers (HostEvents), so a test with manual timers decides when.
// Every call is recorded as "Stickers.<operation>".
class HostStickerService : public ns_qumo_messager::IHostStickerService {
public:
    HostStickerService(HostCallLog* log, HostFileObjectProvider* files);
    // Takes the sample's stickers (registering the kept files with the
    // file provider).
    void Load(const std::vector<HostSampleData::Sticker>& stickers);

    void SetStickerUICallback(ns_qumo_messager::PrivateStickerUICallBack* callback) override;
    std::vector<ns_qumo_messager::StickerRecord> GetStickers() override;
    int UploadSticker(const Cmm::CStringT<wchar_t>& path) override;
    void DeleteSticker(const ns_qumo_messager::StickerRecord& record) override;
    Cmm::CStringT<wchar_t> DownloadSticker(const ns_qumo_messager::StickerRecord& record,
                                           const Cmm::CStringT<wchar_t>& target) override;
    int SendSticker(const ns_qumo_messager::StickerRecord& record, const Cmm::CStringT<wchar_t>& sessionId) override;
    int SendStickerInThread(const ns_qumo_messager::StickerRecord& record, const Cmm::CStringT<wchar_t>& sessionId,
                            const Cmm::CStringT<wchar_t>& threadId) override;

    // The script. What UploadSticker answers (an upload is taken only with
    // 1) and the result its later OnStickerAddResult reports (0: added);
    // the result a download reports (0: the file is written); what a send
    // answers; the delay of every late event.
    int uploadAnswer = 1;
    int uploadResult = 0;
    int downloadResult = 0;
    int sendAnswer = 1;
    unsigned eventDelayMs = 200;
    // A sticker "downloading" in the sample arrives this long after the
    // callback is first set, and the list is then reported changed.
    unsigned lateArrivalMs = 3000;

    ns_qumo_messager::PrivateStickerUICallBack* Callback() const { return m_callback; }
    HostEvents& Events() { return m_events; }
    // Replaces the list (a test's own stickers); each kept one gets a file
    // object in `state` as the sample's states name them.
    void SetSticker(const ns_qumo_messager::StickerRecord& record, const Cmm::CStringT<wchar_t>& state,
                    const Cmm::CStringT<wchar_t>& file, int64_t timeMs = 0);
    void ClearStickers() { m_stickers.clear(); }

private:
    struct Sticker {
        ns_qumo_messager::StickerRecord record;
        Cmm::CStringT<wchar_t> file;  // where its picture comes from
        Cmm::CStringT<wchar_t> state;
        bool arrivalPosted = false;
    };
    void Register(Sticker& sticker, const Cmm::CStringT<wchar_t>& suffix, int64_t timeMs);
    Sticker* Find(const Cmm::CStringT<wchar_t>& id);

    HostCallLog* m_log;
    HostFileObjectProvider* m_files;
    HostEvents m_events;
    ns_qumo_messager::PrivateStickerUICallBack* m_callback = nullptr;
    std::vector<Sticker> m_stickers;
    int m_serial = 0;
};
