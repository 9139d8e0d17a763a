#pragma once

#include <windows.h>

#include <deque>
#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "contacts/ContactDetailRecord.h"

class CContactDetailDataSource;
class CContactDetailEventHandler;
class CContactsMemberItem;
class CKVHLayoutUI;
class CLinkRichEditUI;
class CNewAvatarUI;
class ContactInfoEventHandler;

// The detail area of the contacts page (layout 363, view id 10831): for a
// contact its avatar, name, star, presence, note, action buttons and a column
// of key/value rows; for a channel its avatar, name, star, edit button and
// member list; else a placeholder text and tip. A passive view: the detail
// controller fills it and receives its reports. It pools detached member
// rows. UI thread only.
class CContactsDetailPanel : public CPTUIViewBase,
                             public DuiLib::CVerticalLayoutUI,
                             public DuiLib::IMessageFilterUI,
                             public DuiLib::INotifyUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 363;
    static constexpr int kViewId = 10831;
    // The pool keeps rows while it holds at most this many.
    static constexpr size_t kPoolLimit = 1000;
    // The kinds of the key/value rows.
    enum RowKind : int {
        kRowPhoneText = 1,
        kRowPhoneList = 2,
        kRowDirectNumber = 3,
        kRowEmail = 4,
        kRowSmsNumber = 5,
        kRowAppText = 6,
        kRowRoomAddress = 7,
        kRowLabelledNumber = 8,
        kRowTitle = 9,
        kRowDepartment = 10,
        kRowLocation = 11,
    };

    // Builds layout 363 into itself with `callback` (the detail controller)
    // as the builder's callback; builds the shared member buttons.
    CContactsDetailPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CContactsDetailPanel() override;

    // Takes its handler and data source, makes its row handler and reports
    // kind 0 (the controller then calls InitControls).
    void DoInit() override;
    // Finds and hooks the controls; the avatar's badge sits at `offset`.
    void InitControls(POINT offset);

    // ---- states ----
    void ShowState(const Text& emptyText, bool publicSign, bool hasDetail, bool isContact, const Text& tip);
    void ShowPlainContactLayout();

    // ---- the top block ----
    void SetAvatar(const Text& picture, DWORD colour, const Text& name, bool group);
    void SetCloudAvatar(const Text& name, const Text& text, const Text& picture);
    // Shows a picture of the resource module (by its name: a room's tile)
    // on the avatar, with no initials.
    void SetAvatarIcon(const Text& image, DWORD colour);
    void SetName(const Text& name, bool isApp);
    void SetExternalVisible(bool visible);
    void SetPublicSignVisible(bool visible);
    void SetFavorite(bool checked);
    void SetFavoriteVisible(bool visible);
    void SetPersonalDesc(const Text& text, bool hideWhenEmpty);
    void SetPresence(const Text& image, const Text& text, DWORD colour, const Text& accName, int iconWidth);

    // ---- the buttons ----
    void SetChatButton(bool visible, bool enabled);
    void SetMeetButton(bool visible, bool enabled, bool withVideo);
    void SetMeetButtonText(const Text& text);
    void SetCallButton(bool visible, bool enabled);
    void SetSmsButton(bool visible, bool enabled);
    void SetEditButton(bool visible, bool enabled);
    void SetButtonTexts(const Text& chat, const Text& meet, const Text& sms, const Text& call, const Text& edit);
    // The button area shows while any of its buttons does.
    void UpdateActionArea();
    void SetTabStops();

    // ---- the information rows ----
    void ShowContactInfo(const ContactDetailRecord& record, bool row6, bool row7, bool emailRow, bool favoriteVisible,
                         bool placeholderVisible, bool presenceVisible);
    void SetInfoRow(const Text& key, const Text& value, int kind, int index, bool showKey);
    Text FormatPhoneNumber(const Text& text);
    void RefreshInfoLinks();
    bool IsShowingMyself();
    // The visible information rows, in order.
    std::vector<CKVHLayoutUI*> VisibleInfoRows() const;

    // ---- the member list ----
    void SetTeamTitle(const Text& text);
    int GetMemberCount();
    // The member row at `index`; `remove` takes it out of the list (not deleted).
    CContactsMemberItem* GetMemberItemAt(int index, bool remove);
    bool AddMemberItem(CContactsMemberItem* row);
    int GetMembersCurSel();
    void ClearMembersSelection();
    void MoveMemberSelection(bool forward);
    void ScrollMembersTo(int position);
    int GetMembersScrollPos();
    void RelayoutMembers();
    bool IsSharedButtonFocused();
    DuiLib::CListUI* GetMemberList() const { return members_; }
    // The list body's rectangle (the shared buttons hide outside it).
    RECT GetMembersBodyRect() const;

    // ---- the member-row pool ----
    bool PoolMember(CContactsMemberItem* row);
    CContactsMemberItem* TakePooledMember();
    void PopPooledMember();
    void ClearMemberPool();
    size_t PooledCount() const { return pool_.size(); }

    // The SMS button: one number sends at once, several open a menu.
    void OnSmsClicked();

    // ---- DuiLib ----
    void Notify(DuiLib::TNotifyUI& msg) override;
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    DuiLib::CControlUI* FindNamed(const wchar_t* name) const;
    DuiLib::CPaintManagerUI* GetPanelManager() const { return manager_; }
    CContactDetailEventHandler* Handler() const { return handler_; }
    CContactDetailDataSource* Source() const { return source_; }

