#pragma once

#include "UIlib.h"
#include "contacts/CContactsItemBase.h"

class CContactsDirectoryEventHandler;

// A hint line of the directory (layout 368): a grey text, or a link that
// starts connecting an external contacts source. Deleted by its list.
// UI thread only.
class CContactsHintItem : public CContactsItemBase {
public:
    static constexpr int kLayout = 368;
    static constexpr int kHeight = 40;

    CContactsHintItem(DuiLib::CPaintManagerUI* manager, CContactsDirectoryEventHandler* handler);

    // The text, shown as the link (`link`) or as the plain hint.
    void SetHint(const Text& text, bool link);
    // The link's or the hint label's text.
    Text GetHint(bool link);
    bool IsLinkShown() const;
    // The hint label's tooltip: its text while it is cut.
    void RefreshTooltip();

    // CContactsItemBase: the link's background follows selection and hover.
    void SetSelectedLook(bool selected) override;
    void SetHoverLook(bool hovered) override;

    DuiLib::CLabelUI* GetHintLabel() const { return hint_; }
    DuiLib::CControlUI* GetLink() const { return link_; }

    LPCTSTR GetClass() const override { return L"ContactsHintItem"; }
    void DoInit() override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void HoverItem(bool hover) override;

protected:
    Text BuildAccText() override;

private:
    void PaintLinkBack();
    bool OnLinkNotify(void* param);
    bool OnResize(void* param);

    CContactsDirectoryEventHandler* handler_;
    DuiLib::CContainerUI* inner_ = nullptr;  // "hor_container"
    DuiLib::CLabelUI* hint_ = nullptr;       // "lb_hint"
    DuiLib::CLabelUI* link_ = nullptr;       // "connect_link"
    Text text_;
    bool hooked_ = false;
};
