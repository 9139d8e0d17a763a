#pragma once

#include <windows.h>

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "contacts/CCheckTextConflictSink.h"
#include "contacts/CContactsDirectoryDataSource.h"
#include "contacts/CContactsDirectoryEventHandler.h"
#include "host/IContactsIntegration.h"
#include "notification/INotifcationHandler.h"

class CContactsBuddyItem;
class CContactsCategoryItem;
class CContactsDetailController;
class CContactsDirectoryModel;
class CContactsDirectoryPanel;
class IHostBuddy;
class IHostBuddyGroup;
struct SessionMembersRecord;
struct ContactsSectionState;

// The directory tab of the contacts page (child 10829 of the page
// controller): one list of sections, each a category row over the contacts
// of one group, built from the messenger's buddy groups and the local
// groups, paged 100 rows at a time, kept current from the messenger's
// notifications, and held back while the tab is hidden. The view is a
// CContactsDirectoryPanel; the state that survives rebuilds lives in the
// CContactsDirectoryModel. UI thread only.
class CContactsDirectoryController : public CPTUIControllerBase,
                                     public CContactsDirectoryEventHandler,
                                     public CContactsDirectoryDataSource,
                                     public INotifcationHandler,
                                     public Cmm::CTimerProc,
                                     public CCheckTextConflictSink,
                                     public ns_3rd_contacts_integration::IContactsIntegrationEventListener {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using TextList = std::vector<Text>;

    // Rows a section lists per page.
    static constexpr unsigned kPageRows = 100;
    // Starred contacts whose presence is kept subscribed at most.
    static constexpr size_t kStarredSubscriptions = 50;
    static constexpr UINT kLoadMoreMs = 1000;    // timer A
    static constexpr UINT kVisibleRowsMs = 500;  // timer B
    static constexpr UINT kStarredMs = 1000;     // timer C

    // `parent` is the page controller (not owned).
    explicit CContactsDirectoryController(CPTUIControllerBase* parent);
    // Unsubscribes, drops its queued calls, takes its listener off the
    // contacts-integration directory, deletes the model, then kills timers
    // C, B and A.
    ~CContactsDirectoryController() override;

    // ---- CPTUIControllerBase ----
    // "CustomizeHoverList" makes the directory's list.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t) override { return nullptr; }
    // Builds the panel once (null without paint manager) and binds it;
    // attaches the custom-group options menu to the window.
    void* CreateView(DuiLib::CPaintManagerUI* manager) override;
    void* GetView() override;

    // ---- CContactsDirectoryEventHandler ----
    // Kind 1 forgets the view; kind 3 runs a ContactsCommand (value: the
    // custom group's id for 84-86).
    void OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) override;
    void OnCategoryToggle(int index, int categoryKind, const Text& groupId) override;
    void ShowDetail(int index, const Text& buddyId) override;
    void OnItemHover(int index, bool hovered) override;
    void OnItemSelect(int index, bool selected) override;
    void OnListScroll() override;
    void OnBuddyMenu(int index, const Text& buddyId, int byKeyboard, int byRightClick, int sessionFolded) override;
    void OnBuddyChat(int index) override;
    void OnBuddySession(int index) override;
    void OnBuddyMeet(int index, int withVideo) override;
    void OnBuddyPhone(int index) override;
    void OnBuddyEmail(int index) override;
    void OnRequestAccept(int index) override;
    void OnRequestIgnore(int index) override;
    void OnCategoryOptions(int index, const Text& groupId) override;
    void OnKeyboardSelect(int index) override;

    // ---- CContactsDirectoryDataSource ----
    // 1 for a room system; else the user's start-with-video option (1
    // without it).
    int GetMeetWithVideo(int index) override;

    // ---- INotifcationHandler, CTimerProc ----
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // ---- CCheckTextConflictSink (custom groups) ----
    bool IsNameTaken(const Text& name) override;

    // ---- IContactsIntegrationEventListener ----
    // The directory lists no section of the integration: a load changes
    // nothing; additions, updates and a clearing go on to the SIP-call
    // plug-in.
    void OnContactsLoaded(int success, const ns_3rd_contacts_integration::IntegrationContactList& contacts) override;
    void OnContactAdded(int success, const Text& context,
                        const ns_3rd_contacts_integration::IntegrationContact& contact) override;
    void OnContactUpdated(int success, const Text& context,
                          const ns_3rd_contacts_integration::IntegrationContact& contact) override;
    // By display name (with its fallback), without regard to case.
    bool IsContactBefore(const ns_3rd_contacts_integration::IntegrationContact& first,
                         const ns_3rd_contacts_integration::IntegrationContact& second) override;
    int OnContactsCleared() override;

    // ---- for the page controller and the add-contact window ----
    // The tab became current: a pending rebuild runs, else pending groups
    // are refreshed and the selected contact is shown again.
    void ApplyPendingChanges();
    // Selects the contact's row in the type-0 section (expanding it first).
    void SelectContact(const Text& id);

    // ---- list assembly ----
    // With `defer` while the view is hidden only marks a rebuild pending.
    void RefreshDirectory(bool defer);
    // With `defer` while the view is hidden only remembers the ids.
    void UpdateGroups(const TextList& groupIds, bool defer);
    void Rebuild();
    void BuildSections(const std::vector<IHostBuddyGroup*>& custom, const std::vector<IHostBuddyGroup*>& main);
    CContactsCategoryItem* AddSection(int kind, IHostBuddyGroup* group, const Text& caption, int count);
    void ExpandSection(IHostBuddyGroup* group, int kind, int index, bool appendPage);
    void CollapseSection(int kind, const Text& groupId, int index);
    void RefillSection(const Text& groupId, int kind, int index);
    void RemoveSections(const TextList& groupIds, bool removeRows);
    // Rows a section shows after its member count became `total` (pages of
    // 100; a partly filled last page stays partly filled). Stores the total.
    static unsigned PageSize(ContactsSectionState& state, unsigned total);
    IHostBuddyGroup* FindGroupById(const Text& id);
    // Kills and starts timers A (1000 ms) and B (500 ms).
    void RestartTimers();

    // ---- rows ----
    void FillBuddyRow(CContactsBuddyItem* row);
    // A member's row: id, group, request mode, contents, avatar id, mark.
    void PrepareMemberRow(CContactsBuddyItem* row, const Text& jid, const Text& groupId, int kind);
    void SetRowRequestMode(CContactsBuddyItem* row, int kind);
    void UpdateRowActions(int index, bool active);
    void UpdateRequestButtons(int index, bool active);
    void UpdateSessionMark(CContactsBuddyItem* row);

    // ---- visible rows ----
    void LoadMoreVisible();
    void RefreshVisibleRows();
    void SubscribeVisiblePresence();
    void RequestVisibleBuddyInfo();
    void RefillVisibleRows(const TextList& ids);
    void UpdateVisiblePresence(const TextList& ids);
    void UpdateAllVisiblePresence();
    void UpdateVisibleSessionMarks(const std::set<Text>* ids);

    // ---- requests ----
    void ReloadRequests();
    void SetRequestBadge(CContactsCategoryItem* row, int count);
    void ClearRequestBadge(int index);
    void ShowRequestToast();
    void ShowRequestResultToast(const Text& id, int result);
    // Deferred: the system sections (type 50, 61, starred, default, company).
    void RefreshSystemSections();

    // ---- custom groups ----
    void OnCustomGroupEvent(const SessionMembersRecord& record);
    void ShowCustomGroupResultTip(const SessionMembersRecord& record);
    void RemoveFromCustomGroups(TextList ids);

    // ---- tests ----
    CContactsDirectoryPanel* GetPanel() const { return view; }
    CContactsDirectoryModel* GetModel() const { return model; }
    UINT_PTR GetTimerA() const { return timerA; }
    UINT_PTR GetTimerB() const { return timerB; }
    UINT_PTR GetTimerC() const { return timerC; }

    // An id that names an ordinary contact: a pending one, or one the
    // messenger knows that is neither a room system nor of kind 8.
    static bool IsOrdinaryBuddyId(const Text& id);

