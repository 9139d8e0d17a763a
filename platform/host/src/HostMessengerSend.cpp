#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "Cmm/CmmTime.h"
#include "HostChatObjects.h"

namespace {

std::wstring Num(int64_t n) { return std::to_wstring(n); }

std::wstring Join(const std::vector<HostText>& list) {
    std::wstring out;
    for (const HostText& item : list) out += (out.empty() ? L"" : L";") + std::wstring(item.c_str());
    return out;
}

// A text as one field: in quotes, with backslashes, quotes, line breaks and
// NULs escaped, so a body stays on its line, whole, and can be read back.
std::wstring Quoted(const HostText& text) {
    std::wstring out = L"\"";
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\\' || c == L'"') out += L'\\';
        if (c == L'\r') out += L"\\r";
        else if (c == L'\n') out += L"\\n";
        else if (c == L'\0') out += L"\\0";
        else out += c;
    }
    return out + L"\"";
}

std::wstring Range(int64_t start, int64_t end) { return L"[" + Num(start) + L":" + Num(end) + L"]"; }

// The send as one line with every argument: kind, session, the quoted body,
// each mention (id, first and last position, kind), the style ranges by
// kind, the emoji the send's collector was given (range and code), the
// end-to-end value, the reply-to message, the file and the preview's size.
std::wstring Describe(const SendMessageParams& p, const std::vector<HostEmojiRange>& emoji) {
    std::wstring text = Num(p.kind) + L"," + p.sessionId.c_str() + L",body=" + Quoted(p.body);
    for (const HostMention& m : p.mentions)
        text += L",@" + std::wstring(m.jid.c_str()) + Range(m.start, m.end) + L"k" + Num(m.kind);
    for (const auto& style : p.fontStyles) {
        text += L",style" + Num(style.first) + L"=";
        for (const HostStyleRange& r : style.second) text += Range(r.start, r.end);
    }
    for (const HostEmojiRange& e : emoji) text += L",emoji" + Range(e.start, e.end) + e.code.c_str();
    text += L",e2e=" + Num(p.policyFlag);
    if (!p.replyTo.messageId.IsEmpty()) text += L",reply=" + std::wstring(p.replyTo.messageId.c_str());
    if (!p.filePath.IsEmpty()) text += L",file=" + std::wstring(p.filePath.c_str());
    return text + L",preview=" + Num(static_cast<int64_t>(p.previewBytes.size()));
}

// A session id as one folder name: what a path cannot hold becomes "-", and
// a name of dots alone cannot climb out of the root.
std::wstring FolderName(const HostText& id) {
    std::wstring name = id.c_str();
    for (wchar_t& c : name)
        if (c < 32 || wcschr(L"\\/:*?\"<>|", c)) c = L'-';
    if (name.find_first_not_of(L'.') == std::wstring::npos) name = L"-" + name;
    return name;
}

// Creates a folder and the folders above it.
void MakeFolders(const std::wstring& path) {
    for (size_t i = 3; i < path.size(); ++i)
        if (path[i] == L'\\') CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
}

}  // namespace

// Sending: a taken send (script 0) is stored as the user's message with new
// ids, like the real messenger, and answered with them.

IHostEmojiCollector* HostMessenger::CreateEmojiCollector() {
    Note("Messenger.CreateEmojiCollector");
    if (!chat.hasEmojiCollector) return nullptr;
    m_collectors.emplace_back(new HostEmojiCollectorObject(this, &m_collected));
    return m_collectors.back().get();
}

// The emoji a send's collector was given; none for a collector this
// messenger did not make.
const std::vector<HostEmojiRange>& HostMessenger::SendEmoji(const SendMessageParams& params) const {
    static const std::vector<HostEmojiRange> s_none;
    for (const auto& collector : m_collectors)
        if (collector.get() == params.emojiCollector)
            return static_cast<const HostEmojiCollectorObject*>(collector.get())->Ranges();
    return s_none;
}

