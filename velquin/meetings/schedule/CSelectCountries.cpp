#include "meetings/schedule/CSelectCountries.h"

#include <algorithm>
#include <cwctype>
#include <locale.h>

#include "chat/page/FindNamedControl.h"
#include "controls/AccessibilityNames.h"
#include "meetings/schedule/CVerticalLayoutUIWithFocusBorder.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kIntroductionString = 5255, kSearchPromptString = 5259, kSelectedTitleString = 5256;
constexpr int kDoneString = 5257, kTollFreeString = 5258, kSearchSuffixString = 2105, kSelectedPrefixString = 2106;
constexpr int kTitleString = 5254;
constexpr DWORD kFocusFrameColor = 0xFFBBBBBB;

// The collation locale of a UI language, made once for the module's life;
// null for languages without one or where the runtime has none.
_locale_t CollationLocale(LANGID language) {
    static const struct {
        LANGID language;
        const char* name;
    } kLocales[] = {{1031, "German_Germany"}, {1036, "French_France"}, {1040, "Italian_Italy"},
                    {1041, "Japanese_Japan"}, {1042, "Korean_Korea"},  {2052, "Chinese_china"},
                    {3082, "Spanish_Spain"}};
    static std::map<LANGID, _locale_t> made;
    for (const auto& entry : kLocales) {
        if (entry.language != language) continue;
        auto it = made.find(language);
        if (it == made.end()) it = made.emplace(language, _create_locale(LC_COLLATE, entry.name)).first;
        return it->second;
    }
    return nullptr;
}

std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

}  // namespace

void SortCountryRows(std::vector<CountryRowRecord>& rows, LANGID language) {
    _locale_t locale = CollationLocale(language);
    std::stable_sort(rows.begin(), rows.end(), [locale](const CountryRowRecord& a, const CountryRowRecord& b) {
        return locale ? _wcscoll_l(a.name.c_str(), b.name.c_str(), locale) < 0 : a.name < b.name;
    });
}

CSelectCountries::CSelectCountries(const std::map<std::wstring, std::wstring>* nameByCode,
                                   const std::map<std::wstring, std::wstring>* codeByName,
                                   ICountrySelectionDoneSink* sink)
    : nameByCode_(nameByCode), codeByName_(codeByName), sink_(sink) {}

void CSelectCountries::LoadSelection(const DialInCountrySelection& selection, LANGID language) {
    chosen_.clear();
    for (const auto& code : selection.selected) chosen_.push_back(code.c_str());
    rows_.clear();
    for (const auto& code : selection.offered) {
        const auto name = nameByCode_ ? nameByCode_->find(code.c_str()) : std::map<std::wstring, std::wstring>::const_iterator();
        rows_.push_back({code.c_str(), nameByCode_ && name != nameByCode_->end() ? name->second : std::wstring()});
    }
    SortCountryRows(rows_, language);
    tollFreeTicked_ = selection.tollFree != 0;
    tollFreeAvailable_ = selection.tollFreeAvailable != 0;
    RefreshList();
}

LRESULT CSelectCountries::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        if (GetPaintManager()) GetPaintManager()->RemoveMessageFilter(this);
        ForgetControls();
        search_.clear();
        rows_.clear();
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

DuiLib::CControlUI* CSelectCountries::CreateControl(LPCTSTR className) {
    if (std::wstring(className) == CVerticalLayoutUIWithFocusBorder::kClassName)
        return new CVerticalLayoutUIWithFocusBorder;
    return nullptr;
}

void CSelectCountries::InitControls() {
    FindNamedControl(this, introduction_, L"lb_introduction");
    FindNamedControl(this, searchEdit_, L"edit_search");
    FindNamedControl(this, selectedTitle_, L"lb_selected_title");
    FindNamedControl(this, selectedText_, L"txt_selected");
    FindNamedControl(this, done_, L"btn_done");
    FindNamedControl(this, tollFree_, L"chk_toll_free");
    FindNamedControl(this, list_, L"list_countries");
    FindNamedControl(this, selector_, L"panel_selector");
    if (selectedText_) selectedText_->SetOutlineFocus(true);  // framed when reached by the keyboard
    if (introduction_) introduction_->SetText(LoadResString(kIntroductionString));
    if (searchEdit_) {
        searchEdit_->SetPromptText(LoadResString(kSearchPromptString));
        SetAccSuffixName(searchEdit_, LoadResString(kSearchSuffixString));
    }
    if (selectedTitle_) selectedTitle_->SetText(LoadResString(kSelectedTitleString));
    if (selectedText_) SetAccPrefixName(selectedText_, LoadResString(kSelectedPrefixString));
    if (done_) done_->SetText(LoadResString(kDoneString));
    if (tollFree_) tollFree_->SetText(LoadResString(kTollFreeString));
    SetAccessibleTitle((LoadResString(kTitleString) + L"," + LoadResString(kIntroductionString)).GetString());
    if (GetPaintManager()) GetPaintManager()->AddMessageFilter(this);
}

