// The thread data's pages of threads and comments, its reactions, comment
// drafts and thread states, over the sample messages.
#include <algorithm>

#include "HostChatObjects.h"
#include "host/HostMessenger.h"
#include "sinks/MessengerCallbacks.h"

using ns_qumo_messager::qMessageInfo;

namespace {

std::wstring Pair(const HostText& a, const HostText& b) { return std::wstring(a.c_str()) + L"," + b.c_str(); }

int64_t ServerMs(const qMessageInfo& m) { return m.serverTimeMs >= 0 ? m.serverTimeMs : m.time * 1000; }


// The page of `ordered` (oldest first) that a question names: the newest
// `count` without an anchor; else up to `count` from the anchor (included)
// towards older (direction 1) or newer (2) messages. An unknown anchor or a
// count below 1 gives an empty page.
std::vector<HostText> PageOf(const std::vector<qMessageInfo*>& ordered, int count, const HostText& anchor,
                             int direction) {
    std::vector<HostText> page;
    if (count < 1) return page;
    size_t from = 0, to = ordered.size();  // [from, to)
    if (!anchor.IsEmpty()) {
        const auto it = std::find_if(ordered.begin(), ordered.end(), [&](const qMessageInfo* m) { return m->id == anchor; });
        if (it == ordered.end()) return page;
        const size_t at = static_cast<size_t>(it - ordered.begin());
        if (direction == 2) {
            from = at;
            to = std::min(ordered.size(), at + static_cast<size_t>(count));
        } else {
            to = at + 1;
        }
    }
    if (anchor.IsEmpty() || direction != 2) from = to > static_cast<size_t>(count) ? to - count : 0;
    for (size_t i = from; i < to; ++i) page.push_back(ordered[i]->id);
    return page;
}

// The two answers name their ids and the parts' request ids differently.
std::vector<HostText>& Ids(ThreadSyncResult& a) { return a.messageIds; }
std::vector<HostText>& Ids(CommentSyncResult& a) { return a.commentIds; }
HostText& PartId(ThreadSyncResult& a, uint64_t part) { return part == 4 ? a.requestId : a.secondRequestId; }
HostText& PartId(CommentSyncResult& a, uint64_t part) { return part == 8 ? a.requestId : a.secondRequestId; }
void Deliver(HostMessenger& m, ns_qumo_messager::ThreadDataUI& ui, ThreadSyncParams& p, ThreadSyncResult& a) {
    if (!(a.flags & (4 | 8 | 0x10))) m.CountAnsweredThreadPage(p.sessionId);
    ui.OnThreadData(reinterpret_cast<UINT_PTR>(&p), reinterpret_cast<UINT_PTR>(&a));
}
void Deliver(HostMessenger&, ns_qumo_messager::ThreadDataUI& ui, CommentSyncParams& p, CommentSyncResult& a) {
    ui.OnCommentData(reinterpret_cast<UINT_PTR>(&p), reinterpret_cast<UINT_PTR>(&a));
}
std::vector<HostChatScript::PageScript>& Scripts(HostChatScript& chat, const ThreadSyncResult&) {
    return chat.threadPages;
}
std::vector<HostChatScript::PageScript>& Scripts(HostChatScript& chat, const CommentSyncResult&) {
    return chat.commentPages;
}

}  // namespace

std::vector<qMessageInfo*> HostThreadDataObject::Ordered(const HostText& sessionId, const HostText& threadId) {
    std::vector<qMessageInfo*> out;
    for (size_t i : m_m->SessionMessageIndexes(sessionId)) {
        qMessageInfo& m = m_m->Data().messages[i];
        if (threadId.IsEmpty() ? m.threadParentId.IsEmpty() : m.threadParentId == threadId) out.push_back(&m);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const qMessageInfo* a, const qMessageInfo* b) { return ServerMs(*a) < ServerMs(*b); });
    return out;
}

qMessageInfo* HostThreadDataObject::Record(IHostMessage* message) {
    HostMessageObject* object = dynamic_cast<HostMessageObject*>(message);
    return object ? &object->Record() : nullptr;
}

