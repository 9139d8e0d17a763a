#pragma once

#include <cstdint>

#include "chat/popups/CEmojiGifImageUI.h"
#include "notification/CTimerProcStubTemplate.h"

class CEmojiReactionManager;

// One reaction chip: the emoji picture, the number of reactors ("999+" above
// 999) and the user's own reaction highlighted. A click, Space or Enter
// toggles the user's reaction; resting on it for 300 ms shows who reacted.
// The row owns the chip; the manager is borrowed.
class CEmojiReactionItem : public CEmojiGifImageUI {
public:
    CEmojiReactionItem();
    ~CEmojiReactionItem() override;

    LPCTSTR GetClass() const override { return L"EmojiReactionItem"; }
    void DoInit() override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    UINT GetControlFlags() const override;

    void SetReactionManager(CEmojiReactionManager* manager) { manager_ = manager; }
    void SetEmojiKey(const Text& key) { emojiKey_ = key; }
    const Text& GetEmojiKey() const { return emojiKey_; }
    void SetCount(int32_t count) { count_ = count; }
    int32_t GetCount() const { return count_; }
    void SetOwn(bool own) { own_ = own ? 1 : 0; }
    bool IsOwn() const { return own_ != 0; }
    void SetFirstTimeMs(int64_t ms) { firstTimeMs_ = ms; }
    int64_t GetFirstTimeMs() const { return firstTimeMs_; }
    const Text& GetEmojiName() const { return emojiName_; }
    bool IsPending() const { return pending_ != 0; }

    // The emoji's picture from the emoji package (16 x 16, scaled); when the
    // package is not loaded yet the manager is told to reload later.
    void LoadEmojiImage();
    // A count of 0 leaves the text; above 999 it reads "999+".
    void UpdateCountText();
    // Own reactions: the own background and blue text; others: a hover
    // background and black text.
    void UpdateOwnState();
    void UpdateAccessibleName();
    // Marks a reactor list as awaited (cleared after 10 s at most).
    void SetPending(bool pending);
    // Toggles the user's reaction, unless clicks come too fast or reactions
    // are not allowed.
    void OnClick();

private:
    bool OnItemNotify(void* param);
    void OnTimer(UINT_PTR timerId);
    void MoveFocus(bool forward);

    Text emojiKey_;
    int32_t count_ = 0;
    int32_t own_ = 0;
    int64_t firstTimeMs_ = 0;
    CEmojiReactionManager* manager_ = nullptr;
    int32_t pending_ = 0;
    CTimerProcStubTemplate<CEmojiReactionItem> timerStub_;
    UINT_PTR pendingTimer_ = 0;
    UINT_PTR hoverTimer_ = 0;
    Text emojiName_;
};
