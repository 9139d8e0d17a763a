#include "chat/messages/reactions/CEmojiReactionManager.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

#include "Cmm/CmmTime.h"
#include "UIlib.h"
#include "chat/messages/reactions/CEmojiReactionCountInfoSyncMgr.h"
#include "chat/messages/reactions/CEmojiReactionItem.h"
#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"
#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"
#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/ChatWindowHelpers.h"
#include "chat/services/ReactionPermissions.h"
#include "container/CHVWndContainer.h"
#include "chat/services/ChatPayloads.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"

namespace {

constexpr UINT kRereadMs = 10000;
constexpr int kMaxRereads = 5;

IHostThreadData* ThreadData() {
    CChatSessionService* service = GetChatSessionService();
    return service ? service->GetThreadData() : nullptr;
}

// Every manager alive, with the order it was made in.
std::unordered_map<CEmojiReactionManager*, uint64_t>& LiveManagers() {
    static std::unordered_map<CEmojiReactionManager*, uint64_t> live;
    return live;
}

uint64_t NextManagerNumber() {
    static uint64_t next = 0;
    return ++next;
}

bool ShowsMessage(CEmojiReactionManager* manager, const IEmojiReactionOwner::Text& sessionId,
                  const IEmojiReactionOwner::Text& messageId) {
    return manager->GetMessageId() == messageId && manager->GetSessionId() == sessionId;
}

int32_t ChipCount(int64_t count) { return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)); }

// The full reactor window while it shows this manager's message, else null.
// A window shown for the message and owned by no row yet registers with
// this manager.
CEmojiReactionFullBuddyListWnd* FullListOf(CEmojiReactionManager* manager) {
    CEmojiReactionFullBuddyListWnd* full = CHVWndContainer::GetInstance().GetReactionFullList();
    if (!full) return nullptr;
    if (!full->ownerManager && full->IsShowingMessage(manager->GetSessionId(), manager->GetMessageId()))
        full->ownerManager = manager;
    return full->ownerManager == manager ? full : nullptr;
}

}  // namespace

CEmojiReactionManager::CEmojiReactionManager(IEmojiReactionOwner* owner)
    : owner_(owner), rereadStub_(this, &CEmojiReactionManager::OnRereadTimer) {
    LiveManagers()[this] = NextManagerNumber();
}

CEmojiReactionManager::~CEmojiReactionManager() {
    LiveManagers().erase(this);
    CEmojiReactionBuddyListTooltipWnd* tip = CHVWndContainer::GetInstance().GetReactionTooltip();
    if (tip && tip->ownerManager == this) tip->Hide();
    // Its row is going: only a window it registered with is its own.
    CEmojiReactionFullBuddyListWnd* full = CHVWndContainer::GetInstance().GetReactionFullList();
    if (full && full->ownerManager == this) full->Hide();
    KillTimerOf(rereadTimer_);
    ReleaseChips();
    const auto onRow = DuiLib::MakeDelegate(this, &CEmojiReactionManager::OnRowEvent);
    if (row_) row_->OnEvent -= onRow;
    if (addContainer_) addContainer_->OnEvent -= onRow;
    if (addButton_) addButton_->OnEvent -= onRow;
}

CEmojiReactionManager* CEmojiReactionManager::FindForMessage(const Text& sessionId, const Text& messageId) {
    if (messageId.IsEmpty()) return nullptr;
    CEmojiReactionBuddyListTooltipWnd* tip = CHVWndContainer::GetInstance().GetReactionTooltip();
    if (tip && tip->ownerManager && LiveManagers().count(tip->ownerManager) &&
        ShowsMessage(tip->ownerManager, sessionId, messageId))
        return tip->ownerManager;
    CEmojiReactionManager* found = nullptr;
    uint64_t oldest = UINT64_MAX;
    for (const auto& live : LiveManagers()) {
        if (live.second < oldest && ShowsMessage(live.first, sessionId, messageId)) {
            found = live.first;
            oldest = live.second;
        }
    }
    return found;
}