template <class Params, class Answer>
int HostThreadDataObject::AnswerPage(const char* what, const Params& params, Answer& answer,
                                     const std::vector<HostText>& page) {
    answer = Answer();
    std::vector<HostChatScript::PageScript>& scripts = Scripts(m_m->chat, answer);
    const uint64_t parts = scripts.empty() ? 0 : scripts.front().flags & (4 | 8);
    if (!parts) {
        if (!scripts.empty()) scripts.erase(scripts.begin());
        Ids(answer) = page;
        return 1;
    }
    const HostChatScript::PageScript script = scripts.front();
    scripts.erase(scripts.begin());
    for (uint64_t part : {uint64_t(4), uint64_t(8)}) {
        if (parts & part) PartId(answer, part).Format(L"page-%d", ++m_m->chat.pageRequests);
    }
    const size_t now = std::min(page.size(), static_cast<size_t>(std::max(0, script.partCount)));
    Ids(answer).assign(page.begin(), page.begin() + now);
    answer.flags = parts;
    // The rest: the whole page under the same ids, or the part again with a
    // request to ask once more.
    Answer later = answer;
    if (script.flags & 0x10) {
        later.flags |= 0x10;
    } else {
        later.flags = 0;
        Ids(later) = page;
    }
    struct Late {
        Params params;
        Answer answer;
    };
    auto late = std::make_shared<Late>(Late{params, later});
    HostMessenger* m = m_m;
    m_m->PostThreadDataEvent(what, script.delayMs, [m, late](ns_qumo_messager::ThreadDataUI& ui) {
        Deliver(*m, ui, late->params, late->answer);
    });
    return 1;
}

int HostThreadDataObject::SyncThreads(const ThreadSyncParams& params, ThreadSyncResult& answer) {
    m_m->Note("ThreadData.SyncThreads", std::wstring(params.sessionId.c_str()) + L"," + std::to_wstring(params.pageSize) +
                                            L"," + params.anchorMessageId.c_str() + L"," +
                                            std::to_wstring(params.direction));
    // A comment is no message of the conversation's pages: the answer names
    // its thread instead.
    if (const qMessageInfo* anchor = params.anchorMessageId.IsEmpty()
                                         ? nullptr
                                         : m_m->MessageRecord(params.sessionId, params.anchorMessageId)) {
        if (!anchor->threadParentId.IsEmpty()) {
            answer = ThreadSyncResult();
            answer.status = 1;
            answer.anchorId = anchor->threadParentId;
            m_m->CountAnsweredThreadPage(params.sessionId);
            return 1;
        }
    }
    std::vector<qMessageInfo*> ordered = Ordered(params.sessionId, HostText());
    if (params.rangeFrom > 0 || params.rangeTo > 0) {
        ordered.erase(std::remove_if(ordered.begin(), ordered.end(),
                                     [&](const qMessageInfo* m) {
                                         const int64_t t = ServerMs(*m);
                                         return t < params.rangeFrom || (params.rangeTo > 0 && t > params.rangeTo);
                                     }),
                      ordered.end());
    }
    std::vector<HostText> page = PageOf(ordered, params.pageSize, params.anchorMessageId, params.direction);
    if (!params.includeAnchor && !params.anchorMessageId.IsEmpty()) {
        page.erase(std::remove(page.begin(), page.end(), params.anchorMessageId), page.end());
    }
    const int result = AnswerPage("ThreadPage", params, answer, page);
    answer.count = static_cast<int32_t>(answer.messageIds.size());
    if (!(answer.flags & (4 | 8))) m_m->CountAnsweredThreadPage(params.sessionId);
    return result;
}

int HostThreadDataObject::SyncComments(const CommentSyncParams& params, CommentSyncResult& answer) {
    m_m->Note("ThreadData.SyncComments", Pair(params.sessionId, params.threadId) + L"," + std::to_wstring(params.count) +
                                             L"," + params.anchorId.c_str() + L"," + std::to_wstring(params.direction));
    return AnswerPage("CommentPage", params, answer,
                      PageOf(Ordered(params.sessionId, params.threadId), params.count, params.anchorId, params.direction));
}

IHostMessage* HostThreadDataObject::FindMessage(const HostText& sessionId, const HostText& messageId) {
    m_m->Note("ThreadData.FindMessage", Pair(sessionId, messageId));
    if (messageId.IsEmpty()) return nullptr;
    for (size_t i : m_m->SessionMessageIndexes(sessionId))
        if (m_m->Data().messages[i].id == messageId) return m_m->MessageObject(i);
    return nullptr;
}

int HostThreadDataObject::IsThreadStateKnown(IHostMessage* message) {
    const qMessageInfo* m = Record(message);
    m_m->Note("ThreadData.IsThreadStateKnown", m ? m->id.c_str() : L"");
    return m ? m->threadStateKnown : 0;
}

int64_t HostThreadDataObject::GetSortTimeMs(IHostMessage* message) {
    const qMessageInfo* m = Record(message);
    m_m->Note("ThreadData.GetSortTimeMs", m ? m->id.c_str() : L"");
    if (!m) return 0;
    return m->sortTimeMs > 0 ? m->sortTimeMs : ServerMs(*m);
}

int64_t HostThreadDataObject::GetThreadTimeMs(const HostText& sessionId, const HostText& messageId) {
    m_m->Note("ThreadData.GetThreadTimeMs", Pair(sessionId, messageId));
    const qMessageInfo* root = m_m->MessageRecord(sessionId, messageId);
    if (!root || !root->threadParentId.IsEmpty()) return 0;
    const std::vector<qMessageInfo*> comments = Ordered(sessionId, messageId);
    if (comments.empty()) return root->hasThreadReplies ? ServerMs(*root) : 0;
    return std::max(ServerMs(*root), ServerMs(*comments.back()));
}

