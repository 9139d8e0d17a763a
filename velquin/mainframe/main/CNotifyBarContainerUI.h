#pragma once

#include <set>

#include "UIlib.h"
#include "notification/INotifcationHandler.h"

// A notification bar ("NotifyBarContainer"): a strip above the page content.
// Its owner says on which pages (bits 1 home, 2 chat, 4 phone, 8 meetings,
// 16 contacts) and layouts (1 wide, 2 narrow) it may show, how important it
// is and whether it wants to show; the manager shows at most one bar.
class CNotifyBarContainerUI : public DuiLib::CContainerUI {
public:
    CNotifyBarContainerUI();
    ~CNotifyBarContainerUI() override;

    LPCTSTR GetClass() const override { return L"NotifyBarContainerUI"; }
    LPVOID GetInterface(LPCTSTR name) override;

    void SetPriority(int priority) { priority_ = priority; }
    int GetPriority() const { return priority_; }
    void SetPageMask(int mask) { pageMask_ = mask; }
    int GetPageMask() const { return pageMask_; }
    void SetLayoutMask(int mask) { layoutMask_ = mask; }
    int GetLayoutMask() const { return layoutMask_; }
    bool IsWanted() const { return wanted_; }
    void SetWantedFlag(bool wanted) { wanted_ = wanted; }

private:
    int priority_ = -1;
    int pageMask_ = 31;
    int layoutMask_ = 3;
    bool wanted_ = false;
};

// Chooses the one visible bar whenever a bar's wish, the page or the layout
// changes (notifications 274 and 275). One per process.
class CNotifyBarManager : public INotifcationHandler {
public:
    ~CNotifyBarManager() override;
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    void Register(CNotifyBarContainerUI* bar);
    void Unregister(CNotifyBarContainerUI* bar);
    void Refresh();

private:
    friend CNotifyBarManager& GetNotifyBarManager();
    CNotifyBarManager();
    std::set<CNotifyBarContainerUI*> bars_;
};

CNotifyBarManager& GetNotifyBarManager();
// Stores the owner's wish and chooses the visible bar again.
void SetNotifyBarWanted(CNotifyBarContainerUI* bar, bool wanted);
void RefreshNotifyBars();