// The chips stay with their row; none may reach this manager afterwards.
void CEmojiReactionManager::ReleaseChips() {
    for (const auto& chip : chips_) {
        chip.second->SetReactionManager(nullptr);
        chip.second->OnEvent -= DuiLib::MakeDelegate(this, &CEmojiReactionManager::OnRowEvent);
    }
    chips_.clear();
}

IEmojiReactionOwner::Text CEmojiReactionManager::GetSessionId() const {
    return owner_ ? owner_->GetSessionId() : Text();
}

IEmojiReactionOwner::Text CEmojiReactionManager::GetMessageId() const {
    return owner_ ? owner_->GetMessageId() : Text();
}

void CEmojiReactionManager::AttachRow(CMessageEmojiReactionLayoutUI* row) {
    if (row_) {
        ReleaseChips();
        row_->OnEvent -= DuiLib::MakeDelegate(this, &CEmojiReactionManager::OnRowEvent);
        if (addContainer_) {
            row_->Remove(addContainer_);
            addContainer_ = nullptr;
            addButton_ = nullptr;
            SetReactionButton(nullptr);
        }
    }
    row_ = row;
    if (!row_) return;
    row_->OnEvent += DuiLib::MakeDelegate(this, &CEmojiReactionManager::OnRowEvent);
    addContainer_ = new DuiLib::CContainerUI;
    addContainer_->SetFixedWidth(25);
    addContainer_->SetFixedHeight(25);
    addContainer_->SetPadding(RECT{2, 0, 0, 0});
    row_->Add(addContainer_);
    addButton_ = new DuiLib::CButtonUI;
    addContainer_->Add(addButton_);
    addButton_->ApplyAttributeList(
        L"width=\"25\" height=\"25\" showhandcursor=\"true\" "
        L"normalimage=\"res='emoji_reaction_add.svg' restype='QPIMGRES' source='4,2,29,27' corner='5,5,5,5' "
        L"highcontrast_coloradaptive='true' \" "
        L"pushedimage=\"res='emoji_reaction_add_press.svg' restype='QPIMGRES' source='4,2,29,27' corner='5,5,5,5' "
        L"highcontrast_coloradaptive='true' \" highcontrast_showimage=\"true\" highcontrast_showborder=\"false\"");
    addButton_->SetVisible(false);
    SetReactionButton(addButton_);
    // The pointer over any of the row's parts is over the row.
    addContainer_->OnEvent += DuiLib::MakeDelegate(this, &CEmojiReactionManager::OnRowEvent);
    addButton_->OnEvent += DuiLib::MakeDelegate(this, &CEmojiReactionManager::OnRowEvent);
}

bool CEmojiReactionManager::OnRowEvent(void* param) {
    const auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !addButton_) return true;
    if (event->Type == DuiLib::UIEVENT_MOUSEENTER) {
        bool allowed = true;
        CChatSessionService* service = GetChatSessionService();
        if (GetChatDataManager() && service) {
            allowed = IsEmojiReactionAllowed() && CChatSessionService::IsChatAllowed(GetSessionId());
        }
        addButton_->SetVisible(allowed && !(owner_ && owner_->AreCommentsExpanded()));
    } else if (event->Type == DuiLib::UIEVENT_MOUSELEAVE) {
        // Onto another part of the row (a chip, the add button): still over it.
        const RECT rowRect = row_ ? row_->GetPos() : RECT{};
        if (::PtInRect(&rowRect, event->ptMouse)) return true;
        if (!addButton_->IsFocused() && !pickerOpen_) addButton_->SetVisible(false);
    }
    return true;
}

bool CEmojiReactionManager::RefreshReactions(bool force) {
    IHostThreadData* threads = ThreadData();
    if (!threads) return false;
    const Text sessionId = GetSessionId(), messageId = GetMessageId();
    const bool queueSync = !force && !syncRequested_ && threads->NeedsReactionSync(sessionId, messageId) != 0;
    ReactionMap fetched;
    Text ignored;
    threads->GetReactions(1, sessionId, messageId, fetched, ignored);
    if (queueSync) {
        CEmojiReactionCountInfoSyncMgr::GetInstance().Enqueue(sessionId, messageId);
        syncRequested_ = 1;
        SetTimerOn(rereadTimer_, kRereadMs, &rereadStub_);
    }
    if (!row_ || !owner_) return !fetched.empty();
    MergeReactions(fetched);
    if (!chips_.empty()) {
        owner_->ClearGroupedWithPrevious();
        owner_->UngroupNextItem();
    }
    owner_->UpdateBodyMaxWidth();
    owner_->RecalcHeight();
    return !fetched.empty();
}

