#pragma once

#include "window/CQUIWindowBaseImpl.h"

class IGroupMeetingConfirmSink;

// The confirmation before a meeting starts with every member of a group
// chat: a title, an information line, accept and decline. It starts nothing
// and never closes itself: it tells its sink (not owned) what the user chose
// while it is shown, and the sink hides it. The window container replaces
// it at the next opening. UI thread only.
class CGroupMeetingConfirmWnd : public CQUIWindowBaseImpl {
public:
    // `infoFlag` chooses the information line; `passFlag` goes back to the
    // sink on accept.
    CGroupMeetingConfirmWnd(IGroupMeetingConfirmSink* sink, int infoFlag, int passFlag)
        : sink_(sink), infoFlag_(infoFlag ? 1 : 0), passFlag_(passFlag ? 1 : 0) {}
    ~CGroupMeetingConfirmWnd() override;

    UINT GetSkinResId() override { return GetLayoutId(); }
    virtual UINT GetLayoutId() { return 374; }

    IGroupMeetingConfirmSink* Sink() const { return sink_; }
    // Tells the sink the user declined (only while shown).
    void Decline();

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPGroupMeetingConfirmWnd"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogCancel() override { Decline(); }
    void InitControls() override;

private:
    void Accept();
    bool Answers() const;

    IGroupMeetingConfirmSink* sink_;
    unsigned char infoFlag_;
    unsigned char passFlag_;
    DuiLib::CLabelUI* title_ = nullptr;
    DuiLib::CLabelUI* info_ = nullptr;
    DuiLib::CButtonUI* decline_ = nullptr;
    DuiLib::CButtonUI* accept_ = nullptr;
};
