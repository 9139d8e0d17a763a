#include "managers/CContactsUIManager.h"

int CContactsUIManager::OpenContactsWebPage() { return 0; }
void CContactsUIManager::ShowContactsTip(int) {}
int CContactsUIManager::CanStartContactCall(const Cmm::CStringT<wchar_t>&) { return 0; }
void CContactsUIManager::OnTipLinkAction(const Cmm::CStringT<wchar_t>&) {}
void CContactsUIManager::OnTipClosed(const Cmm::CStringT<wchar_t>&) {}
