#pragma once

#include "Cmm/CmmString.h"
#include "IAccListItemContainerImpl.h"
#include "list/CCustomizeHoverListContainerElementUI.h"

// The kinds of rows of the directory list.
enum ContactsItemKind : int {
    kContactsItemBuddy = 0,
    kContactsItemCategory = 1,
    kContactsItemHint = 2,
    kContactsItemGroupsCategory = 3,
};

// The base of the directory list's rows: a hover-list row with its kind,
// its id (a buddy's or a group's, written by the controller and the panel)
// and the text a screen reader reads for it, rebuilt whenever asked. The
// virtual operations do nothing here; each row kind gives them meaning.
// UI thread only.
class CContactsItemBase : public CCustomizeHoverListContainerElementUI, public DuiLib::IAccListItemContainerImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;

    explicit CContactsItemBase(ContactsItemKind kind) : kind_(kind) {}

    // Whether a point (client coordinates) is on the row's reacting part.
    virtual bool HitTest(POINT point);
    virtual void SetText(const Text& text);
    virtual Text GetText();
    virtual void SetSecondText(const Text& text);
    virtual Text GetSecondText();
    virtual void SetSelectedLook(bool selected);
    virtual void SetHoverLook(bool hovered);
    // Back to a clean row for the pool.
    virtual void Reset();

    ContactsItemKind GetKind() const { return kind_; }
    const Text& GetId() const { return id_; }
    void SetId(const Text& id) { id_ = id; }

    // DuiLib: the accessibility name is the text BuildAccText gives now.
    DuiLib::CDuiString GetAccDisplayName() override;
    LPVOID GetInterface(LPCTSTR name) override;

protected:
    // The text a screen reader reads for the row, built when asked.
    virtual Text BuildAccText() { return Text(); }
    // The row's index in its list (-1 outside one).
    int ListIndex() const { return GetIndex(); }
    // Whether the row still stands in its list (a handler may take it out).
    bool IsInList();

    Text accText_;
    ContactsItemKind kind_;
    Text id_;
};

// Reads the named control of a row's layout into `out` (null when the layout
// lacks it or it is of another class).
// Builds layout `id` into `row`: parsed once into `layout`, then every row
// is built from the parsed markup. Nothing without a paint manager.
void BuildRowLayout(DuiLib::CDialogBuilder& layout, int id, DuiLib::IDialogBuilderCallback* callback,
                    DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* row);
// Works before the row has a paint manager.
DuiLib::CControlUI* FindRowControlByName(DuiLib::CControlUI* row, const wchar_t* name);
template <class T>
void FindRowControl(DuiLib::CControlUI* row, T*& out, const wchar_t* name) {
    out = dynamic_cast<T*>(FindRowControlByName(row, name));
}
