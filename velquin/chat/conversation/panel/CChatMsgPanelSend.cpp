// Sending what the compose box holds: text runs, slash commands and the pictures between them.
#include <richole.h>

#include <algorithm>

#include "Cmm/CmmTime.h"
#include "chat/services/ChatPayloads.h"
#include "chat/conversation/compose/ComposeStyleRanges.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/conversation/panel/ComposeObjectReader.h"
#include "chat/conversation/panel/ComposeSendRuns.h"
#include "chat/messages/MessageTextRules.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "container/CHVWndContainer.h"
#include "host/IQumoMessenger.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = CChatMsgPanel::WideText;

// Sent after every text send and after the notice of a refused one.

// "/meet" alone (its blank trimmed away) or followed by a blank.
bool StartsWithCommand(const Text& text, const wchar_t* command) {
    const int length = static_cast<int>(wcslen(command));
    if (text.Left(length) != command) return false;
    return text.GetLength() == length || text[length] == L' ';
}

Text BoxText(DuiLib::CRichEditUI* box) { return Text(box->GetText().GetData()); }

Text Trimmed(Text text) {
    text.Trim();
    return text;
}

void NotifyTextSent(const Text& sessionId) {
    Text id = sessionId;
    SendRecord<NotifyCode::TextSent>(id);
}

// What one run of the compose box hands over (SendTextRun's object value);
// a text given from elsewhere has none and takes the handler's mentions and
// styles as they are.
struct ComposeRunObjects {
    const ComposeRun* run = nullptr;
};

// The panel's own line for a send the messenger cannot take now: shown in
// the list, never sent.
void ShowRefusedSendNotice(CChatMsgPanel& panel) {
    if (panel.AddLocalSystemLine(Cmm::Time::Now().ToTimeT(), LoadResString(200))) panel.KeepNewestInView();
    NotifyTextSent(panel.sessionId);
}

// A typed slash command goes to its owner instead of the conversation; the
// box keeps it when the messenger refuses it.
bool SendSlashCommand(CChatMsgPanel& panel, const Text& trimmed, const Text& word) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return false;
    const Text owner = panel.FindSlashCommandOwner(word);
    Text output;
    if (!service->SendRobotCommand(panel.sessionId, trimmed, output, owner)) return false;
    if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger()) {
        HostSlashCommandRecord record;
        record.ownerId = owner;
        record.text = trimmed;
        messenger->RecordSlashCommand(record);
    }
    panel.composeBox->SetText(L"");
    panel.composeBox->SetFocus();
    return true;
}

// The sent record's mentions, styles and emoji: the run's, or the handler's
// as they stand for a text given from elsewhere.
void FillRanges(CChatMsgPanel& panel, const ComposeRunObjects* objects, ChatMessageItem& record) {
    if (objects && objects->run) {
        record.mentions = objects->run->mentions;
        record.fontStyles = objects->run->styles;
        record.emojiRanges = objects->run->emoji;
    } else {
        std::vector<ComposeMention> mentions;
        panel.inputHandler->GetMentions(mentions);
        record.mentions = ToChatMentions(mentions);
        panel.inputHandler->GetFontStyles(record.fontStyles);
    }
    ClipRecordRanges(record);
}

// The ordinary road: the messenger sends the text; the list shows it at
// once. False when the text did not go out (the notice then shows).
bool SendOrdinaryText(CChatMsgPanel& panel, const Text& text, const ComposeRunObjects* objects) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !GetEmojiHelper() || !panel.inputHandler) return false;
    if (!service->IsMessengerOnline()) {
        ShowRefusedSendNotice(panel);
        return false;
    }
    ChatMessageItem record;
    record.sessionId = panel.sessionId;
    record.body = text;
    record.body.Replace(L"\v", L"\r");
    record.serverTime = Cmm::Time::Now().ToTimeT();
    service->GetMyJid(record.senderJid);
    record.isFromMe = 1;
    record.e2eState = panel.GetSessionEndToEndValue();
    FillRanges(panel, objects, record);
    if (!service->SendTextMessage(panel.sessionId, record.body, record.messageId, record.altMessageId,
                                  record.mentions, record.fontStyles, record.emojiRanges, record.e2eState, Text())) {
        ShowRefusedSendNotice(panel);
        return false;
    }
    MarkMentionsOfEverybody(record, panel.sessionId);
    record.trailing[1] = IsHappyBirthdayText(record.body) ? 1 : 0;  // the emoji-rain flag word
    if (panel.InsertMessageItem(record)) panel.KeepNewestInView();
    NotifyTextSent(panel.sessionId);
    if (record.trailing[1])
        if (CChatMsgController* controller = panel.GetMsgController()) controller->PlayEmojiRain(record.trailing[1]);
    return true;
}

}  // namespace

