#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

#include "Cmm/CmmString.h"

// The smaller messenger and policy callbacks the main UI object implements.
// Operations stand in slot order; every body is empty here.

namespace ns_qumo_messager {

// Directory search results (registered with the host's search service).
class SearchMgrUICallBack {
public:
    virtual ~SearchMgrUICallBack() = default;
    virtual void OnSearchResultPair(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*a*/, int32_t /*b*/) {}
    virtual void OnSearchValuePair(int32_t /*a*/, int32_t /*b*/) {}
    virtual void OnSearchResultFirstThird(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*a*/, int32_t /*c*/) {}
    virtual void OnSearchResultSecond(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*b*/) {}
    virtual void OnSearchResultThird(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*c*/) {}
    virtual void OnSearchDone(const Cmm::CStringT<wchar_t>& /*text*/,
                              const std::vector<Cmm::CStringT<wchar_t>>& /*ids*/) {}
};

// Group members read in the background.
class AsynReadGroupMemberUICallback {
public:
    virtual ~AsynReadGroupMemberUICallback() = default;
    virtual void OnGroupMembersRead(int32_t /*value*/) {}
};

// Public-room search results.
class IQumoPublicRoomSearchSink {
public:
    virtual void OnPublicRoomSearchResult(int32_t /*flag*/, INT_PTR /*reserved1*/, INT_PTR /*reserved2*/) {}
    virtual void OnPublicRoomSearchState(int32_t /*value*/, int32_t /*flag*/) {}
    virtual ~IQumoPublicRoomSearchSink() = default;
};

// Thread and comment data of the messenger.
class ThreadDataUI {
public:
    virtual ~ThreadDataUI() = default;
    virtual void OnThreadData(int32_t /*a*/, int32_t /*b*/) {}
    virtual void OnCommentData(int32_t /*a*/, int32_t /*b*/) {}
    virtual void OnThreadDataThird(int32_t /*a*/, int32_t /*b*/) {}
    virtual void OnThreadDataFourth(int32_t /*a*/, int32_t /*b*/, INT_PTR /*reserved*/) {}
    virtual void OnThreadTexts(const Cmm::CStringT<wchar_t>& /*s1*/, const Cmm::CStringT<wchar_t>& /*s2*/,
                               const Cmm::CStringT<wchar_t>& /*s3*/, const Cmm::CStringT<wchar_t>& /*s4*/,
                               int32_t /*flag*/) {}
    virtual void OnThreadStringList(INT_PTR /*reserved*/, int32_t /*a*/,
                                    const std::vector<Cmm::CStringT<wchar_t>>& /*list*/, int32_t /*flag*/) {}
    virtual void OnThreadPair(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnThreadValue(int32_t /*value*/) {}
    virtual void OnThreadCount(INT_PTR /*reserved*/, const Cmm::CStringT<wchar_t>& /*first*/,
                               const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*value*/) {}
    virtual void ThreadOperation10(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void ThreadOperation11(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void OnThreadStringListAll(INT_PTR /*reserved1*/, int32_t /*a*/,
                                       const std::vector<Cmm::CStringT<wchar_t>>& /*list*/, INT_PTR /*reserved2*/) {}
};

}  // namespace ns_qumo_messager

namespace qpref {

// Told when policy values change; entries are (policy id, value), ordered by id.
class IPolicyUpdateObserver {
public:
    virtual void PolicyOperation1() {}
    virtual void OnPolicyUpdated(const std::map<int32_t, Cmm::CStringT<wchar_t>>& /*changed*/) {}
    virtual ~IPolicyUpdateObserver() = default;
};

}  // namespace qpref
