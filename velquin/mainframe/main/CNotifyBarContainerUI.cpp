#include "mainframe/main/CNotifyBarContainerUI.h"

#include <algorithm>
#include <vector>

#include "mainframe/main/CMainFrameDataModel.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

CNotifyBarContainerUI::CNotifyBarContainerUI() { GetNotifyBarManager().Register(this); }

CNotifyBarContainerUI::~CNotifyBarContainerUI() { GetNotifyBarManager().Unregister(this); }

LPVOID CNotifyBarContainerUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"NotifyBarContainer") == 0) return this;
    return CContainerUI::GetInterface(name);
}

CNotifyBarManager::CNotifyBarManager() { RegisterNotifications(); }

// The centre forgets every subscriber when the module shuts down; a bar
// registered after a restart subscribes the manager again.
void CNotifyBarManager::RegisterNotifications() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::LayoutModeChanged, this);
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::MainPageChanged, this);
}

CNotifyBarManager::~CNotifyBarManager() { CNotificationCenter::GetInstance().Unsubscribe(this); }

void CNotifyBarManager::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::MainPageChanged || code == NotifyCode::LayoutModeChanged) Refresh();
}

void CNotifyBarManager::Register(CNotifyBarContainerUI* bar) {
    if (!bar) return;
    RegisterNotifications();
    bars_.insert(bar);
}

void CNotifyBarManager::Unregister(CNotifyBarContainerUI* bar) { bars_.erase(bar); }

void CNotifyBarManager::Refresh() {
    CMainFrameDataModel* model = GetDataModel2();
    const int page = model ? model->GetCurrentPage() : 0;
    const int pageBit = page >= 1 && page <= 5 ? 1 << (page - 1) : 0;
    const int layoutBit = model ? (model->GetLayoutMode() ? 1 : 2) : 3;
    std::vector<CNotifyBarContainerUI*> candidates;
    for (CNotifyBarContainerUI* bar : bars_) {
        if (bar->IsWanted() && (bar->GetPageMask() & pageBit) && (bar->GetLayoutMask() & layoutBit))
            candidates.push_back(bar);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](CNotifyBarContainerUI* a, CNotifyBarContainerUI* b) { return a->GetPriority() > b->GetPriority(); });
    CNotifyBarContainerUI* winner = candidates.empty() ? nullptr : candidates.front();
    for (CNotifyBarContainerUI* bar : bars_) bar->SetVisible(bar == winner);
}

CNotifyBarManager& GetNotifyBarManager() {
    static CNotifyBarManager manager;
    return manager;
}

void SetNotifyBarWanted(CNotifyBarContainerUI* bar, bool wanted) {
    if (!bar) return;
    bar->SetWantedFlag(wanted);
    RefreshNotifyBars();
}

void RefreshNotifyBars() { GetNotifyBarManager().Refresh(); }
