#pragma once

#include "search/quick/CSearchListItemBase.h"
#include "search/quick/QuickSearchPlan.h"

class CNewAvatarUI;
class CSearchItemUIDataSource;

// A contact, group or special session of the quick search (layout 381):
// avatar with presence, the name (with a group's member count), the external
// mark and the alert bell. The data source is the controller (not owned).
class CSearchSessionItem : public CSearchListItemBase, public DuiLib::IDialogBuilderCallback {
public:
    static constexpr int kLayout = 381;
    static constexpr int kHeight = 40;

    CSearchSessionItem(DuiLib::CPaintManagerUI* manager, CSearchItemUIEventHandler* handler,
                       CSearchItemUIDataSource* dataSource);

    LPVOID GetInterface(LPCTSTR name) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;

    // Takes a result's kind, id, name and member count.
    void SetResult(const QuickSearchResult& result);
    const Text& GetId() const { return GetKey(); }
    int GetKind() const { return kind_; }
    Text GetRowName() const;
    void SetRowName(const Text& name);
    void SetCanChat(bool canChat) { canChat_ = canChat; }
    bool CanChat() const { return canChat_; }
    int GetMemberCount() const { return memberCount_; }
    void SetMemberCount(int count);
    void SetExternal(bool external);
    bool IsExternalShown() const;

    // Avatar, presence badge, name colour and alert bell from the services.
    void RefreshAvatar();
    void RefreshAlertBell();
    void RefreshAccessibleName();
    // The member count beside the name (for a count of at least 1).
    void LayoutMemberCount();
    void RefreshColors() override;
    DuiLib::CLabelUI* GetNameLabel() const { return name_; }

protected:
    void RefreshHoverReturn() override;

private:
    void RefreshBuddyAvatar();

    CSearchItemUIDataSource* dataSource_;
    int kind_ = QuickSearchResult::kContact;
    int memberCount_ = 0;
    bool canChat_ = true;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CLabelUI* count_ = nullptr;
    DuiLib::CControlUI* nameColumn_ = nullptr;
    DuiLib::CControlUI* external_ = nullptr;
    DuiLib::CControlUI* bell_ = nullptr;
};
