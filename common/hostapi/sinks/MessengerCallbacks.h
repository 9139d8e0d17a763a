#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/QPrefPolicy.h"

// The smaller messenger and policy callbacks the main UI object implements.
// Operations stand in slot order; the bodies here do nothing and the main
// UI object overrides each.

struct HostFileSearchResult;
struct HostMessageSearchResult;
struct HostSharedFileAnswer;

namespace ns_qumo_messager {

// Search answers (registered with the host's search service). Each result
// is the host's, borrowed for the call.
class SearchMgrUICallBack {
public:
    virtual ~SearchMgrUICallBack() = default;
    // A server message page: the request's id, its result code and the page.
    virtual void OnSearchResultPair(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*code*/,
                                    const HostMessageSearchResult* /*messages*/) {}
    // The messages around a search hit were loaded: their ids and the hit's.
    virtual void OnSearchValuePair(const std::vector<Cmm::CStringT<wchar_t>>& /*messageIds*/,
                                   const Cmm::CStringT<wchar_t>& /*messageId*/) {}
    // A server file search's answer: its result code and the files found.
    virtual void OnSearchResultFirstThird(const Cmm::CStringT<wchar_t>& /*id*/, int32_t /*code*/,
                                          const HostFileSearchResult* /*files*/) {}
    // The local message and local file answers.
    virtual void OnSearchResultSecond(const Cmm::CStringT<wchar_t>& /*id*/,
                                      const HostMessageSearchResult* /*messages*/) {}
    virtual void OnSearchResultThird(const Cmm::CStringT<wchar_t>& /*id*/, const HostFileSearchResult* /*files*/) {}
    // A local contact search is done: its request id and the ids found.
    virtual void OnSearchDone(const Cmm::CStringT<wchar_t>& /*text*/,
                              const std::vector<Cmm::CStringT<wchar_t>>& /*ids*/) {}
    // The server's further files of a file search: the result code and the
    // answer (its request id and file ids).
    virtual void OnMoreFilesResult(int32_t /*code*/, const HostSharedFileAnswer* /*answer*/) {}
};

// Group members read in the background.
class AsynReadGroupMemberUICallback {
public:
    virtual ~AsynReadGroupMemberUICallback() = default;
    virtual void OnGroupMembersRead(int32_t /*value*/) {}
};

// What a public-room search reports of a join that failed: the failure's
// code first, then a text the module does not read.
struct PublicRoomSearchPair {
    int32_t first = 0;
    Cmm::CStringT<wchar_t> text;
};

// The public-room search's answers, in slot order: a page of results (its
// code, 0 when found; a value nobody reads; non-zero when the server holds
// more pages), the answer to a join (the channel's JID; 0 when joined), and
// a join that failed before it was answered (code 1: the channel refuses
// newcomers).
class IQumoPublicRoomSearchSink {
public:
    virtual void OnPublicRoomSearchResult(int32_t /*code*/, INT_PTR /*reserved*/, INT_PTR /*more*/) {}
    virtual void OnPublicRoomSearchState(const Cmm::CStringT<wchar_t>& /*jid*/, int32_t /*code*/) {}
    virtual void OnPublicRoomSearchPair(PublicRoomSearchPair /*pair*/) {}
    virtual ~IQumoPublicRoomSearchSink() = default;
};

// Thread and comment data of the messenger. The a/b values carry record
// addresses and ids: they are pointer-sized.
class ThreadDataUI {
public:
    virtual ~ThreadDataUI() = default;
    // A thread page is answered: a is the request's parameters, b the answer.
    virtual void OnThreadData(UINT_PTR /*a*/, UINT_PTR /*b*/) {}
    // A comment page is answered, likewise.
    virtual void OnCommentData(UINT_PTR /*a*/, UINT_PTR /*b*/) {}
    virtual void OnThreadDataThird(UINT_PTR /*a*/, UINT_PTR /*b*/) {}
    // A thread finished: a is the session id, b the thread id.
    virtual void OnThreadDataFourth(UINT_PTR /*a*/, UINT_PTR /*b*/, INT_PTR /*reserved*/) {}
    virtual void OnThreadTexts(const Cmm::CStringT<wchar_t>& /*s1*/, const Cmm::CStringT<wchar_t>& /*s2*/,
                               const Cmm::CStringT<wchar_t>& /*s3*/, const Cmm::CStringT<wchar_t>& /*s4*/,
                               int32_t /*flag*/) {}
    virtual void OnThreadStringList(INT_PTR /*reserved*/, UINT_PTR /*a*/,
                                    const std::vector<Cmm::CStringT<wchar_t>>& /*list*/, int32_t /*flag*/) {}
    virtual void OnThreadPair(const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    virtual void OnThreadValue(int32_t /*value*/) {}
    virtual void OnThreadCount(INT_PTR /*reserved*/, const Cmm::CStringT<wchar_t>& /*first*/,
                               const Cmm::CStringT<wchar_t>& /*second*/, int32_t /*value*/) {}
    virtual void ThreadOperation10(INT_PTR /*p1*/, INT_PTR /*p2*/) {}
    virtual void ThreadOperation11(INT_PTR /*p1*/, INT_PTR /*p2*/, INT_PTR /*p3*/) {}
    virtual void OnThreadStringListAll(INT_PTR /*reserved1*/, UINT_PTR /*a*/,
                                       const std::vector<Cmm::CStringT<wchar_t>>& /*list*/, INT_PTR /*reserved2*/) {}
};

}  // namespace ns_qumo_messager

// qpref::IPolicyUpdateObserver comes with the policy provider of Moravik.
