#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "controls/CBuddySelectBoxElementUI.h"
#include "controls/CBuddySelectBoxUI.h"

// The token a buddy select box in single-choice mode shows in place of a
// button token: one result row of type `Row` (mouse off, so its events come
// here) as the only child. A press removes the token from its box.
template <class Row>
class CBuddySelectBoxSingleElementUI : public DuiLib::CContainerUI, public IBuddySelectBoxElementUI {
public:
    CBuddySelectBoxSingleElementUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
        : row_(new Row(manager, callback, nullptr)) {
        row_->SetMouseEnabled(false);
        Add(row_);
    }

    LPCTSTR GetClass() const override { return L"BuddySelectBoxSingleElement"; }
    LPVOID GetInterface(LPCTSTR pstrName) override {
        if (pstrName && wcscmp(pstrName, L"BuddySelectBoxElement") == 0)
            return static_cast<IBuddySelectBoxElementUI*>(this);
        return DuiLib::CContainerUI::GetInterface(pstrName);
    }

    void SetId(const Cmm::CStringT<wchar_t>& id) override { id_ = id; }
    Cmm::CStringT<wchar_t> GetId() override { return id_; }
    void SetOwner(CBuddySelectBoxUI* owner) override { owner_ = owner; }
    CBuddySelectBoxUI* GetOwner() override { return owner_; }

    void DoEvent(DuiLib::TEventUI& event) override {
        if (event.Type == DuiLib::UIEVENT_BUTTONDOWN && owner_) {
            // The box destroys the token later; nothing here runs after it.
            owner_->Remove(this);
            return;
        }
        DuiLib::CContainerUI::DoEvent(event);
    }

    Row* GetRow() const { return row_; }
    // Set by the owner when the box takes one choice only.
    bool singleChoice = false;

private:
    Row* row_;  // owned as the only child
    Cmm::CStringT<wchar_t> id_;
    CBuddySelectBoxUI* owner_ = nullptr;
};
