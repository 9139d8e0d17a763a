#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "window/CQUIWindowBaseImpl.h"

namespace DuiLib {
class CRichEditUI;
}

// Asks for the user name and password of a proxy that wants them. However
// the window closes it hands the proxy's host and port, the typed user name
// and password and whether the user cancelled to the host, once, and keeps
// nothing of them. It stays top-most while open. The window container
// keeps one object for the whole run and makes its window again when asked.
class CProxySettingWndEx : public CQUIWindowBaseImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 205;
    static constexpr UINT_PTR kKeepOnTopTimer = 100;
    static constexpr UINT kKeepOnTopMs = 1000;

    UINT GetSkinResId() override { return kLayout; }
    // Shows the request: the host (with ":" and the port unless it is 0)
    // and the message. Nothing before the window exists.
    virtual void SetProxyInfo(const Text& host, const Text& message, int port);
    // The OK button is enabled exactly when both boxes hold text.
    void Validate();
    // Hands the typed credentials to the host (nothing without the window,
    // the host or either box).
    void SubmitCredentials();
    // Covers again whatever top-most window lies over the window's centre.
    void KeepOnTop();

    const Text& Host() const { return host_; }
    int Port() const { return port_; }
    const Text& Message() const { return message_; }
    bool IsCancelled() const { return cancelled_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPProxySettingWndCls"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override {}
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }

private:
    void ForgetControls();

    Text host_;
    int port_ = 0;
    Text message_;
    bool cancelled_ = false;
    DuiLib::CLabelUI* hostInfo_ = nullptr;
    DuiLib::CLabelUI* userNameLabel_ = nullptr;
    DuiLib::CRichEditUI* userName_ = nullptr;
    DuiLib::CLabelUI* passwordLabel_ = nullptr;
    DuiLib::CRichEditUI* password_ = nullptr;
    DuiLib::CLabelUI* settingInfo_ = nullptr;
    DuiLib::CButtonUI* ok_ = nullptr;
    DuiLib::CButtonUI* cancel_ = nullptr;
};
