#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "container/IMessageCmdEvent.h"
#include "window/CQUIWindowBaseImpl.h"

// Reported, with the window handle, whenever the dialog's window closes.
constexpr int DLG_CLOSED_NOTICE = 1000;

// The general message and confirmation dialog: an optional icon, a title, a
// description, a first and a cancel button and an optional countdown that
// closes it. What the user chose goes to the sink as a dialog command.
// Settings are written after construction and before InitControls.
class CMessageDlgEx : public CQUIWindowBaseImpl {
public:
    explicit CMessageDlgEx(IMessageCmdEvent* sink) : sink(sink) {}
    ~CMessageDlgEx() override = default;

    UINT GetSkinResId() override { return GetLayoutId(); }
    virtual UINT GetLayoutId() { return 157; }

    void SetTitleId(int id) { titleId = id, titleText = L""; }
    void SetTitleText(const Cmm::CStringT<wchar_t>& text) { titleText = text; }
    void SetDescriptionId(int id) { descriptionId = id, descriptionText = L""; }
    void SetDescriptionText(const Cmm::CStringT<wchar_t>& text) { descriptionText = text; }
    // Applies the settings and sizes the window; once, after the window exists.
    void InitControls() override;
    // The countdown's label: "<first label> (<seconds>)".
    void UpdateCountdownText();

    IMessageCmdEvent* sink;
    int captionId = 0;
    int iconKind = 1;
    int titleId = 0;
    Cmm::CStringT<wchar_t> titleText;
    bool titleMarkup = false;
    int descriptionId = 0;
    Cmm::CStringT<wchar_t> descriptionText;
    bool descriptionMarkup = false;
    int firstButtonId = 6016;
    int cancelButtonId = 6017;
    int firstCommand = -1;
    int cancelCommand = -1;
    UINT_PTR number = 0;
    Cmm::CStringT<wchar_t> text;
    int countdown = 0;
    Cmm::CStringT<wchar_t> linkAddress;
    DWORD titleColor = 0xFF000000;
    DWORD descriptionColor = 0xFF333333;

protected:
    LPCTSTR GetWindowClassName() const override { return L"qChangeNameWndClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogOK() override { OnFirstButton(); }
    void OnDialogCancel() override { OnCancelButton(); }

    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    void OnInitWindow();
    void OnFirstButton();
    void OnCancelButton();
    void Report(int code, UINT_PTR value);
    int SetUpLabel(DuiLib::CLabelUI* label, int id, Cmm::CStringT<wchar_t>& value, bool markup, DWORD color,
                   int width);
    void FitSize(int labelsHeight);

    DuiLib::CControlUI* left_ = nullptr;
    DuiLib::CControlUI* icon_ = nullptr;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* description_ = nullptr;
    DuiLib::CControlUI* option_ = nullptr;
    DuiLib::CButtonUI* first_ = nullptr;
    DuiLib::CButtonUI* firstEx_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
};
