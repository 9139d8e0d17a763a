#pragma once
// A windowless rich edit over the text services of riched20: text,
// selection, undo/redo, character and paragraph formats, read-only, word
// wrap, prompt text, line and position queries, pictures with ids.
// Notifications: "textchanged" (event mask ENM_CHANGE), "return" (Enter
// without want-return), "link" and then "richedit_link" (ENM_LINK, a click;
// wParam/lParam = link range),
// "richeditreqsize" (ENM_REQUESTRESIZE; lParam = REQRESIZE*, valid during
// the call). The event mask starts as kDefaultEventMask; the "eventmask"
// attribute replaces it (a number, or ENM_ names joined by '|').
// Children (a button over the text) are placed and painted as in any
// container, over the text.
#include <memory>
#include <type_traits>
#include <vector>

#include <richedit.h>
#include <richole.h>
#include <textserv.h>

#include "UIlib.h"
#include "CFloatLabel.h"

namespace DuiLib {

class CRichEditHost;
class CRichEditOleBitmap;

class CRichEditUI : public CContainerUI, public CFloatLabelOf<CRichEditUI> {
public:
    static const DWORD kDefaultEventMask = ENM_CHANGE | ENM_LINK | ENM_DROPFILES;

    CRichEditUI();
    ~CRichEditUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    // False when riched20's text services could not be created: the control
    // then shows nothing and every text operation fails.
    bool IsTextServicesReady() const { return m_pTwh != nullptr; }
    ITextServices* GetTextServices() const { return m_pTwh; }
    // Sends a message to the text services; S_OK or the failure. With no
    // services: E_FAIL and *plresult 0.
    HRESULT TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) const;
    // Called with every notification of the text services (EN_*). The base
    // turns them into the notifications listed above.
    virtual void OnTxNotify(DWORD iNotify, void* pv);
    // A filter that sees the edit's keyboard and mouse messages before the
    // edit; setting bHandled stops them (borrowed; null removes it).
    void SetMessageFilterHook(IMessageFilterUI* pHook) { m_pHook = pHook; }
    IMessageFilterUI* GetMessageFilterHook() const { return m_pHook; }

