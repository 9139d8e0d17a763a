#pragma once

#include "managers/IPTUISearchManager.h"

// Contact and directory searches; keeps the last stored result.
class CSearchUIManager : public IPTUISearchManager {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    int CollectContacts(int onlyValid, IdList& result) override;
    bool SearchLocal(const WideText& text, const SearchScopeRecord& scope, IdList& result) override;
    bool SearchContacts(const WideText& text, IdList& result, int contactRequest, int position) override;
    int StartDirectorySearch(WideText& requestId, const WideText& text, int32_t a, int32_t b) override;
    bool AppendCachedResults(const WideText& text, const WideText& keyword, IdList& result, int contactRequest,
                             int position) override;
    int StoreSearchResult(const WideText& text, const IdList& ids) override;
    int GetAllContacts(int localOnly, IdList& result) override;

private:
    IdList cachedIds_;
    WideText cachedText_;
};
