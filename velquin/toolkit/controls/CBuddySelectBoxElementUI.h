#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

class CBuddySelectBoxUI;

// What a buddy select box needs of each of its elements (the picked buddies
// and groups). Ids are buddy ids, group ids or typed e-mail addresses,
// compared without regard to case.
class IBuddySelectBoxElementUI {
public:
    virtual void SetId(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual Cmm::CStringT<wchar_t> GetId() = 0;
    virtual void SetOwner(CBuddySelectBoxUI* owner) = 0;
    virtual CBuddySelectBoxUI* GetOwner() = 0;

protected:
    ~IBuddySelectBoxElementUI() = default;
};

// One pick of a buddy select box: a small button showing a name (with the
// external mark for external buddies). Clicking it removes it from its box;
// a selected element shows a frame, scrolls into view and is announced.
class CBuddySelectBoxElementUI : public DuiLib::CButtonUI, public IBuddySelectBoxElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Set-cursor only: an element is no tab stop.
    UINT GetControlFlags() const override;
    void DoInit() override;
    // The shown text: `text`, plus the external mark for an external buddy.
    void SetText(LPCTSTR pstrText) override;

    void SetId(const Cmm::CStringT<wchar_t>& id) override;
    Cmm::CStringT<wchar_t> GetId() override { return id_; }
    void SetOwner(CBuddySelectBoxUI* owner) override { owner_ = owner; }
    CBuddySelectBoxUI* GetOwner() override { return owner_; }

    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }

private:
    bool OnOwnNotify(void* param);
    void UpdateShownText();

    Cmm::CStringT<wchar_t> id_;
    Cmm::CStringT<wchar_t> rawText_;
    bool selected_ = false;
    CBuddySelectBoxUI* owner_ = nullptr;
};
