#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/popups/IAtListWndSink.h"

class CNewAvatarUI;
class ISessionService;

// Where the rows of a mention list report the mouse (the list's window).
class IAtListItemSink {
public:
    virtual ~IAtListItemSink() = default;
    // The row was clicked: the list picks its selected row.
    virtual void OnItemClick(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& name,
                             AtListItemKind kind) = 0;
    // The pointer came onto the row: `tooltip` is its secondary text.
    virtual void OnItemMouseEnter(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& tooltip) = 0;
    virtual void OnItemMouseLeave(const Cmm::CStringT<wchar_t>& key) = 0;
};

// The texts of a mention list row: key (the buddy's JID, the conversation
// id for "all", a channel's group id), name, secondary text (the buddy's
// e-mail address, the row's tooltip) and display text.
class CAtListItemBase : public DuiLib::CListContainerElementUI {
public:
    const Cmm::CStringT<wchar_t>& GetKey() const { return key_; }
    const Cmm::CStringT<wchar_t>& GetNameText() const { return name_; }
    const Cmm::CStringT<wchar_t>& GetSecondaryText() const { return secondary_; }
    const Cmm::CStringT<wchar_t>& GetDisplayText() const { return display_; }

protected:
    Cmm::CStringT<wchar_t> key_;
    Cmm::CStringT<wchar_t> name_;
    Cmm::CStringT<wchar_t> secondary_;
    Cmm::CStringT<wchar_t> display_;
};

// One row of the mention list (layout 379, 32 high): avatar "ui_avatar"
// and label "lb_buddyname", drawn by kind: "all" with its picture, a member
// with picture or initials and presence, a channel as "#name" without
// avatar. Rows are reused across fills.
class CQumoAtListItemUI : public CAtListItemBase {
public:
    static constexpr UINT kLayout = 379;
    static constexpr int kRowHeight = 32;

    // Builds the row from its layout with `callback` (the window) for the
    // module's control classes. `service` and `sink` are borrowed; either
    // may be null.
    CQumoAtListItemUI(ISessionService* service, IAtListItemSink* sink, DuiLib::CPaintManagerUI* manager,
                      DuiLib::IDialogBuilderCallback* callback);
    ~CQumoAtListItemUI() override;
    // Finds the row's label and avatar; once the row is in its list.
    void BindControls();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    // Selects with the selection colours and badge; a newly selected row
    // raises its accessibility focus event.
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;

    // What the next UpdateStrings/UpdateControls draw.
    void Set(const Cmm::CStringT<wchar_t>& key, int font, bool isAll, AtListItemKind kind);
    AtListItemKind GetKind() const { return kind_; }
    bool IsAll() const { return isAll_; }

    // Refills the texts from the key by kind; without a session service
    // they stay.
    void UpdateStrings();
    // Sizes the avatar and sets its initials, the label and the accessible
    // prefix; the accessible name tells the row's place (1-based) among
    // `count` rows through `positionText` ("%1" place, "%2" count).
    void UpdateControls(int index, int count, const Cmm::CStringT<wchar_t>& positionText);
    // Sets the avatar picture (the "all" picture, or the buddy's) and badge.
    void UpdateAvatarPicture();
    void UpdatePresence();
    // Forgets the avatar picture (a reused row).
    void ResetAvatarPicture();

    CNewAvatarUI* GetAvatar() const { return avatar_; }
    DuiLib::CLabelUI* GetLabel() const { return label_; }

private:
    void ApplySelectionLook();

    ISessionService* service_;
    IAtListItemSink* sink_;
    DuiLib::CPaintManagerUI* manager_;
    DuiLib::CLabelUI* label_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    bool isAll_ = false;
    AtListItemKind kind_ = kAtListItemNone;
    int font_ = 0;
};
