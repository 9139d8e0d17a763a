#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "IAccListItemContainerImpl.h"
#include "UIlib.h"

class CContactDetailDataSource;
class CContactDetailEventHandler;
class CNewAvatarUI;

// A control no row deletes: the shared member buttons and their spacer move
// from row to row, so removing them from a row (or deleting the row) must
// leave them alive.
class CNoDestroyControlUI : public DuiLib::CControlUI {
public:
    bool DoNotAutoDestroyMe() const override { return true; }
};
class CNoDestroyButtonUI : public DuiLib::CButtonUI {
public:
    bool DoNotAutoDestroyMe() const override { return true; }
    // Forgets a press or hover it had in the row it leaves.
    void ClearButtonState() { m_uButtonState = 0; }
};

// The one set of member action buttons (chat, meet, phone, more) and the
// spacer before them, shared by every member row of the module. Built on
// first use, deleted with the detail panel.
struct SharedMemberButtons {
    enum Which : int { kChat = 0, kMeet = 1, kPhone = 2, kMore = 3, kCount = 4 };
    CNoDestroyControlUI* spacer = nullptr;
    CNoDestroyButtonUI* buttons[kCount] = {};
    // The row the set sits in; null while in none.
    class CContactsMemberItem* holder = nullptr;

    // The set, or null before it was built.
    static SharedMemberButtons* Get();
    // Builds the set once; the set.
    static SharedMemberButtons* Create();
    // Deletes the set (its controls must be in no row).
    static void Destroy();
    bool IsComplete() const;
    // Whether `control` is one of the five.
    bool Holds(const DuiLib::CControlUI* control) const;
};
// The module's functions for the shared set.
SharedMemberButtons* CreateSharedMemberButtons();
void DestroySharedMemberButtons();
void ConfigureSharedMemberButton(DuiLib::CButtonUI* button, int kind, int tooltip, int accName);
// Redraws the four buttons: `withVideo` for meet, `selected` for a selected row.
void SetSharedMemberButtonImages(bool selected, bool withVideo);

// One member of a channel in the detail pane's member list (layout 369).
// The detail controller fills it; it reports hover, selection and its
// buttons to the detail event handler. Pooled by the detail panel: it is
// never deleted by a list it is removed from (the panel deletes it).
class CContactsMemberItem : public DuiLib::CListContainerElementUI, public DuiLib::IAccListItemContainerImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 369;
    static constexpr int kHeight = 40;
    static constexpr DWORD kRoleColour = 0xFF676F80;

    // Builds the row's controls from layout 369 (`callback`: the detail
    // controller, which makes the avatar). Handler and source are borrowed.
    CContactsMemberItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                        CContactDetailEventHandler* handler, CContactDetailDataSource* source,
                        const Text& memberId = Text());
    ~CContactsMemberItem() override;

    bool DoNotAutoDestroyMe() const override { return true; }
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void HoverItem(bool hover) override;

    const Text& GetMemberId() const { return memberId_; }
    void SetMemberId(const Text& id);
    // Clears the row for reuse: no labels, no shared buttons, no id, normal look.
    void Reset();
    void SetName(const Text& name);
    Text GetMemberName() const;
    void SetExternalVisible(bool visible);
    void SetAvatar(const Text& picture, DWORD colour, const Text& name, int presence, const Text& presenceText);
    void SetAvatarImage(const Text& picture, const Text& name);
    // Stores the presence; the red status label shows for state 8.
    void SetPresence(int state, const Text& text);
    int GetPresence() const { return presence_; }
    void ShowRoleLabel();
    void RemoveRoleLabel();
    void ShowSecondLabel();
    void RemoveSecondLabel();
    bool HasRoleLabel() const { return roleLabel_ != nullptr; }
    bool HasSecondLabel() const { return secondLabel_ != nullptr; }
    // 1 selected look, 0 normal.
    void SetLook(int look);
    // Shows or hides the shared buttons in this row (never on the user's own row).
    void ShowSharedButtons(bool show);
    // The same by the pointer: shown when `point` lies inside the row's
    // area, hidden when forced or outside; whether anything changed.
    bool UpdateSharedButtonsAt(bool show, bool force, POINT point);
    // Takes the shared set out of this row (not deleted).
    void DetachSharedButtons();
    // Whether the shared set's controls sit in this row.
    bool HoldsSharedButtons() const;
    void UpdateSharedButtonStates();
    // Fits the name into what the row leaves it.
    void Relayout();
    // The text a screen reader reads for the row.
    Text GetAccessibilityText() const;
    // What a screen reader reads for the row: its accessibility text.
    DuiLib::CDuiString GetAccDisplayName() override;
    LPVOID GetInterface(LPCTSTR name) override;

    DuiLib::CHorizontalLayoutUI* GetMotherArea() const { return mother_; }
    DuiLib::CLabelUI* GetNameLabel() const { return name_; }
    DuiLib::CLabelUI* GetStatusLabel() const { return status_; }
    CNewAvatarUI* GetAvatar() const { return avatar_; }

private:
    bool OnMotherSize(void* param);
    bool OnAvatarEvent(void* param);
    bool OnSharedButtonNotify(void* param);
    void AttachSharedButtons();
    void RedrawSharedButtons(bool selectedVariant);
    // Whether the shared buttons take their pictures for the selected look.
    bool ButtonsOnSelectedLook(bool hovered) const;
    DuiLib::CLabelUI* MakeLabel(const Text& text, DWORD colour);
    bool IsRowSelected() const { return IsSelected(); }

    CContactDetailEventHandler* handler_ = nullptr;
    CContactDetailDataSource* source_ = nullptr;
    DuiLib::CHorizontalLayoutUI* mother_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CControlUI* external_ = nullptr;
    DuiLib::CLabelUI* status_ = nullptr;
    DuiLib::CLabelUI* roleLabel_ = nullptr;    // made on demand, in the row
    DuiLib::CLabelUI* secondLabel_ = nullptr;  // made on demand, in the row
    Text memberId_;
    Text text1_, text2_;
    Text presenceText_;
    int presence_ = -1;
    DWORD nameColour_ = 0xFF232333;
    DWORD statusColour_ = 0xFFFF4242;
    bool hovered_ = false;
};
