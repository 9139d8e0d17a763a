#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "menu/IDrawMenu.h"
#include "notification/INotifcationHandler.h"

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}
class CChatMsgInfoPanel;
class CChatMsgInfoModel;
class CChatMsgInfoClassifiedTagItem;
class CChatMsgInfoItemBase;
class CChatSessionService;
class CChatMsgInfoStarredMessagesList;
class CChatMsgInfoSharedFileItem;
class CChatMsgInfoSharedImageWall;
class IHostChatSession;
class FileShareTimes;
struct SessionTimeMarkRecord;
struct ChatMessageItem;

// The info side panel's event handler: the panel's own buttons and the
// sinks of its rows.
class CChatMsgInfoPanelEventHandler : public CPTUIEventHandlerBase,
                                      public IChatMsgInfoClassifiedTagItemSink,
                                      public IChatMsgInfoGroupMemberItemSink,
                                      public IChatMsgInfoNotificationsItemSink,
                                      public IChatMsgInfoMoreOptionItemSink,
                                      public IChatMsgInfoViewAllItemSink,
                                      public IChatMsgInfoAccEventSink {
public:
    void OnViewEvent(int /*event*/, int32_t /*param1*/, INT_PTR /*param2*/, BOOL* /*handled*/) override {}
    // The star button: stars or unstars the session.
    virtual void ToggleSessionStar() = 0;
    // "btn_close": the conversation hides the panel.
    virtual void CloseInfoPanel() = 0;
};

// The info panel's data source: every getter keeps the base's answer.
class CChatMsgInfoPanelDataSource : public CPTUIDataSourceBase {};

