#pragma once

#include <map>
#include <string>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/MeetingRecords.h"
#include "meetings/schedule/CSelectCountryItem.h"
#include "window/CQUIWindowBaseImpl.h"

// Told when the user presses "Done" in the dial-in country picker.
class ICountrySelectionDoneSink {
public:
    virtual ~ICountrySelectionDoneSink() {}
    virtual void OnCountrySelectionDone(const std::vector<Cmm::CStringT<wchar_t>>& codes, bool tollFree) = 0;
};

// One country the picker lists.
struct CountryRowRecord {
    std::wstring code;
    std::wstring name;
};

// Sorts the rows by name with the collation of the UI language's locale
// (plain order for other languages or when the locale is missing); stable.
void SortCountryRows(std::vector<CountryRowRecord>& rows, LANGID language);

// The dial-in country picker (class "CSelectCountriesForTelephony", layout
// 763): a search box, one check box per country the account offers, the
// chosen countries and the toll-free choice. The selection never becomes
// empty: a single chosen country cannot be unticked. The opener creates it
// with new, keeps and deletes it; its native window lives from an opening to
// "Done" or Cancel.
class CSelectCountries : public CQUIWindowBaseImpl, public IOnClickCountrySink, public DuiLib::IMessageFilterUI {
public:
    static constexpr UINT kLayout = 763;

    // The maps and the sink are the opener's and outlive the picker.
    CSelectCountries(const std::map<std::wstring, std::wstring>* nameByCode,
                     const std::map<std::wstring, std::wstring>* codeByName, ICountrySelectionDoneSink* sink);

    UINT GetSkinResId() override { return kLayout; }
    // Takes the chosen codes, one row per offered code (sorted by the UI
    // language `language`), the toll-free choice and whether toll-free
    // numbers exist; then refreshes the list.
    void LoadSelection(const DialInCountrySelection& selection, LANGID language = 1033);
    // Builds the rows once, shows those matching the search text and the
    // toll-free box, then SyncChecks.
    void RefreshList();
    // Ticks exactly the chosen rows, disables a single ticked one, and lists
    // the chosen names in the order chosen.
    void SyncChecks();
    // Reports the chosen codes and toll-free (ticked and available), then
    // closes.
    void Done();

    void OnClickCountry(const std::wstring& code, bool ticked) override;
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    const std::vector<std::wstring>& Chosen() const { return chosen_; }
    const std::vector<CountryRowRecord>& Rows() const { return rows_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"CSelectCountriesForTelephony"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override { Done(); }
    void OnDialogCancel() override;

private:
    void ForgetControls();
    CSelectCountryItem* RowAt(int index) const;

    const std::map<std::wstring, std::wstring>* nameByCode_;
    const std::map<std::wstring, std::wstring>* codeByName_;
    ICountrySelectionDoneSink* sink_;
    std::vector<std::wstring> chosen_;
    std::vector<CountryRowRecord> rows_;
    bool tollFreeTicked_ = false;
    bool tollFreeAvailable_ = false;
    std::wstring search_;

    DuiLib::CLabelUI* introduction_ = nullptr;
    DuiLib::CEditUI* searchEdit_ = nullptr;
    DuiLib::CLabelUI* selectedTitle_ = nullptr;
    DuiLib::CLabelUI* selectedText_ = nullptr;
    DuiLib::CButtonUI* done_ = nullptr;
    DuiLib::CCheckBoxUI* tollFree_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    DuiLib::CControlUI* selector_ = nullptr;
};
