#pragma once

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "chat/popups/CChatSlashCommandItem.h"
#include "chat/popups/ISlashCommandWndSink.h"
#include "windows/CPopupWindow.h"

class CLayeredWndFrame;
namespace DuiLib {
class CListUI;
}

// The list of slash commands above a compose box's caret: the commands of
// the session's chat apps under a header per app, the built-in commands under
// their own header, and optionally the command used last. It never takes the
// activation; the compose box forwards Enter, Tab, Escape and the arrows to
// it. The window container owns the one popup and reuses its window.
class CChatSlashCommandWnd : public CPopupWindow, public ISlashCommandItemSink, public Cmm::CTimerProc {
public:
    static constexpr int kLayout = 447;
    static constexpr UINT kFillDelayMs = 20;
    static constexpr int kMinWidth = 528;
    static constexpr int kMaxHeight = 307;

    // `sink` is borrowed and may change with every show.
    CChatSlashCommandWnd(const Cmm::CStringT<wchar_t>& sessionId, ISlashCommandWndSink* sink, HWND owner);
    ~CChatSlashCommandWnd() override;

    // A new show reuses the window: no rows count as filled, and the new
    // session and sink are kept.
    virtual void Reset(const Cmm::CStringT<wchar_t>& sessionId, ISlashCommandWndSink* sink);
    // Fills the rows for `commands` (app commands under their app's header,
    // then the built-in ones), with the last-used section when asked and
    // that command is still offered. Nothing without the list control.
    virtual void Fill(const std::vector<SlashCommandRecord>& commands, bool withLastUsed);
    // Places the popup with its bottom one row above the caret (screen
    // pixels) and shows it without activation. With no row filled there is
    // nothing to offer: a shown popup hides (telling the sink) and a hidden
    // one stays hidden, so the compose box keeps its Enter and Tab.
    virtual void ShowAtCaret(int caretX, int caretY);
    // Tells the sink, then hides the shadow and the window.
    bool Hide() override;

    // Keys forwarded by the compose box; true when the popup used the key,
    // never while it is hidden or has no row.
    bool OnForwardedKey(UINT key, const Cmm::CStringT<wchar_t>& composeText);
    // Commits the selected row: before-final-choice, the choice, then hide.
    void CommitSelected();
    // Tab: commits the only app command, else offers the selected row (or the
    // next one when it is offered already) and stays open.
    void Complete(const Cmm::CStringT<wchar_t>& composeText);
    // Up (-1) or Down (+1) among the visible selectable rows.
    void MoveSelection(int step, bool forceWrap = false);
    // Runs what the fill timer does at once: the last selectable row is
    // selected and labels that do not fit get their tooltip.
    void FinishFill();

    // Rows filled by the last fill, in order.
    std::vector<CChatSlashCommandItem*> Rows() const;
    CChatSlashCommandItem* Selected() const;
    int FilledCount() const { return filled_; }
    UINT_PTR FillTimer() const { return fillTimer_; }
    const Cmm::CStringT<wchar_t>& SessionId() const { return sessionId_; }
    // The height the rows want, limited to the popup's maximum (logical).
    int ContentHeight() const;
    // The width the layout asks for, at least kMinWidth (logical).
    int ContentWidth() const;

    void OnSlashItemClicked(CChatSlashCommandItem* item) override;
    void OnSlashItemChanged(CChatSlashCommandItem* item) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

protected:
    LPCTSTR GetWindowClassName() const override { return L"q_chat_slash_command_wnd_class"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContentCreated() override;
    void GetContentSize(SIZE& size) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    CChatSlashCommandItem* RowAt(int index);
    void AddLastUsedRows(const std::vector<SlashCommandRecord>& commands);
    void AddRow(int kind, const SlashCommandRecord& record, const Cmm::CStringT<wchar_t>& appName,
                const Cmm::CStringT<wchar_t>& prefix, const Cmm::CStringT<wchar_t>& parameter);
    void Select(CChatSlashCommandItem* item);
    void OfferToSink(CChatSlashCommandItem* item);
    void OnDestroyed();

    DuiLib::CListUI* list_ = nullptr;
    int filled_ = 0;
    Cmm::CStringT<wchar_t> sessionId_;
    ISlashCommandWndSink* sink_ = nullptr;
    std::unique_ptr<CLayeredWndFrame> frame_;
    HWND owner_ = nullptr;
    UINT_PTR fillTimer_ = 0;
    POINT caret_ = {0, 0};
};