int HostThreadDataObject::IsThreadMarked(const HostText& sessionId, const HostText& messageId) {
    m_m->Note("ThreadData.IsThreadMarked", Pair(sessionId, messageId));
    return marked.count(std::wstring(sessionId.c_str()) + L"|" + messageId.c_str()) ? 1 : 0;
}

int HostThreadDataObject::IsThreadWithinEdge(const HostText& sessionId, const HostText& threadId,
                                             const HostText& edgeMessageId) {
    m_m->Note("ThreadData.IsThreadWithinEdge", Pair(sessionId, threadId) + L"," + edgeMessageId.c_str());
    const qMessageInfo* root = m_m->MessageRecord(sessionId, threadId);
    const qMessageInfo* edge = m_m->MessageRecord(sessionId, edgeMessageId);
    return root && edge && ServerMs(*root) >= ServerMs(*edge) ? 1 : 0;
}

int HostThreadDataObject::HasOlderComments(const HostText& sessionId, const HostText& threadId,
                                           const HostText& commentId) {
    m_m->Note("ThreadData.HasOlderComments", Pair(sessionId, threadId) + L"," + commentId.c_str());
    const std::vector<qMessageInfo*> comments = Ordered(sessionId, threadId);
    const auto it = std::find_if(comments.begin(), comments.end(), [&](const qMessageInfo* m) { return m->id == commentId; });
    return it != comments.end() && it != comments.begin() ? 1 : 0;
}

int HostThreadDataObject::HasNewerComments(const HostText& sessionId, const HostText& threadId,
                                           const HostText& commentId) {
    m_m->Note("ThreadData.HasNewerComments", Pair(sessionId, threadId) + L"," + commentId.c_str());
    const std::vector<qMessageInfo*> comments = Ordered(sessionId, threadId);
    const auto it = std::find_if(comments.begin(), comments.end(), [&](const qMessageInfo* m) { return m->id == commentId; });
    return it != comments.end() && it + 1 != comments.end() ? 1 : 0;
}

int HostThreadDataObject::IsMessageTimeKnown(const HostText& sessionId, int64_t timeMs) {
    m_m->Note("ThreadData.IsMessageTimeKnown", std::wstring(sessionId.c_str()) + L"," + std::to_wstring(timeMs));
    for (size_t i : m_m->SessionMessageIndexes(sessionId))
        if (ServerMs(m_m->Data().messages[i]) == timeMs) return 1;
    return 0;
}

int HostThreadDataObject::RequestMessagesAtTimes(const HostText& sessionId, const std::vector<int64_t>& timesMs,
                                                 HostText& text) {
    std::wstring args(sessionId.c_str());
    for (int64_t t : timesMs) args += L"," + std::to_wstring(t);
    m_m->Note("ThreadData.RequestMessagesAtTimes", args);
    text.Empty();
    return 1;
}

int HostThreadDataObject::GetCommentDraft(const HostText& sessionId, const HostText& threadId, HostText& out) {
    m_m->Note("ThreadData.GetCommentDraft", Pair(sessionId, threadId));
    const qMessageInfo* root = m_m->MessageRecord(sessionId, threadId);
    out = root ? root->commentDraft : HostText();
    return out.IsEmpty() ? 0 : 1;
}

void HostThreadDataObject::SetCommentDraft(const HostText& sessionId, const HostText& threadId, const HostText& text) {
    m_m->Note("ThreadData.SetCommentDraft", Pair(sessionId, threadId) + L"," + text.c_str());
    if (qMessageInfo* root = m_m->MessageRecord(sessionId, threadId)) root->commentDraft = text;
}

int HostThreadDataObject::IsMessageValid(IHostMessage* message) {
    const qMessageInfo* m = Record(message);
    m_m->Note("ThreadData.IsMessageValid", m ? m->id.c_str() : L"");
    return m ? m->valid : 0;
}

// Message counter and session lookups the list uses.

int64_t HostMessageObject::GetCounterValue() {
    const qMessageInfo& r = R("Message.GetCounterValue");
    if (r.counterValue) return r.counterValue;
    int64_t total = 0;
    const auto it = m_m->chat.reactions.find(std::wstring(r.sessionId.c_str()) + L"|" + r.id.c_str());
    if (it != m_m->chat.reactions.end())
        for (const auto& reaction : it->second) total += std::max<int64_t>(reaction.second.count, 0);
    return total;
}

IHostMessage* HostSessionObject::FindMessageByAltId(const HostText& altMessageId) {
    if (m_m->Logging()) R("Session.FindMessageByAltId", altMessageId.c_str());
    const size_t i = FindHeldMessage(MessageKey::AltId, altMessageId, 0);
    return i == kNoMessage ? nullptr : m_m->MessageObject(i);
}
