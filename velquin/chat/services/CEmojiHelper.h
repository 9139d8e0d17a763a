#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/EmojiPackageProgressRecord.h"
#include "notification/INotifcationHandler.h"
#include "notification/NotifyPayload.h"

class ChatWorkerThread;
namespace Json {
class Value;
}
struct DownloadInfo;

// A category of the emoji package: its emoji by their order number (as the
// base text, a key of the set's text map) and its label.
struct EmojiCategory {
    std::map<uint32_t, Cmm::CStringT<wchar_t>> emojiByOrder;
    Cmm::CStringT<wchar_t> label;
};

// The full path of a cached emoji image to a stream of the file's bytes.
using EmojiImageCache = std::map<Cmm::CStringT<wchar_t>, IStream*>;

// One Unicode emoji set with its lookup maps. The worker builds a new one and
// the UI thread swaps it in; `emojiByText` owns the items.
struct EmojiSetMaps {
    using WideText = Cmm::CStringT<wchar_t>;
    std::map<WideText, IEmojiItem*> emojiByText;
    std::map<WideText, IEmojiItem*> emojiByShortName;
    std::map<WideText, EmojiCategory> categories;
    std::map<WideText, EmojiCategory*> categoryOrder;
    WideText imagesFolder;
    int32_t maxEmojiTextLength = 0;
    int32_t maxShortNameLength = 0;
    // Deletes the items it owns.
    void DeleteItems();
};

// The emoji sets' operations the module calls through the chat UI manager.
class IEmojiHelper {
public:
    virtual ~IEmojiHelper() = default;
    virtual int IsEmojiSetLoaded() = 0;
    virtual int AreImagesCached() = 0;
    virtual EmojiImageCache* GetImageCache() = 0;
    virtual int CheckEmojiPackage(Cmm::CStringT<wchar_t>& version) = 0;
    virtual int IsPackageNeeded() = 0;
    virtual int StartPackageDownload(const Cmm::CStringT<wchar_t>& version) = 0;
    virtual int UnzipPackage(const Cmm::CStringT<wchar_t>& zipPath, const Cmm::CStringT<wchar_t>& folder) = 0;
    virtual int IsDownloading() = 0;
    virtual int CancelPackageDownload() = 0;
    virtual void StartLoadJobs() = 0;
};

// Owns every emoji the module knows: the 20 legacy emoji and the Unicode set
// (from the emoji package, or until there is one from the compact index of
// resource 950), the image cache, the package's download and unpacking, the
// recent emoji and the skin tone. Created and owned by the chat UI manager;
// UI thread, except the jobs it queues on the chat worker thread, which build
// new sets and hand them over by posting. Items that a swap replaces stay
// alive until the helper is destroyed, since message runs and compose boxes
// hold item pointers.
class CEmojiHelper : public IEmojiHelper, public INotifcationHandler, public Cmm::CTimerProc {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    // Builds the legacy set and listens for notification 236.
    CEmojiHelper();
    ~CEmojiHelper() override;
    CEmojiHelper(const CEmojiHelper&) = delete;
    CEmojiHelper& operator=(const CEmojiHelper&) = delete;

    // Chooses the Unicode set's source (the compact index at once when the
    // package is needed, else the package on the worker), then reads the
    // recent emoji and the skin tone. `worker` (borrowed, may be null) runs
    // the jobs; the owner stops it before destroying this helper.
    void Init(ChatWorkerThread* worker);

    // IEmojiHelper
    int IsEmojiSetLoaded() override { return setLoaded; }
    int AreImagesCached() override { return imagesCached; }
    EmojiImageCache* GetImageCache() override { return &imageCache; }
    int CheckEmojiPackage(WideText& version) override;
    int IsPackageNeeded() override { return packageNeeded; }
    int StartPackageDownload(const WideText& version) override;
    int UnzipPackage(const WideText& zipPath, const WideText& folder) override;
    int IsDownloading() override { return downloading; }
    int CancelPackageDownload() override;
    // Queues the set's load job and, unless the images are cached, the image
    // cache job; nothing without a worker.
    void StartLoadJobs() override;

    // Lookups. Set index 0 is the legacy set, 1 the (empty) second set.
    IEmojiItem* GetEmojiBySetAndId(int setIndex, int id);
    // The code units of that item as text; false when there is no such item.
    bool GetEmojiCodeText(int setIndex, int id, WideText& text);
    // The legacy emoji's text; always true, empty for an unknown id.
    bool GetLegacyEmojiText(int id, WideText& text);
    // The first legacy item whose shortcut is `text` (case-sensitive).
    IEmojiItem* FindLegacyEmojiByShortcut(const WideText& text);
    IEmojiItem* FindLongestLegacyShortcut();
    // The Unicode item of `text`, joiners and variation selectors left out.
    IEmojiItem* FindEmojiByText(const WideText& text);
    IEmojiItem* FindEmojiByShortName(const WideText& name);
    // The item's variant of the current skin tone, or the item itself.
    IEmojiItem* ApplySkinTone(IEmojiItem* item);
    // The longest Unicode emoji at the start of `text`: `count` raw units
    // (joiners inside or trailing included); false when none.
    bool MatchEmojiAtStart(const WideText& text, int& count, IEmojiItem** item) const;
    // Whether an emoji of the Unicode set may start at `unit`: some text of
    // the set begins with it, or it is a joiner (matching skips those).
    bool CanStartEmoji(wchar_t unit) const;
    const std::vector<IEmojiItem*>& GetLegacySet() const { return legacySet; }
    const EmojiSetMaps& GetUnicodeSet() const { return *set_; }
    int GetMaxShortNameLength() const { return set_->maxShortNameLength; }
    const std::set<WideText>& GetExcludedCodes() const { return excludedCodes; }