private:
    bool OnControlNotify(void* param);
    bool OnNameAreaSize(void* param);
    bool OnDescSize(void* param);
    bool OnInfoRowSize(void* param);
    bool OnInfoValueEvent(void* param);
    void FitSingleLine(CKVHLayoutUI* row);
    void FitMultiLine(CKVHLayoutUI* row);
    void CentreTextBlock();
    void Unhook();

    DuiLib::CPaintManagerUI* manager_ = nullptr;
    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
    CContactDetailEventHandler* handler_ = nullptr;
    CContactDetailDataSource* source_ = nullptr;
    std::unique_ptr<ContactInfoEventHandler> infoHandler_;

    DuiLib::CControlUI* detailArea_ = nullptr;
    DuiLib::CControlUI* nameArea_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CControlUI* externalIcon_ = nullptr;
    DuiLib::CControlUI* topPlaceholder_ = nullptr;
    DuiLib::CRichEditUI* name_ = nullptr;
    DuiLib::CControlUI* appIcon_ = nullptr;
    DuiLib::COptionUI* favorite_ = nullptr;
    DuiLib::CLabelUI* personalDesc_ = nullptr;
    DuiLib::CLabelUI* presence_ = nullptr;
    DuiLib::CLabelUI* publicSign_ = nullptr;
    DuiLib::CControlUI* buttonArea_ = nullptr;
    DuiLib::CButtonUI* chat_ = nullptr;
    DuiLib::CButtonUI* sms_ = nullptr;
    DuiLib::CButtonUI* meet_ = nullptr;
    DuiLib::CButtonUI* call_ = nullptr;
    DuiLib::CButtonUI* edit_ = nullptr;
    DuiLib::CVerticalLayoutUI* personalPanel_ = nullptr;
    DuiLib::CControlUI* teamPanel_ = nullptr;
    DuiLib::CLabelUI* teamTitle_ = nullptr;
    DuiLib::CListUI* members_ = nullptr;
    DuiLib::CControlUI* noDetailArea_ = nullptr;
    DuiLib::CLabelUI* noDetailText_ = nullptr;
    DuiLib::CLabelUI* noDetailTip_ = nullptr;
    bool hooked_ = false;

    std::deque<CContactsMemberItem*> pool_;  // owned while pooled
    Text fullName_;
};
