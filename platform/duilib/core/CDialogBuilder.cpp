#include <cwchar>
#include <mutex>
#include <string>
#include <unordered_map>

#include "UIlib.h"
#include "core/UIParse.h"

namespace DuiLib {

bool CDialogBuilder::LoadResourceBytes(UINT_PTR id, LPCTSTR type, std::string& out)
{
    HINSTANCE modules[2] = {CPaintManagerUI::GetResourceDll(), CPaintManagerUI::GetInstance()};
    LPCTSTR name = reinterpret_cast<LPCTSTR>(id);
    for (HINSTANCE h : modules) {
        HRSRC res = ::FindResourceW(h, name, type);
        if (!res) continue;
        HGLOBAL g = ::LoadResource(h, res);
        DWORD size = ::SizeofResource(h, res);
        const void* data = g ? ::LockResource(g) : nullptr;
        if (!data || size == 0) continue;
        out.assign(static_cast<const char*>(data), size);
        return true;
    }
    return false;
}

// A layout resource is parsed once: lists build the same row layout for
// every row. The parsed markup is kept by its exact bytes, so a resource
// module replaced by another (tests do that) never answers with old markup.
bool CDialogBuilder::LoadLayoutBytes(std::string& bytes)
{
    static std::mutex lock;
    static std::unordered_map<std::string, CMarkup> parsed;
    if (m_xml.IsPreservingWhitespace())
        return m_xml.LoadFromMem(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    {
        std::lock_guard<std::mutex> hold(lock);
        const auto it = parsed.find(bytes);
        if (it != parsed.end()) {
            m_xml = it->second;
            return true;
        }
    }
    if (!m_xml.LoadFromMem(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size())))
        return false;
    std::lock_guard<std::mutex> hold(lock);
    parsed.emplace(std::move(bytes), m_xml);
    return true;
}

// Numbered layouts by where they were found: a row built again asks the
// system for nothing. Forgotten whenever the resource module or the instance
// changes (a module replaced by another, as tests do).
namespace {
struct NumberedLayouts {
    std::mutex lock;
    std::unordered_map<std::wstring, CMarkup> markup;
};
NumberedLayouts& Numbered()
{
    static NumberedLayouts layouts;
    return layouts;
}
std::wstring NumberedKey(UINT_PTR id, LPCTSTR type)
{
    wchar_t head[64];
    swprintf(head, 64, L"%p|%p|%u|", static_cast<void*>(CPaintManagerUI::GetResourceDll()),
             static_cast<void*>(CPaintManagerUI::GetInstance()), static_cast<unsigned>(id));
    std::wstring key = head;
    if (!type) key += L"-";
    else if (IS_INTRESOURCE(type)) key += std::to_wstring(reinterpret_cast<UINT_PTR>(type));
    else key += std::wstring(L"$") + type;
    return key;
}
}  // namespace

void CDialogBuilder::ForgetNumberedLayouts()
{
    NumberedLayouts& layouts = Numbered();
    std::lock_guard<std::mutex> hold(layouts.lock);
    layouts.markup.clear();
}

bool CDialogBuilder::LoadXml(UINT_PTR xml, LPCTSTR type)
{
    if (IS_INTRESOURCE(xml)) {
        m_sSource.Format(L"resource %u", static_cast<unsigned>(xml));
        m_sKey = m_sSource;
        const bool cacheable = !m_xml.IsPreservingWhitespace();
        const std::wstring key = cacheable ? NumberedKey(xml, type) : std::wstring();
        if (cacheable) {
            NumberedLayouts& layouts = Numbered();
            std::lock_guard<std::mutex> hold(layouts.lock);
            const auto it = layouts.markup.find(key);
            if (it != layouts.markup.end()) {
                m_xml = it->second;
                return true;
            }
        }
        std::string bytes;
        // Layout resources are typed "xml" or "XML"; FindResource ignores
        // the case of string types, the explicit retry keeps that visible.
        bool found = LoadResourceBytes(xml, type ? type : L"xml", bytes) ||
                     (!type && LoadResourceBytes(xml, L"XML", bytes));
        if (!found) {
            DuiTrace(L"layout %s (type '%s') not found", m_sSource.GetData(), type ? type : L"xml");
            return false;
        }
        if (!LoadLayoutBytes(bytes)) return false;
        if (cacheable) {
            NumberedLayouts& layouts = Numbered();
            std::lock_guard<std::mutex> hold(layouts.lock);
            layouts.markup.emplace(key, m_xml);
        }
        return true;
    }
    LPCTSTR text = reinterpret_cast<LPCTSTR>(xml);
    if (!text) return false;
    const wchar_t* p = text;
    while (iswspace(*p)) ++p;
    if (*p == L'<') {
        m_sSource = L"text";
        m_sKey.Empty();
        return m_xml.Load(text);
    }
    m_sSource = text;
    bool absolute = text[0] && (text[1] == L':' || text[0] == L'\\' || text[0] == L'/');
    CDuiString inResources = CPaintManagerUI::GetResourcePath() + text;
    bool loaded = !absolute && m_xml.LoadFromFile(inResources.GetData());
    if (!loaded) loaded = m_xml.LoadFromFile(text);
    // The same file by another spelling ("a.xml", ".\\A.XML") is the same layout.
    wchar_t full[MAX_PATH] = {};
    LPCTSTR read = !absolute && ::GetFileAttributesW(inResources.GetData()) != INVALID_FILE_ATTRIBUTES ? inResources.GetData() : text;
    DWORD n = ::GetFullPathNameW(read, MAX_PATH, full, nullptr);
    std::wstring key = (n > 0 && n < MAX_PATH) ? full : read;
    if (!key.empty()) ::CharLowerBuffW(&key[0], static_cast<DWORD>(key.size()));
    m_sKey = key;
    return loaded;
}

bool CDialogBuilder::Load(UINT_PTR xml, LPCTSTR type)
{
    if (LoadXml(xml, type)) return true;
    if (m_xml.GetLastErrorMessage()[0])
        DuiTrace(L"layout %s is malformed: %s at %d", m_sSource.GetData(), m_xml.GetLastErrorMessage(),
                 m_xml.GetLastErrorLocation());
    return false;
}

CControlUI* CDialogBuilder::Create(UINT_PTR xml, LPCTSTR type, IDialogBuilderCallback* pCallback,
                                   CPaintManagerUI* pManager, CControlUI* pParent)
{
    if (!Load(xml, type)) return nullptr;
    return Build(xml, pCallback, pManager, pParent);
}

CControlUI* CDialogBuilder::Build(UINT_PTR xml, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager,
                                  CControlUI* pParent)
{
    CControlUI* root = Create(pCallback, pManager, pParent);
    if (root && pCallback && IS_INTRESOURCE(xml)) {
        // The layout's key is its resource number, in decimal.
        wchar_t key[16];
        swprintf(key, 16, L"%u", static_cast<unsigned>(xml));
        bool handled = false;
        pCallback->OnCreateControlDone(root, key, handled);
    }
    return root;
}

CControlUI* CDialogBuilder::Create(LPCTSTR xml, LPCTSTR type, IDialogBuilderCallback* pCallback,
                                   CPaintManagerUI* pManager, CControlUI* pParent)
{
    return Create(reinterpret_cast<UINT_PTR>(xml), type, pCallback, pManager, pParent);
}

CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager, CControlUI* pParent)
{
    m_pCallback = pCallback;
    if (!m_pIncluder) {
        m_nIncluded = 0;
        m_includeReports.clear();
    }
    CMarkupNode root = m_xml.GetRoot();
    if (!root.IsValid()) return nullptr;
    // An included layout (built into a parent) leaves the window's settings alone.
    if (pManager && !pParent && UIParse::SameName(root.GetName(), L"Window")) ApplyWindowNode(root, pManager);
    // A <Window> root holds the controls; any other root is itself a control.
    if (UIParse::SameName(root.GetName(), L"Window")) return Parse(&root, pParent, pManager);
    // Any other root is itself the control: build it like a child of a
    // one-element document.
    CControlUI* pControl = CreateByTag(root, root.GetName(), pManager);
    if (!pControl) return nullptr;
    if (root.HasChildren()) Parse(&root, pControl, pManager);
    if (pManager) {
        if (LPCTSTR def = pManager->GetDefaultAttributeList(root.GetName())) pControl->ApplyAttributeList(def);
    }
    for (int i = 0; i < root.GetAttributeCount(); ++i)
        pControl->SetAttribute(root.GetAttributeName(i), root.GetAttributeValue(i));
    if (pParent) {
        auto* parentContainer = static_cast<IContainerUI*>(pParent->GetInterface(L"IContainer"));
        if (!parentContainer || !parentContainer->Add(pControl)) { delete pControl; return nullptr; }
    }
    return pControl;
}

