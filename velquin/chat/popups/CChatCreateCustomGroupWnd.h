#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

class CBuddyOrGroupSelectHandler;
class CBuddySelectBoxUI;
class CCheckTextConflictSink;
struct HostPersonalGroupAnswer;

// The dialog in which the user makes a personal contact group: a name and
// the contacts that go into it. It asks the messenger to create the group
// (264) and stays open until the answer (notification 338) says it was
// made; a refused name or a failed request is shown in its error line and
// the user may try again. The window container keeps one object and makes
// the window again at each opening. UI thread only.
class CChatCreateCustomGroupWnd : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 536;
    static constexpr DWORD kStyle = 0x06C80000;  // captioned, with a system menu, clipping
    // Error targets: the name field, the members box, neither.
    enum ErrorTarget { kNameField = 0, kMembersBox = 1, kNoField = 2 };

    CChatCreateCustomGroupWnd();
    ~CChatCreateCustomGroupWnd() override;

    // The buddy select box and its tokens, for this dialog's layout and the
    // create-channel window's; null for any other class name.
    static DuiLib::CControlUI* CreateSelectBoxControl(LPCTSTR className);

    // Borrowed; null: no name is refused. Given anew at every opening.
    void SetNameChecker(CCheckTextConflictSink* checker) { checker_ = checker; }
    // Makes the window again (an open one goes first) over `owner`, centred
    // on it, with `contacts` in the members box and the focus in the name
    // field. `sourceGroupId` names the personal group the contacts come
    // from (empty: none); once the new group is made they leave it.
    virtual void Open(HWND owner, const std::vector<WideText>& contacts, const WideText& sourceGroupId);

    // Creates the group from the name and the box's contacts (the create
    // button's click); nothing for an empty name or without a messenger.
    void CreateGroup();
    // Shows `text` in the error line ("" clears it) and marks `target`.
    void ShowError(const WideText& text, int target);
    // The request whose answer the window waits for; empty when none.
    const WideText& GetPendingRequest() const { return pendingRequest_; }
    CBuddySelectBoxUI* GetMembersBox() const { return membersBox_; }
    CBuddyOrGroupSelectHandler* GetSelectHandler() const { return selectHandler_.get(); }

    // CQUIWindowBaseImpl
    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    // INotifcationHandler: the messenger's answer (338).
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPCreateCustomGroupWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }

private:
    void AddContacts(const std::vector<WideText>& contacts);
    WideText GroupName() const;
    std::vector<WideText> MemberIds() const;
    void UpdateCreateButton();
    void FitToError(bool multiLine, int labelHeight);
    void MarkFields(int target, bool error);
    void OnAnswer(const HostPersonalGroupAnswer& answer);
    void OnGroupCreated(const HostPersonalGroupAnswer& answer);
    void ForgetControls();

    std::unique_ptr<CBuddyOrGroupSelectHandler> selectHandler_;
    CCheckTextConflictSink* checker_ = nullptr;
    HWND owner_ = nullptr;
    WideText sourceGroupId_;
    std::vector<WideText> initialContacts_;
    WideText pendingRequest_;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* nameLabel_ = nullptr;
    DuiLib::CRichEditUI* nameEdit_ = nullptr;
    DuiLib::CLabelUI* errorLabel_ = nullptr;
    DuiLib::CLabelUI* addContactsLabel_ = nullptr;
    DuiLib::CLabelUI* addContactsOptional_ = nullptr;
    DuiLib::CControlUI* membersContainer_ = nullptr;
    CBuddySelectBoxUI* membersBox_ = nullptr;
    DuiLib::CButtonUI* createButton_ = nullptr;
    DuiLib::CButtonUI* cancelButton_ = nullptr;
};
