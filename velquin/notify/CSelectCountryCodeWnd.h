#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"
#include "IAccListItemContainerImpl.h"
#include "contacts/invite/CountryCodeInfo.h"
#include "window/CQUIWindowBaseImpl.h"

// One row of the calling-country picker: flag, country name and dialling
// code, built from its own layout.
class CCountryCodeItem : public DuiLib::CListContainerElementUI, public DuiLib::IAccListItemContainerImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 240;
    static constexpr int kRowHeight = 24;
    // The key of the row that clears the history (shows only its extra text).
    static constexpr wchar_t kClearHistoryKey[] = L"qumo_country_code_clear_history";

    explicit CCountryCodeItem(DuiLib::CPaintManagerUI* manager);

    // Shows `record`; nothing unless all three parts of the row were found.
    void Fill(const CountryCodeInfo& record);
    // The name followed by the code; empty when either label is missing.
    DuiLib::CDuiString GetAccDisplayName() override;
    LPVOID GetInterface(LPCTSTR name) override;
    // A left or right press selects the row and reports "itemclick".
    void DoEvent(DuiLib::TEventUI& event) override;

    DuiLib::CControlUI* Flag() const { return flag_; }
    DuiLib::CLabelUI* NameLabel() const { return name_; }
    DuiLib::CLabelUI* CodeLabel() const { return code_; }

private:
    DuiLib::CControlUI* flag_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CLabelUI* code_ = nullptr;
};

// The drop-down list of calling countries under the invite dialog's
// country field. ShowModal runs its own message loop and returns when the
// picker closes: on a choice, Escape or Enter, a click outside, losing the
// focus or a cancelled mode. The invite dialog owns one object for its
// lifetime and opens it as often as the user asks; each opening makes the
// window and its rows again.
class CSelectCountryCodeWnd : public CQUIWindowBaseImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 242;
    static constexpr UINT_PTR kEnsureVisibleTimer = 666;

    UINT GetSkinResId() override { return kLayout; }
    // The rows of the next opening.
    void SetCountryList(const std::vector<CountryCodeInfo>& list) { countries = list; }
    // The caller's current country (its key preselects the row).
    void SetCurrent(const Text& key, const Text& name, const Text& code, const Text& extraText);
    // Width and height (pixels) of the next opening; the height shrinks to
    // the rows.
    void SetSize(int cx, int cy) {
        width = cx;
        height = cy;
    }
    // Opens the picker under `parent` at (x, y) on the screen, with the DPI
    // of `dpiReference`, and returns when it closes: the chosen record, or
    // one with an empty key.
    virtual CountryCodeInfo ShowModal(HWND parent, int x, int y, HWND dpiReference);

    // Fills the list and picks the preselected row (the last whose key is
    // the current key in any case).
    void PopulateList();
    int PreselectedIndex() const { return preselected_; }
    DuiLib::CListUI* List() const { return list_; }

    std::vector<CountryCodeInfo> countries;
    CountryCodeInfo current;
    CountryCodeInfo result;
    int width = 0;
    int height = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qCountryCodeWndClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    void OnEnsureVisibleTimer();
    // Runs the loop; false when it ended on WM_QUIT (its exit code in `quitCode`).
    bool RunLoop(int& quitCode);
    bool ClosesPicker(const MSG& msg) const;

    int preselected_ = -1;
    DuiLib::CListUI* list_ = nullptr;
};