void CSelectCountries::ForgetControls() {
    introduction_ = selectedTitle_ = selectedText_ = nullptr;
    searchEdit_ = nullptr;
    done_ = nullptr;
    tollFree_ = nullptr;
    list_ = nullptr;
    selector_ = nullptr;
}

CSelectCountryItem* CSelectCountries::RowAt(int index) const {
    return list_ && index >= 0 && index < list_->GetCount() ? static_cast<CSelectCountryItem*>(list_->GetItemAt(index))
                                                             : nullptr;
}

void CSelectCountries::RefreshList() {
    if (list_ && list_->GetCount() == 0)
        for (const CountryRowRecord& row : rows_)
            list_->Add(new CSelectCountryItem(GetPaintManager(), row.code, row.name, false, this));
    const std::wstring search = Lower(search_);
    for (int i = 0; list_ && i < list_->GetCount(); ++i)
        if (CSelectCountryItem* row = RowAt(i))
            row->SetVisible(search.empty() || Lower(row->Name()).find(search) != std::wstring::npos);
    if (tollFree_) {
        tollFree_->Selected(tollFreeTicked_, false);
        tollFree_->SetVisible(tollFreeAvailable_);
    }
    SyncChecks();
}

void CSelectCountries::SyncChecks() {
    int ticked = 0;
    CSelectCountryItem* lastTicked = nullptr;
    for (int i = 0; list_ && i < list_->GetCount(); ++i) {
        CSelectCountryItem* row = RowAt(i);
        if (!row) continue;
        const bool chosen = std::find(chosen_.begin(), chosen_.end(), row->Code()) != chosen_.end();
        row->SetTicked(chosen);
        row->SetEnabled(true);
        if (chosen) ++ticked, lastTicked = row;
    }
    if (ticked == 1) lastTicked->SetEnabled(false);
    std::wstring names;
    for (const std::wstring& code : chosen_) {
        const auto name = nameByCode_ ? nameByCode_->find(code) : std::map<std::wstring, std::wstring>::const_iterator();
        names += (names.empty() ? L"" : L"\r\n") + (nameByCode_ && name != nameByCode_->end() ? name->second : L"");
    }
    if (selectedText_) selectedText_->SetText(names.c_str());
}

void CSelectCountries::OnClickCountry(const std::wstring& code, bool ticked) {
    const auto found = std::find(chosen_.begin(), chosen_.end(), code);
    if (ticked && found == chosen_.end()) chosen_.push_back(code);
    if (!ticked && found != chosen_.end()) chosen_.erase(found);
    SyncChecks();
}

void CSelectCountries::Done() {
    std::vector<Cmm::CStringT<wchar_t>> codes;
    for (const std::wstring& code : chosen_) codes.push_back(code.c_str());
    if (sink_) sink_->OnCountrySelectionDone(codes, tollFreeTicked_ && tollFreeAvailable_);
    if (IsWindow()) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CSelectCountries::OnDialogCancel() {
    if (IsWindow()) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CSelectCountries::OnNotify(DuiLib::TNotifyUI& msg) {
    DuiLib::CControlUI* sender = msg.pSender;
    if (msg.sType == L"click" && sender == done_) {
        Done();
    } else if (msg.sType == L"selectchanged" && sender == tollFree_) {
        tollFreeTicked_ = tollFree_->IsSelected();
    } else if (msg.sType == L"textchanged" && sender == searchEdit_) {
        search_ = searchEdit_->GetText().GetData();
        RefreshList();
    } else if ((msg.sType == L"setfocus" || msg.sType == L"killfocus") && sender == searchEdit_ && selector_) {
        const bool focused = msg.sType == L"setfocus";
        if (focused && !(GetPaintManager() && GetPaintManager()->IsFocusIndicatorVisible())) return;
        selector_->SetBorderSize(focused ? 1 : 0);
        if (focused) {
            selector_->SetBorderColor(kFocusFrameColor);
            selector_->SetBorderStyle(2);
        }
        selector_->Invalidate();
    }
}

LRESULT CSelectCountries::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    if (message != WM_KEYDOWN || !list_ || !GetPaintManager()) return 0;
    DuiLib::CControlUI* focus = GetPaintManager()->GetFocus();
    if ((done_ && focus == done_) || (tollFree_ && focus == tollFree_)) return 0;
    const int current = list_->GetCurSel();
    if (wParam == VK_RETURN || wParam == VK_SPACE) {
        CSelectCountryItem* row = RowAt(current);
        if (!row || !row->CheckBox() || !row->CheckBox()->IsEnabled()) return 0;
        row->CheckBox()->Selected(!row->IsTicked());  // reports through the row
        handled = true;
    } else if (wParam == VK_UP || wParam == VK_DOWN) {
        const int next = list_->GetNextItem(wParam == VK_DOWN);
        if (next >= 0 && list_->SelectItem(next)) list_->EnsureVisibleEx(next);
        handled = next >= 0;
    }
    return 0;
}
