#pragma once
// The text host of a windowless rich edit: answers the text services'
// questions (client rectangle, default formats, property bits) from the
// owning CRichEditUI and carries their requests (invalidate, caret, timers,
// capture, scroll bars, notifications) to the control and its window.
#include <windows.h>
#include <richedit.h>
#include <textserv.h>

namespace DuiLib {

class CRichEditUI;

class CRichEditHost : public ITextHost {
public:
    // `owner` outlives the host (it owns it).
    explicit CRichEditHost(CRichEditUI* owner);
    virtual ~CRichEditHost();

    // Creates the text services of riched20 for this host; null when the
    // library or its entry point is missing. The caller releases it.
    ITextServices* CreateServices();

    CHARFORMAT2W& CharFormat() { return m_cf; }
    // Whether the text must be wrapped again for text rectangle `rc`: true
    // (and `rc`'s size kept) when its size differs from the one the text was
    // wrapped for last. A control moved as it stands keeps its lines.
    bool TakeWrapSize(const RECT& rc) {
        const SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
        if (size.cx == m_wrapSize.cx && size.cy == m_wrapSize.cy) return false;
        m_wrapSize = size;
        return true;
    }
    // A measurement at another width leaves the lines at that width.
    void ForgetWrapSize() { m_wrapSize = {-1, -1}; }
    // Whether the services must be told text rectangle `rc`: false when it
    // is the one they were told last and the text is wrapped for its size
    // (telling them wraps the whole text again); with SetMoveKeepsLayout,
    // also when it is that rectangle moved.
    bool TakeTextRect(const RECT& rc) {
        if (IsWrappedFor(rc)) return false;
        m_textRect = rc;
        return true;
    }
    // Whether the services' lines are those of text rectangle `rc`: told
    // that rectangle (or, with SetMoveKeepsLayout, one of its size) and not
    // measured at another size since.
    bool IsWrappedFor(const RECT& rc) const {
        const LONG width = rc.right - rc.left, height = rc.bottom - rc.top;
        const bool told = m_moveKeepsLayout ? width == m_textRect.right - m_textRect.left &&
                                                  height == m_textRect.bottom - m_textRect.top
                                            : ::EqualRect(&rc, &m_textRect) != FALSE;
        return told && m_wrapSize.cx == width && m_wrapSize.cy == height;
    }
    // The services wrap the whole text again whenever they are told another
    // rectangle, even the same one moved. With this set they keep the one
    // they were told while the control only moves: the text is drawn, hit
    // and its caret placed through the offset from there to where it stands.
    void SetMoveKeepsLayout(bool on) { m_moveKeepsLayout = on; }
    // The text rectangle as the services know it.
    RECT ServicesRect() const;
    // From the services' coordinates to the window's: where the text stands
    // less where the services were told it stands (nothing without
    // SetMoveKeepsLayout).
    POINT ServicesOffset() const;
    PARAFORMAT2& ParaFormat() { return m_pf; }
    // While set, the services see a masked (password) edit: see
    // CRichEditUI::BeginFill.
    void SetFillMask(bool on) { m_fillMask = on; }
    bool IsFillMask() const { return m_fillMask; }

    // IUnknown (the host lives as long as its control; counting is nominal).
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }

