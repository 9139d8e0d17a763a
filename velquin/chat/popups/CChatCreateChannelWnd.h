#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"

class CBuddyOrGroupSelectHandler;
class CBuddySelectBoxUI;

// The small modeless window in which the user names a new channel, makes it
// private (optionally for the own organization only) or public, picks the
// people to invite and asks the chat session service to create it. The
// window container keeps one object for the module's life and builds a new
// window at each opening. The window waits only for the request's immediate
// answer: it closes when the request went out and shows the error otherwise.
// UI thread only.
class CChatCreateChannelWnd : public CQUIWindowBaseImpl {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 408;
    static constexpr DWORD kStyle = 0x06C80000;  // captioned, with a system menu, clipping
    // The channel kinds of the two options; 0 before the layout is built.
    enum ChannelType { kNoType = 0, kPrivate = 1, kPublic = 2 };
    // The name edit's backgrounds.
    enum NameEditState { kNameNormal = 0, kNameFocused = 1, kNameError = 2 };
    // Members a channel may have when the messenger gives no limits (the
    // creator counts).
    static constexpr int kDefaultMemberLimit = 200;

    CChatCreateChannelWnd();
    ~CChatCreateChannelWnd() override;

    // Builds the window again (an open one goes first) over `parent`,
    // centred on it, shown, with the focus in the name edit. Nothing when
    // the old window cannot be destroyed or the new one cannot be made.
    virtual void Open(HWND parent);

    // The create button's click: checks the limits and sends the request.
    void CreateChannel();
    // True when the number of chosen people reaches the messenger's
    // invitation maximum (the member error then shows); false without a
    // maximum, which leaves the error as it was.
    bool CheckInviteLimit();
    // Enables Create exactly when the trimmed name is not empty and a kind
    // is chosen; clears the name error.
    void UpdateCreateButton();
    // Shows the organization box for a private channel, hides it for a
    // public one.
    void ApplyTypeToOrganizationBox();
    // Reads the organization box; once it is checked, the chosen people of
    // other organizations leave the box. The typed search text is cleared.
    void OnOrganizationOnlyChanged();
    // The name error line; a tab stop only while it holds text.
    void SetErrorText(const WideText& text);
    void SetNameEditState(int state);

    int GetChannelType() const { return channelType_; }
    bool IsOrganizationOnly() const { return organizationOnly_; }
    CBuddySelectBoxUI* GetInviteBox() const { return inviteBox_; }

    // CQUIWindowBaseImpl
    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPCreateChannelWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }

private:
    void FindControls();
    void BindInviteBox();
    WideText TrimmedName() const;
    bool FromInviteBox(DuiLib::CControlUI* sender) const;
    void ResetControls();

    std::unique_ptr<CBuddyOrGroupSelectHandler> selectHandler_;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* nameLabel_ = nullptr;
    DuiLib::CRichEditUI* nameEdit_ = nullptr;
    DuiLib::CLabelUI* nameError_ = nullptr;
    DuiLib::CControlUI* inviteContainer_ = nullptr;
    CBuddySelectBoxUI* inviteBox_ = nullptr;
    DuiLib::CLabelUI* inviteLabel_ = nullptr;
    DuiLib::CLabelUI* optionalLabel_ = nullptr;
    DuiLib::CCheckBoxUI* organizationBox_ = nullptr;
    DuiLib::COptionUI* privateOption_ = nullptr;
    DuiLib::COptionUI* publicOption_ = nullptr;
    DuiLib::CButtonUI* cancelButton_ = nullptr;
    DuiLib::CButtonUI* createButton_ = nullptr;
    DuiLib::CLabelUI* memberError_ = nullptr;
    bool organizationOnly_ = false;
    int channelType_ = kNoType;
};