int HostMessenger::SendMessage(const SendMessageParams& params, SendMessageResult& result) {
    const std::vector<HostEmojiRange>& emoji = SendEmoji(params);
    Note("Messenger.SendMessage", Describe(params, emoji));
    m_lastSend = params;
    ++m_sendCount;
    int answer = chat.sendResult;
    if (!chat.nextSendResults.empty()) {
        answer = chat.nextSendResults.front();
        chat.nextSendResults.erase(chat.nextSendResults.begin());
    }
    if (answer != 0) return answer;
    ns_qumo_messager::qMessageInfo message;
    message.id = HostText(L"sent-") + Num(m_nextId++).c_str();
    message.altId = message.id + L"-alt";
    message.sessionId = params.sessionId;
    message.senderJid = m_data->user.jid;
    message.senderName = m_data->user.displayName;
    message.body = params.body;
    message.type = params.kind;
    message.time = Cmm::Time::Now().ToTimeT();
    message.mentions = params.mentions;
    message.fontStyles = params.fontStyles;
    message.emojiRanges = emoji;
    message.hasEmojiRanges = emoji.empty() ? 0 : 1;
    message.localPath = params.filePath;
    message.threadParentId = params.replyTo.messageId;
    message.isThreadReply = params.threadMode == 2 ? 1 : 0;
    message.cloudFile = params.cloudFile;
    message.hasFile = params.kind == 10 || params.kind == 15 ? 1 : 0;
    AddIncomingMessage(message);
    result.texts[1] = message.id;
    result.texts[2] = message.altId;
    return 0;
}

int HostMessenger::SendMessageEx(const SendMessageParams& params, SendMessageResult& result) {
    Note("Messenger.SendMessageEx", Describe(params, SendEmoji(params)) + L",link=" + params.linkText.c_str());
    return SendMessage(params, result);
}

INT_PTR HostMessenger::CreateGroup(const GroupCreateParams& params, int a, WideText& error, int b) {
    Note("Messenger.CreateGroup", std::wstring(params.name.c_str()) + L"," + Num(params.options) + L"," +
                                      Join(params.members) + L"," + Num(a) + L"," + Num(b));
    error = chat.createGroupError;
    if (!chat.createGroupAnswer) return 0;
    // A channel (options 8, 12 or 14) whose name another group uses is
    // refused with error 1; a channel made is announced on the event timer.
    if (params.options != 8 && params.options != 12 && params.options != 14) return chat.createGroupAnswer;
    GroupSettings named;
    named.name = params.name;
    if (IsGroupNameTaken(named)) {
        error = L"1";
        return 0;
    }
    AnnounceChannel(params);
    return chat.createGroupAnswer;
}

INT_PTR HostMessenger::InviteContact(const WideText& jid, const WideText& a, const WideText& b,
                                     const HostNameRecord& name) {
    Note("Messenger.InviteContact", std::wstring(jid.c_str()) + L"," + a.c_str() + L"," + b.c_str() + L"," +
                                        name.altName.c_str() + L"," + name.name.c_str());
    return chat.inviteAnswer;
}

int HostMessenger::StartMeeting(const WideText& groupId, const WideText& sessionId, int a, int b, int type) {
    Note("Messenger.StartMeeting",
         std::wstring(groupId.c_str()) + L"," + sessionId.c_str() + L"," + Num(a) + L"," + Num(b) + L"," + Num(type));
    return chat.startMeetingAnswer;
}

int HostMessenger::AddLocalSystemMessage(const WideText& sessionId, const WideText& sender, const WideText& text,
                                         int64_t time, int type, int flag, const WideText& messageId, int64_t stampA,
                                         int64_t stampB) {
    Note("Messenger.AddLocalSystemMessage", std::wstring(sessionId.c_str()) + L"," + sender.c_str() + L"," +
                                                text.c_str() + L"," + Num(type) + L"," + Num(flag) + L"," +
                                                messageId.c_str());
    if (!chat.addLocalMessageAnswer) return 0;
    ns_qumo_messager::qMessageInfo line;
    line.id = messageId.IsEmpty() ? HostText(L"local-") + Num(m_nextId++).c_str() : messageId;
    line.altId = line.id;
    line.sessionId = sessionId;
    line.senderJid = sender;
    line.body = text;
    line.time = time;
    line.type = type;
    line.serverTimeMs = stampA;
    line.localTimeMs = stampB;
    m_data->messages.push_back(line);
    return chat.addLocalMessageAnswer;
}

