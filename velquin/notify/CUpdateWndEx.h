#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// The software-update window: it follows the host's check, download and
// install (checking, up to date, ready with its release notes, downloading,
// failed, installing, or a notice of the host) and reports what the user
// chose to the main UI object as a dialog command. The window container
// keeps one object and creates its window on demand; the object listens to
// the update notifications for as long as it lives.
class CUpdateWndEx : public CQUIWindowBaseImpl, public INotifcationHandler {
public:
    using WideText = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 209;
    static constexpr int kWidth = 560;
    // The pages ShowPage shows.
    enum Page { kUpToDate = 1, kChecking = 2, kDownloading = 3, kReady = 4, kFailed = 5, kInstalling = 6 };

    CUpdateWndEx();
    ~CUpdateWndEx() override;

    UINT GetSkinResId() override { return kLayout; }

    // Mode 0, 1 (the host's new-version prompt: the remind check box, and a
    // close may end the application) or 2 (the update flow); the request
    // flag picks the dialog command of a close after "update" and hides
    // "later"; the release notes go into their box.
    virtual void SetState(int mode, int requestFlag, const WideText& releaseNotes);
    // Shows the page the host's state asks for.
    virtual void OnCheckResult();
    // The host's notice (empty: none), as HTML when `html` is set; the label
    // grows with it.
    virtual void SetNotice(const WideText& text, int html);
    virtual void GetNotice(WideText& text, int& html, WideText& link) const;
    // Where a link inside the notice leads; the opener sets it with the notice.
    void SetNoticeLink(const WideText& link) { noticeLink_ = link; }
    // The host's download: `percent` done, or failed when `ok` is clear. A
    // percent outside 0-100 changes nothing.
    virtual void SetDownloadProgress(int percent, int ok);
    static bool IsDownloadPercent(int percent) { return percent >= 0 && percent <= 100; }

    // Shows `page` (a number outside 1-6 shows the ready page) with the
    // error text of the failed page, and sizes the window for it.
    void ShowPage(int page, const WideText& errorText);

    int GetMode() const { return mode_; }
    int GetRequestFlag() const { return requestFlag_; }
    int GetPage() const { return page_; }
    bool IsStarted() const { return started_; }

    // The notice label's height for a text `textHeight` high, and by how much
    // the window grows for a label that high.
    static int NoticeLabelHeight(int textHeight) { return textHeight >= 22 ? textHeight + 8 : 30; }
    static int NoticeGrowth(int labelHeight) { return labelHeight > 50 ? labelHeight - 50 : 0; }

    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // While hidden, the pages and the notice only work out the window's size
    // (logical): the one who shows the window places it with that size in one
    // move (an empty size: nothing pending). Shown otherwise, the window takes
    // the pending size itself.
    SIZE TakePendingSize();

protected:
    LPCTSTR GetWindowClassName() const override { return L"CQPUpdateWndCls"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnDialogOK() override;
    void OnDialogCancel() override;
    // How high the notice text stands when wrapped at `width` logical pixels
    // in the label's font.
    virtual int MeasureNoticeText(const WideText& text, int width);

private:
    void ShowDownloadState();
    void StartUpdate();
    void FitNoticeLabel();
    void OnCloseRequest(WPARAM wParam);
    void OnPauseStateChanged();
    void OpenLink(DuiLib::CControlUI* sender);
    void ResizeTo(int height, bool activate);
    void ForgetControls();
    void ResetState();

    int page_ = 0;
    int pendingHeight_ = 0;
    int mode_ = 0;
    int requestFlag_ = 0;
    bool started_ = false;
    WideText releaseNotes_;
    WideText noticeText_;
    int noticeHtml_ = 0;
    WideText noticeLink_;

    DuiLib::CControlUI* checking_ = nullptr;
    DuiLib::CGifAnimUI* waiting_ = nullptr;
    DuiLib::CControlUI* content_ = nullptr;
    DuiLib::CControlUI* upToDate_ = nullptr;
    DuiLib::CLabelUI* lastVersion_ = nullptr;
    DuiLib::CLabelUI* info_ = nullptr;
    DuiLib::CLabelUI* desc_ = nullptr;
    DuiLib::CControlUI* notesPanel_ = nullptr;
    DuiLib::CControlUI* notes_ = nullptr;
    DuiLib::CLabelUI* error_ = nullptr;
    DuiLib::COptionUI* remind_ = nullptr;
    DuiLib::CControlUI* buttonRow_ = nullptr;
    DuiLib::CControlUI* progressRow_ = nullptr;
    DuiLib::CProgressUI* progress_ = nullptr;
    DuiLib::CControlUI* paused_ = nullptr;
    DuiLib::CButtonUI* manual_ = nullptr;
    DuiLib::CButtonUI* updateNow_ = nullptr;
    DuiLib::CButtonUI* later_ = nullptr;
    DuiLib::CButtonUI* cancelDownload_ = nullptr;
    DuiLib::CButtonUI* close_ = nullptr;
};