    // Loads the Unicode set from resource 950 of the resource module (UI
    // thread); the set stays "not loaded".
    void LoadCompactIndex();
    // The emoji data folder (with its backslash): special folder 5, or 11 +
    // "Qumo\resources\" with the alternate folder.
    WideText GetDataFolder() const;

    // Recent emoji and skin tone (client.config, section "emoji.recent").
    bool AddRecentEmoji(const WideText& key);
    void LoadRecentEmoji();
    void SaveRecentEmoji();
    const std::list<WideText>& GetRecentEmoji() const { return recentEmoji; }
    bool SetSkinTone(const WideText& tone, int persist);
    void LoadSkinTone();
    void SaveSkinTone();
    const WideText& GetSkinTone() const { return skinTone; }
    // Writes the recent emoji and the skin tone at once when a save is
    // waiting for its timer (at sign-out, while the user's file is known).
    void SavePendingPreferences();

    // The download manager's report on the package download: progress (237
    // with state 1), or its end.
    void OnPackageDownloadEvent(const WideText& path, const DownloadInfo& info);
    // The package download ended with `result` (0: the file is at `path`):
    // queues the unpacking and the set's load on the worker. The end (237
    // with state 0) is told after the unpack, with its error.
    void OnPackageDownloaded(int result, const WideText& path);
    // The error of the package's end when the download came but its file
    // did not unpack (a broken or hostile archive, or no worker to do it).
    static constexpr int kPackageUnpackFailed = -1;

    // Worker jobs (delegate signature: a null parameter, result ignored).
    bool LoadEmojiSetJob(void* param);
    bool CacheImagesJob(void* param);
    bool UnzipPackageJob(void* param);

    // INotifcationHandler: 236 swaps in what the worker built.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // Cmm::CTimerProc: the two save timers.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    void OnSaveTimer(UINT_PTR timerId);

    // Package state (read by the picker).
    const EmojiPackageProgressRecord& GetPackageProgress() const { return packageProgress; }
    int GetFailReason() const { return failReason; }
    // The picker shows a failed download once, then offers it again.
    void ClearFailReason() { failReason = 0; }
    int UsesAlternateFolder() const { return useAlternateFolder; }

private:
    void BuildLegacySet();
    // Builds a set from the package files of `dataFolder`, parsing the index
    // into `root` (the caller's, freed when it likes); null when a file is
    // missing or a stop was asked for.
    std::unique_ptr<EmojiSetMaps> BuildPackageSet(const WideText& dataFolder, Json::Value& root) const;
    std::unique_ptr<EmojiImageCache> BuildImageCache(const WideText& folder, const wchar_t* extension) const;
    // Publishes a new Unicode set: the old items are kept until destruction.
    void SwapInSet(std::unique_ptr<EmojiSetMaps> next);
    static void ReleaseImageCache(EmojiImageCache& cache);
    // Replaces the package in `folder` by the unpacked one in `staging`.
    static bool MovePackageIntoPlace(const WideText& staging, const WideText& folder);
    // Takes over what the worker handed over (UI thread).
    void AdoptWorkerResults();
    // The package download is over: 237 with state 0 and `error` (0 when
    // the package is in place); an error leaves the package needed.
    void AnnouncePackageEnd(int error);
    bool StopRequested() const;
    WideText GetPreferencesPath() const;
    WideText ClientDataFolder() const;

    // The legacy and second sets.
    std::vector<IEmojiItem*> legacySet;
    std::vector<IEmojiItem*> secondSet;
    // The Unicode set in use and the sets it replaced (kept for item holders).
    std::unique_ptr<EmojiSetMaps> set_;
    std::vector<std::unique_ptr<EmojiSetMaps>> replacedSets_;
    int32_t setLoaded = 0;
    EmojiImageCache imageCache;
    int32_t imagesCached = 0;
    std::set<WideText> excludedCodes;

    // Package, recent emoji and skin tone.
    WideText pendingVersion;
    WideText downloadRequestId;
    volatile LONG packageNeeded = 1;
    volatile LONG downloading = 0;
    EmojiPackageProgressRecord packageProgress;
    int32_t failReason = 0;
    volatile LONG useAlternateFolder = 0;
    WideText downloadedZipPath;
    WideText skinTone;
    std::list<WideText> recentEmoji;
    UINT_PTR skinToneTimerId = 0;
    UINT_PTR recentTimerId = 0;

    ChatWorkerThread* worker_ = nullptr;  // the chat UI manager's
    // What a worker job hands to the UI thread, under `handoverLock_`.
    struct Handover {
        std::unique_ptr<EmojiSetMaps> set;
        std::unique_ptr<EmojiImageCache> cache;
        int unpackResult = -1;  // -1 none, 0 failed, 1 done
    };
    mutable std::mutex handoverLock_;
    Handover handover_;
    // The paths the worker's jobs use, fixed when they are queued.
    WideText jobDataFolder_;
    WideText jobZipPath_;
    WideText jobVersion_;
};

// The set index of an item type: 2 -> 0 (legacy), 4 -> 1, else -1.
int EmojiSetFromType(int type);

// Whether `version` can be an emoji package's version: 1 to 9 decimal
// digits. It names the package's file and address, so nothing else passes.
bool IsEmojiPackageVersion(const Cmm::CStringT<wchar_t>& version);

// The chat UI manager's emoji helper, or null.
CEmojiHelper* GetEmojiHelper();
