#include "managers/CSearchUIManager.h"

using WideText = Cmm::CStringT<wchar_t>;

int CSearchUIManager::CollectContacts(int, IdList&) { return 0; }
bool CSearchUIManager::SearchLocal(const WideText&, const SearchScopeRecord&, IdList&) { return false; }
bool CSearchUIManager::SearchContacts(const WideText&, IdList&, int, int) { return false; }
int CSearchUIManager::StartDirectorySearch(WideText&, const WideText&, int32_t, int32_t) { return 0; }
bool CSearchUIManager::AppendCachedResults(const WideText&, const WideText&, IdList&, int, int) { return false; }
int CSearchUIManager::StoreSearchResult(const WideText& text, const IdList& ids) {
    cachedText_ = text;
    cachedIds_ = ids;
    return 1;
}
int CSearchUIManager::GetAllContacts(int, IdList&) { return 0; }
