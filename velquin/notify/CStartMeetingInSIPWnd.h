#pragma once

#include "Cmm/CmmString.h"
#include "container/SipPromptRequest.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// The prompt shown when a start would collide with the SIP-call plug-in's
// call: two lines chosen by the request's kind, a confirm button that hangs
// the call up and carries the request out, and an abort button that drops
// it. When the SIP call ends by itself (notification 235) the request is
// carried out without the user. A request of the meeting process (kind 5)
// is always answered: confirmed, aborted, or declined on the first close or
// destroy that finds it unanswered. The container owns the object and
// replaces it at every opening. UI thread only.
class CStartMeetingInSIPWnd : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    CStartMeetingInSIPWnd();
    // Declines a still unanswered meeting-process request; unsubscribes.
    ~CStartMeetingInSIPWnd() override;

    UINT GetSkinResId() override { return GetLayoutId(); }
    virtual UINT GetLayoutId() { return 546; }

    // Copies the request and shows its texts.
    virtual void SetRequest(const SipPromptRequest& request);
    // The plug-in's own request (kind 6): its id, text and flag.
    virtual void SetPluginRequest(const Cmm::CStringT<char>& pluginId, const Cmm::CStringT<wchar_t>& text, int flag);
    // The plug-in's request with two texts (kind 7).
    virtual void SetPluginRequestEx(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second);
    // Sets the two lines of the current kind and the accessible title; only
    // once both labels exist.
    virtual void UpdateTexts();

    // INotifcationHandler: 235 (the SIP call changed) and 76 (close request).
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    const SipPromptRequest& Request() const { return request_; }
    bool IsConfirmed() const { return confirmed_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"qStartMeetingInSIPWndClass"; }
    UINT GetClassStyle() const override { return CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogCancel() override { PostMessage(WM_CLOSE); }
    void InitControls() override;

private:
    void OnConfirm();
    void OnAbort();
    void PerformAction();
    void StartMeeting();
    void ConfirmPluginRequest();
    void ConfirmPluginRequestEx();
    // Answers the meeting process's request once (kind 5 only); the request
    // is forgotten whether or not the host took the answer.
    void AnswerRequest(int accept);
    void ResetRequest();
    void Close();

    SipPromptRequest request_;
    Cmm::CStringT<char> pluginId_;
    Cmm::CStringT<wchar_t> pluginText_;
    int pluginFlag_ = 1;
    Cmm::CStringT<wchar_t> pluginFirst_;
    Cmm::CStringT<wchar_t> pluginSecond_;
    bool confirmed_ = false;

    DuiLib::CLabelUI* firstLine_ = nullptr;
    DuiLib::CLabelUI* secondLine_ = nullptr;
    DuiLib::CButtonUI* confirm_ = nullptr;
    DuiLib::CButtonUI* abort_ = nullptr;
};
