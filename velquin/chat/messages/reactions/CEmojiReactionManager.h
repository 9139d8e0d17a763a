#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "chat/conversation/compose/CEmojiReactionButtonHelper.h"
#include "chat/messages/reactions/IEmojiReactionOwner.h"
#include "host/IHostChat.h"

namespace DuiLib {
class CButtonUI;
class CContainerUI;
}
class CEmojiReactionItem;
class CMessageEmojiReactionLayoutUI;

// The reactions of one message row: its chips in the row under the body,
// kept in step with the back end, the add-reaction button while the pointer
// is over the row, and the reactor tooltip. One per message row; the row
// owns the chips, this object borrows the row and its owner. UI thread only.
class CEmojiReactionManager : public CEmojiReactionButtonHelper {
public:
    // `owner` (not owned) may be null: nothing then reaches the back end.
    explicit CEmojiReactionManager(IEmojiReactionOwner* owner);
    ~CEmojiReactionManager() override;

    // Binds the manager to a row (not owned; null detaches), adding the
    // add-reaction button to it.
    void AttachRow(CMessageEmojiReactionLayoutUI* row);
    CMessageEmojiReactionLayoutUI* GetRow() const { return row_; }
    // Reads the message's reactions and updates the chips. Unforced, a
    // message whose counts need a sync queues one (at most one until the
    // 10 s re-read, five re-reads in the manager's life).
    // True when the message has reactions (a row not attached yet only
    // asks, and queues the counts' sync).
    bool RefreshReactions(bool force);
    // What the list does when told that the message's reactions changed:
    // the re-read and its rounds start afresh, and the chips follow at once.
    void ForceRefreshReactions();
    // Adds or removes the user's reaction and tells the list (316); the chips
    // change when the back end reports the new reactions.
    void ToggleReaction(const Text& emoji);
    // Asks who reacted and shows them at the chip while it is hot; a list not
    // ready yet marks the chip pending.
    void ShowReactorsTooltip(const Text& emoji, bool force);
    // Asks the back end who reacted with `emoji` (afresh with `flag`) and
    // hands them to the full reactor list while it shows this row; a list
    // not ready yet marks the chip pending.
    void RequestReactionBuddies(const Text& emoji, int flag);
    CEmojiReactionItem* FindReactionItem(const Text& emoji) const;
    void ReloadEmojiImages();
    bool NeedsImageReload() const { return reloadImages_ != 0; }
    void SetReloadImages() { reloadImages_ = 1; }
    // The row's chips: its children less the add button and the trailing
    // control.
    int GetReactionCount() const;
    // The host counts reactions on the message (such a text row never
    // groups with the one before it).
    bool IsMessageCounterPositive() const;
    Text GetSessionId() const;
    Text GetMessageId() const;
    DuiLib::CButtonUI* GetAddButton() const { return addButton_; }
    bool IsPickerOpen() const { return pickerOpen_ != 0; }
    // Reactor ids of the first emoji of a reactor map, oldest first, each
    // once (a record with no id stands by its name); `names` takes the name
    // each record gives for its id.
    static std::vector<Text> CollectReactorIds(const ReactorMap& reactors, std::map<Text, Text>* names = nullptr);
    // The name the back end gave with the reactor's id when it was last
    // asked (empty: none).
    Text RecordedReactorName(const Text& id) const;
    // The reactions row a window shown for a message belongs to: the row
    // whose reactor tooltip shows that message (its show-more opens the full
    // list), else the oldest live row of the message; null for an empty id or
    // a message no row shows.
    static CEmojiReactionManager* FindForMessage(const Text& sessionId, const Text& messageId);

    // The pickers.
    void OnReactionSelected(const Text& emoji) override;
    void OnReactionWindowClosed() override;
    int IsReactionChosen(const Text& emoji) override;
    void OnReactionWindowShown() override;
    void OnEmojiSelected(IEmojiItem* emoji) override;
    void OnEmojiPickerClosed() override;
    void GetSessionId(Text& out) override;
    void OnEmojiPickerShown() override;

private:
    void ReleaseChips();
    void MergeReactions(const ReactionMap& fetched);
    void CreateReactionItem(const Text& key, const ReactionInfo& info);
    void UpdateReactionItem(CEmojiReactionItem* chip, const ReactionInfo& info);
    void RemoveReactionItem(const Text& key);
    int FindInsertIndex(int64_t timeMs) const;
    CEmojiReactionItem* ChipAt(int position) const;
    void ShowTooltipAtItem(CEmojiReactionItem* chip, const ReactorMap& reactors);
    void OnPickerClosed();
    bool OnRowEvent(void* param);
    void OnRereadTimer(UINT_PTR timerId);

    IEmojiReactionOwner* owner_;
    std::map<Text, Text> reactorNames_;  // by reactor id, as last asked
    std::map<Text, CEmojiReactionItem*> chips_;  // not owned: the row's children
    CMessageEmojiReactionLayoutUI* row_ = nullptr;
    DuiLib::CButtonUI* addButton_ = nullptr;
    DuiLib::CContainerUI* addContainer_ = nullptr;
    int32_t reloadImages_ = 0;
    int32_t pickerOpen_ = 0;
    int32_t syncRequested_ = 0;
    CTimerProcStubTemplate<CEmojiReactionManager> rereadStub_;
    UINT_PTR rereadTimer_ = 0;
    int32_t rereadRounds_ = 0;
};