    // Options.
    bool IsMultiLine() const { return m_bMultiLine; }
    void SetMultiLine(bool b);
    bool IsWantTab() const { return m_bWantTab; }
    void SetWantTab(bool b) { m_bWantTab = b; }
    bool IsWantReturn() const { return m_bWantReturn; }
    void SetWantReturn(bool b) { m_bWantReturn = b; }
    bool IsWantCtrlReturn() const { return m_bWantCtrlReturn; }
    void SetWantCtrlReturn(bool b) { m_bWantCtrlReturn = b; }
    bool IsRich() const { return m_bRich; }
    void SetRich(bool b);
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool b);
    bool GetWordWrap() const { return m_bWordWrap; }
    void SetWordWrap(bool b);
    bool IsPasswordMode() const { return m_bPassword; }
    void SetPasswordMode(bool b);
    TCHAR GetPasswordChar() const { return m_chPassword; }
    void SetPasswordChar(TCHAR ch);
    int GetLimitText() const { return m_iLimitText; }
    // Most characters the user may enter (0: the library's default).
    void SetLimitText(int iChars);
    DWORD GetEventMask() const;
    DWORD SetEventMask(DWORD dwEventMask);
    bool GetAutoURLDetect() const;
    bool SetAutoURLDetect(bool bAutoDetect = true);
    int GetFont() const { return m_iFont; }
    void SetFont(int index);
    void SetFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic);
    DWORD GetTextColor() const { return m_dwTextColor; }
    void SetTextColor(DWORD dwTextColor);
    // Where the text sits in the control. Vertical: DT_TOP (default),
    // DT_VCENTER or DT_BOTTOM; a text taller than the control starts at the
    // top. Horizontal: DT_LEFT (default), DT_CENTER or DT_RIGHT, the
    // alignment of every paragraph.
    UINT GetTextVAlign() const { return m_uTextVAlign; }
    void SetTextVAlign(UINT uVAlign);
    UINT GetTextAlign() const;
    void SetTextAlign(UINT uAlign);
    // A one-pixel frame around the edit in its border colour (the focused
    // border colour while focused); with no colour set nothing is drawn.
    bool IsOutline() const { return m_bOutline; }
    void SetOutline(bool b) { m_bOutline = b; Invalidate(); }
    // In high-contrast mode the frame is drawn, in the system's window-text
    // colour, only when this is on (default off), whatever the outline says.
    bool IsHighContrastShowBorder() const { return m_bHighContrastShowBorder; }
    void SetHighContrastShowBorder(bool b) { m_bHighContrastShowBorder = b; Invalidate(); }
    // On (default): rich text keeps the colours it is given. Off: all the
    // text shows in the edit's default text colour, whatever it came with.
    bool IsWantRichColor() const { return m_bWantRichColor; }
    void SetWantRichColor(bool b);
    // On (default): the face, size and style come from the manager's font
    // table ("font", or the manager's default font) and follow it when the
    // manager remakes its fonts (scale change, family replacement). Off:
    // the edit keeps its own font (SetFont with a face, else Tahoma 12).
    bool IsUseUIFonts() const { return m_bUseUIFonts; }
    void SetUseUIFonts(bool b);
    LPCTSTR GetPromptText() const { return m_sPrompt; }
    // Grey text shown while the edit is empty.
    void SetPromptText(LPCTSTR text);
    DWORD GetPromptColor() const { return m_dwPromptColor; }
    // Where the prompt text sits ("left", "center", "right"; attribute
    // "promptalign").
    LPCTSTR GetPromptAlign() const { return m_sPromptAlign; }
    // State images behind the text: "normalimage", "hotimage" (the mouse is
    // over it) and "focusedimage" (it has the focus); empty falls back to
    // the normal one.
    LPCTSTR GetNormalImage() const { return m_sNormalImage; }
    LPCTSTR GetHotImage() const { return m_sHotImage; }
    LPCTSTR GetFocusedImage() const { return m_sFocusedImage; }
    bool IsHot() const { return m_bHot; }
    void PaintStatusImage(HDC hDC) override;
    void SetPromptColor(DWORD c) { m_dwPromptColor = c; Invalidate(); }
    // The floating label: the caption that names the box (kept for the
    // accessibility name and the sign-in windows), and its left padding,
    // the inset's left unless a derived edit says otherwise.
    virtual int GetFloatLabelPadding() const { return GetInset().left; }

    // Text.
    CDuiString GetText() const override;
    void SetText(LPCTSTR pstrText) override;
    long GetTextLength(DWORD dwFlags = GTL_DEFAULT) const;
    CDuiString GetTextRange(long nStartChar, long nEndChar) const;
    // The characters the edit keeps for `text` set into it: a line end
    // ("\r\n", "\n" or "\r") as one "\r", a soft break ("\r\r\n") as a
    // blank; the rest as given. Text in this form reads back as it was set,
    // so a caller may know what the edit holds without reading it.
    static CDuiString StoredText(LPCTSTR text);
    // Where each character of `text` lands in StoredText(text) (the
    // characters of one line end all land on its one character), with one
    // more entry for the end: positions counted in `text` become the
    // edit's.
    static std::vector<long> StoredPositions(LPCTSTR text);
    bool GetModify() const;
    void SetModify(bool bModified = true);

    // Selection (character positions; -1 as end means the end of the text).
    void GetSel(CHARRANGE& cr) const;
    void GetSel(long& nStartChar, long& nEndChar) const;
    int SetSel(CHARRANGE& cr);
    int SetSel(long nStartChar, long nEndChar);
    int SetSelAll();
    int SetSelNone();
    WORD GetSelectionType() const;
    CDuiString GetSelText() const;
    // Replaces the selection; with bCanUndo the change can be undone.
    void ReplaceSel(LPCTSTR lpszNewText, bool bCanUndo = false);
    // Inserts text after character nInsertAfterChar (-1: at the end);
    // returns the caret position after the insertion.
    long InsertText(long nInsertAfterChar, LPCTSTR lpstrText, bool bCanUndo = false);
    long AppendText(LPCTSTR lpstrText, bool bCanUndo = false);
    void Clear();
    void Copy();
    void Cut();
    void Paste();

    // Undo.
    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();
    void EmptyUndoBuffer();
    UINT SetUndoLimit(UINT nLimit);

    // Formats.
    DWORD GetDefaultCharFormat(CHARFORMAT2W& cf) const;
    bool SetDefaultCharFormat(CHARFORMAT2W& cf);
    DWORD GetSelectionCharFormat(CHARFORMAT2W& cf) const;
    bool SetSelectionCharFormat(CHARFORMAT2W& cf);
    bool SetWordCharFormat(CHARFORMAT2W& cf);
    DWORD GetParaFormat(PARAFORMAT2& pf) const;
    bool SetParaFormat(PARAFORMAT2& pf);

    // Lines and positions (pixels in window coordinates).
    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    long LineFromChar(long nIndex) const;
    CDuiString GetLine(int nIndex, int nMaxLength) const;
    bool LineScroll(int nLines, int nChars = 0);
    int GetFirstVisibleLine() const;
    CDuiPoint GetCharPos(long lChar) const;
    int CharFromPos(POINT pt) const;
    // Asks for a "richeditreqsize" now (with ENM_REQUESTRESIZE in the mask).
    void RequestResize();
    // The size (pixels) the content needs when it may be cx pixels wide.
    SIZE GetFitContentSize(int cx);
    // The content's height (pixels) as the text services laid it out for the
    // current text rectangle, read without laying it out again; -1 while
    // they hold no layout for it (not placed yet, or measured since).
    int GetLaidOutContentHeight() const;
    // Filling change by change. The text services lay the whole paragraph
    // out again after every change of text, format or picture, shaping each
    // character (and, at a narrow width, shaping the rest of a long run again
    // at every line break). Between BeginFill and EndFill they lay it out at
    // `wrapWidth` pixels as masked text, which needs no shaping; EndFill lays
    // it out once as it shows, still at `wrapWidth` (a measure at that width
    // then costs nothing; the next layout or paint takes the control's own
    // text rectangle again). Text, selection, formats and objects read during
    // a fill are as always here (another rich edit may answer a masked edit's
    // text reads with the mask: what is shown is best read after EndFill).
    // Copy and Cut do nothing during a fill: a masked edit hands out no
    // text. Fills nest: the outermost one counts.
    void BeginFill(int wrapWidth);
    void EndFill();
    // For tests: how many messages that hand text out (reads, copy, cut)
    // reached the text services of a filling edit, in this process.
    static long GetMaskedTextReads();

    // Pictures: a copy of the bitmap is inserted at the selection as an OLE
    // object whose REOBJECT.dwUser is `id`. False when it cannot be.
    bool InsertBitmap(HBITMAP hBitmap);
    bool InsertBitmapWithID(HBITMAP hBitmap, DWORD id);
    // A bitmap that pictures show without a copy each (a copy is a call to
    // the window server): many pictures of one emoji. Deleted once the last
    // picture and holder let it go; the pictures never change it.
    using SharedBitmap = std::shared_ptr<std::remove_pointer_t<HBITMAP>>;
    // Takes `hBitmap` over (null: null).
    static SharedBitmap ShareBitmap(HBITMAP hBitmap);
    // As InsertBitmapWithID, the picture showing `bitmap` itself.
    bool InsertSharedBitmapWithID(const SharedBitmap& bitmap, DWORD id);
    // Ids (and character positions) of the inserted objects, in text order.
    std::vector<std::pair<LONG, DWORD>> GetObjectIds() const;
    IRichEditOle* GetRichEditOle() const;

    // Links. The stored address is what the link action opens (owners set
    // it; a clicked link without one stores its text).
    void SetLinkAddress(LPCTSTR address) { m_sLinkAddress = address ? address : L""; }
    LPCTSTR GetLinkAddress() const { return m_sLinkAddress; }
    // Opens `text` when given, else the stored address, on the next message
    // turn (through OpenLinkAddress).
    void PostLinkAction(LPCTSTR text = nullptr);
    // Opens an address that comes from outside the program (message text):
    // only http, https and mailto addresses, and a bare "www." address as
    // http; anything else does nothing. True when the opener took it.
    static bool OpenLinkAddress(LPCTSTR address);
    // The address OpenLinkAddress would open ("www.x" becomes "http://www.x"),
    // empty for one it refuses.
    static CDuiString OpenableLinkAddress(LPCTSTR address);
    // The one place links leave the program: the application sets its
    // opener here (tests their own); without one (null) nothing opens.
    typedef bool (*PFNOPENLINK)(LPCTSTR address);
    static void SetLinkOpener(PFNOPENLINK opener);
    static bool OnLinkActionNotify(void* param);

    // Paints a highlight colour behind characters [start, end) (-1, -1: none).
    void SetHighlightTextPos(long nStart, long nEnd);
    void SetHighlightColor(DWORD c) { m_dwHighlightColor = c; Invalidate(); }

    // The text area in window coordinates: the control less inset and bars,
    // moved down for a vertically centred or bottom-aligned text.
    RECT GetTextRect() const;
    // A move (a list row scrolled) leaves the text services' layout alone:
    // they keep the rectangle they wrapped the text for, and the control
    // draws, hit tests and places the caret through the offset to where it
    // stands. Without it every move wraps the whole text again.
    void SetMoveKeepsLayout(bool bKeep);

    void DoInit() override;
    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    void SetEnabled(bool bEnable = true) override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void SetScrollPos(SIZE szPos, bool bMsg = true) override;
    void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false) override;
    // The host keeps the control's scroll bar in step with the services.
    void SyncScrollBars();

