#pragma once

#include "IAccListItemContainerImpl.h"
#include "UIlib.h"
#include "contacts/invite/BuddyDisplayRecord.h"
#include "contacts/invite/IInviteItemSinks.h"

class ISessionService;
class CNewAvatarUI;

// A tile's screen-reader proxy: a list item whose own status is 0 (the
// checked state is in the item's name).
class CAcccInviteBuddyItemProxy : public DuiLib::CAccTileItemProxy {
public:
    using DuiLib::CAccTileItemProxy::CAccTileItemProxy;
    DWORD GetControlStatus() const override { return 0; }
};

// One checkable tile of the invite dialog's contact and room lists (layout
// 234): avatar with presence and the name. Clicking toggles it and tells
// the sink. The dialog creates, reuses and positions the tiles; the list
// owns them.
class CInviteBuddyItemUI : public DuiLib::CTileItemUI, public DuiLib::IAccListItemContainerImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kStateHover = 8;

    // `records` (may be null) and `sink` must outlive the item.
    CInviteBuddyItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                       ISessionService* records, IInviteBuddyItemSink* sink);
    ~CInviteBuddyItemUI() override;

    bool Activate() override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void PaintBkColor(HDC hDC) override;
    DuiLib::CAccProxy* GetAccProxyObject() override;
    // Screen readers read the tile by the name it composes (GetAccName).
    LPVOID GetInterface(LPCTSTR pstrName) override;
    DuiLib::CDuiString GetAccDisplayName() override { return GetAccName().GetString(); }
    // The focus frame of a checked tile in high contrast.
    DWORD GetHighContrastFocusFrameColor() override;
    // High contrast draws a checked tile as selected.
    bool hcsIsSelected() override { return checked_; }
    void SelectTile(bool select) override;

    // Stores the state, updates the look and tells the sink.
    void SetChecked(bool checked);
    bool IsChecked() const { return checked_; }
    void SetId(const Text& id) { id_ = id; }
    const Text& GetId() const { return id_; }
    void SetKind(int kind) { kind_ = kind; }
    int GetKind() const { return kind_; }
    void SetRecordSource(ISessionService* records) { records_ = records; }
    const BuddyDisplayRecord& Display() const { return display_; }

    void RefreshAll();
    void RefreshName(bool reload);
    void RefreshPresence(bool reload);
    void RefreshAvatar(bool reload);
    // The presence state, -1 when unknown.
    int GetPresence();
    // The name, presence, checked state and the name again.
    Text GetAccName();
    void UpdateLook();

private:
    bool ReloadRecord();
    bool OnNameSize(void* param);

    Text id_;
    BuddyDisplayRecord display_;
    ISessionService* records_;
    IInviteBuddyItemSink* sink_;
    int state_ = 0;
    Text accName_;
    DuiLib::CControlUI* background_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    int kind_ = 1;
    bool checked_ = false;
    CAcccInviteBuddyItemProxy* proxy_ = nullptr;
};

// A chosen entry above the list (layout 235): its name and a close button.
class CInviteBuddyNameItemUI : public DuiLib::CContainerUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    CInviteBuddyNameItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                           IInviteBuddyNameItemSink* sink);
    ~CInviteBuddyNameItemUI() override;
    void DoInit() override;

    void SetDisplayName(const Text& name);
    const Text& GetDisplayName() const { return name_; }
    void SetId(const Text& id) { id_ = id; }
    const Text& GetId() const { return id_; }
    void SetKind(int kind) { kind_ = kind; }
    // The chip's size for its name within the room given: text width plus
    // paddings plus 26, 24 high; (0, 0) without the label.
    SIZE EstimateChipSize(int availableWidth, int availableHeight);

private:
    bool OnCloseNotify(void* param);

    Text id_;
    Text name_;
    int kind_ = 0;
    IInviteBuddyNameItemSink* sink_;
    DuiLib::CLabelUI* label_ = nullptr;
    DuiLib::CButtonUI* close_ = nullptr;
};