void CChatMsgPanel::SendComposedMessage() {
    if (RunTypedSlashCommand()) return;
    CommitNewChatRecipients();
    if (IsNewChatMode()) {
        // The text goes once the conversation exists, after the held files.
        sendTextAfterFiles = 1;
        return;
    }
    if (inputHandler) inputHandler->OnSendStarted();
    // The emptied box's change notice has usually reset its format already.
    const unsigned resetsBefore = composeFormatResets;
    SendComposeContent(true);
    if (composeBox && composeFormatResets == resetsBefore && BoxText(composeBox).IsEmpty()) ResetCharFormat();
}

bool CChatMsgPanel::RunTypedSlashCommand() {
    if (!composeBox || !inputHandler) return false;
    const Text text = Trimmed(BoxText(composeBox));
    if (text.IsEmpty()) return false;
    std::vector<ComposeMention> mentions;
    if (StartsWithCommand(text, L"/meet")) {
        inputHandler->GetMentions(mentions);
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
        if (!mentions.empty() && messenger && !messenger->IsChatBlocked(mentions.front().id)) {
            const Text& jid = mentions.front().id;
            messenger->FetchBuddyData(jid, 0);
            IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
            IHostBuddy* buddy = messenger->FindBuddy(jid, 0, 0);
            if (meetings && buddy) {
                if (buddy->IsRoomSystem()) {
                    meetings->StartMeetingWithContact(jid, 3, 0, 0);
                } else if (CMeetingOptionDataModel* options = GetDataModel3()) {
                    meetings->MeetWithSession(jid, 1, options->GetStartWithVideo());
                }
            }
        }
    } else if (StartsWithCommand(text, L"/call")) {
        ptui_sipcall_plugin_manager* plugin = GetSipcallPluginManager();
        if (!plugin || !plugin->IsSipPhoneUsable()) return false;
        inputHandler->GetMentions(mentions);
        if (!mentions.empty()) {
            IPTUIPhoneManager* phone = GetPhoneUIManager();
            if (!phone) return true;
            ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
            const Text& jid = mentions.front().id;
            if (!phone->GetContactPhoneDisplay(jid).IsEmpty() && messenger && !messenger->IsChatBlocked(jid))
                phone->CallContact(jid);
        }
        // A typed number needs the plug-in's dialling by text, which its
        // interface here does not offer: the command is taken, nobody called.
    } else {
        return false;
    }
    inputHandler->ClearMentions();
    inputHandler->ClearFontStyles();
    inputHandler->ClearEmbeddedObjects();
    composeBox->SetText(L"");
    return true;
}

bool CChatMsgPanel::ParseSlashCommand(WideText& command) {
    if (!inputHandler || !composeBox) return false;
    const Text text = BoxText(composeBox);
    if (text.IsEmpty() || text[0] != L'/') return false;
    const int blank = text.FindIndex(L" ");
    if (blank == 1) return false;
    command = blank < 0 ? text : text.Left(blank);
    return MatchesSessionRobotName(command);
}