int HostMessenger::DeleteSession(const WideText& id, int a, int b) {
    Note("Messenger.DeleteSession", std::wstring(id.c_str()) + L"," + Num(a) + L"," + Num(b));
    if (ns_qumo_messager::qSessionInfo* session = SessionRecord(id)) session->listed = 0;
    return chat.deleteSessionAnswer;
}

// The session list.

int HostMessenger::IsSessionListed(const WideText& id) {
    Note("Messenger.IsSessionListed", id.c_str());
    const ns_qumo_messager::qSessionInfo* session = SessionRecord(id);
    return session && session->listed ? 1 : 0;
}

int HostMessenger::SetSessionListed(const WideText& id, int listed) {
    Note("Messenger.SetSessionListed", std::wstring(id.c_str()) + L"," + Num(listed));
    ns_qumo_messager::qSessionInfo* session = SessionRecord(id);
    if (!session) return 0;
    session->listed = listed ? 1 : 0;
    return 1;
}

int HostMessenger::SetSessionOption(const WideText& id, int value) {
    Note("Messenger.SetSessionOption", std::wstring(id.c_str()) + L"," + Num(value));
    ns_qumo_messager::qSessionInfo* session = SessionRecord(id);
    if (!session) return SetChannelOption(id, value);
    session->option = value;
    return 1;
}

int HostMessenger::GetSessionOption(const WideText& id) {
    Note("Messenger.GetSessionOption", id.c_str());
    const ns_qumo_messager::qSessionInfo* session = SessionRecord(id);
    if (session) return session->option;
    HostText key(id);
    return m_data->contactsPage.starredChannels.count(key.MakeLower().c_str()) ? 1 : 0;
}

void HostMessenger::AddListedSessions(WideList& out) {
    Note("Messenger.AddListedSessions");
    for (const auto& s : m_data->sessions)
        if (s.listed && s.markedUnread) out.push_back(s.id);
}

INT_PTR HostMessenger::GetListedSessions(WideList& out) {
    Note("Messenger.GetListedSessions");
    out.clear();
    for (const auto& s : m_data->sessions)
        if (s.listed) out.push_back(s.id);
    return chat.listedAnswer;
}

int HostMessenger::IsTimeMarked(const WideText& sessionId, int64_t timeMs) {
    Note("Messenger.IsTimeMarked", std::wstring(sessionId.c_str()) + L"," + Num(timeMs));
    const ns_qumo_messager::qSessionInfo* session = SessionRecord(sessionId);
    return session && session->timeMarks.count(timeMs) ? 1 : 0;
}

INT_PTR HostMessenger::SyncMessages(const std::map<WideText, WideList>& ids) {
    std::wstring text;
    for (const auto& entry : ids) text += std::wstring(entry.first.c_str()) + L":" + Join(entry.second) + L" ";
    Note("Messenger.SyncMessages", text);
    return chat.syncAnswer;
}

void HostMessenger::OnType61SessionOpening(const WideText& id) { Note("Messenger.OnType61SessionOpening", id.c_str()); }
void HostMessenger::OnGroupSessionOpening(const WideText& id) { Note("Messenger.OnGroupSessionOpening", id.c_str()); }

void HostMessenger::OnBuddySessionOpening(const WideText& id, int option) {
    Note("Messenger.OnBuddySessionOpening", std::wstring(id.c_str()) + L"," + Num(option));
}

void HostMessenger::MarkBuddy(const WideText& jid) {
    Note("Messenger.MarkBuddy", jid.c_str());
    if (const ns_qumo_messager::qBuddyInfo* c = IndexedContact(jid)) m_data->contacts[c - m_data->contacts.data()].marked = 1;
}

