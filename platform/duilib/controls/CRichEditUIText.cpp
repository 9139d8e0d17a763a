// CRichEditUI: text, selection, undo, formats, lines and pictures.
#include "CRichEditUI.h"

#include "CRichEditFallback.h"
#include "CRichEditHost.h"
#include "CRichEditOleBitmap.h"

namespace DuiLib {

namespace {
LRESULT Send(const CRichEditUI* edit, UINT msg, WPARAM w = 0, LPARAM l = 0) {
    LRESULT r = 0;
    edit->TxSendMessage(msg, w, l, &r);
    return r;
}
}  // namespace

CDuiString CRichEditUI::GetText() const {
    // The edit's own characters: a line end is the one "\r" the edit keeps,
    // so an index into the text is a character position (GetSel, LineIndex,
    // GetTextLength), as the callers that mix the two expect.
    GETTEXTLENGTHEX gtl = {GTL_PRECISE | GTL_NUMCHARS, 1200};
    LRESULT length = Send(this, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0);
    if (length <= 0) return CDuiString();
    std::wstring buf(size_t(length) + 1, L'\0');
    GETTEXTEX gt = {};
    gt.cb = DWORD(buf.size() * sizeof(wchar_t));
    gt.flags = GT_DEFAULT;
    gt.codepage = 1200;  // UTF-16
    LRESULT got = Send(this, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt), reinterpret_cast<LPARAM>(&buf[0]));
    buf.resize(size_t(got > 0 ? got : 0));
    return CDuiString(buf.c_str());
}

void CRichEditUI::SetText(LPCTSTR pstrText) {
    m_sText = pstrText ? pstrText : L"";
    if (!m_pTwh) return;
    SetSel(0, -1);
    ReplaceSel(m_sText, false);
    SetSel(0, 0);
}

namespace {

// Walks `text` as the edit keeps it: `kept` gets the stored characters and,
// when given, `at` each character's stored position (and one for the end).
void StoreText(const wchar_t* text, std::wstring& kept, std::vector<long>* at) {
    const wchar_t* begin = text ? text : L"";
    for (const wchar_t* p = begin; *p; ++p) {
        size_t taken = 1;
        if (p[0] == L'\r' && p[1] == L'\r' && p[2] == L'\n') {
            kept += L' ';
            taken = 3;
        } else if (p[0] == L'\r' || p[0] == L'\n') {
            kept += L'\r';
            if (p[0] == L'\r' && p[1] == L'\n') taken = 2;
        } else {
            kept += *p;
        }
        if (at) at->insert(at->end(), taken, long(kept.size() - 1));
        p += taken - 1;
    }
    if (at) at->push_back(long(kept.size()));
}

}  // namespace

CDuiString CRichEditUI::StoredText(LPCTSTR text) {
    std::wstring kept;
    StoreText(text, kept, nullptr);
    return CDuiString(kept);
}

std::vector<long> CRichEditUI::StoredPositions(LPCTSTR text) {
    std::wstring kept;
    std::vector<long> at;
    StoreText(text, kept, &at);
    return at;
}

