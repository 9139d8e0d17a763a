#include "chat/services/CEmojiHelper.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Cmm/CmmConvert.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatWorkerThread.h"
#include "chat/services/EmojiCodes.h"
#include "invoke/CMethodInvokeManager.h"
#include "managers/JsonText.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"

namespace {

// The legacy set: private-use characters U+100000..U+100013.
const char* const kLegacyEmoji[] = {
    R"({"qm_emoji_pos":0,"utf16":"dbc0 dc00","short_cut":":smile:"})",
    R"({"qm_emoji_pos":1,"utf16":"dbc0 dc01","short_cut":":giggling:"})",
    R"({"qm_emoji_pos":2,"utf16":"dbc0 dc02","short_cut":":laugh:"})",
    R"({"qm_emoji_pos":3,"utf16":"dbc0 dc03","short_cut":":tongue_out:"})",
    R"({"qm_emoji_pos":4,"utf16":"dbc0 dc04","short_cut":":blushing:"})",
    R"({"qm_emoji_pos":5,"utf16":"dbc0 dc05","short_cut":":sad:"})",
    R"({"qm_emoji_pos":6,"utf16":"dbc0 dc06","short_cut":":cry:"})",
    R"({"qm_emoji_pos":7,"utf16":"dbc0 dc07","short_cut":":angry:"})",
    R"({"qm_emoji_pos":8,"utf16":"dbc0 dc08","short_cut":":cold_sweat:"})",
    R"({"qm_emoji_pos":9,"utf16":"dbc0 dc09","short_cut":":sleepy:"})",
    R"({"qm_emoji_pos":10,"utf16":"dbc0 dc0a","short_cut":":yes:"})",
    R"({"qm_emoji_pos":11,"utf16":"dbc0 dc0b","short_cut":":no:"})",
    R"({"qm_emoji_pos":12,"utf16":"dbc0 dc0c","short_cut":":handshake:"})",
    R"({"qm_emoji_pos":13,"utf16":"dbc0 dc0d","short_cut":":cool:"})",
    R"({"qm_emoji_pos":14,"utf16":"dbc0 dc0e","short_cut":":surprised:"})",
    R"({"qm_emoji_pos":15,"utf16":"dbc0 dc0f","short_cut":":star:"})",
    R"({"qm_emoji_pos":16,"utf16":"dbc0 dc10","short_cut":":heart:"})",
    R"({"qm_emoji_pos":17,"utf16":"dbc0 dc11","short_cut":":beer:"})",
    R"({"qm_emoji_pos":18,"utf16":"dbc0 dc12","short_cut":":cake:"})",
    R"({"qm_emoji_pos":19,"utf16":"dbc0 dc13","short_cut":":party:"})",
};

// Characters that are emoji only with what follows them (a keycap, say).
bool IsBareEmojiStart(wchar_t c) {
    return c == L'#' || c == L'*' || (c >= L'0' && c <= L'9') || c == 0x2714 || c == 0x2716;
}

bool IsJoiner(wchar_t c) { return c == 0xFE0F || c == 0x200D; }

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void EmojiSetMaps::DeleteItems() {
    for (auto& entry : emojiByText) delete entry.second;
    emojiByText.clear();
    emojiByShortName.clear();
}

CEmojiHelper::CEmojiHelper() : set_(new EmojiSetMaps) {
    BuildLegacySet();
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::EmojiSetLoaded, this);
}

CEmojiHelper::~CEmojiHelper() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    // A job's hand-over call may still be queued for the UI thread.
    DropMethodInvokes(this);
    for (IEmojiItem* item : legacySet) delete item;
    legacySet.clear();
    set_->DeleteItems();
    for (auto& replaced : replacedSets_) replaced->DeleteItems();
    replacedSets_.clear();
    ReleaseImageCache(imageCache);
    {
        // Whatever a job handed over and nobody adopted.
        std::lock_guard<std::mutex> guard(handoverLock_);
        if (handover_.set) handover_.set->DeleteItems();
        if (handover_.cache) ReleaseImageCache(*handover_.cache);
    }
    KillTimerOf(skinToneTimerId);
    KillTimerOf(recentTimerId);
}

void CEmojiHelper::BuildLegacySet() {
    for (const char* row : kLegacyEmoji) {
        Json::Value root;
        if (!ParseJsonText(row, root) || !root.isObject()) continue;
        const int pos = root.get("qm_emoji_pos", -1).asInt();
        if (pos < 0) continue;
        auto* item = new CEmojiItem;
        item->id = pos;
        const std::string units = root.get("utf16", "").asString();
        for (size_t start = 0; start < units.size();) {
            size_t space = units.find(' ', start);
            if (space == std::string::npos) space = units.size();
            item->codeUnits.push_back(
                static_cast<uint32_t>(strtoul(units.substr(start, space - start).c_str(), nullptr, 16)));
            start = space + 1;
        }
        item->shortName = Cmm::UTF82W(root.get("short_cut", "").asString().c_str());
        item->imageName.Format(L"qm_emoji_%d.png", pos);
        item->type = CEmojiItem::kLegacy;
        legacySet.push_back(item);
    }
}

int EmojiSetFromType(int type) { return type == 2 ? 0 : type == 4 ? 1 : -1; }

IEmojiItem* CEmojiHelper::GetEmojiBySetAndId(int setIndex, int id) {
    const std::vector<IEmojiItem*>* items = setIndex == 0 ? &legacySet : setIndex == 1 ? &secondSet : nullptr;
    if (!items) return nullptr;
    for (IEmojiItem* item : *items) {
        if (item && item->GetId() == id) return item;
    }
    return nullptr;
}

