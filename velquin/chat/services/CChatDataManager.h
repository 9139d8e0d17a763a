#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "chat/services/FontStyleRanges.h"
#include "chat/services/IEmojiDataManager.h"
#include "chat/services/IPTUIChatDataManager.h"
#include "chat/services/ISessionEditInputHandler.h"

class ISessionService;
class CChatDataManager;

// A pending request to open a chat (from a link): with the buddy's JID or
// an e-mail address, for the account it was made for.
struct ChatLaunchRequest {
    Cmm::CStringT<wchar_t> jid;
    Cmm::CStringT<wchar_t> accountId;
    Cmm::CStringT<wchar_t> extra;
    int32_t accountType = 102;
    Cmm::CStringT<wchar_t> email;
};

// The chat UI manager's data manager, or null.
CChatDataManager* GetChatDataManager();

// The signed-in user's folder in the per-user data folder (special folder
// 5, then the user's id), created when `create` is set; empty without the
// messenger or the user's own buddy. No trailing backslash.
Cmm::CStringT<wchar_t> GetChatUserFolder(bool create);

// The chat side's local state: the per-user settings file ("client.config"
// in the folder of the user's JID), per-session flags, the compose box's
// clipboard snapshot, pending dialog texts, file icons and the marketplace
// tooltip counter. UI thread only; the settings file is read and written on
// each call.
class CChatDataManager : public IPTUIChatDataManager,
                         public ISessionEditInputHandler::CopyPasteDelegate,
                         public IEmojiDataManager {
public:
    CChatDataManager() = default;
    ~CChatDataManager() override = default;

    // IPTUIChatDataManager
    int GetAppValueB() override;
    bool IsFileServiceState1() override;
    int GetAppValueA() override;
    bool IsMessengerFeatureA() override;
    bool IsMessengerModeTwo() override;
    bool IsFileRestricted() override;
    bool IsFileTransferPending(const Text& sessionId) override;
    bool IsMessengerFeatureE() override;
    void SetMessengerFeatureF(int value) override;
    bool IsMessengerFeatureG() override;
    bool IsMessengerFeatureB() override;
    bool IsMessengerFeatureC() override;
    bool IsMessengerFeatureD() override;
    bool IsPolicyMode2() override;
    bool IsScreenshotAvailable() override;
    bool IsAccountFeatureAllowed() override;
    bool IsPolicy161Set() override;
    int SetPolicy161() override;
    void ApplyNotifyMode(int mode) override;
    void ApplyDndScheduleText(const Text& text) override;
    void ApplySettingB(int value) override;
    void GetFileIconAttr(Text& out, const Text& fileName, int kind) override;
    void SetDesktopBlockAllType(int type) override;
    void SetDoNotDisturbParam(const Text& param) override;
    void SetMuteInCall(bool mute) override;
    Text GetJoiningRoomKey() override { return joiningRoomKey_; }
    void SetJoiningRoomKey(const Text& key) override { joiningRoomKey_ = key; }
    Text GetPendingRoomKey() override { return pendingRoomKey_; }
    void StoreRoomRequest(const RoomRequestRecord& record) override { roomRequest_ = record; }
    void LoadRoomRequest(RoomRequestRecord& record) override { record = roomRequest_; }
    void ClearPendingGroupText() override { pendingGroupText_.Empty(); }
    Text GetPromptText(int index) override;
    void SetChatDataFlag(int value) override { chatDataFlag_ = value; }
    void SetSessionFlag(const Text& sessionId, int flag) override;
    void SetChatTextScale(int64_t value) override { chatTextScale_ = value; }

    // CopyPasteDelegate
    void RememberCopiedEmoji(const EmojiIdentitySet& emoji) override;
    void ForgetCopiedEmoji() override { copiedEmoji_.clear(); }
    bool GetCopiedEmoji(EmojiIdentitySet& out) override;

    // IEmojiDataManager
    void SetEmojiFlag(int value) override { emojiFlag_ = value; }
    int GetEmojiFlag() override { return emojiFlag_; }
    void SetDownloadReminder(int value) override;
    int GetDownloadReminder() override { return downloadReminder_; }

    // Start-up: the threads setting, the emoji download reminder and the
    // marketplace count.
    void LoadSettings();
    void LoadMarketplaceCount();

    // The settings file; empty without messenger or the user's own buddy
    // (then reads give their defaults and writes are skipped).
    Text GetChatConfigPath();
    Text ReadLastSession();
    void SaveLastSession(const Text& sessionId);
    int ReadChatListWidth();
    void SaveChatListWidth(int width);
    int ReadEditBoxHeight();
    void SaveEditBoxHeight(int height);
    int ReadDownloadReminder();
    int GetDownloadReminderAtLoad() const { return downloadReminderAtLoad_; }

    // The chat list's stored theme value (1 light, 2 deep dark, other dark)
    // and the flag the list's third-category add button sets when it closes
    // the app-template editor.
    int GetListThemeSetting() const { return listThemeSetting_; }
    void SetListThemeSetting(int value) { listThemeSetting_ = value; }
    bool GetAppTemplateHint() const { return appTemplateHint_; }
    void SetAppTemplateHint(bool on) { appTemplateHint_ = on; }

    // Flags per session ("<flag> - <session id>", compared exactly).
    bool GetSessionFlag(const Text& sessionId, int flag) const;
    void ClearSessionFlag(const Text& sessionId, int flag);
    // The texts dialog command 39 reads.
    void SetPendingDlgStrings(const Text& sessionId, const Text& messageId);
    // The compose box's clipboard snapshot.
    void SetCopiedText(const Text& text, const FontStyleMap& styles);
    void ClearCopiedText();
    const Text& GetCopiedText() const { return copiedText_; }
    const FontStyleMap& GetCopiedStyles() const { return copiedStyles_; }
    // Ids in progress.
    void AddPendingId(const Text& id);
    bool HasPendingId(const Text& id) const;
    void RemovePendingId(const Text& id);

    // A new folder for a code snippet: "CodeSnippet\<GUID>" in the user's
    // folder; empty without messenger or the user's own buddy.
    Text MakeCodeSnippetTempFolder();
    int GetPolicy160Value();
    // The retention record's integers 7 and 8 as one 64-bit value; false
    // when the messenger has none or all eight are 0.
    bool GetMessengerSlot215Value(int64_t& out);
    // The notice about messages kept only for a while; `shown` becomes 1
    // when there is one to show.
    Text& BuildOutdatedMessagesNotice(Text& out, int& shown);
    // No chat settings object, or its view position is 1.
    bool IsHostSlot26StateOne();
    void MigrateViewMessagePos();
    bool IsThreadDataEnabled();
    bool IsThreadReplyDisabled();
    bool IsEmojiReactionDisabled();
    // The emoji picker's extra tabs, as the host messenger reports them;
    // without a messenger there are no extras.
    bool IsEmojiExtrasAvailable();
    bool IsCustomEmojiDisabled();
    bool IsGifSearchEnabled();
    // User setting 162 from the thread data, and back.
    void SyncThreadSetting();
    void ApplyThreadSettingFromPolicy(ISessionService* service);
    void SaveThreadSetting(ISessionService* service);
    // Set while thread data is being synced from the server; conversations
    // shown meanwhile take their thread counts as synced.
    bool IsThreadSyncing() const { return threadSyncing_; }
    void SetThreadSyncing(bool syncing) { threadSyncing_ = syncing; }
    // Whether the messenger's data has been synced since sign-in; open
    // conversations reload their idle pages and thread counts only then.
    bool IsMessengerDataSynced() const { return messengerDataSynced_; }
    void SetMessengerDataSynced(bool synced) { messengerDataSynced_ = synced; }

    // Set while directory answers (107) belong to the add-contact window's
    // search; conversations then leave them alone.
    bool IsSearchResultFlagSet() const { return searchResultFlag_; }
    void SetSearchResultFlag(bool set) { searchResultFlag_ = set; }

    // The chat text scale (percent, policy 232): read once, then kept here.
    bool IsChatScaleUnread() const { return chatScaleUnread_; }
    int GetChatScale() const { return static_cast<int>(chatTextScale_); }
    void SetChatScale(int percent) {
        chatTextScale_ = percent;
        chatScaleUnread_ = false;
    }
    // A group made from a selection whose session is not known yet (its
    // default name); the group-created notice opens it and clears this.
    bool HasPendingGroupCreation() const { return !pendingGroupText_.IsEmpty(); }
    void SetPendingGroupCreation(const Text& name) { pendingGroupText_ = name; }

    // Contact requests and the marketplace tooltip.
    void SetContactRequestFlags(int a, int b) {
        contactRequestA_ = a;
        contactRequestB_ = b;
    }
    int GetContactRequestFlag(int which) const { return which == 0 ? contactRequestA_ : contactRequestB_; }
    void SetMarketplaceTooltipShown() { marketplaceTooltipShown_ = 1; }
    int IsMarketplaceTooltipShown() const { return marketplaceTooltipShown_; }
    int GetMarketplaceTooltipCount() const { return marketplaceTooltipCount_; }
    void SetMarketplaceTooltipCount(int count) { marketplaceTooltipCount_ = count; }
    // Non-zero keeps the main frame from showing the outdated-messages notice.
    int noticeSuppressed = 0;
    // Reset when the chat stops.
    int noticeValueA = 0;
    int noticeValueB = 0;
    // Texts other chat parts keep here: the ids of the group requests made
    // from this client (A, B) and the JID waiting for a contact lookup (D).
    Text textA;
    Text textB;
    Text textC;
    Text textD;
    // The chat a link asked to open before sign-in, taken (and cleared) once
    // the user is signed in.
    ChatLaunchRequest TakeChatLaunchRequest() {
        ChatLaunchRequest request = chatLaunchRequest;
        chatLaunchRequest = ChatLaunchRequest();
        return request;
    }
    ChatLaunchRequest chatLaunchRequest;
    // Up while a full-screen presentation covers the screen (the notification
    // app bar keeps it).
    bool fullScreenPresentation = false;
    // Channels the user handed over and leaves once the hand-over is done:
    // an id is kept once (any case).
    void AddPendingLeave(const Text& channelId) {
        if (channelId.IsEmpty()) return;
        for (const Text& id : pendingLeaves)
            if (id.CompareNoCase(channelId) == 0) return;
        pendingLeaves.push_back(channelId);
    }
    std::vector<Text> pendingLeaves;

private:
    int ReadIniInt(const wchar_t* section, const wchar_t* key, int fallback);
    void WriteIniInt(const wchar_t* section, const wchar_t* key, int value);

    int downloadReminderAtLoad_ = 0;
    std::vector<Text> pendingIds_;
    std::map<Text, int> iconIndexByExt_;
    EmojiIdentitySet copiedEmoji_;
    std::set<Text> sessionFlags_;
    int listThemeSetting_ = 0;
    bool appTemplateHint_ = false;
    int downloadReminder_ = 1;
    int emojiFlag_ = 1;
    int contactRequestA_ = 0;
    int contactRequestB_ = 0;
    int marketplaceTooltipShown_ = 0;
    int marketplaceTooltipCount_ = 0;
    Text pendingDlgSessionId_;
    Text pendingDlgMessageId_;
    Text copiedText_;
    FontStyleMap copiedStyles_;
    // Kept for the module core.
    Text joiningRoomKey_;
    Text pendingRoomKey_;
    Text pendingGroupText_;
    RoomRequestRecord roomRequest_;
    int chatDataFlag_ = 0;
    bool threadSyncing_ = false;
    bool messengerDataSynced_ = false;
    bool searchResultFlag_ = false;
    int64_t chatTextScale_ = 0;
    bool chatScaleUnread_ = true;
};
