#pragma once

#include <oleacc.h>

#include "UIlib.h"

class CLabelRichEditUI;

// The accessibility object of a label rich edit: a static text (or the
// edit's own role), whose text is the full text before any shortening.
class CAccLabelEditProxy : public DuiLib::CAccEditProxy {
public:
    explicit CAccLabelEditProxy(CLabelRichEditUI* owner);
    // CHILDID_SELF as VT_I4: the custom role when it lies in 1-64, else
    // ROLE_SYSTEM_STATICTEXT. CO_E_OBJNOTCONNECTED without control,
    // E_INVALIDARG for a null result.
    HRESULT get_accRole(VARIANT child, VARIANT* role);
    // An empty value for CHILDID_SELF, E_INVALIDARG otherwise.
    HRESULT get_accValue(VARIANT child, BSTR* value);
    DuiLib::CDuiString GetControlText() const;
    void Detach() { label_ = nullptr; }

private:
    CLabelRichEditUI* label_;
};

// A read-only rich edit that behaves like a label ("LabelRichEdit"): its
// text can be selected, it can size itself to its text ("autowidth") or cut
// its text with "..." and show the whole as tooltip ("autotooltip"), and
// Ctrl+C with everything selected copies the whole text.
class CLabelRichEditUI : public DuiLib::CRichEditUI, public DuiLib::IMessageFilterUI {
public:
    CLabelRichEditUI();
    ~CLabelRichEditUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetText(LPCTSTR pstrText) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    DuiLib::CAccProxy* GetAccProxyObject() override;
    // The edit's message filter: Ctrl+C.
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    // The text as last set, before any shortening.
    DuiLib::CDuiString GetFullText() const { return fullText_; }
    // The role given by "customize_acc_role" ("link", "statictext" or a
    // number), 0 for none.
    DWORD GetCustomAccRole() const { return customRole_; }

protected:
    void FitWidth();
    void Shorten();
    void Adjust();

    bool autoWidth_ = false;
    bool autoTooltip_ = false;
    DuiLib::CDuiString fullText_;
    DWORD customRole_ = 0;
    bool adjusting_ = false;
};

// A label rich edit whose context menu opens from Shift+F10 and from a
// right click on it (a context-menu event, sent on as "menu").
class CRichEditWithCopyMenuUI : public CLabelRichEditUI {
public:
    ~CRichEditWithCopyMenuUI() override;
    LPCTSTR GetClass() const override;
    // Right clicks reach the edit through its window's message filters.
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

protected:
    void RaiseContextMenu(POINT at);

private:
    DuiLib::CPaintManagerUI* filterManager_ = nullptr;
};

// A copy-menu rich edit that can look and act like a link.
class CLinkRichEditUI : public CRichEditWithCopyMenuUI {
public:
    LPCTSTR GetClass() const override;
    // On: link notifications, the link look (underlined while hot) and the
    // "link" role; off: the plain look and the "statictext" role.
    void SetLinkMode(bool on);
    bool IsLinkMode() const { return linkMode_; }
    void DoEvent(DuiLib::TEventUI& event) override;
    void OnSysColorChanged() override;

private:
    bool linkMode_ = false;
    bool hot_ = false;
};
