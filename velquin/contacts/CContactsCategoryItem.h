#pragma once

#include "UIlib.h"
#include "contacts/CContactsItemBase.h"

class CContactsDirectoryEventHandler;

// A section header of the directory (layout 365): the group's name, its
// member count or, for a custom group (kind 500), an options button while
// hovered or selected, an unread badge, and the expand arrow. A click
// toggles the section. Pooled by the panel (never deleted by its list).
// UI thread only.
class CContactsCategoryItem : public CContactsItemBase {
public:
    static constexpr int kLayout = 365;
    static constexpr int kHeight = 36;
    static constexpr int kCustomGroupKind = 500;

    CContactsCategoryItem(DuiLib::CPaintManagerUI* manager, CContactsDirectoryEventHandler* handler);
    ~CContactsCategoryItem() override;

    // CContactsItemBase.
    void SetText(const Text& name) override;
    Text GetText() override;
    void SetSelectedLook(bool selected) override;
    void Reset() override;

    // The kind the controller gives the section (-1 none; 500 custom group).
    int GetCategoryKind() const { return categoryKind_; }
    void SetCategoryKind(int kind) { categoryKind_ = kind; }
    void SetMemberCount(int count);
    int GetMemberCount() const { return memberCount_; }
    void SetUnread(const Text& text, bool visible);
    Text GetUnreadText() const;
    void SetExpanded(bool expanded);
    bool IsExpanded() const { return expanded_; }
    // Colours and arrow for the state.
    void RefreshLook();
    // A custom group's options button in place of its count.
    void ShowOptionsButton(bool show);
    // Fits the name beside the count, badge and options button.
    void FitName();

    DuiLib::CLabelUI* GetNameLabel() const { return name_; }
    DuiLib::CLabelUI* GetCountLabel() const { return count_; }
    DuiLib::CLabelUI* GetUnreadLabel() const { return unread_; }
    DuiLib::CButtonUI* GetOptionsButton() const { return options_; }

    // DuiLib.
    LPCTSTR GetClass() const override { return L"ContactsCategoryItem"; }
    bool DoNotAutoDestroyMe() const override { return true; }
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void HoverItem(bool hover) override;

protected:
    Text BuildAccText() override;

private:
    void FindControls();
    void Hook(bool on);
    bool OnControlNotify(void* param);
    bool OnNameSize(void* param);

    CContactsDirectoryEventHandler* handler_;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CLabelUI* count_ = nullptr;
    int categoryKind_ = -1;
    DuiLib::CHorizontalLayoutUI* inner_ = nullptr;        // "hor_container"
    DuiLib::CContainerUI* outer_ = nullptr;               // "ver_container_outer"
    DuiLib::CLabelUI* unread_ = nullptr;
    DuiLib::CButtonUI* options_ = nullptr;                // "btn_custom_group_opt"
    bool expanded_ = false;
    int memberCount_ = 0;
    bool hooked_ = false;
};