    HDC TxGetDC() override;
    INT TxReleaseDC(HDC hdc) override;
    WINBOOL TxShowScrollBar(INT fnBar, WINBOOL fShow) override;
    WINBOOL TxEnableScrollBar(INT fuSBFlags, INT fuArrowflags) override;
    WINBOOL TxSetScrollRange(INT fnBar, LONG nMinPos, INT nMaxPos, WINBOOL fRedraw) override;
    WINBOOL TxSetScrollPos(INT fnBar, INT nPos, WINBOOL fRedraw) override;
    void TxInvalidateRect(LPCRECT prc, WINBOOL fMode) override;
    void TxViewChange(WINBOOL fUpdate) override;
    WINBOOL TxCreateCaret(HBITMAP hbmp, INT xWidth, INT yHeight) override;
    WINBOOL TxShowCaret(WINBOOL fShow) override;
    WINBOOL TxSetCaretPos(INT x, INT y) override;
    WINBOOL TxSetTimer(UINT idTimer, UINT uTimeout) override;
    void TxKillTimer(UINT idTimer) override;
    void TxScrollWindowEx(INT dx, INT dy, LPCRECT lprcScroll, LPCRECT lprcClip, HRGN hrgnUpdate, LPRECT lprcUpdate,
                          UINT fuScroll) override;
    void TxSetCapture(WINBOOL fCapture) override;
    void TxSetFocus() override;
    void TxSetCursor(HCURSOR hcur, WINBOOL fText) override;
    WINBOOL TxScreenToClient(LPPOINT lppt) override;
    WINBOOL TxClientToScreen(LPPOINT lppt) override;
    HRESULT TxActivate(LONG* plOldState) override;
    HRESULT TxDeactivate(LONG lNewState) override;
    HRESULT TxGetClientRect(LPRECT prc) override;
    HRESULT TxGetViewInset(LPRECT prc) override;
    HRESULT TxGetCharFormat(const CHARFORMATW** ppCF) override;
    HRESULT TxGetParaFormat(const PARAFORMAT** ppPF) override;
    COLORREF TxGetSysColor(int nIndex) override;
    HRESULT TxGetBackStyle(TXTBACKSTYLE* pstyle) override;
    HRESULT TxGetMaxLength(DWORD* plength) override;
    HRESULT TxGetScrollBars(DWORD* pdwScrollBar) override;
    HRESULT TxGetPasswordChar(TCHAR* pch) override;
    HRESULT TxGetAcceleratorPos(LONG* pcp) override;
    HRESULT TxGetExtent(LPSIZEL lpExtent) override;
    HRESULT OnTxCharFormatChange(const CHARFORMATW* pcf) override;
    HRESULT OnTxParaFormatChange(const PARAFORMAT* ppf) override;
    HRESULT TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) override;
    HRESULT TxNotify(DWORD iNotify, void* pv) override;
    HIMC TxImmGetContext() override;
    void TxImmReleaseContext(HIMC himc) override;
    HRESULT TxGetSelectionBarWidth(LONG* lSelBarWidth) override;

    // The control moved or was laid out again (its row scrolled): the caret
    // it shows moves with the text, or goes while the text is out of view.
    void FollowCaret();
    // The control leaves its window or goes: a caret it shows goes with it.
    void DropCaret();
    // While a message to the services runs, their caret requests (made,
    // moved, shown, hidden, often several times over) are only noted; the
    // last of them reaches the system when the outermost message returns.
    void BeginCaretBatch() { ++m_caretBatch; }
    void EndCaretBatch();

private:
    HWND Window() const;
    // Puts the thread's caret where the services asked, shown as they asked,
    // while that place is in view; out of view the caret is destroyed (a
    // hidden one would still be drawn by the next ShowCaret of anyone) and
    // made again once the place is back.
    void PlaceCaret();
    bool CaretInView() const;
    // The caret's place in the window: the text's corner and the offset.
    POINT CaretPoint() const;

    CRichEditUI* m_owner;
    ULONG m_refs = 1;
    CHARFORMAT2W m_cf;
    PARAFORMAT2 m_pf;
    SIZE m_wrapSize = {-1, -1};
    RECT m_textRect = {0, 0, 0, 0};
    bool m_fillMask = false;
    bool m_moveKeepsLayout = false;
    HDC m_memDC = nullptr;  // for measuring while the control has no window
    // The caret as the services asked for it: made (with its bitmap and
    // size), where, and shown; and whether it stands in the window now.
    bool m_caretMade = false;
    HBITMAP m_caretBitmap = nullptr;
    SIZE m_caretSize = {0, 0};
    POINT m_caretPos = {0, 0};  // from the text rectangle's top left
    bool m_caretWanted = false;
    bool m_caretInWindow = false;
    bool m_caretShowing = false;
    // Where the system caret was last put, while it stands there: placing it
    // again at the same point asks the system for nothing.
    POINT m_caretPlaced = {0, 0};
    bool m_caretPlacedValid = false;
    // A caret asked for anew (another size or bitmap) that the system has
    // not made yet; and requests held back by an open batch.
    bool m_caretRemake = false;
    int m_caretBatch = 0;
    bool m_caretPending = false;
};

}  // namespace DuiLib