void CDialogBuilder::ApplyWindowNode(CMarkupNode& root, CPaintManagerUI* pm)
{
    for (CMarkupNode node = root.GetChild(); node.IsValid(); node = node.GetSibling()) {
        LPCTSTR tag = node.GetName();
        if (UIParse::SameName(tag, L"Font")) {
            LPCTSTR id = node.GetAttributeValue(L"id");
            LPCTSTR name = node.GetAttributeValue(L"name");
            int size = UIParse::Int(node.GetAttributeValue(L"size"));
            bool bold = UIParse::Bool(node.GetAttributeValue(L"bold"));
            bool underline = UIParse::Bool(node.GetAttributeValue(L"underline"));
            bool italic = UIParse::Bool(node.GetAttributeValue(L"italic"));
            if (!name) continue;
            pm->AddFont(id ? UIParse::Int(id) : -1, name, size ? size : 12, bold, underline, italic);
            if (UIParse::Bool(node.GetAttributeValue(L"default"))) pm->SetDefaultFont(name, size ? size : 12, bold, underline, italic);
        } else if (UIParse::SameName(tag, L"Default")) {
            LPCTSTR name = node.GetAttributeValue(L"name");
            LPCTSTR value = node.GetAttributeValue(L"value");
            if (name && value) pm->AddDefaultAttributeList(name, value);
        } else if (UIParse::SameName(tag, L"Image")) {
            LPCTSTR name = node.GetAttributeValue(L"name");
            if (name) pm->AddImage(name, node.GetAttributeValue(L"restype"), UIParse::Color(node.GetAttributeValue(L"mask")));
        }
    }
    for (int i = 0; i < root.GetAttributeCount(); ++i) {
        std::wstring n = root.GetAttributeName(i);
        LPCTSTR v = root.GetAttributeValue(i);
        // A window takes its size from its own layout; a piece built for it
        // later (a list row standing alone until it is added) leaves it alone.
        if (n == L"size") {
            SIZE s = UIParse::Size(v);
            if (!pm->GetRoot()) pm->SetInitSize(s.cx, s.cy);
        }
        else if (n == L"sizebox") pm->SetSizeBox(UIParse::Rect(v));
        else if (n == L"caption") pm->SetCaptionRect(UIParse::Rect(v));
        else if (n == L"roundcorner") { SIZE s = UIParse::Size(v); pm->SetRoundCorner(s.cx, s.cy); }
        else if (n == L"mininfo") { SIZE s = UIParse::Size(v); pm->SetMinInfo(s.cx, s.cy); }
        else if (n == L"maxinfo") { SIZE s = UIParse::Size(v); pm->SetMaxInfo(s.cx, s.cy); }
        else if (n == L"bktrans") pm->SetBackgroundTransparent(UIParse::Bool(v));
        else if (n == L"disabledfontcolor") pm->SetDefaultDisabledColor(UIParse::Color(v));
        else if (n == L"defaultfontcolor") pm->SetDefaultFontColor(UIParse::Color(v));
        else if (n == L"linkfontcolor") pm->SetDefaultLinkFontColor(UIParse::Color(v));
        else if (n == L"linkhoverfontcolor") pm->SetDefaultLinkHoverFontColor(UIParse::Color(v));
        else if (n == L"selectedcolor") pm->SetDefaultSelectedBkColor(UIParse::Color(v));
        else if (n == L"showdirty") pm->SetShowUpdateRect(UIParse::Bool(v));
        else {
            CDuiString key;
            key.Format(L"window-attr:%s", n.c_str());
            DuiTraceOnce(key, L"unknown attribute '%s' on Window", n.c_str());
        }
    }
}

