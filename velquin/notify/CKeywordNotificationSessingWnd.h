#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "notify/CNotificationSettingsWndBase.h"

namespace DuiLib {
class CRichEditUI;
}

// The keyword notification settings: the stored keywords in one edit box as
// a comma-separated text; "btn_add" sends what was added and removed in one
// request and closes. The window container creates a new window at each
// opening, then calls FillKeywords and ShowCentered.
class CKeywordNotificationSessingWnd : public CNotificationSettingsWndBase {
public:
    static constexpr UINT kLayout = 802;

    CKeywordNotificationSessingWnd();
    ~CKeywordNotificationSessingWnd() override;

    // Shows the stored non-empty keywords joined with "," (the box keeps its
    // text when there are none or the host does not answer).
    virtual void FillKeywords();
    virtual void ShowCentered();
    // Sends the edited keywords' changes; true when the window may close.
    bool ApplyKeywords();

    const std::vector<Cmm::CStringT<wchar_t>>& KeywordsToAdd() const { return toAdd_; }
    const std::vector<Cmm::CStringT<wchar_t>>& KeywordsToRemove() const { return toRemove_; }
    DuiLib::CRichEditUI* KeywordBox() const { return edit_; }

    // The edited text as keywords: carriage returns become blanks, split at
    // ",", pieces trimmed, empty pieces dropped; duplicates stay.
    static std::vector<Cmm::CStringT<wchar_t>> SplitKeywords(const Cmm::CStringT<wchar_t>& text);

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPKeywordNotificationSettingsWndClass"; }
    UINT GetSkinResId() override { return kLayout; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* tips_ = nullptr;
    DuiLib::CRichEditUI* edit_ = nullptr;
    DuiLib::CControlUI* add_ = nullptr;
    std::vector<Cmm::CStringT<wchar_t>> toAdd_;
    std::vector<Cmm::CStringT<wchar_t>> toRemove_;
};
