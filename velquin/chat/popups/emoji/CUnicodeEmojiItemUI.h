#pragma once

#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"

class CEmojiGifImageUI;
class CUnicodeEmojiPanelUI;
class IEmojiItem;

// One 32 x 32 cell of the Unicode emoji panel (layout 533): the emoji's
// picture, loaded only once the cell is seen, with its short name as tooltip.
// A click, or Enter while focused, picks it; hovering or focusing highlights
// it and shows its tooltip after 200 ms.
class CUnicodeEmojiItemUI : public DuiLib::CContainerUI, public Cmm::CTimerProc {
public:
    static constexpr UINT kLayout = 533;
    static constexpr int kSide = 32;
    static constexpr UINT kTooltipDelayMs = 200;

    // `panel` (borrowed) owns the list the cell goes into; the layout is
    // built with `callback`, the picker's builder callback.
    CUnicodeEmojiItemUI(CUnicodeEmojiPanelUI* panel, DuiLib::IDialogBuilderCallback* callback,
                        DuiLib::CPaintManagerUI* manager);
    ~CUnicodeEmojiItemUI() override;

    LPCTSTR GetClass() const override { return L"UnicodeEmojiItemUI"; }
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    // Placed inside the panel's visible part, the cell loads its picture:
    // what that invalidates joins the paint that follows the layout.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;

    // Binds the emoji (owned by the emoji helper); the same one again does
    // nothing. Sets the tooltip and the accessible name.
    void SetEmoji(IEmojiItem* emoji);
    // The skin-toned variant to show (null: the emoji itself).
    void SetTonedEmoji(IEmojiItem* toned);
    IEmojiItem* GetEmoji() const { return emoji_; }
    IEmojiItem* GetTonedEmoji() const { return toned_; }
    // What a pick reports: the toned variant, else the emoji.
    IEmojiItem* GetShownEmoji() const;
    // Loads the picture and scales it to 32 x 32 at the panel's DPI.
    void LoadPicture();
    bool IsPictureLoaded() const { return loaded_; }
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return highlighted_; }
    // Hides the tooltip and stops its timer.
    void HideTooltip();
    CEmojiGifImageUI* GetPicture() const { return picture_; }

    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

private:
    void ApplyPadding();
    // Loads now when the cell lies inside the panel's visible rectangle.
    void LoadIfVisible();
    bool IsInsidePanel() const;

    UINT state_ = 0;
    CUnicodeEmojiPanelUI* panel_;
    IEmojiItem* emoji_ = nullptr;
    IEmojiItem* toned_ = nullptr;
    DuiLib::CControlUI* frame_ = nullptr;
    CEmojiGifImageUI* picture_ = nullptr;
    bool highlighted_ = false;
    bool loaded_ = false;
    UINT_PTR tooltipTimer_ = 0;
};