private:
    void OnCommand(int command, INT_PTR value);
    void OnCustomGroupCommand(int command, const Text& groupId);
    CContactsDetailController* GetDetailController() const;
    void ShowDetailState(int state);
    // Detail state 5 with rows in the list, else 3.
    void ShowDirectoryDetailState();
    Text SelectedBuddyId() const;
    void ShowSelectedContactAgain();
    bool CountListedContacts();
    void CollectGroupsA(std::vector<IHostBuddyGroup*>& custom, std::vector<IHostBuddyGroup*>& main);
    void CollectGroupsB(std::vector<IHostBuddyGroup*>& custom, std::vector<IHostBuddyGroup*>& main);
    void AddRoomSystemSection();
    void AddMainSections(const std::vector<IHostBuddyGroup*>& main);
    void AddStarredSection();
    void AddRequestSection();
    void AddAppsSection();
    void RestoreSelection();
    void FillIdOnlyRow(CContactsBuddyItem* row, const Text& id, const Text& groupId);
    void UpdateGroupsNow(const TextList& groupIds);
    bool RefreshSectionRow(int index, const Text& id);
    void ReselectAfterUpdate(const TextList& groupIds);
    void UpdateMeetTooltip(int index);
    void OnMembersAdded(const Text& groupId, const TextList& ids);
    void OnMembersRemoved(const Text& groupId, const TextList& ids);
    void OnStarChanged(const Text& id);
    void OnRequestsArrived();
    void OnGroupsChangedSet(const TextList& groupIds);
    void ReloadContactsIntegration();
    void PostRemoveFromCustomGroups(const TextList& ids);
    // Takes this controller's listener off the contacts-integration
    // directory.
    void StopContactsIntegration();
    template <class F>
    void ForEachVisibleBuddyRow(F&& f);

    CContactsDirectoryPanel* view = nullptr;
    CContactsDirectoryModel* model = nullptr;
    UINT_PTR timerA = 0;
    UINT_PTR timerB = 0;
    UINT_PTR timerC = 0;
    // The contacts-integration directory this controller listens to, while
    // it does (the host's; not owned).
    ns_3rd_contacts_integration::IContactsIntegrationDirectory* integration = nullptr;
};
