#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "chat/popups/CEmojiGifImageUI.h"
#include "notification/CTimerProcStubTemplate.h"

class CEmojiReactionSelectWindow;

// One reaction of the reaction bar: the emoji at 30 x 30, growing under the
// pointer or the focus, on a light background when the user has reacted
// with it already. A click reports it to the bar's sink.
class CEmojiReactionSelectItem : public CEmojiGifImageUI {
public:
    static constexpr int kSide = 30;

    CEmojiReactionSelectItem();
    ~CEmojiReactionSelectItem() override;

    LPCTSTR GetClass() const override { return L"EmojiReactionSelectItem"; }
    void DoInit() override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

    void SetOwnerWindow(CEmojiReactionSelectWindow* window) { window_ = window; }
    // The base emoji's characters and its toned variant (empty: none).
    void SetEmojiCode(const Text& code) { emojiCode_ = code; }
    void SetVariantCode(const Text& code) { variantCode_ = code; }
    const Text& GetEmojiCode() const { return emojiCode_; }
    const Text& GetVariantCode() const { return variantCode_; }
    // The variant when there is one, else the base emoji.
    const Text& GetEffectiveCode() const { return variantCode_.IsEmpty() ? emojiCode_ : variantCode_; }
    // Only an enabled cell changes; the look and the spoken state follow.
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    bool IsHoveredOrFocused() const { return hovered_ != 0; }
    int GetPicturePadding() const { return padding_; }
    // The picture of the effective code: the resource module's, else the
    // emoji's file; the short name becomes the tooltip. A code the emoji
    // set does not know keeps the picture there is.
    void LoadPicture();

private:
    bool OnSelfNotify(void* param);
    void OnTooltipTimer(UINT_PTR timerId);
    void UpdateLook();

    CEmojiReactionSelectWindow* window_ = nullptr;
    bool selected_ = false;
    int padding_ = 3;
    Text emojiCode_;
    Text variantCode_;
    int32_t hovered_ = 0;
    CTimerProcStubTemplate<CEmojiReactionSelectItem> tooltipStub_;
    UINT_PTR tooltipTimer_ = 0;
};
