#pragma once

#include <map>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "IAccListItemContainerImpl.h"
#include "notify/CNotificationSettingsWndBase.h"

namespace DuiLib {
class CRichEditUI;
}

// Told by the rows of the group settings list which level the user chose,
// and asked for levels not saved yet. Row codes: 0 all messages, 1 direct
// messages and mentions, 2 nothing.
class IGroupNotificationSettingsItemSink {
public:
    virtual ~IGroupNotificationSettingsItemSink() {}
    // `changed`: the code differs from the group's stored level.
    virtual void OnLevelChosen(const Cmm::CStringT<wchar_t>& id, int code, bool changed) = 0;
    virtual bool QueryPendingLevel(const Cmm::CStringT<wchar_t>& id, int& code) = 0;
};

// One row: a group with its three level options, or a separator.
class CGroupNotificationSettingsItem : public DuiLib::CListContainerElementUI,
                                       public DuiLib::IAccListItemContainerImpl {
public:
    static constexpr UINT kLayout = 757;

    explicit CGroupNotificationSettingsItem(DuiLib::CPaintManagerUI* manager);

    void SetSink(IGroupNotificationSettingsItemSink* sink) { sink_ = sink; }
    void SetId(const Cmm::CStringT<wchar_t>& id) { id_ = id; }
    const Cmm::CStringT<wchar_t>& GetId() const { return id_; }
    void UpdateAsSeparator();
    void UpdateAsGroup();
    bool IsSeparator() const { return separator_; }
    // The option of a row code (0-2), null for another.
    DuiLib::COptionUI* Option(int code) const { return code >= 0 && code < 3 ? options_[code] : nullptr; }
    DuiLib::CLabelUI* NameLabel() const { return name_; }
    int StoredLevel() const { return stored_; }
    Cmm::CStringT<wchar_t> AccessibleName() const;
    // Screen readers read the row as its accessible name.
    DuiLib::CDuiString GetAccDisplayName() override { return AccessibleName().c_str(); }
    LPVOID GetInterface(LPCTSTR name) override;

    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool select = true, bool triggerEvent = true) override;

private:
    bool OnOptionNotify(void* param);
    void MoveChoice(bool forward);
    void ApplyBackground(bool hot);

    IGroupNotificationSettingsItemSink* sink_ = nullptr;
    Cmm::CStringT<wchar_t> id_;
    int stored_ = -1;
    bool separator_ = false;
    DuiLib::CControlUI* groupPart_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::COptionUI* options_[3] = {nullptr, nullptr, nullptr};
    DuiLib::CControlUI* separatorPart_ = nullptr;
};

// The groups with a notification level of their own, first, then the other
// groups; each row offers the three levels. Choices collect as pending
// levels that "btn_save" sends in one request; a reset panel removes every
// group's own level.
class CGroupNotificationSettingsWnd : public CNotificationSettingsWndBase,
                                      public IGroupNotificationSettingsItemSink,
                                      public Cmm::CTimerProc {
public:
    static constexpr UINT kLayout = 756;

    CGroupNotificationSettingsWnd();
    ~CGroupNotificationSettingsWnd() override;

    virtual int Rebuild(const Cmm::CStringT<wchar_t>& text);
    // As the contact settings window's: centred over the settings window,
    // the search box focused.
    virtual void ShowCentered();

    void OnLevelChosen(const Cmm::CStringT<wchar_t>& id, int code, bool changed) override;
    bool QueryPendingLevel(const Cmm::CStringT<wchar_t>& id, int& code) override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // Aligns the header with the list's scroll bar.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    const std::map<Cmm::CStringT<wchar_t>, int>& PendingLevels() const { return pending_; }
    DuiLib::CRichEditUI* SearchBox() const { return searchBox_; }
    DuiLib::CListUI* List() const { return list_; }
    CGroupNotificationSettingsItem* Row(int index) const;
    int RowsUsed() const { return rowsUsed_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPGroupNotificationSettingsWndClass"; }
    UINT GetSkinResId() override { return kLayout; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    Cmm::CStringT<wchar_t> BoxText() const;
    int FillRows(int index, std::vector<Cmm::CStringT<wchar_t>>& ids);
    void UpdateSaveButton();
    void Save();
    void ConfirmReset();
    bool OnResetTipsSize(void* param);
    bool OnHeaderSize(void* param);
    void ClearControls();

    DuiLib::CLabelUI* tips_ = nullptr;
    DuiLib::CRichEditUI* searchBox_ = nullptr;
    DuiLib::CControlUI* header_ = nullptr;
    DuiLib::CControlUI* scrollPlaceholder_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    DuiLib::CControlUI* saveButton_ = nullptr;
    DuiLib::CControlUI* resetPanel_ = nullptr;
    DuiLib::CLabelUI* resetTips_ = nullptr;
    DuiLib::CControlUI* confirmReset_ = nullptr;
    std::map<Cmm::CStringT<wchar_t>, int> pending_;
    UINT_PTR headerTimer_ = 0;
    int rowsUsed_ = 0;
};
