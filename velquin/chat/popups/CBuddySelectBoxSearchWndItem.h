#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/popups/IBuddySelectBoxSearchWndItemSink.h"

class CNewAvatarUI;

// What a result row shows (see the table in UpdateContent's comment).
enum BuddySearchItemMode {
    kBuddySearchGroupWithCheck = 0,  // group name (count), check box, owner line
    kBuddySearchBuddyOrGroup = 1,    // group or buddy, with avatar and status
    kBuddySearchBuddy = 2,           // buddy name with avatar
    kBuddySearchBuddyBold = 3,       // buddy name in the bold font, with status
    kBuddySearchSecondText = 4,      // the row's second text, disabled
    kBuddySearchGroupRecord = 5,     // the group record, disabled
    kBuddySearchNameAndEmail = 6,    // "name <e-mail>", no avatar
};

// One row of the buddy and group search results (layout 500): a buddy JID
// or group id as key, shown by mode. Used by the search results popup, the
// share window, the select box's single token and the group windows. The
// row is selected while the mouse is over it; a press chooses it.
class CBuddySelectBoxSearchWndItem : public DuiLib::CListContainerElementUI {
public:
    static constexpr UINT kLayout = 500;
    static constexpr int kRowHeight = 44;

    // Builds the row's controls from its layout with `callback` for the
    // module's own control classes. `sink` (not owned) gets the choices;
    // null drops them.
    CBuddySelectBoxSearchWndItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                 IBuddySelectBoxSearchWndItemSink* sink);
    ~CBuddySelectBoxSearchWndItem() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;
    bool Activate() override;

    void SetKey(const Cmm::CStringT<wchar_t>& key) { key_ = key; }
    Cmm::CStringT<wchar_t> GetKey() const { return key_; }
    void SetMode(BuddySearchItemMode mode) { mode_ = mode; }
    BuddySearchItemMode GetMode() const { return mode_; }
    void SetSecondText(const Cmm::CStringT<wchar_t>& text) { secondText_ = text; }
    void SetGroupRecord(const BuddySearchGroupRecord& record) { group_ = record; }
    const BuddySearchGroupRecord& GetGroupRecord() const { return group_; }
    // Set by the share window before it fills a row.
    void SetMarked(bool marked) { marked_ = marked; }
    bool IsMarked() const { return marked_; }

    // Fills the row from its key by mode: modes 0-3 and 6 enable it, 4 and 5
    // disable it. An empty key fills nothing (but mode 4); without messenger
    // or session service nothing changes; a buddy or group that cannot be
    // found leaves the row as it was (modes 0, 2, 3) while the row still
    // shows that key, and shows the key alone when the row showed another.
    void UpdateContent();
    // Shows the extra icon with this background image attribute string.
    void SetIconImage(const Cmm::CStringT<wchar_t>& image);
    // Makes the extra icon a keyboard-reachable button named for the row.
    void EnableExtraIcon();
    // Where the extra icon's click goes (not owned; null: nowhere).
    void SetExtraIconSink(ISearchWndItemAccSink* sink) { extraIconSink_ = sink; }

    // What a screen reader reads for the row.
    const Cmm::CStringT<wchar_t>& GetAccessibleName() const { return accessibleName_; }
    DuiLib::CLabelUI* GetNameLabel() const { return name_; }
    DuiLib::CLabelUI* GetStatusLabel() const { return status_; }
    DuiLib::CControlUI* GetExtraIcon() const { return extraIcon_; }
    CNewAvatarUI* GetAvatar() const { return avatar_; }

private:
    void FindControls();
    bool FillGroupWithCheck();
    bool FillBuddyOrGroup(bool groupsToo, bool bold);
    void FillNameAndEmail();
    void FillAvatar();
    void UpdatePresence();
    void UpdateExternalIcon();
    void UpdateSelectionLook();
    void UpdateAccessibleName();
    void UpdateNameTooltip();
    bool IsGroupKey() const;
    bool OnChildNotify(void* param);
    bool OnNameSize(void* param);

    Cmm::CStringT<wchar_t> key_;
    Cmm::CStringT<wchar_t> filledKey_;  // the key the shown content belongs to
    Cmm::CStringT<wchar_t> secondText_;
    DuiLib::CControlUI* background_ = nullptr;
    DuiLib::COptionUI* check_ = nullptr;
    DuiLib::CControlUI* avatarBox_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CControlUI* external_ = nullptr;
    DuiLib::CLabelUI* status_ = nullptr;
    DuiLib::CLabelUI* owner_ = nullptr;
    DuiLib::CControlUI* extraIcon_ = nullptr;
    IBuddySelectBoxSearchWndItemSink* sink_;
    ISearchWndItemAccSink* extraIconSink_ = nullptr;
    BuddySearchItemMode mode_ = kBuddySearchBuddy;
    BuddySearchGroupRecord group_;
    Cmm::CStringT<wchar_t> accessibleName_;
    bool marked_ = false;
    int groupKey_ = -1;      // during a fill: whether the key is a group
    int lookSelected_ = -1;  // the selection the look was last drawn for
};