long CRichEditUI::GetTextLength(DWORD dwFlags) const {
    GETTEXTLENGTHEX gtl = {dwFlags, 1200};
    return long(Send(this, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
}

CDuiString CRichEditUI::GetTextRange(long nStartChar, long nEndChar) const {
    if (nEndChar < 0) nEndChar = GetTextLength();
    if (nEndChar <= nStartChar) return CDuiString();
    std::wstring buf(size_t(nEndChar - nStartChar) + 1, L'\0');
    TEXTRANGEW tr = {{nStartChar, nEndChar}, &buf[0]};
    LRESULT got = Send(this, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
    buf.resize(size_t(got > 0 ? got : 0));
    return CDuiString(buf.c_str());
}

bool CRichEditUI::GetModify() const { return Send(this, EM_GETMODIFY) != 0; }
void CRichEditUI::SetModify(bool bModified) { Send(this, EM_SETMODIFY, bModified ? TRUE : FALSE); }

void CRichEditUI::GetSel(CHARRANGE& cr) const {
    cr.cpMin = cr.cpMax = 0;
    Send(this, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
}

void CRichEditUI::GetSel(long& nStartChar, long& nEndChar) const {
    CHARRANGE cr;
    GetSel(cr);
    nStartChar = cr.cpMin;
    nEndChar = cr.cpMax;
}

int CRichEditUI::SetSel(CHARRANGE& cr) { return int(Send(this, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&cr))); }

int CRichEditUI::SetSel(long nStartChar, long nEndChar) {
    CHARRANGE cr = {nStartChar, nEndChar};
    return SetSel(cr);
}

int CRichEditUI::SetSelAll() { return SetSel(0, -1); }

int CRichEditUI::SetSelNone() {
    CHARRANGE cr;
    GetSel(cr);
    return SetSel(cr.cpMax, cr.cpMax);
}

WORD CRichEditUI::GetSelectionType() const { return WORD(Send(this, EM_SELECTIONTYPE)); }

CDuiString CRichEditUI::GetSelText() const {
    CHARRANGE cr;
    GetSel(cr);
    return GetTextRange(cr.cpMin, cr.cpMax);
}

void CRichEditUI::ReplaceSel(LPCTSTR lpszNewText, bool bCanUndo) {
    Send(this, EM_REPLACESEL, bCanUndo ? TRUE : FALSE, reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : L""));
    OnContentChanged();
}

long CRichEditUI::InsertText(long nInsertAfterChar, LPCTSTR lpstrText, bool bCanUndo) {
    long length = GetTextLength();
    long at = nInsertAfterChar < 0 || nInsertAfterChar > length ? length : nInsertAfterChar;
    SetSel(at, at);
    ReplaceSel(lpstrText, bCanUndo);
    long start, end;
    GetSel(start, end);
    return end;
}

long CRichEditUI::AppendText(LPCTSTR lpstrText, bool bCanUndo) { return InsertText(-1, lpstrText, bCanUndo); }

void CRichEditUI::Clear() {
    Send(this, WM_CLEAR);
    OnContentChanged();
}
// A filling edit is masked (see BeginFill): nothing of it leaves, and
// nothing is cut away unsaved.
void CRichEditUI::Copy() {
    if (m_nFillDepth > 0) return;
    Send(this, WM_COPY);
}
void CRichEditUI::Cut() {
    if (m_nFillDepth > 0) return;
    Send(this, WM_CUT);
    OnContentChanged();
}
void CRichEditUI::Paste() {
    Send(this, WM_PASTE);
    OnContentChanged();
}

bool CRichEditUI::CanUndo() const { return Send(this, EM_CANUNDO) != 0; }
bool CRichEditUI::CanRedo() const { return Send(this, EM_CANREDO) != 0; }
bool CRichEditUI::Undo() {
    bool done = Send(this, EM_UNDO) != 0;
    OnContentChanged();
    return done;
}

bool CRichEditUI::Redo() {
    bool done = Send(this, EM_REDO) != 0;
    OnContentChanged();
    return done;
}
void CRichEditUI::EmptyUndoBuffer() { Send(this, EM_EMPTYUNDOBUFFER); }
UINT CRichEditUI::SetUndoLimit(UINT nLimit) { return UINT(Send(this, EM_SETUNDOLIMIT, nLimit)); }

DWORD CRichEditUI::GetDefaultCharFormat(CHARFORMAT2W& cf) const {
    cf.cbSize = sizeof(cf);
    return DWORD(Send(this, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

bool CRichEditUI::SetDefaultCharFormat(CHARFORMAT2W& cf) {
    cf.cbSize = sizeof(cf);
    if (!Send(this, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf))) return false;
    // The host answers the services' questions about the default format too.
    CHARFORMAT2W& host = m_pHost->CharFormat();
    if (cf.dwMask & CFM_COLOR) host.crTextColor = cf.crTextColor;
    if (cf.dwMask & CFM_SIZE) host.yHeight = cf.yHeight;
    if (cf.dwMask & CFM_FACE) lstrcpynW(host.szFaceName, cf.szFaceName, LF_FACESIZE);
    if (cf.dwMask & CFM_COLOR) ForceTextColor();
    return true;
}

DWORD CRichEditUI::GetSelectionCharFormat(CHARFORMAT2W& cf) const {
    cf.cbSize = sizeof(cf);
    return DWORD(Send(this, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

bool CRichEditUI::SetSelectionCharFormat(CHARFORMAT2W& cf) {
    cf.cbSize = sizeof(cf);
    return Send(this, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)) != 0;
}

bool CRichEditUI::SetWordCharFormat(CHARFORMAT2W& cf) {
    cf.cbSize = sizeof(cf);
    return Send(this, EM_SETCHARFORMAT, SCF_SELECTION | SCF_WORD, reinterpret_cast<LPARAM>(&cf)) != 0;
}

DWORD CRichEditUI::GetParaFormat(PARAFORMAT2& pf) const {
    pf.cbSize = sizeof(pf);
    return DWORD(Send(this, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)));
}

bool CRichEditUI::SetParaFormat(PARAFORMAT2& pf) {
    pf.cbSize = sizeof(pf);
    return Send(this, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)) != 0;
}

int CRichEditUI::GetLineCount() const { return int(Send(this, EM_GETLINECOUNT)); }
int CRichEditUI::LineIndex(int nLine) const { return int(Send(this, EM_LINEINDEX, WPARAM(nLine))); }

int CRichEditUI::LineLength(int nLine) const {
    return int(Send(this, EM_LINELENGTH, WPARAM(nLine < 0 ? -1 : LineIndex(nLine))));
}

long CRichEditUI::LineFromChar(long nIndex) const { return long(Send(this, EM_EXLINEFROMCHAR, 0, nIndex)); }

CDuiString CRichEditUI::GetLine(int nIndex, int nMaxLength) const {
    if (nMaxLength <= 0) return CDuiString();
    std::wstring buf(size_t(nMaxLength) + 1, L'\0');
    *reinterpret_cast<WORD*>(&buf[0]) = WORD(nMaxLength);
    LRESULT got = Send(this, EM_GETLINE, WPARAM(nIndex), reinterpret_cast<LPARAM>(&buf[0]));
    buf.resize(size_t(got > 0 ? got : 0));
    return CDuiString(buf.c_str());
}

void CRichEditUI::RequestResize() { Send(this, EM_REQUESTRESIZE); }

bool CRichEditUI::LineScroll(int nLines, int nChars) { return Send(this, EM_LINESCROLL, nChars, nLines) != 0; }
int CRichEditUI::GetFirstVisibleLine() const { return int(Send(this, EM_GETFIRSTVISIBLELINE)); }

CDuiPoint CRichEditUI::GetCharPos(long lChar) const {
    POINTL pt = {0, 0};
    Send(this, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&pt), lChar);
    const POINT offset = m_pHost ? m_pHost->ServicesOffset() : POINT{0, 0};
    return CDuiPoint(pt.x + offset.x, pt.y + offset.y);
}

int CRichEditUI::CharFromPos(POINT pt) const {
    const POINT at = ToServices(pt);
    POINTL ptl = {at.x, at.y};
    return int(Send(this, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&ptl)));
}

SIZE CRichEditUI::GetFitContentSize(int cx) {
    SIZE size = {0, 0};
    if (!m_pTwh) return size;
    HDC hdc = m_pHost->TxGetDC();
    SIZEL extent = {-1, -1};
    LONG width = cx, height = 0;
    if (SUCCEEDED(m_pTwh->TxGetNaturalSize(DVASPECT_CONTENT, hdc, nullptr, nullptr, TXTNS_FITTOCONTENT, &extent,
                                           &width, &height)))
        size = {width, height};
    m_pHost->TxReleaseDC(hdc);
    m_pHost->ForgetWrapSize();
    return size;
}

int CRichEditUI::GetLaidOutContentHeight() const {
    if (!m_pTwh || !m_pHost->IsWrappedFor(GetTextRect())) return -1;
    // The vertical range spans the laid-out content, whether or not it
    // overflows the box.
    LONG minimum = 0, maximum = 0, position = 0, page = 0;
    WINBOOL enabled = FALSE;
    if (FAILED(m_pTwh->TxGetVScroll(&minimum, &maximum, &position, &page, &enabled))) return -1;
    return static_cast<int>(maximum - minimum);
}

// Masked text is laid out with plain width queries; the mask's first
// layout is also the one at the fill width, both at the cost of the text
// there was before (none in an emptied edit).
void CRichEditUI::BeginFill(int wrapWidth) {
    if (!m_pTwh || m_nFillDepth++ > 0) return;
    m_pHost->SetFillMask(true);
    m_pTwh->OnTxPropertyBitsChange(TXTBIT_USEPASSWORD, TXTBIT_USEPASSWORD);
    GetFitContentSize(wrapWidth);
}

void CRichEditUI::EndFill() {
    if (!m_pTwh || m_nFillDepth <= 0 || --m_nFillDepth > 0) return;
    m_pHost->SetFillMask(false);
    m_pTwh->OnTxPropertyBitsChange(TXTBIT_USEPASSWORD, m_bPassword ? TXTBIT_USEPASSWORD : 0);
}

IRichEditOle* CRichEditUI::GetRichEditOle() const {
    IRichEditOle* ole = nullptr;
    Send(this, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
    return ole;
}

bool CRichEditUI::InsertBitmap(HBITMAP hBitmap) { return InsertBitmapWithID(hBitmap, 0); }

bool CRichEditUI::InsertBitmapWithID(HBITMAP hBitmap, DWORD id) {
    return InsertPicture(new CRichEditOleBitmap(hBitmap), id);
}

CRichEditUI::SharedBitmap CRichEditUI::ShareBitmap(HBITMAP hBitmap) {
    if (!hBitmap) return nullptr;
    return SharedBitmap(hBitmap, [](HBITMAP bitmap) { ::DeleteObject(bitmap); });
}

bool CRichEditUI::InsertSharedBitmapWithID(const SharedBitmap& bitmap, DWORD id) {
    return InsertPicture(new CRichEditOleBitmap(bitmap), id);
}

bool CRichEditUI::InsertPicture(CRichEditOleBitmap* object, DWORD id) {
    IRichEditOle* ole = GetRichEditOle();
    bool ok = ole && object->IsValid() && RichEditInsertObject(ole, object, object->GetPixelSize(), id);
    object->Release();
    if (ole) ole->Release();
    if (ok) {
        Invalidate();
        OnContentChanged();
    }
    return ok;
}

std::vector<std::pair<LONG, DWORD>> CRichEditUI::GetObjectIds() const {
    std::vector<std::pair<LONG, DWORD>> ids;
    IRichEditOle* ole = GetRichEditOle();
    if (!ole) return ids;
    for (LONG i = 0, n = ole->GetObjectCount(); i < n; ++i) {
        REOBJECT reo = {};
        reo.cbStruct = sizeof(reo);
        if (SUCCEEDED(ole->GetObject(i, &reo, REO_GETOBJ_NO_INTERFACES))) ids.emplace_back(reo.cp, reo.dwUser);
    }
    ole->Release();
    return ids;
}

}  // namespace DuiLib
