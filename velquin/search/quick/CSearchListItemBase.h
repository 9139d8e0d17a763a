#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "contacts/CContactsItemBase.h"

class CSearchItemUIEventHandler;

// Base of the quick-search rows: a list row with a hover-return mark shown
// while the row is selected or hovered, a key the popup finds it by, and the
// text screen readers read. The handler is the popup (not owned).
class CSearchListItemBase : public DuiLib::CListContainerElementUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr wchar_t kReturnImage[] =
        L"res='search_return.svg' restype='QPIMGRES' halign='center' valign='center' "
        L"highcontrast_coloradaptive='true'";

    explicit CSearchListItemBase(CSearchItemUIEventHandler* handler) : handler_(handler) {}

    LPVOID GetInterface(LPCTSTR name) override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void HoverItem(bool hover) override;
    void DoEvent(DuiLib::TEventUI& event) override;

    const Text& GetKey() const { return key_; }
    void SetKey(const Text& key) { key_ = key; }
    const Text& GetAccessibleText() const { return accText_; }
    void SetAccessibleText(const Text& text);
    bool IsSelectedOrHot() const { return IsSelected() || IsHot(); }
    // Text colours and images for the selected or hovered look.
    virtual void RefreshColors() {}

protected:
    // Builds `layout` into the row (with `callback` for custom controls).
    void BuildLayout(int layout, DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    // A control of the row's layout by name (before the row is in a list).
    template <class T>
    void Find(T*& out, const wchar_t* name) {
        FindRowControl(this, out, name);
    }
    // The hover-return mark after a change of state.
    virtual void RefreshHoverReturn();
    CSearchItemUIEventHandler* handler_;
    DuiLib::CControlUI* hoverReturn_ = nullptr;

private:
    Text key_;
    Text accText_;
};
