#pragma once

#include "Cmm/CmmString.h"
#include "bases/CPTUIWinPopupBase.h"

// A small topmost window that tells the user about a contact (by its JID):
// a fixed hint, the contact's display name and one OK button. The container
// gives it the JID before showing it; each showing reads the name again.
class CAddContactByJidConfirmWnd : public CPTUIWinPopupBase {
public:
    static constexpr UINT kLayout = 832;

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override { CloseShown(); }
    void OnDialogCancel() override { CloseShown(); }
    // Creates the window without parent or title (the parent is not used).
    virtual HWND CreateOwnWindow(HWND parent);
    // The window text, the hint and the name, joined by commas.
    void UpdateAccessibleTitle();

    // Names the contact; a window already shown reads the name again at
    // once (a hidden one does when it is shown).
    void SetContactId(const Cmm::CStringT<wchar_t>& jid);

    // The contact's JID.
    Cmm::CStringT<wchar_t> contactId;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTAddContactByJidConfirmWndCls"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CloseShown();
    void OnShown();

    DuiLib::CLabelUI* hint_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CControlUI* ok_ = nullptr;
};
