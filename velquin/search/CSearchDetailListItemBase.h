#pragma once

#include "UIlib.h"

// Base of the rows that stand among a message hit's lines (the hit row and
// the comment expander row): a list row that builds its own layout, makes
// the avatar and list controls of it, hears the notifications of the parts
// it names (HearNotificationsOf) and follows hover and selection.
class CSearchDetailListItemBase : public DuiLib::CListContainerElementUI,
                                  public DuiLib::IDialogBuilderCallback,
                                  public DuiLib::INotifyUI {
public:
    // `manager` may be null: the row then hears nothing.
    explicit CSearchDetailListItemBase(DuiLib::CPaintManagerUI* manager);
    ~CSearchDetailListItemBase() override;

    virtual void OnSelected(bool selected) = 0;
    virtual const wchar_t* GetSkinFile() { return L""; }
    virtual unsigned GetSkinResourceId() { return 0; }
    // Finds the row's controls; run by the toolkit's initialisation.
    virtual void InitControls() = 0;
    // The pointer came onto the row (true) or left it.
    virtual void SetHot(bool hot) = 0;

    // DuiLib.
    void DoInit() override;
    void HoverItem(bool bHover) override;
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;
    // "NewAvatarUI" and "ListEx" only.
    DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;

protected:
    // Notify hears `part`'s notifications (null: nothing); once however
    // often it is asked.
    void HearNotificationsOf(DuiLib::CControlUI* part);

    DuiLib::CPaintManagerUI* paintManager_ = nullptr;

private:
    bool OnPartNotify(void* param);
};