CControlUI* CDialogBuilder::CreateByTag(CMarkupNode& node, LPCTSTR tag, CPaintManagerUI* pManager)
{
    (void)pManager;
    CControlUI* p = CControlFactory::Instance().CreateControl(tag);
    if (!p && m_pCallback) p = m_pCallback->CreateControlEx(tag, &node);
    if (!p) {
        CDuiString key;
        key.Format(L"tag:%s", tag);
        DuiTraceOnce(key, L"unknown control class '%s' in layout %s: skipped", tag, m_sSource.GetData());
    }
    return p;
}

// Builds each element under `parent` into pParent (or returns the first
// top-level control when pParent is null).
CControlUI* CDialogBuilder::Parse(CMarkupNode* pRoot, CControlUI* pParent, CPaintManagerUI* pManager)
{
    IContainerUI* pContainer = nullptr;
    CControlUI* pReturn = nullptr;
    for (CMarkupNode node = pRoot->GetChild(); node.IsValid(); node = node.GetSibling()) {
        LPCTSTR tag = node.GetName();
        if (UIParse::SameName(tag, L"Window") || UIParse::SameName(tag, L"Font") ||
            UIParse::SameName(tag, L"Default") || UIParse::SameName(tag, L"Image"))
            continue;
        CControlUI* pControl = nullptr;
        if (UIParse::SameName(tag, L"Include")) {
            pControl = Include(node, pParent, pManager);
            if (!pReturn) pReturn = pControl;
            continue;
        }
        pControl = CreateByTag(node, tag, pManager);
        if (!pControl) continue;
        if (node.HasChildren()) Parse(&node, pControl, pManager);
        if (pParent) {
            if (!pContainer) pContainer = static_cast<IContainerUI*>(pParent->GetInterface(L"IContainer"));
            if (!pContainer) {
                DuiTraceOnce((CDuiString(L"nochild:") + pParent->GetClass()).GetData(),
                             L"%s cannot hold child controls: '%s' skipped", pParent->GetClass(), tag);
                delete pControl;
                continue;
            }
            if (!pContainer->Add(pControl)) { delete pControl; continue; }
        }
        if (pManager) {
            if (LPCTSTR def = pManager->GetDefaultAttributeList(tag)) pControl->ApplyAttributeList(def);
        }
        for (int i = 0; i < node.GetAttributeCount(); ++i)
            pControl->SetAttribute(node.GetAttributeName(i), node.GetAttributeValue(i));
        if (m_pCallback && node.HasAttribute(L"key")) {
            bool handled = false;
            m_pCallback->OnCreateControlDone(pControl, node.GetAttributeValue(L"key"), handled);
        }
        if (!pReturn) pReturn = pControl;
    }
    return pReturn;
}

} // namespace DuiLib