void CEmojiReactionManager::ForceRefreshReactions() {
    syncRequested_ = 0;
    rereadRounds_ = 0;
    KillTimerOf(rereadTimer_);
    RefreshReactions(true);
}

void CEmojiReactionManager::OnRereadTimer(UINT_PTR timerId) {
    if (timerId == 0 || timerId != rereadTimer_) return;
    KillTimerOf(rereadTimer_);
    syncRequested_ = 0;
    if (rereadRounds_ < kMaxRereads) {
        ++rereadRounds_;
        RefreshReactions(false);
    }
}

// Both maps are ordered by emoji key: one linear walk updates chips in place.
void CEmojiReactionManager::MergeReactions(const ReactionMap& fetched) {
    auto in = fetched.begin();
    auto chip = chips_.begin();
    while (in != fetched.end() && chip != chips_.end()) {
        if (in->first == chip->first) {
            if (in->second.count <= 0) {
                const Text key = (chip++)->first;
                RemoveReactionItem(key);
            } else {
                UpdateReactionItem((chip++)->second, in->second);
            }
            ++in;
        } else if (in->first < chip->first) {
            if (in->second.count > 0) CreateReactionItem(in->first, in->second);
            ++in;
        } else {
            const Text key = (chip++)->first;
            RemoveReactionItem(key);
        }
    }
    for (; in != fetched.end(); ++in)
        if (in->second.count > 0) CreateReactionItem(in->first, in->second);
    while (chip != chips_.end()) {
        const Text key = (chip++)->first;
        RemoveReactionItem(key);
    }
}

void CEmojiReactionManager::CreateReactionItem(const Text& key, const ReactionInfo& info) {
    if (!row_ || key.IsEmpty()) return;
    // An unknown time sorts as now: after every chip there is.
    const int64_t timeMs = info.firstTimeMs > 0 ? info.firstTimeMs : Cmm::Time::MM_Now();
    auto* chip = new CEmojiReactionItem;
    const int index = FindInsertIndex(timeMs);
    row_->AddAt(chip, index);
    chip->SetReactionManager(this);
    chip->OnEvent += DuiLib::MakeDelegate(this, &CEmojiReactionManager::OnRowEvent);
    chip->SetEmojiKey(key);
    chip->LoadEmojiImage();
    chip->SetCount(ChipCount(info.count));
    chip->UpdateCountText();
    chip->SetOwn(info.own != 0);
    chip->UpdateOwnState();
    chip->SetFirstTimeMs(timeMs);
    chip->UpdateAccessibleName();
    chips_[key] = chip;
    row_->SetVisible(true);
    if (owner_) owner_->DockRepliesBar(true);
    if (CEmojiReactionFullBuddyListWnd* full = FullListOf(this)) full->AddReactionTab(key, chip->GetCount(), index);
}

void CEmojiReactionManager::UpdateReactionItem(CEmojiReactionItem* chip, const ReactionInfo& info) {
    chip->SetCount(ChipCount(info.count));
    chip->UpdateCountText();
    chip->SetOwn(info.own != 0);
    chip->UpdateOwnState();
    chip->UpdateAccessibleName();
    if (CEmojiReactionFullBuddyListWnd* full = FullListOf(this)) full->UpdateReactionTabCount(chip->GetEmojiKey(), chip->GetCount());
    CEmojiReactionBuddyListTooltipWnd* tip = CHVWndContainer::GetInstance().GetReactionTooltip();
    if (tip && tip->ownerManager && tip->emoji.CompareNoCase(chip->GetEmojiKey().GetString()) == 0)
        tip->ownerManager->ShowReactorsTooltip(chip->GetEmojiKey(), false);
}

