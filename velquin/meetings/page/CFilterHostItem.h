#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

class IMenuFilterHostItemSink;

// The row at the top of the meetings list through which the user picks
// whose meetings are listed (layout 480, height 24): a title, the chosen
// host's name and a drop-down mark on a panel that acts as a button. The
// row itself is neither hovered nor selected. UI thread only.
class CFilterHostItem : public DuiLib::CListContainerElementUI {
public:
    static constexpr int kLayout = 480;
    static constexpr int kHeight = 24;
    static constexpr DWORD kPanelNormal = 0xFFFFFFFF;
    static constexpr DWORD kPanelHot = 0xFFF7F7FA;
    static constexpr DWORD kPanelPushed = 0xFFE7F1FD;

    // `sink` is the page controller (not owned; may be null).
    CFilterHostItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                    IMenuFilterHostItemSink* sink);
    ~CFilterHostItem() override;

    void DoInit() override;
    // The row reacts to no event of its own.
    void DoEvent(DuiLib::TEventUI&) override {}
    // Shows `title` as the host's name and fits the panel to both texts.
    void SetHostName(const Cmm::CStringT<wchar_t>& title);
    void Detach() { sink_ = nullptr; }
    DuiLib::CControlUI* GetHostPanel() const { return panel_; }
    DuiLib::CLabelUI* GetHostNameLabel() const { return name_; }

private:
    void FindControls();
    bool OnPanelEvent(void* param);
    void RequestMenu();
    void RefreshAccName();
    void PaintPanelState();

    IMenuFilterHostItemSink* sink_;
    DuiLib::CPaintManagerUI* manager_;
    DuiLib::CControlUI* line_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CControlUI* dropdown_ = nullptr;
    DuiLib::CControlUI* panel_ = nullptr;
    DuiLib::CControlUI* blankLeft_ = nullptr;
    DuiLib::CControlUI* blankRight_ = nullptr;
    UINT panelState_ = 0;
    bool found_ = false;
};
