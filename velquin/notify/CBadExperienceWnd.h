#pragma once

#include <array>

#include "Cmm/CmmString.h"
#include "chat/page/FindNamedControl.h"
#include "window/CQUIWindowBaseImpl.h"

namespace DuiLib {
class CCheckBoxUI;
class CRichEditUI;
}

// Follows a bad meeting rating: the user ticks what went wrong and may add a
// comment; submitting sends a "NOT GOOD" rating with the problem codes, the
// comment and the rating request's context text. Closing without
// submitting sends nothing.
class CBadExperienceWnd : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 525;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    // Enables submit while a box is ticked or the trimmed comment is not empty.
    void Validate();
    // Sends the rating; nothing when nothing was ticked or written.
    void Submit();

    // The rating request's context text, set before the window is created.
    Cmm::CStringT<wchar_t> text;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qBadExperienceWndClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogCancel() override { SendMessage(WM_CLOSE); }

private:
    // The boxes in the order their codes are written into the rating.
    enum Box { OthersCannotHear, ICannotHear, OthersCannotSee, ICannotSee, PoorAudio, PoorVideo, kBoxes };

    std::array<NamedControlSlot, 19> Controls();
    bool HasValidationControls() const;
    bool OnFeedbacksSize(void* event);
    bool OnInputNotify(void* event);
    void OnClick(DuiLib::CControlUI* sender);
    Cmm::CStringT<wchar_t> Comment() const;

    DuiLib::CControlUI* submit_ = nullptr;
    DuiLib::CControlUI* close_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CRichEditUI* comment_ = nullptr;
    DuiLib::CContainerUI* main_ = nullptr;
    DuiLib::CContainerUI* content_ = nullptr;
    DuiLib::CContainerUI* titleBox_ = nullptr;
    DuiLib::CContainerUI* commentBox_ = nullptr;
    DuiLib::CContainerUI* buttonsBox_ = nullptr;
    DuiLib::CContainerUI* feedbacks_ = nullptr;
    DuiLib::CControlUI* iCouldNot_ = nullptr;
    DuiLib::CControlUI* othersCouldNot_ = nullptr;
    DuiLib::CControlUI* poorQuality_ = nullptr;
    DuiLib::CCheckBoxUI* boxes_[kBoxes] = {};
};