void CEmojiReactionManager::RemoveReactionItem(const Text& key) {
    const auto it = chips_.find(key);
    if (it == chips_.end()) return;
    CEmojiReactionItem* chip = it->second;
    chips_.erase(it);
    CEmojiReactionBuddyListTooltipWnd* tip = CHVWndContainer::GetInstance().GetReactionTooltip();
    if (tip && tip->ownerManager == this && tip->emoji == key) tip->Hide();
    if (row_) row_->Remove(chip);
    if (chips_.empty()) {
        if (owner_) owner_->DockRepliesBar(false);
        if (row_) row_->SetVisible(false);
    }
    if (CEmojiReactionFullBuddyListWnd* full = FullListOf(this)) full->RemoveReactionTab(key);
}

CEmojiReactionItem* CEmojiReactionManager::ChipAt(int position) const {
    if (!row_ || position < 0 || position >= row_->GetCount()) return nullptr;
    return dynamic_cast<CEmojiReactionItem*>(row_->GetItemAt(position));
}

// After every chip of an equal or earlier time, before the first later one.
int CEmojiReactionManager::FindInsertIndex(int64_t timeMs) const {
    if (!row_ || chips_.empty()) return 0;
    int low = 0, high = static_cast<int>(chips_.size());
    for (int round = 0; round < 64 && low <= high; ++round) {
        const int mid = (low + high) / 2;
        CEmojiReactionItem* atMid = ChipAt(mid);
        CEmojiReactionItem* before = ChipAt(mid - 1);
        if (!atMid) {
            if (!before || before->GetFirstTimeMs() <= timeMs) return mid;
            high = mid - 1;
        } else if (before && before->GetFirstTimeMs() > timeMs) {
            high = mid - 1;
        } else if (atMid->GetFirstTimeMs() > timeMs) {
            return mid;
        } else {
            low = mid + 1;
        }
    }
    return 0;
}

CEmojiReactionItem* CEmojiReactionManager::FindReactionItem(const Text& emoji) const {
    const auto it = chips_.find(emoji);
    return it == chips_.end() ? nullptr : it->second;
}

void CEmojiReactionManager::ReloadEmojiImages() {
    for (const auto& chip : chips_) chip.second->LoadEmojiImage();
    reloadImages_ = 0;
}

bool CEmojiReactionManager::IsMessageCounterPositive() const {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(GetSessionId(), GetMessageId()) : nullptr;
    return message && message->GetCounterValue() > 0;
}

int CEmojiReactionManager::GetReactionCount() const {
    if (!row_) return 0;
    int count = row_->GetCount() - 1;
    if (row_->GetTrailingControl()) --count;
    return std::max(0, count);
}

void CEmojiReactionManager::ToggleReaction(const Text& emoji) {
    IHostThreadData* threads = ThreadData();
    if (!GetEmojiHelper() || !threads || emoji.IsEmpty()) return;
    const Text sessionId = GetSessionId(), messageId = GetMessageId();
    CEmojiReactionItem* chip = FindReactionItem(emoji);
    Text ignored;
    if (chip && chip->IsOwn()) threads->RemoveReaction(sessionId, messageId, emoji, ignored);
    else threads->AddReaction(sessionId, messageId, emoji, ignored);
    if (!owner_) return;
    SendRecord<NotifyCode::ReactionToggled>(ThreadPairNotice{sessionId, messageId, Text()});
}

void CEmojiReactionManager::ShowReactorsTooltip(const Text& emoji, bool force) {
    CEmojiReactionItem* chip = FindReactionItem(emoji);
    IHostThreadData* threads = ThreadData();
    if (!chip || !threads) return;
    ReactorMap reactors;
    Text error;
    threads->GetReactors(force || chip->IsPending() ? 1 : 0, GetSessionId(), GetMessageId(), emoji, reactors, error);
    if (!error.IsEmpty()) {
        chip->SetPending(true);
        return;
    }
    if (reactors.empty()) return;
    ShowTooltipAtItem(chip, reactors);
}