bool CEmojiHelper::GetEmojiCodeText(int setIndex, int id, WideText& text) {
    IEmojiItem* item = GetEmojiBySetAndId(setIndex, id);
    if (!item) return false;
    std::wstring out;
    for (uint32_t unit : item->GetCodeUnits()) out += static_cast<wchar_t>(unit);
    text = WideText(out);
    return true;
}

bool CEmojiHelper::GetLegacyEmojiText(int id, WideText& text) {
    if (!GetEmojiCodeText(0, id, text)) text.Empty();
    return true;
}

IEmojiItem* CEmojiHelper::FindLegacyEmojiByShortcut(const WideText& text) {
    if (text.IsEmpty()) return nullptr;
    for (IEmojiItem* item : legacySet) {
        if (item->GetShortName() == text) return item;
    }
    return nullptr;
}

IEmojiItem* CEmojiHelper::FindLongestLegacyShortcut() {
    IEmojiItem* longest = nullptr;
    for (IEmojiItem* item : legacySet) {
        if (!longest || item->GetShortName().GetLength() > longest->GetShortName().GetLength()) longest = item;
    }
    return longest;
}

IEmojiItem* CEmojiHelper::FindEmojiByText(const WideText& text) {
    WideText key(text);
    StripEmojiJoiners(key);
    auto found = set_->emojiByText.find(key);
    return found == set_->emojiByText.end() ? nullptr : found->second;
}

IEmojiItem* CEmojiHelper::FindEmojiByShortName(const WideText& name) {
    auto found = set_->emojiByShortName.find(name);
    return found == set_->emojiByShortName.end() ? nullptr : found->second;
}

IEmojiItem* CEmojiHelper::ApplySkinTone(IEmojiItem* item) {
    if (!item || skinTone.IsEmpty()) return item;
    for (const WideText& variant : item->GetVariants()) {
        IEmojiItem* found = FindEmojiByText(variant);
        if (found && found->GetSkinTone() == skinTone) return found;
    }
    return item;
}

bool CEmojiHelper::MatchEmojiAtStart(const WideText& text, int& count, IEmojiItem** item) const {
    const std::wstring& raw = text.str();
    if (raw.empty()) return false;
    const auto& byText = set_->emojiByText;
    const size_t limit = std::min<size_t>(static_cast<size_t>(std::max(0, set_->maxEmojiTextLength)), raw.size());
    // Most positions of a text miss at the first unit: the candidate grows
    // in place, so such a miss allocates nothing.
    WideText candidate;
    int best = 0;
    IEmojiItem* bestItem = nullptr;
    for (size_t k = 1; k <= limit; ++k) {
        const wchar_t c = raw[k - 1];
        if (!IsJoiner(c)) candidate.str() += c;
        const auto found = byText.lower_bound(candidate);
        if (found == byText.end()) break;
        if (found->first.str() == candidate.str()) {
            best = static_cast<int>(k);
            bestItem = found->second;
        } else if (!StartsWith(found->first.str(), candidate.str())) {
            break;
        }
    }
    if (!best) return false;
    if (best == 1 && IsBareEmojiStart(raw[0])) return false;
    count = best;
    if (item) *item = bestItem;
    return true;
}

bool CEmojiHelper::CanStartEmoji(wchar_t unit) const {
    if (IsJoiner(unit)) return true;
    const auto found = set_->emojiByText.lower_bound(WideText(std::wstring(1, unit)));
    return found != set_->emojiByText.end() && !found->first.IsEmpty() && found->first.str()[0] == unit;
}

void CEmojiHelper::OnNotification(NotifyCode code, UINT_PTR /*data*/, INT_PTR /*value*/) {
    if (code == NotifyCode::EmojiSetLoaded) AdoptWorkerResults();
}

void CEmojiHelper::AdoptWorkerResults() {
    Handover taken;
    {
        std::lock_guard<std::mutex> guard(handoverLock_);
        std::swap(taken, handover_);
    }
    if (taken.set) {
        SwapInSet(std::move(taken.set));
        excludedCodes.insert(L"1f595");
        excludedCodes.insert(L"1f1f9-1f1fc");
        setLoaded = 1;
    }
    if (taken.cache) {
        ReleaseImageCache(imageCache);
        imageCache.swap(*taken.cache);
        imagesCached = 1;
    }
    if (taken.unpackResult == 1) {
        packageNeeded = 0;
        downloadedZipPath.Empty();
        AnnouncePackageEnd(0);
    } else if (taken.unpackResult == 0) {
        // The old set stays; the picker offers the download again.
        AnnouncePackageEnd(kPackageUnpackFailed);
    }
}

void CEmojiHelper::SwapInSet(std::unique_ptr<EmojiSetMaps> next) {
    if (!next) return;
    replacedSets_.push_back(std::move(set_));
    set_ = std::move(next);
}

void CEmojiHelper::ReleaseImageCache(EmojiImageCache& cache) {
    for (auto& entry : cache) {
        if (entry.second) entry.second->Release();
    }
    cache.clear();
}

bool CEmojiHelper::StopRequested() const {
    // Read on the worker: the worker outlives every job it runs.
    ChatWorkerThread* worker = worker_;
    return worker && worker->IsStopping();
}

CEmojiHelper* GetEmojiHelper() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    return chat ? chat->emojiHelper : nullptr;
}
