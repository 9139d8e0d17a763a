#pragma once

#include <cstdint>
#include <memory>

#include "Cmm/CmmString.h"
#include "UIlib.h"

class CSchedulerPwdTip;

// Told when the passcode helper has just shown or hidden the owner's error
// label, so that the owner can lay itself out again.
class ISchedulePwdValidateSink {
public:
    virtual ~ISchedulePwdValidateSink() {}
    virtual void OnPasscodeErrorChanged() = 0;
};

// Watches one passcode edit of a meeting window: while the user types, a
// bubble beside the edit lists the account's passcode rules and ticks those
// met; when the edit is left, an invalid passcode turns the edit red and
// shows the owner's error label. The rules and the verdict are the host's
// (the meeting settings); without them no bubble shows and every non-empty
// passcode is judged invalid. The owner creates, attaches and deletes it.
class CSchedulerPwdTipHelper : public DuiLib::IMessageFilterUI {
public:
    // Edit states.
    enum EditState { kCreated = -1, kEditing = 0, kChanged = 1, kEnded = 2 };

    CSchedulerPwdTipHelper();
    // Detaches and destroys the bubble.
    ~CSchedulerPwdTipHelper();
    CSchedulerPwdTipHelper(const CSchedulerPwdTipHelper&) = delete;
    CSchedulerPwdTipHelper& operator=(const CSchedulerPwdTipHelper&) = delete;

    // Watches `edit` (its parent's paint manager must exist; its window must
    // exist for the edit's events), with the owner's error label and sink
    // (both may be null; all three outlive the attachment). Reads the
    // account's rules and length value.
    void Attach(DuiLib::CControlUI* edit, DuiLib::CControlUI* errorLabel, ISchedulePwdValidateSink* sink);
    // Stops watching; safe when not attached.
    void Detach();

    // The owner window's messages: its move gives the focus to the edit's
    // parent, and the mouse wheel is held back, while the bubble shows.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    uint64_t GetRules() const { return rules_; }
    int GetLengthValue() const { return lengthValue_; }
    int GetEditState() const { return state_; }
    CSchedulerPwdTip* GetTip() const { return tip_.get(); }
    bool IsTipShown() const;

    // Edit images: normal and error looks.
    static const wchar_t* const kNormalImage;
    static const wchar_t* const kFocusedImage;
    static const wchar_t* const kErrorImage;

private:
    bool OnEditNotify(void* param);
    void ShowTip();
    void Reevaluate();
    void FinalCheck();
    void SetEditLook(bool error);
    Cmm::CStringT<wchar_t> TrimmedText() const;
    void DestroyTip();

    ISchedulePwdValidateSink* sink_ = nullptr;
    std::unique_ptr<CSchedulerPwdTip> tip_;
    HWND owner_ = nullptr;
    DuiLib::CPaintManagerUI* manager_ = nullptr;
    DuiLib::CControlUI* edit_ = nullptr;
    DuiLib::CControlUI* parent_ = nullptr;
    DuiLib::CControlUI* errorLabel_ = nullptr;
    uint64_t rules_ = 0;
    int lengthValue_ = 0;
    int state_ = kCreated;
};
