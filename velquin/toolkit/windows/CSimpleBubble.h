#pragma once

#include <memory>

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"

class CShadowArrowContainer;

// A one-message bubble with its arrow at the bottom, pointing at the top
// centre of a rectangle, for short confirmations. It closes when it loses
// the focus; asked to show while shown, it closes instead.
class CSimpleBubble : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 700;

    CSimpleBubble();
    ~CSimpleBubble() override;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    // Shows the bubble over `anchor` (logical screen units) owned by
    // `reference`; false when it closed an open bubble instead, or when the
    // container could not be made.
    bool Show(const RECT& anchor, HWND reference);
    // Closes the bubble: WM_CLOSE posted to its container, or destroyed now.
    void Close(bool post);

    Cmm::CStringT<wchar_t> message;
    // The container's content size and arrow position of the last showing.
    SIZE GetBubbleSize() const { return size_; }
    int GetArrowPosition() const { return arrowPosition_; }
    CShadowArrowContainer* GetContainer() const { return container_.get(); }

protected:
    LPCTSTR GetWindowClassName() const override { return L"qumo_bo_operation_confirm_bubble"; }
    UINT GetClassStyle() const override { return CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Measure();

    std::unique_ptr<CShadowArrowContainer> container_;
    DuiLib::CLabelUI* label_ = nullptr;
    int labelHeight_ = 0;
    SIZE size_ = {};
    int arrowPosition_ = 0;
};
