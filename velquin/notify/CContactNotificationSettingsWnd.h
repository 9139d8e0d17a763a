#pragma once

#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "notify/CNotificationSettingsWndBase.h"

namespace DuiLib {
class CRichEditUI;
}

// Told by the rows of the contact settings list what the user ticks, and
// asked for ticks not saved yet.
class IContactNotificationSettingsItemSink {
public:
    virtual ~IContactNotificationSettingsItemSink() {}
    virtual void OnCheckChanged(const Cmm::CStringT<wchar_t>& id, bool checked) = 0;
    // False when nothing is pending for the id.
    virtual bool QueryPendingCheck(const Cmm::CStringT<wchar_t>& id, bool& checked) = 0;
    // Whether the id has a setting of its own, as stored when the list was
    // last rebuilt.
    virtual bool IsStoredException(const Cmm::CStringT<wchar_t>& id) = 0;
};

// One row: a contact with its check box, a separator or an information text.
class CContactNotificationSettingsItem : public DuiLib::CListContainerElementUI {
public:
    static constexpr UINT kLayout = 801;
    enum Mode { kContactRow = 0, kSeparatorRow = 1, kNothingToList = 2, kNothingMatches = 3 };

    explicit CContactNotificationSettingsItem(DuiLib::CPaintManagerUI* manager);

    void SetSink(IContactNotificationSettingsItemSink* sink) { sink_ = sink; }
    void SetId(const Cmm::CStringT<wchar_t>& id) { id_ = id; }
    const Cmm::CStringT<wchar_t>& GetId() const { return id_; }
    void Update(int mode);
    // A contact row with the name and external mark already looked up.
    void UpdateContact(const Cmm::CStringT<wchar_t>& name, bool external);
    int GetMode() const { return mode_; }
    DuiLib::CCheckBoxUI* CheckBox() const { return check_; }
    DuiLib::CLabelUI* NameLabel() const { return name_; }
    DuiLib::CControlUI* ExternalSign() const { return external_; }
    DuiLib::CLabelUI* InfoLabel() const { return info_; }

    void DoEvent(DuiLib::TEventUI& event) override;
    bool Activate() override;
    bool Select(bool select = true, bool triggerEvent = true) override;

private:
    void FillContact(const Cmm::CStringT<wchar_t>& name, bool external);
    bool OnCheckNotify(void* param);
    void ApplyBackground(bool hot);
    void Toggle();

    IContactNotificationSettingsItemSink* sink_ = nullptr;
    Cmm::CStringT<wchar_t> id_;
    int mode_ = -1;
    DuiLib::CControlUI* contactPart_ = nullptr;
    DuiLib::CCheckBoxUI* check_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CControlUI* external_ = nullptr;
    DuiLib::CControlUI* separatorPart_ = nullptr;
    DuiLib::CControlUI* infoPart_ = nullptr;
    DuiLib::CLabelUI* info_ = nullptr;
};

// The contacts with a notification setting of their own: those already in
// the host's list first (ticked), then the other contacts a search finds.
// Ticks collect as pending additions and removals that "btn_save" sends in
// one request; a reset panel empties the list. The search box searches the
// local contacts at once and the company directory after a pause.
class CContactNotificationSettingsWnd : public CNotificationSettingsWndBase,
                                        public IContactNotificationSettingsItemSink,
                                        public Cmm::CTimerProc {
public:
    static constexpr UINT kLayout = 800;
    static constexpr UINT kSearchPauseMs = 500;
    static constexpr int kMaxRowsPerList = 200;

    CContactNotificationSettingsWnd();
    ~CContactNotificationSettingsWnd() override;

    // Rebuilds the list for a search text; the number of rows used.
    virtual int Rebuild(const Cmm::CStringT<wchar_t>& text);
    virtual void ShowCentered();

    void OnCheckChanged(const Cmm::CStringT<wchar_t>& id, bool checked) override;
    bool QueryPendingCheck(const Cmm::CStringT<wchar_t>& id, bool& checked) override;
    bool IsStoredException(const Cmm::CStringT<wchar_t>& id) override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // What tests and the figures program look at.
    const std::vector<Cmm::CStringT<wchar_t>>& PendingAdditions() const { return toAdd_; }
    const std::vector<Cmm::CStringT<wchar_t>>& PendingRemovals() const { return toRemove_; }
    bool IsSearching() const { return searching_; }
    UINT_PTR SearchTimer() const { return searchTimer_; }
    DuiLib::CRichEditUI* SearchBox() const { return searchBox_; }
    DuiLib::CListUI* List() const { return list_; }
    CContactNotificationSettingsItem* Row(int index) const;
    int RowsUsed() const { return rowsUsed_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPContactNotificationSettingsWndClass"; }
    UINT GetSkinResId() override { return kLayout; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    using TextList = std::vector<Cmm::CStringT<wchar_t>>;
    Cmm::CStringT<wchar_t> BoxText() const;
    void OnSearchTextChanged();
    void ShowSearchingState();
    void TakeDirectoryResults(const Cmm::CStringT<wchar_t>& key);
    int FillRows(int index, const TextList& ids);
    // A contact a search lists, with what its buddy told.
    struct ListedContact {
        Cmm::CStringT<wchar_t> id;
        Cmm::CStringT<wchar_t> sortName;
        Cmm::CStringT<wchar_t> rowName;
        bool external;
    };
    int FillListedRows(int index, const std::vector<const ListedContact*>& contacts);
    // The candidate of `id` as a search lists it, or null when it is not
    // listable; known from an earlier rebuild until a notice drops it.
    const ListedContact* Candidate(IHostMessenger& messenger, const Cmm::CStringT<wchar_t>& id);
    // Forgets what earlier rebuilds read from the host.
    void DropKnownContacts();
    void UpdateSaveButton();
    void Save();
    void ConfirmReset();
    void StopSearchTimer();
    void ClearControls();

    DuiLib::CLabelUI* tips_ = nullptr;
    DuiLib::CRichEditUI* searchBox_ = nullptr;
    DuiLib::CLabelUI* listTitle_ = nullptr;
    DuiLib::CControlUI* searchingPanel_ = nullptr;
    DuiLib::CControlUI* searchingGif_ = nullptr;
    DuiLib::CListUI* list_ = nullptr;
    DuiLib::CControlUI* saveButton_ = nullptr;
    DuiLib::CControlUI* confirmReset_ = nullptr;

    TextList toAdd_;
    TextList toRemove_;
    UINT_PTR searchTimer_ = 0;
    Cmm::CStringT<wchar_t> searchText_;
    TextList directoryResults_;
    // The stored exception ids, read once per rebuild for every row.
    std::set<Cmm::CStringT<wchar_t>> storedExceptions_;
    // What the last rebuild read: the host's list as it was, and the stored
    // contacts with their names in lower case; valid until a notice above.
    TextList storedIds_;
    std::vector<std::pair<Cmm::CStringT<wchar_t>, std::wstring>> storedContacts_;
    std::set<Cmm::CStringT<wchar_t>> storedContactIds_;
    bool storedValid_ = false;
    // Each id a search met, with its listed contact (empty id: not listable);
    // typed letters search mostly the same contacts again.
    std::unordered_map<std::wstring, ListedContact> knownCandidates_;
    bool searching_ = false;
    // The searching animation starts at the next paint: its timer is no
    // part of the keystroke that shows the rows.
    bool searchingGifWanted_ = false;
    int rowsUsed_ = 0;
};
