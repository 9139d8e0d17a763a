#pragma once

#include <windows.h>

#include <vector>

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// One row of the blocked-contacts list: the contact's name and, for a
// contact outside the organisation, the external mark. A click ticks or
// unticks the row; the look follows the tick and the hover or selection.
class CBlockUserItem : public DuiLib::CListContainerElementUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 556;
    static constexpr int kRowHeight = 32;

    // Builds the row from its layout with `manager` (the window's); the
    // external mark reads `externalText` (string 20199, looked up once per
    // list).
    CBlockUserItem(DuiLib::CPaintManagerUI* manager, const Text& externalText);
    ~CBlockUserItem() override;

    void SetId(const Text& id) { id_ = id; }
    const Text& GetId() const { return id_; }
    void SetUserName(const Text& name);
    void SetExternal(bool external);
    bool IsTicked() const { return ticked_; }
    // Back to a new row's state and look, neither ticked nor hovered (a
    // reloaded list keeps its rows).
    void Untick();
    // The user name, then a blank and the external text when the mark shows.
    Text GetAccessibleName() const;
    DuiLib::CControlUI* Background() const { return background_; }
    DuiLib::CLabelUI* UserNameLabel() const { return name_; }
    DuiLib::CLabelUI* ExternalSign() const { return external_; }

    // The list item's selection, activation (which toggles the tick) and
    // hover, each followed by the row's look.
    bool Select(bool select = true, bool triggerEvent = true) override;
    bool Activate() override;
    void HoverItem(bool hover) override;
    void UpdateLook(bool highlighted, bool ticked);

private:
    bool OnRowNotify(void* param);

    Text id_;
    bool ticked_ = false;
    DuiLib::CControlUI* background_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CLabelUI* external_ = nullptr;
};

// The contacts the user has blocked in chat, with a way to unblock them.
// The list follows the back end: rebuilt whenever the block list changes
// (notification 209) and closed at sign-out (17). The window container
// keeps one object for the whole run and shows its window again later;
// every showing reloads the list.
class CBlockedUserManageWnd : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 535;

    CBlockedUserManageWnd() = default;
    ~CBlockedUserManageWnd() override;

    UINT GetSkinResId() override { return kLayout; }
    // Centres the window over the settings window (the screen when there is
    // none), shows it in front and reloads the list.
    virtual void ShowNearSettings();
    // Rebuilds the rows from the messenger's block list; nothing without the
    // list, the messenger or the session service.
    void LoadList();
    // Unblocks the ticked rows and removes them once the messenger agreed.
    void UnblockChecked();
    // The unblock button's accessible name: its text and the ticked names
    // (three at most, then string 5503).
    Text GetUnblockAccessibleName() const;

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    DuiLib::CListUI* List() const { return list_; }
    int RowCount() const;
    CBlockUserItem* RowAt(int index) const;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPBlockedUserManageWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override {}
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }

private:
    bool OnUnblockNotify(void* param);
    // Whether a change of the conversations `ids` (none: of any) can change
    // the blocked contacts the list shows.
    bool BlockListMayHaveChanged(const std::vector<Text>* ids) const;
    void ShowEmpty();

    bool unblockDelegate_ = false;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    DuiLib::CControlUI* tip_ = nullptr;
    DuiLib::CLabelUI* tipText_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
    DuiLib::CButtonUI* unblock_ = nullptr;
    DuiLib::CLabelUI* description_ = nullptr;
};