protected:
    void PropertyChanged(DWORD bit, bool on);
    // Tells the text services where the text area is now.
    void ApplyTextRect();
    void ApplyManagerFont();
    // The control less inset and bars (where GetTextRect may place the text).
    RECT GetTextArea() const;
    // Re-places the text vertically for its current height.
    void UpdateVAlign();
    // Takes the manager's font again when it was remade since last applied.
    void FollowManagerFont();
    void ApplyOwnFont();
    // Every character in the default text colour (without want-rich-colour).
    void ForceTextColor() const;
    // Sends a message to the services as TxSendMessage does, kept free of
    // colours of its own while rich colours are unwanted.
    HRESULT SendWithoutRichColor(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) const;
    // The host's default character format reaches the text services.
    void ApplyHostCharFormat();
    void PaintOutline(HDC hDC);
    bool RouteToHook(UINT msg, WPARAM wParam, LPARAM lParam);
    bool HandleKeyEvent(TEventUI& event);
    // A point of the window in the services' coordinates.
    POINT ToServices(POINT pt) const;
    void HandleMouseEvent(TEventUI& event);
    void PaintHighlight(HDC hDC);
    void PaintPrompt(HDC hDC);
    // Runs after every change of the content the edit itself makes.
    void OnContentChanged();
    // Inserts `object` (a picture made for it) at the selection as `id`.
    bool InsertPicture(CRichEditOleBitmap* object, DWORD id);

    friend class CRichEditHost;
    std::unique_ptr<CRichEditHost> m_pHost;
    ITextServices* m_pTwh = nullptr;
    IMessageFilterUI* m_pHook = nullptr;
    bool m_bMultiLine = true;
    bool m_bWantTab = true;
    bool m_bWantReturn = true;
    bool m_bWantCtrlReturn = true;
    bool m_bRich = true;
    bool m_bReadOnly = false;
    bool m_bWordWrap = false;
    bool m_bPassword = false;
    bool m_bSyncingScroll = false;
    bool m_bActive = false;
    TCHAR m_chPassword = L'*';
    int m_iLimitText = 0;
    int m_iFont = -1;
    DWORD m_dwTextColor = 0xFF000000;
    DWORD m_dwPromptColor = 0xFFA0A0A0;
    DWORD m_dwHighlightColor = 0xFFFFE08A;
    DWORD m_dwEventMask = kDefaultEventMask;
    UINT m_uTextVAlign = DT_TOP;
    int m_nVAlignOffset = 0;  // pixels the text sits below the area's top
    bool m_bOutline = false;
    bool m_bHighContrastShowBorder = false;
    bool m_bWantRichColor = true;
    bool m_bUseUIFonts = true;
    // The edit's own font (use_uifonts off).
    CDuiString m_sOwnFace = L"Tahoma";
    int m_nOwnSize = 12;
    DWORD m_dwOwnEffects = 0;
    // What the manager's font looked like when it was last applied.
    CDuiString m_sAppliedFont;
    CDuiString m_sPrompt;
    CDuiString m_sPromptAlign = L"left";
    CDuiString m_sNormalImage;
    CDuiString m_sHotImage;
    CDuiString m_sFocusedImage;
    bool m_bHot = false;  // the mouse is over the edit
    CDuiString m_sLinkAddress;
    int m_nFillDepth = 0;
    long m_nHighlightStart = -1;
    long m_nHighlightEnd = -1;
    LONG m_lReportedHeight = -1;  // content height at the last "richeditreqsize"
};

}  // namespace DuiLib
