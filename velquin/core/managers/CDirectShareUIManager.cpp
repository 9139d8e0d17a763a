#include "managers/CDirectShareUIManager.h"

#include "notification/CNotificationCenter.h"

CDirectShareUIManager::CDirectShareUIManager() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (int code : {73, 72, 255}) centre.Subscribe(code, this);
}

CDirectShareUIManager::~CDirectShareUIManager() = default;

int CDirectShareUIManager::ToggleDirectShare(int) { return 0; }
int CDirectShareUIManager::UpdateToolbarAutoHide() { return 0; }
int CDirectShareUIManager::IsAlwaysShowToolbar() { return 0; }
int CDirectShareUIManager::StopDirectShare() { return 0; }
int CDirectShareUIManager::IsDirectShareAllowed() { return 0; }
void CDirectShareUIManager::OnNotification(int, UINT_PTR, INT_PTR) {}
void CDirectShareUIManager::UpdateDirectShareState() {}
void CDirectShareUIManager::OnDirectShareStatus(int) {}