// The controller of a conversation's info side panel (child 10017 of the
// conversation's controller): the collapsible sections that describe the
// session (profile, description, members, shared images and files, starred
// messages, notification settings, more options), the rows in them and the
// actions they offer. Sections are built only when expanded; a refresh
// rebuilds one section. Every operation does nothing when the panel or a
// collaborator it needs is missing. UI thread only.
class CChatMsgInfoController : public CPTUIControllerBase,
                               public CChatMsgInfoPanelEventHandler,
                               public CChatMsgInfoPanelDataSource,
                               public INotifcationHandler,
                               public ISharePanel,
                               public IDrawMenuSink {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Sections show at most this many member, file and thumbnail rows.
    static const int kMemberRowLimit = 20;
    static const int kMediaRowLimit = 30;
    // The host is asked for shared files and images in pages of this size.
    static const int kMediaPageSize = 40;

    explicit CChatMsgInfoController(CPTUIControllerBase* parent = nullptr);
    ~CChatMsgInfoController() override;

    // CPTUIControllerBase.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t /*id*/) override { return nullptr; }
    // Stores the paint manager, creates the panel once and binds it on
    // every call; returns the panel.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    // The panel is going (the view tree destroys it, possibly before this
    // controller): forget it.
    void OnPanelDestroyed(CChatMsgInfoPanel* panel) {
        if (view == panel) view = nullptr;
    }
    CChatMsgInfoPanel* GetPanel() const { return view; }
    // The panel moved to another paint manager: the rows built from now on
    // take it.
    void SetPaintManager(DuiLib::CPaintManagerUI* manager) { paintManager = manager; }
    CChatMsgInfoModel* GetModel() const { return model; }
    // The session the panel shows (empty without a panel).
    Text GetSessionId() const;

    // CChatMsgInfoPanelEventHandler.
    void ToggleSessionStar() override;
    void CloseInfoPanel() override;
    void OnClassifiedTagClicked(int kind) override;
    void OnMemberItemClicked(const Text& id) override;
    void OnChatClicked(const Text& id) override;
    void OnMeetClicked(const Text& id) override;
    void OnPhoneClicked(const Text& id) override;
    void OnAddContactClicked(const Text& id) override;
    void OnMoreClicked(const Text& id, POINT position) override;
    bool IsContextMenuShowing() override;
    void OnNotifyLevelChanged(int level) override;
    void OnShowUnreadBadgeChanged(bool checked) override;
    void OnMoreOptionClicked(int type) override;
    void OnViewAllClicked(int section) override;
    bool OnItemKeyDown(wchar_t key, int rowIndex) override;
    void OnItemFocusChanged(bool focused) override;

    // ISharePanel.
    bool CancelFileRequest(const Text& requestId, const Text& fileId) override;
    void ShareFileHere(const void* fileRecord) override;
    void ShareFile(const Text& fileId) override;
    bool DownloadFile(const Text& fileId, const Text& path, Text& requestId) override;
    bool RequestThumbnail(const Text& fileId, Text& requestId) override;
    void OnFileRemovedFromSession(const Text& sessionId, const Text& fileId) override;

    // IDrawMenuSink: the member context menu's commands.
    void OnMenuCommand(int command) override;
    void OnMenuItemHover(int /*id*/) override {}
    void OnMenuItemLeave(int /*id*/) override {}
    void OnSubMenuOpening(int /*id*/) override {}

    // INotifcationHandler.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // What the conversation's controller calls.
    // Shows a session: the panel takes its id, then the header and every
    // section header are built again. Shown again, the same session keeps
    // its open sections open (built from what they hold) and the keyboard
    // in its notification settings.
    void ShowSession(const Text& sessionId);
    // The session changed at the host: what the panel keeps of it is read
    // again, then ShowSession.
    void ReloadSession(const Text& sessionId);
    // A group change named the members that joined (or left) the shown
    // group: the reload it causes re-places only them.
    void MembersChanged(const Text& groupId, const std::vector<Text>& ids, bool joined);
    // The header text and the private-channel tag.
    void UpdateHeader();
    // Every section header again, collapsed, after the add-members row.
    void RebuildAll();
    void UpdateMemberCountTitle(const Text& groupId, bool refresh);
    // Rebuilds an expanded section without fetching again.
    void RefreshSection(int kind);
    // The add-members row at 0; the next row index (1 when added, else 0).
    int AddAddMembersRow();
    bool IsAddMembersRowShown() const;
    void RemoveSectionRows(int kind, int index);
    // Builds a section's rows from `index` on; `fetch` asks the host again
    // first (shared media and starred messages). The next free index.
    int BuildSectionRows(int index, bool fetch, int kind);
    // The panel's list scrolled.
    void OnPanelScrolled();

    // Section headers.
    int AddSectionHeader(int kind, int index);
    Text GetSectionTitle(int kind);
    void UpdateSectionAccName(int kind);

    // Members.
    // The shown group's members in display order, each once (kept in the
    // model between rebuilds and brought up to date with the changes
    // reported since; empty without a group or model). Valid until the next
    // call.
    const std::vector<Text>& GetSortedMemberIds();
    // How many members the panel counts (titles, names, view-all text and
    // options alike): the distinct ids of GetSortedMemberIds.
    int CountMembers();
    bool CompareMembersByName(const Text& a, const Text& b);
    void PublishMemberIds(const std::vector<Text>& ids);
    void RefreshMemberPresence(const Text& id);
    void RefreshMemberInfo(const Text& id);

    // Shared media and starred messages.
    INT_PTR FetchSharedFiles(const Text& sessionId);
    INT_PTR FetchSharedImages(const Text& sessionId);
    bool FetchStarredMessages(const Text& sessionId);
    int BuildImageRows(int index);
    int BuildFileRows(int index);
    int BuildStarredRows(int index);
    bool IsFileListed(const Text& fileId);
    bool IsFileSharedInSession(const Text& fileId);

    // Options.
    // The option codes the session offers, ascending.
    std::vector<int> GetMoreOptionCodes();
    int GetNotificationChoice();

    // The pending requests (empty: none outstanding).
    Text filesRequestId;
    Text imagesRequestId;
    Text starredRequestId;

private:
    // Row building by section.
    int BuildProfileRows(int index);
    int BuildDescriptionRows(int index);
    int BuildMemberRows(int index);
    int BuildNotificationRows(int index);
    int BuildMoreOptionRows(int index);
    // Inserts a row; false (and the row deleted) when the panel refuses it.
    bool InsertRow(CChatMsgInfoItemBase* row, int kind, int rowType, int index);
    int AddBottomLine(int kind, int index);
    int AddEmptyRow(int kind, int stringId, int index);
    int AddLoadingRow(int kind, int index);
    int AddViewAllRow(int kind, int index);
    int AddOlderItemsTip(int kind, int index);
    // A section's rows removed and built again with `fetch`.
    void ReopenSection(int kind, bool fetch);
    // The sections whose headers are open, top to bottom.
    std::vector<int> ExpandedSections();
    // The first row of `rowType` in an open section `kind`; null when none.
    CChatMsgInfoItemBase* SectionRow(int kind, int rowType);
    // Opens a collapsed section again with the rows it holds (nothing when
    // it is open or not shown).
    void ReopenCollapsedSection(int kind);
    bool IsMyself(const Text& id);
    bool IsSession(const Text& id) const;
    bool IsSectionExpanded(int kind);
    CChatMsgInfoStarredMessagesList* FindStarredList();
    // While the panel rebuilds the starred section's rows, its message rows
    // are set aside and shown again: only messages that changed get new
    // rows. What is set aside and not shown again goes when the rebuild
    // ends (DropSetAsideStarredList).
    void SetStarredListAside();
    void DropSetAsideStarredList();
    // The same for the shared files' rows and the images' wall: a file row
    // goes back in place of a new one for the same file and conversation,
    // the wall when it shows the same images in the same order.
    void SetMediaRowsAside();
    void DropSetAsideMediaRows();
    CChatMsgInfoSharedFileItem* TakeSetAsideFileRow(const Text& fileId, const Text& sessionId);
    // The record of the starred message of that time: the kept one, else
    // filled from the session's message and kept; null without the message.
    std::shared_ptr<const ChatMessageItem> StarredRecordOf(CChatSessionService& service, IHostChatSession& session,
                                                           int64_t time);
    // A message changed (or went): its kept starred record is dropped, so
    // the next build fills it again.
    void OnStarredMessageChanged(NotifyCode code, UINT_PTR data, INT_PTR value);
    HWND GetPaintWindow() const;

    // Notes in the kept member order what a notification says changed.
    void MarkMemberOrderChanges(NotifyCode code, UINT_PTR data, INT_PTR value);
    // Events of the shared media and starred sections.
    void OnFileQueryAnswer(UINT_PTR data, INT_PTR value);
    void OnFileEvent(UINT_PTR data, INT_PTR value);
    void OnShareItemState(NotifyCode code, UINT_PTR data, INT_PTR value);
    void OnStarredChanged(const SessionTimeMarkRecord* change);
    void OnStarredFetched(UINT_PTR data, INT_PTR value);
    void OnMediaExpired(UINT_PTR data, INT_PTR value);
    // A changed or shared file joins (or leaves) a section's keys.
    void AddFileToSections(const Text& fileId, bool refill);
    void RemoveFileFromSections(const Text& fileId);
    // One page of the session's shared files or images into the model.
    INT_PTR FetchMediaPage(const Text& sessionId, bool images);
    // IsFileListed for a file object in hand (borrowed; null is not listed)
    // in the session of `times`, with the file's share time the test read.
    bool IsFileObjectListed(void* file, FileShareTimes& times, int64_t& shareTime);
    // A file that IsFileListed joins the shared files under its share time.
    void AddListedFile(const Text& fileId, const Text& sessionId, FileShareTimes& times);
    void RunMoreOptionAction(int code);
    // The options of a one-to-one conversation (unsorted).
    void AddPersonOptionCodes(const Text& session, std::vector<int>& codes);
    // Auto-accept turned on or off; the option's row follows.
    void SwitchAutoAccept(bool on);

    CChatMsgInfoPanel* view = nullptr;  // owned by the view tree
    CChatMsgInfoStarredMessagesList* setAsideStarred = nullptr;  // owned while set aside
    std::map<Text, CChatMsgInfoSharedFileItem*> setAsideFiles;    // by SharedFileKeySet::IndexKey; owned while set aside
    CChatMsgInfoSharedImageWall* setAsideWall = nullptr;          // owned while set aside
    CChatMsgInfoModel* model = nullptr;
    DuiLib::CPaintManagerUI* paintManager = nullptr;
};
