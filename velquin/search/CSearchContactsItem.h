#pragma once

#include "Cmm/CmmString.h"
#include "IAccListItemContainerImpl.h"
#include "UIlib.h"

class CHighlightLabel;
class CNewAvatarUI;
class CSearchContactsItemEventHandler;

// A person, group or channel of the search view's contacts tab (layout
// 401): avatar, the name with the typed keyword marked, the external mark,
// a detail line, the available-alert bell, and chat, meet, phone and more
// buttons the controller offers while the row is hovered or selected. It
// reports to the controller's contact handler with its list index.
// UI thread only.
class CSearchContactsItem : public DuiLib::CListContainerElementUI,
                            public DuiLib::IDialogBuilderCallback,
                            public DuiLib::IAccListItemContainerImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    enum Kind { kPerson = 0, kChannel = 1, kGroup = 2, kSelf = 3 };
    static constexpr int kLayout = 401;
    static constexpr int kHeight = 48;

    // `handler` is borrowed (the controller); null: the row reports nothing.
    CSearchContactsItem(DuiLib::CPaintManagerUI* manager, int kind, CSearchContactsItemEventHandler* handler);
    ~CSearchContactsItem() override;

    LPCTSTR GetClass() const override { return L"CSearchContactsItem"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    // While selected or hovered the buttons take the new colours' images
    // (the selected variants in high contrast).
    void OnSysColorChanged() override;
    void HoverItem(bool bHover) override;
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;
    // "NewAvatarUI" and "HighlightLabel" only.
    DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;
    // Name, presence text and the external mark.
    DuiLib::CDuiString GetAccDisplayName() override;

    Text GetSearchItemId() const { return id_; }
    void SetSearchItemId(const Text& id) { id_ = id; }
    int GetKind() const { return kind_; }

    // The name label and the avatar's display name (SetName and GetName
    // are the control's own).
    void SetContactName(const Text& text);
    Text GetContactName() const;
    void SetExternal(int flag);
    void SetAvatarName(const Text& text);
    void SetAvatarText(const Text& text);
    void SetAvatarImage(const Text& path);
    void SetAvatarColor(const Text& text);
    void SetPresence(int state);
    void SetDetailText(const Text& text);
    void ShowDetail(bool show);
    void SetHighlightKeyword(const Text& keyword);
    void SetChatAction(bool visible, bool enabled);
    void SetMeetAction(bool withVideo, bool visible, bool enabled);
    void SetPhoneAction(bool visible, bool enabled);
    void SetMoreAction(bool visible);
    // Hidden while the pointer is over the row, else shown for an alert.
    void UpdateAlertBell();
    bool IsActionFocused() const;
    bool IsHotRow() const { return hot_; }

    // The tooltip id of the meet button: none unless shown and usable; by
    // account type 0 meet with or without video, type 2 (unless option 16)
    // invite.
    static int MeetTooltipId(bool visibleAndEnabled, bool withVideo, int accountType, int accountOption);

    CNewAvatarUI* GetAvatar() const { return avatar_; }
    CHighlightLabel* GetNameLabel() const { return name_; }
    DuiLib::CControlUI* GetExternalMark() const { return external_; }
    DuiLib::CLabelUI* GetDetailLabel() const { return detail_; }
    DuiLib::CControlUI* GetAlertBell() const { return bell_; }
    DuiLib::CButtonUI* GetChatButton() const { return chat_; }
    DuiLib::CButtonUI* GetMeetButton() const { return meet_; }
    DuiLib::CButtonUI* GetPhoneButton() const { return phone_; }
    DuiLib::CButtonUI* GetMoreButton() const { return more_; }
    DuiLib::CControlUI* GetBackground() const { return background_; }

private:
    void FindControls();
    void Hook(bool on);
    bool OnButtonNotify(void* param);
    bool OnLabelSize(void* param);
    int RowIndex() const { return GetIndex(); }
    void ApplyBackground(bool hovered);
    void ApplyButtonImages(bool selectedLook);
    // The name's tooltip: a channel's cut text, a group's member names.
    void UpdateNameTooltip();

    Text id_;
    int kind_;
    CSearchContactsItemEventHandler* handler_;
    CNewAvatarUI* avatar_ = nullptr;
    CHighlightLabel* name_ = nullptr;
    DuiLib::CControlUI* external_ = nullptr;
    DuiLib::CLabelUI* detail_ = nullptr;
    DuiLib::CControlUI* bell_ = nullptr;
    DuiLib::CButtonUI* chat_ = nullptr;
    DuiLib::CButtonUI* meet_ = nullptr;
    DuiLib::CButtonUI* phone_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    DuiLib::CControlUI* background_ = nullptr;
    Text accessibleText_;
    bool hooked_ = false;
    bool hot_ = false;
    bool meetWithVideo_ = true;
    DWORD highlightColour_ = 0;
};
