#pragma once

#include <string>

#include "UIlib.h"

// Told when the user ticks or unticks a country's row.
class IOnClickCountrySink {
public:
    virtual ~IOnClickCountrySink() {}
    virtual void OnClickCountry(const std::wstring& code, bool ticked) = 0;
};

// One country of the dial-in country picker: a row (layout 764, 20 high)
// holding the "chk_country" check box with the country's name.
class CSelectCountryItem : public DuiLib::CListContainerElementUI {
public:
    static constexpr UINT kLayout = 764;
    static constexpr int kHeight = 20;

    // Builds the row in `manager`'s resources; `sink` (the picker) outlives it.
    CSelectCountryItem(DuiLib::CPaintManagerUI* manager, const std::wstring& code, const std::wstring& name,
                       bool ticked, IOnClickCountrySink* sink);

    const std::wstring& Code() const { return code_; }
    const std::wstring& Name() const { return name_; }
    DuiLib::CCheckBoxUI* CheckBox() const { return check_; }
    bool IsTicked() const { return check_ && check_->IsSelected(); }
    // Ticks or unticks without telling the sink.
    void SetTicked(bool ticked);

    void DoInit() override;
    // Only the check box follows.
    void SetEnabled(bool enabled = true) override;
    // A highlighted row's name turns white.
    bool Select(bool select = true, bool triggerEvent = true) override;
    DuiLib::CAccProxy* GetAccProxyObject() override;

private:
    bool OnCheckNotify(void* param);

    std::wstring code_;
    std::wstring name_;
    std::wstring accessibleName_;
    bool ticked_;
    IOnClickCountrySink* sink_;
    DuiLib::CCheckBoxUI* check_ = nullptr;
    DWORD textColor_ = 0;
    DuiLib::CAccProxy* proxy_ = nullptr;  // owned
public:
    ~CSelectCountryItem() override;
};

// The row's screen-reader state: selected and focused, invisible,
// unavailable and checked as the row is.
class CSelectCountryItemProxy : public DuiLib::CAccListItemContainerProxy {
public:
    explicit CSelectCountryItemProxy(CSelectCountryItem* row) : CAccListItemContainerProxy(row), row_(row) {}
    DWORD GetControlStatus() const override;

private:
    CSelectCountryItem* row_;
};