void CEmojiReactionManager::RequestReactionBuddies(const Text& emoji, int flag) {
    CEmojiReactionItem* chip = FindReactionItem(emoji);
    IHostThreadData* threads = ThreadData();
    if (!chip || !threads) return;
    ReactorMap reactors;
    Text error;
    threads->GetReactors(flag || chip->IsPending() ? 1 : 0, GetSessionId(), GetMessageId(), emoji, reactors, error);
    if (!error.IsEmpty()) {
        chip->SetPending(true);
        return;
    }
    const std::vector<Text> ids = CollectReactorIds(reactors, &reactorNames_);
    if (CEmojiReactionFullBuddyListWnd* full = FullListOf(this)) full->SetReactionBuddies(emoji, ids);
}

void CEmojiReactionManager::ShowTooltipAtItem(CEmojiReactionItem* chip, const ReactorMap& reactors) {
    DuiLib::CPaintManagerUI* manager = chip->GetManager();
    if (!(chip->GetButtonState() & UISTATE_HOT) || !manager) return;
    const std::vector<Text> ids = CollectReactorIds(reactors, &reactorNames_);
    RECT anchor = chip->GetPos();
    ClientRectToScreen(anchor, manager->GetPaintWindow());
    const ReactionRequest request{GetSessionId(), GetMessageId(), chip->GetEmojiKey()};
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.ShowReactionBuddyListTooltip(manager, anchor, request, request, ids);
    // The tooltip belongs to this row, whichever row of the message it found.
    CEmojiReactionBuddyListTooltipWnd* tip = container.GetReactionTooltip();
    if (tip && tip->ownerManager && tip->emoji == chip->GetEmojiKey()) {
        tip->ownerManager = this;
        tip->StopHideTimer();
    }
}

std::vector<IEmojiReactionOwner::Text> CEmojiReactionManager::CollectReactorIds(const ReactorMap& reactors,
                                                                                std::map<Text, Text>* names) {
    std::vector<Text> ids;
    if (reactors.empty()) return ids;
    std::vector<ReactorEntry> entries = reactors.begin()->second;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ReactorEntry& a, const ReactorEntry& b) { return a.timeMs < b.timeMs; });
    for (const ReactorEntry& entry : entries) {
        const Text& id = entry.buddyId.IsEmpty() ? entry.displayName : entry.buddyId;
        if (id.IsEmpty() || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(id);
        if (names && !entry.displayName.IsEmpty()) (*names)[id] = entry.displayName;
    }
    return ids;
}

IEmojiReactionOwner::Text CEmojiReactionManager::RecordedReactorName(const Text& id) const {
    const auto found = reactorNames_.find(id);
    return found == reactorNames_.end() ? Text() : found->second;
}

void CEmojiReactionManager::OnReactionSelected(const Text& emoji) {
    ToggleReaction(emoji);
    ShowReactionWindow(false);
}

void CEmojiReactionManager::OnReactionWindowClosed() {
    CEmojiReactionButtonHelper::OnReactionWindowClosed();
    OnPickerClosed();
}

int CEmojiReactionManager::IsReactionChosen(const Text& emoji) {
    CEmojiReactionItem* chip = FindReactionItem(emoji);
    return chip && chip->IsOwn() ? 1 : 0;
}

void CEmojiReactionManager::OnReactionWindowShown() { pickerOpen_ = 1; }

void CEmojiReactionManager::OnEmojiSelected(IEmojiItem* emoji) {
    if (emoji) ToggleReaction(emoji->GetEmojiText());
    ShowEmojiPicker(false);
}

void CEmojiReactionManager::OnEmojiPickerClosed() {
    CEmojiReactionButtonHelper::OnEmojiPickerClosed();
    OnPickerClosed();
}

void CEmojiReactionManager::GetSessionId(Text& out) { out = GetSessionId(); }

void CEmojiReactionManager::OnEmojiPickerShown() { pickerOpen_ = 1; }

// Unless the pickers are being swapped, the row hears the pointer leave so
// the add button hides.
void CEmojiReactionManager::OnPickerClosed() {
    pickerOpen_ = 0;
    if (IsSwitchingPickers() || !row_) return;
    DuiLib::TEventUI leave;
    leave.Type = DuiLib::UIEVENT_MOUSELEAVE;
    leave.pSender = row_;
    if (DuiLib::CPaintManagerUI* manager = row_->GetManager()) leave.ptMouse = manager->GetMousePos();
    row_->Event(leave);
}
