#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

// The host's sticker service: the pictures a user keeps as personal
// emoji. Records are copied in and out; the callback is called on the UI
// thread. Slot orders are part of the interfaces.
namespace ns_qumo_messager {

// One sticker: kind 1 is a picture on this computer named by `path`; any
// other kind is a file the host keeps, named by its file id `id`.
struct StickerRecord {
    int32_t kind = 0;
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> path;
};

// What the sticker service tells the one callback set on it.
class PrivateStickerUICallBack {
public:
    virtual ~PrivateStickerUICallBack() = default;
    // A sticker was added (the two first values are the host's own).
    virtual void OnStickerAdded(int32_t a, int32_t b, const StickerRecord& record) = 0;
    // An upload ended (result 0: taken).
    virtual void OnStickerAddResult(int32_t result, int32_t value, const StickerRecord& record) = 0;
    virtual void OnStickerValue(int32_t /*a*/, int32_t /*b*/) {}
    // A sticker message was sent (result 0) into (session id, message id).
    virtual void OnStickerMessageSent(int32_t value, int32_t result,
                                      const std::pair<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& ids) = 0;
    // The list changed on the server: read it again.
    virtual void OnStickerListChanged() = 0;
    // A download started by DownloadSticker ended (result 0: on disk).
    virtual void OnStickerDownloaded(const Cmm::CStringT<wchar_t>& requestId, int32_t result) = 0;
    virtual void OnStickerMessageUpdated(const Cmm::CStringT<wchar_t>& sessionId,
                                         const Cmm::CStringT<wchar_t>& messageId) = 0;
};

class IHostStickerService {
public:
    virtual ~IHostStickerService() = default;
    // The callback (null: none) that hears the service from now on.
    virtual void SetStickerUICallback(PrivateStickerUICallBack* callback) = 0;
    virtual std::vector<StickerRecord> GetStickers() = 0;
    // Uploads a picture file; 1 when the upload was taken.
    virtual int UploadSticker(const Cmm::CStringT<wchar_t>& path) = 0;
    virtual void DeleteSticker(const StickerRecord& record) = 0;
    // Downloads the sticker's file to `target`; the request id (empty when
    // nothing was started) names it in OnStickerDownloaded.
    virtual Cmm::CStringT<wchar_t> DownloadSticker(const StickerRecord& record,
                                                   const Cmm::CStringT<wchar_t>& target) = 0;
    // Sends the sticker as a message of the session (or of a thread of it);
    // 1 when sent.
    virtual int SendSticker(const StickerRecord& record, const Cmm::CStringT<wchar_t>& sessionId) = 0;
    virtual int SendStickerInThread(const StickerRecord& record, const Cmm::CStringT<wchar_t>& sessionId,
                                    const Cmm::CStringT<wchar_t>& threadId) = 0;
};

}  // namespace ns_qumo_messager
