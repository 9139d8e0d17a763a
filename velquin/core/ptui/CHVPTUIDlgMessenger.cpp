// Dialog commands acting on the messenger's sessions and messages: remove,
// name, flag, share, resend, add, reply, answer and public-room joins. The
// messenger and every object on the path are looked up per command; a
// missing one skips the action.
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/IPTUIChatManager.h"
#include "dialogs/CSimpleModifyDialog.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"

using namespace sinknotify;
using ns_qumo_messager::IQumoMessenger;

bool CHVPTUI::RunMessengerDlgCommand(int code, UINT_PTR value, const WideText& text) {
    IQumoMessenger* messenger = hostApi_->GetMessenger();
    WideText out;
    switch (code) {
    case DlgCmd::RemoveSession: RemoveSessionCommand(text); break;
    case DlgCmd::ClearSessionHistory: ClearSessionHistoryCommand(text); break;
    case DlgCmd::FlagSession: FlagSessionCommand(text); break;
    case DlgCmd::ShareFile: ShareFileCommand(text); break;
    case DlgCmd::ResendSession: return ResendCommand(text);
    case DlgCmd::AddSession:
        if (messenger) messenger->AddSessions({text});
        break;
    case DlgCmd::JoinPublicRoom: JoinPublicRoomCommand(); break;
    case DlgCmd::ReplyMessage:
        // Raised by the modify dialog: value points to its result record
        // (command value and the accepted text), which the dialog owns.
        if (value && messenger)
            messenger->ReplyMessage(text, reinterpret_cast<const SimpleModifyResult*>(value)->text, out);
        break;
    case DlgCmd::AnswerMessage:
        if (messenger) messenger->AnswerMessage(text, out);
        break;
    default: break;
    }
    return true;
}

void CHVPTUI::RemoveSessionCommand(const WideText& id) {
    IQumoMessenger* messenger = hostApi_->GetMessenger();
    if (!messenger) return;
    if (messenger->IsSessionFlagged(id)) messenger->ClearSessionFlag(id, 0);
    messenger->RemoveSession(id);
    Post(NotifyCode::SessionListReloaded);
}

void CHVPTUI::ClearSessionHistoryCommand(const WideText& id) {
    IQumoMessenger* messenger = hostApi_->GetMessenger();
    ns_qumo_messager::qSessionInfo session;
    if (id.IsEmpty() || !messenger || !messenger->FindSession(id, session)) return;
    const WideText copy = id;
    SendRecord<NotifyCode::HistoryCleared>(copy);
    if (messenger->IsSessionSynced(id)) OnSessionsSynced();
}

void CHVPTUI::FlagSessionCommand(const WideText& id) {
    IQumoMessenger* messenger = hostApi_->GetMessenger();
    ns_qumo_messager::qSessionInfo session;
    if (id.IsEmpty() || !messenger || !messenger->FindSession(id, session)) return;
    if (!messenger->SetSessionFlag(id, 1, 1)) return;
    Post(NotifyCode::SessionListChanged);
    if (IPTUIChatManager* chat = GetChatUIManager()) chat->OpenSession(id, 1);
}

// The text holds a file id and a session id separated by the first U+0000.
void CHVPTUI::ShareFileCommand(const WideText& packed) {
    const wchar_t* begin = packed.GetString();
    const int length = packed.GetLength();
    int split = 0;
    while (split < length && begin[split] != L'\0') ++split;
    if (split >= length) return;
    const WideText fileId(begin, split);
    const WideText target(begin + split + 1, length - split - 1);
    IHVFileObjectProvider* files = hostApi_->GetFileObjectProvider();
    if (fileId.IsEmpty() || target.IsEmpty() || !files) return;
    WideText shareId;
    files->ShareFile(fileId, std::set<WideText>{target}, shareId);
}

bool CHVPTUI::ResendCommand(const WideText& id) {
    IQumoMessenger* messenger = hostApi_->GetMessenger();
    ns_qumo_messager::qSessionInfo session;
    if (id.IsEmpty() || !messenger || !messenger->FindSession(id, session)) return false;
    std::vector<WideText> members;
    messenger->GetSessionMembers(id, members);
    const uint64_t options = messenger->GetSessionOptions(id) | 0x20;
    int64_t request = 0;
    const int result = messenger->ResendMessages(id, session.name, members, request, options);
    const WideText copy = id;
    SendRecord<NotifyCode::MessageResent>(copy, result);
    return true;
}

void CHVPTUI::JoinPublicRoomCommand() {
    IPTUIChatDataManager* data = GetChatSubManager3();
    const WideText key = data ? data->GetJoiningRoomKey() : WideText();
    IQumoMessenger* messenger = hostApi_->GetMessenger();
    ns_qumo_messager::IQumoPublicRoomSearch* search = messenger ? messenger->GetPublicRoomSearch() : nullptr;
    if (key.IsEmpty() || !search) return;
    search->SetSink(this);
    search->JoinByKey(key);
}
