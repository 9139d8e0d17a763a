#pragma once

#include <array>

#include "Cmm/CmmString.h"
#include "chat/page/FindNamedControl.h"
#include "window/CQUIWindowBaseImpl.h"

class CHtmlRichEditUI;

// What a rich message box shows.
struct RichMsgBoxParams {
    Cmm::CStringT<wchar_t> title;
    Cmm::CStringT<wchar_t> body;
    Cmm::CStringT<wchar_t> hint;
    Cmm::CStringT<wchar_t> linkAddress;
    Cmm::CStringT<wchar_t> okText;
    Cmm::CStringT<wchar_t> cancelText;
    bool bodyIsHtml = true;
    bool hintAsLink = false;
    int width = 560;  // logical
};

// A fixed-width message box: a title, a body (HTML with links, or plain
// text), a hint or link line and two buttons. It grows with its body up to
// 350 logical pixels; a longer body scrolls in a bordered 300-pixel box. The
// box is dragged by its background. Links open in the browser (web
// addresses only).
class RichMsgBox : public CQUIWindowBaseImpl {
public:
    static constexpr UINT kLayout = 2117;
    static constexpr int kMaxPlainBody = 350;
    static constexpr int kScrollingBody = 300;

    UINT GetSkinResId() override { return kLayout; }
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override;
    void OnDialogCancel() override;
    // The buttons' answers; nothing here.
    virtual void OnCancel() {}
    virtual void OnOK() {}

    void SetParams(const RichMsgBoxParams& params) { params_ = params; }
    const RichMsgBoxParams& GetParams() const { return params_; }
    // Fills the controls and sizes the window; nothing unless all six
    // controls exist.
    void ApplyParams();
    void UpdateAccessibleTitle();
    void FitToContent();
    CHtmlRichEditUI* GetBody() const { return body_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"qRichMsgBoxClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The six controls, each with its name in the layout.
    std::array<NamedControlSlot, 6> Controls();
    bool HasAllControls() { return AllNamedControlsFound(Controls()); }
    LRESULT HitTest(LPARAM lParam);

    CHtmlRichEditUI* body_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* hint_ = nullptr;
    DuiLib::CLabelUI* link_ = nullptr;
    DuiLib::CControlUI* cancel_ = nullptr;
    DuiLib::CControlUI* ok_ = nullptr;
    Cmm::CStringT<wchar_t> addressToOpen_;
    RichMsgBoxParams params_;
};
