#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "container/IMessageCmdEvent.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// Decides whether an edited text may be saved.
class ISimpleModifyValidator {
public:
    virtual ~ISimpleModifyValidator() = default;
    // Non-zero when `text` is not acceptable.
    virtual int IsTextRejected(const Cmm::CStringT<wchar_t>& text) = 0;
};

// What the save command carries as its value: the command value and the
// new text (valid during the command).
struct SimpleModifyResult {
    UINT_PTR value = 0;
    Cmm::CStringT<wchar_t> text;
};

// One text to change: a title, an edit caption, the edit, an error line and
// Save / Cancel. Save reports the command and waits for the back end's
// answer (notification 338) before closing.
class CSimpleModifyDialog : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    CSimpleModifyDialog(CSimpleDlgNotify* sink, ISimpleModifyValidator* validator);
    ~CSimpleModifyDialog() override;

    UINT GetSkinResId() override { return 823; }
    void InitControls() override;

    void SetModifyTitles(const Cmm::CStringT<wchar_t>& editCaption, const Cmm::CStringT<wchar_t>& messageTitle);
    void SetModifyButtons(const Cmm::CStringT<wchar_t>& saveText, const Cmm::CStringT<wchar_t>& cancelText,
                          bool saveVisible, bool cancelVisible);
    // The error line and the edit's frame: red with a text, plain without.
    void ShowModifyError(const Cmm::CStringT<wchar_t>& text);
    // The text being changed, also put into the edit.
    void SetOldText(const Cmm::CStringT<wchar_t>& text);
    // The edit takes at most `chars` characters (0: its own limit); a longer
    // text is never saved.
    void SetTextLimit(int chars);
    // Saves when the edited text may be saved (Save, Enter).
    void Save();

    void RegisterNotifications() override {}
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    int OnQueryNotification(NotifyCode, UINT_PTR, INT_PTR) override { return 0; }

    int command = -1;
    UINT_PTR commandValue = 0;
    Cmm::CStringT<wchar_t> commandText;
    int reserved = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qSimpleModifyDialogClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override { Save(); }
    void OnDialogCancel() override;

private:
    Cmm::CStringT<wchar_t> EditedText() const;
    bool CanSave() const;

    CSimpleDlgNotify* sink_;
    ISimpleModifyValidator* validator_;
    Cmm::CStringT<wchar_t> oldText_;
    int textLimit_ = 0;
    SimpleModifyResult result_;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* editTitle_ = nullptr;
    DuiLib::CControlUI* edit_ = nullptr;
    DuiLib::CLabelUI* error_ = nullptr;
    DuiLib::CButtonUI* save_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
};
