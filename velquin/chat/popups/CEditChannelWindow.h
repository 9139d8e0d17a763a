#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// The window in which a channel's administrator renames it and changes its
// privacy, organization and history settings (a plain group chat offers
// the name and the history only). It reads the group's settings when filled,
// enables Save only when something changed, refuses a name another group
// uses, and sends the modification to the messenger. It refreshes or closes
// itself on the group notices of its channel. The window container makes a
// new object for each opening and sets the channel id before Fill. UI thread
// only.
class CEditChannelWindow : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 391;

    CEditChannelWindow();
    ~CEditChannelWindow() override;

    // Reads the channel's settings and lays the window out; nothing without
    // a window, a channel id, the messenger or the group.
    virtual void Fill();
    // Sends the changed settings; true when the messenger took them (the
    // window then closes). A name another group uses shows the error and
    // sends nothing.
    bool Save();
    // Enables Save exactly when the name, the history setting or, for a
    // channel, its privacy or organization setting changed.
    void UpdateSaveButton();
    // The organization box follows the privacy: a private channel takes the
    // stored setting, a public one is for everyone (checked and disabled).
    void OnPrivacyChanged();
    // Shows or hides the privacy rows for a channel or a plain group chat
    // and sizes the window for them.
    void Relayout();

    // Set by the window container before Fill.
    WideText channelId;

    // CQUIWindowBaseImpl
    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    // INotifcationHandler: the group notices of the channel.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPEditChannelWindowClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override;
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }

private:
    void FindControls();
    void ApplyOrganizationBox();
    bool IsPlainGroupChat() const;
    bool IsThisChannel(const WideText& groupId) const;
    WideText TrimmedName() const;
    void SetErrorText(const WideText& text);
    // The name edit's accessible name: its label's text and the name.
    void AnswerNameQuery(const DuiLib::TNotifyUI& msg);
    void ResetControls();

    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* nameLabel_ = nullptr;
    DuiLib::CRichEditUI* nameEdit_ = nullptr;
    DuiLib::CLabelUI* nameError_ = nullptr;
    DuiLib::CLabelUI* typeLabel_ = nullptr;
    DuiLib::COptionUI* privateOption_ = nullptr;
    DuiLib::COptionUI* publicOption_ = nullptr;
    DuiLib::CLabelUI* privacyLabel_ = nullptr;
    DuiLib::CCheckBoxUI* organizationBox_ = nullptr;
    DuiLib::CCheckBoxUI* historyBox_ = nullptr;
    DuiLib::CButtonUI* cancelButton_ = nullptr;
    DuiLib::CButtonUI* saveButton_ = nullptr;
    WideText readName_;
    int wasPrivate_ = 0;
    int organizationOnly_ = 0;
    int historyAccess_ = 0;
    int fullHeight_ = 0;
};