void HostMessenger::UnmarkBuddy(const WideText& jid) {
    Note("Messenger.UnmarkBuddy", jid.c_str());
    if (const ns_qumo_messager::qBuddyInfo* c = IndexedContact(jid)) m_data->contacts[c - m_data->contacts.data()].marked = 0;
}

void HostMessenger::GetPendingContactJids(std::set<WideText>& out) {
    Note("Messenger.GetPendingContactJids");
    out = chat.pendingContacts;
}

IHostSystemNotification* HostMessenger::GetSystemNotificationAt(int index) {
    Note("Messenger.GetSystemNotificationAt", Num(index));
    auto& notices = m_data->systemNotifications;
    for (size_t i = m_noticeObjects.size(); i < notices.size(); ++i) m_noticeObjects.emplace_back(new HostNoticeObject(this, i));
    return index >= 0 && index < static_cast<int>(notices.size()) ? m_noticeObjects[index].get() : nullptr;
}

void HostMessenger::ClearPendingChatNotice() {
    Note("Messenger.ClearPendingChatNotice");
    chat.pendingChatNotice = 0;
}

// Features and retention.

int HostMessenger::GetFeatureValue(int which) {
    Note("Messenger.GetFeatureValue", Num(which));
    return which >= 0 && which < 7 ? chat.features[which] : 0;
}

int HostMessenger::IsScreenshotEnabled() {
    Note("Messenger.IsScreenshotEnabled");
    return chat.screenshotEnabled;
}

void HostMessenger::SetFeatureF(int value) {
    Note("Messenger.SetFeatureF", Num(value));
    chat.features[5] = value;
}

bool HostMessenger::GetRetentionRecord(HostRetentionRecord& out) {
    Note("Messenger.GetRetentionRecord");
    if (!m_data->hasRetention) return false;
    out = m_data->retention;
    return true;
}

// Files, Giphy and message actions.

bool HostMessenger::GetGiphyInfo(const WideText& url, HostGiphyInfo& out) {
    Note("Messenger.GetGiphyInfo", url.c_str());
    for (const HostGiphyInfo& g : m_data->giphy) {
        if (url.IsEmpty() || g.url != url) continue;
        out = g;
        return true;
    }
    return false;
}

int HostMessenger::IsGiphyDownloaded(const WideText& url, int full) {
    Note("Messenger.IsGiphyDownloaded", std::wstring(url.c_str()) + L"," + Num(full));
    for (const HostGiphyInfo& g : m_data->giphy)
        if (!url.IsEmpty() && g.url == url) return (full ? g.fullPath : g.previewPath).IsEmpty() ? 0 : 1;
    return 0;
}

void HostMessenger::GetMessageActions(std::vector<HostMessageAction>& out) {
    Note("Messenger.GetMessageActions");
    out = chat.messageActions;
}

INT_PTR HostMessenger::RunMessageAction(const HostMessageActionRequest& request, WideText& out) {
    Note("Messenger.RunMessageAction", Num(request.kind) + L"," + request.sessionId.c_str() + L"," +
                                           request.messageId.c_str() + L"," + Num(request.value));
    out.Empty();
    return chat.messageActionAnswer;
}

INT_PTR HostMessenger::ReportMessage(const WideText& sessionId, const WideText& messageId, int reason) {
    Note("Messenger.ReportMessage", std::wstring(sessionId.c_str()) + L"," + messageId.c_str() + L"," + Num(reason));
    return chat.messengerCommandAnswer;
}

HostMessenger::WideText HostMessenger::GetSessionDataFolder(const WideText& sessionId) {
    Note("Messenger.GetSessionDataFolder", sessionId.c_str());
    WideText folder;
    auto it = sessionDataFolders.find(sessionId);
    if (it != sessionDataFolders.end())
        folder = it->second;
    else if (!dataFolderRoot.IsEmpty() && !sessionId.IsEmpty() && SessionRecord(sessionId))
        folder = dataFolderRoot + L"\\" + FolderName(sessionId).c_str();
    // Made on first use, as the messenger makes a conversation's folder.
    if (!folder.IsEmpty()) MakeFolders(folder.c_str());
    return folder;
}
