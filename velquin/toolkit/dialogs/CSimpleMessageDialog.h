#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "container/IMessageCmdEvent.h"
#include "window/CQUIWindowBaseImpl.h"

// A short dialog: an icon, a title, a description (plain or HTML with a
// link) and up to two buttons. Each button and the closing of the window can
// report a dialog command, with the command value and text, to the sink.
class CSimpleMessageDialog : public CQUIWindowBaseImpl {
public:
    explicit CSimpleMessageDialog(CSimpleDlgNotify* sink) : sink_(sink) {}

    UINT GetSkinResId() override { return 816; }
    void InitControls() override;

    // The window text, when `text` is not empty.
    void SetDialogTitleText(const Cmm::CStringT<wchar_t>& text);
    // Title and description; each label shows (and takes the tab) only with a text.
    void SetMessageTitle(const Cmm::CStringT<wchar_t>& text);
    void SetMessageDesc(const Cmm::CStringT<wchar_t>& text);
    // Button texts; a button shows only with a text.
    void SetButtonTexts(const Cmm::CStringT<wchar_t>& cancelText, const Cmm::CStringT<wchar_t>& okText);
    // Description as HTML, its end ellipsis and the link its link opens.
    void SetDescriptionHtml(bool html, bool endEllipsis, const Cmm::CStringT<wchar_t>& linkTarget);
    // 1 draws the OK button red (a destructive choice).
    void SetOkStyle(int style);
    void SetIconImage(const Cmm::CStringT<wchar_t>& image);
    // Lays the dialog out again: icon, tooltip, accessible title, height.
    void Relayout();

    // Commands (-1: none), passed with the value and text to the sink.
    int okCommand = -1;
    int cancelCommand = -1;
    int closeCommand = -1;
    UINT_PTR commandValue = 0;
    Cmm::CStringT<wchar_t> commandText;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qSimpleMessageDialogClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogCancel() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    void Report(int command);
    void OnClick(DuiLib::CControlUI* sender);
    void OpenLink();
    void FitHeightToDescription();
    void PadIconToTopDistance();

    CSimpleDlgNotify* sink_;
    DuiLib::CControlUI* icon_ = nullptr;
    DuiLib::CControlUI* topDistance_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* desc_ = nullptr;
    DuiLib::CButtonUI* ok_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
    int okStyle_ = 0;
    Cmm::CStringT<wchar_t> linkTarget_;
};