void CChatMsgPanel::SendComposeContent(bool confirm) {
    if (!composeBox || !inputHandler) return;
    const Text boxText = BoxText(composeBox);
    if (boxText.IsEmpty()) return;
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    if (!service->IsMessengerOnline()) {
        ShowRefusedSendNotice(*this);
        return;
    }
    // The confirmation dialog, when it shows, sends again once confirmed.
    if (confirm && ConfirmMentionAll()) return;

    // Pictures OLE cannot fetch, and objects that are neither emoji nor
    // bitmaps, are left out.
    std::map<int32_t, HBITMAP> bitmaps;
    const std::vector<ComposeSegment> segments = ReadComposeSegments(composeBox, inputHandler, boxText, bitmaps);
    int32_t handedUpTo = 0;  // box position up to which everything went out
    bool refused = false;
    for (const ComposeSegment& segment : segments) {
        if (segment.picture) {
            auto entry = pastedImageMap.find(segment.objectId);
            SendImageObject(entry == pastedImageMap.end() ? Text() : entry->second, bitmaps[segment.position],
                            Text());
            handedUpTo = segment.position + 1;
            continue;
        }
        if (Trimmed(segment.run.text).IsEmpty()) {
            handedUpTo = segment.run.boxEnd;
            continue;
        }
        ComposeRunObjects run{&segment.run};
        if (!SendTextRun(segment.run.text, reinterpret_cast<INT_PTR>(&run))) {
            refused = true;
            break;
        }
        handedUpTo = segment.run.boxEnd;
    }
    for (auto& bitmap : bitmaps) ::DeleteObject(bitmap.second);

    if (refused) {
        // What went out leaves the box; the rest stays with its pictures,
        // mentions and styles for the user to send again.
        if (handedUpTo > 0) {
            composeBox->SetSel(0, handedUpTo);
            composeBox->ReplaceSel(L"", false);
        }
        return;
    }
    // Emptied in one change of the text services: SetText selects all,
    // replaces and places the caret, three selection changes, each with its
    // caret, invalidation and selection notice. The box goes back to its
    // default format, and its undo starts empty.
    composeBox->TxSendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), nullptr);
    composeBox->SetFocus();
    inputHandler->ClearMentions();
    inputHandler->ClearFontStyles();
    inputHandler->ClearEmbeddedObjects();
    inputHandler->ResetObjectIds();
    pastedImageMap.clear();
    pastedImageCounter = 1000;
    KillPanelTimer(kTimerComposeChanged);
    if (paintManager) paintManager->SendNotify(this, L"asyncop_userinputchanage", 0, reinterpret_cast<LPARAM>(this), true);
}

// Only the panel's own walk knows what its object value points at: a value
// from another caller is never followed.
void CChatMsgPanel::SendTextMessage(const WideText& text, INT_PTR /*objects*/) { SendTextRun(text, 0); }

bool CChatMsgPanel::SendTextRun(const WideText& text, INT_PTR objects) {
    if (!messageList || !composeBox || text.IsEmpty()) return false;
    const Text trimmed = Trimmed(text);
    if (trimmed.IsEmpty()) return false;
    CChatSessionService* service = GetChatSessionService();
    if (!service) return false;
    if (service->IsRobot(sessionId)) {
        Text command;
        if (!ParseSlashCommand(command)) {
            // The robot's own command word leads what the user wrote.
            const Text prefix = GetRobotCommandPrefix();
            command = prefix.IsEmpty() ? Text() : prefix + L" " + trimmed;
        } else {
            command = trimmed;
        }
        Text output;
        service->SendRobotCommand(sessionId, command, output, sessionId);
    } else {
        Text word;
        const bool command = composeChangedFlag == 2 || (composeChangedFlag == 0 && ParseSlashCommand(word));
        if (command && !IsOwnConversation()) {
            if (word.IsEmpty()) {
                const int blank = trimmed.FindIndex(L" ");
                word = blank < 0 ? trimmed : trimmed.Left(blank);
            }
            return SendSlashCommand(*this, trimmed, word);
        }
    }
    return SendOrdinaryText(*this, text, reinterpret_cast<const ComposeRunObjects*>(objects));
}

void CChatMsgPanel::OnComposeTextChanged() {
    if (!composeBox || !wholeInput) return;
    const Text trimmed = Trimmed(BoxText(composeBox));
    bool holdsInput = !trimmed.IsEmpty();
    if (!holdsInput) {
        if (IRichEditOle* ole = composeBox->GetRichEditOle()) {
            holdsInput = ole->GetObjectCount() > 0;
            ole->Release();
        }
    }
    if (holdsInput) {
        if (!restoringDraft) typingStartTime = Cmm::Time::MM_Svr_Now() / 1000;
        SyncTypingTimeToChatList(true);
        if (paintManager) paintManager->SendNotify(this, L"asyncop_userinputchanage", 3, 0, true);
        KillPanelTimer(kTimerComposeChanged);
        SetPanelTimer(kTimerComposeChanged, 5000);
    } else {
        if (inputHandler) inputHandler->ClearFontStyles();
        if (!previousComposeText.IsEmpty()) ResetCharFormat();
        SyncTypingTimeToChatList(false);
        KillPanelTimer(kTimerComposeChanged);
        if (paintManager)
            paintManager->SendNotify(this, L"asyncop_userinputchanage", 2, reinterpret_cast<LPARAM>(this), true);
    }
    const int heightBefore = wholeInput->GetHeight();
    ResizeInputArea();
    if (CHVWndContainer::GetInstance().IsAtListVisible() && wholeInput->GetHeight() < heightBefore &&
        !jumpTimers[4])
        jumpTimers[4] = SetThreadTimer(50, this);
    composeChangedFlag = 0;
    previousComposeText = trimmed;
}
