#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"

namespace DuiLib {
class CRichEditUI;
}

// Told the edited list when the user saves the allowed-domains window.
class IDomainsEditDoneSink {
public:
    virtual ~IDomainsEditDoneSink() {}
    // `domains`: the checked domains joined with ","; once per save.
    virtual void OnDomainsEdited(const Cmm::CStringT<wchar_t>& domains) = 0;
};

// True when `domain` is one domain name as the allowed-domains list takes
// it: a label, a dot, and either 1 to 6 letters or up to 30 letters, digits
// or "-" with at most two more ".xx" / ".xxx" parts.
bool IsValidDomainName(const Cmm::CStringT<wchar_t>& domain);

// What a save makes of the typed text: the domains in order, or the first
// token that fails (`bad`, trimmed, with `badStart` its position in `text`,
// the typed text with ";" made ","; -1 when there is nothing to mark).
struct DomainListCheck {
    Cmm::CStringT<wchar_t> text;
    std::vector<Cmm::CStringT<wchar_t>> domains;
    bool failed = false;
    Cmm::CStringT<wchar_t> bad;
    int badStart = -1;
    bool ok() const { return !failed && !domains.empty(); }
};
DomainListCheck CheckDomainList(const Cmm::CStringT<wchar_t>& typed);

// The allowed-domains editor of an authentication profile: the user types
// domains separated by "," or ";"; saving checks each one, marks the first
// bad one in red, or hands the joined list to the sink and closes. The
// opener (scheduler or personal-meeting-ID window) keeps the object, makes
// its window on demand under itself and deletes the object; the sink is
// borrowed and must outlive the window. Only a successful save reports.
class CEditDomainsWnd : public CQUIWindowBaseImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 768;
    // The marked bad domain's background (red 255, green 232, blue 232).
    static constexpr COLORREF kBadDomainBackground = 0xE8E8FF;

    CEditDomainsWnd(const Text& domains, IDomainsEditDoneSink* sink);
    ~CEditDomainsWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    using CQUIWindowBaseImpl::Create;
    // Creates the window owned by `owner` with caption `title`; false when
    // none was made.
    virtual bool Create(HWND owner, const Text& title);
    // Stores the list and puts it into the edit box.
    virtual void SetDomainList(const Text& domains);
    const Text& Domains() const { return domains_; }
    bool IsVisible() const;
    // Centres the window over `reference` and shows it activated.
    virtual void CenterAndShow(HWND reference);
    virtual void Activate();
    // Destroys the window (the object stays).
    virtual void DestroyOwnWindow();

    // Checks the typed list: marks the first bad domain, or reports the
    // joined list to the sink and closes.
    void Save();
    // Locks the edit box when the account's policy fixes the list.
    void ApplyPolicyLock();

protected:
    LPCTSTR GetWindowClassName() const override { return L"ScheduleCEditDomains"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override {}
    void OnDialogCancel() override {}

private:
    void SetEditPictures(bool error);
    void HighlightRange(int start, int length);

    Text domains_;
    IDomainsEditDoneSink* sink_;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* signIn_ = nullptr;
    DuiLib::CRichEditUI* edit_ = nullptr;
    DuiLib::CLabelUI* error_ = nullptr;
    DuiLib::CButtonUI* save_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
};
