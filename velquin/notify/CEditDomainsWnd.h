#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// Told the edited list when the user finishes the edit-allowed-domains
// window.
class IDomainsEditDoneSink {
public:
    virtual ~IDomainsEditDoneSink() {}
    // `domains`: the comma-separated domain list as edited.
    virtual void OnDomainsEditDone(const Cmm::CStringT<wchar_t>& domains) = 0;
};

// The edit-allowed-domains window of an authentication profile. The opener
// creates it once with the profile's domains and its sink (borrowed, must
// outlive the window), creates its native window with title string 5254,
// loads the domains on each opening and deletes the object.
//
// The window itself comes with the notification dialogs; until then it
// makes no native window: Create answers false, so openers show nothing and
// their sink is never called.
class CEditDomainsWnd {
public:
    CEditDomainsWnd(const Cmm::CStringT<wchar_t>& domains, IDomainsEditDoneSink* sink);
    virtual ~CEditDomainsWnd();
    CEditDomainsWnd(const CEditDomainsWnd&) = delete;
    CEditDomainsWnd& operator=(const CEditDomainsWnd&) = delete;

    // Creates the native window owned by `owner`; false when none was made.
    virtual bool Create(HWND owner, const Cmm::CStringT<wchar_t>& title);
    // The list the window edits next.
    virtual void LoadDomains(const Cmm::CStringT<wchar_t>& domains);
    const Cmm::CStringT<wchar_t>& Domains() const { return domains_; }
    HWND GetHWND() const { return hwnd_; }
    bool IsVisible() const;
    // Centres the window over `reference` and shows it activated.
    virtual void CenterAndShow(HWND reference);
    virtual void Activate();
    // Destroys the native window (the object stays).
    virtual void DestroyOwnWindow();

protected:
    Cmm::CStringT<wchar_t> domains_;
    IDomainsEditDoneSink* sink_;
    HWND hwnd_ = nullptr;
};
