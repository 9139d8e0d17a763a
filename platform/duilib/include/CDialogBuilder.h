#pragma once
#include <windows.h>
#include <set>
#include <string>
#include "CMarkup.h"
#include "CDuiString.h"

namespace DuiLib {

class CControlUI;
class CPaintManagerUI;

// Lets a window create its own control classes by XML tag.
class IDialogBuilderCallback {
public:
    // A new control for a class name this window knows, else null.
    virtual CControlUI* CreateControl(LPCTSTR pstrClass) = 0;
    // Same with the element's attributes at hand (default: CreateControl).
    virtual CControlUI* CreateControlEx(LPCTSTR pstrClass, CMarkupNode* pNode) { (void)pNode; return CreateControl(pstrClass); }
    // Called for the root built from a numbered layout (key: the resource
    // number in decimal) and for each element with a "key" attribute (its
    // value); set handled when the callback applied it.
    virtual void OnCreateControlDone(CControlUI* pControl, LPCTSTR pstrKey, bool& bHandled) { (void)pControl; (void)pstrKey; bHandled = false; }
};

// Turns a layout (XML text, file or numbered resource of type "xml"/"XML")
// into a control tree. The root <Window> element configures the paint
// manager (size, caption, fonts, defaults); its first control child is the
// root returned. Unknown tags go to the callback; still-unknown tags and
// unknown attributes are reported once with a debug line and skipped.
// <Include source="N|file" count="n"/> builds another layout in place, n
// times: a layout already on the include path (a layout including itself,
// or two including each other) is refused, as are includes nested deeper
// than kMaxIncludeDepth; count is capped at kMaxIncludeCount and one build
// makes at most kMaxIncludedLayouts included layouts. Each refusal or cap
// gives one debug line.
class CDialogBuilder {
public:
    static const int kMaxIncludeDepth = 16;
    static const int kMaxIncludeCount = 1000;
    static const int kMaxIncludedLayouts = 10000;

    CDialogBuilder() = default;
    // xml: a resource number (IS_INTRESOURCE) with type, or XML text starting
    // with '<', or a file name under the resource path. Null when nothing
    // could be built; what could be built otherwise.
    CControlUI* Create(UINT_PTR xml, LPCTSTR type = nullptr, IDialogBuilderCallback* pCallback = nullptr,
                       CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);
    CControlUI* Create(LPCTSTR xml, LPCTSTR type = nullptr, IDialogBuilderCallback* pCallback = nullptr,
                       CPaintManagerUI* pManager = nullptr, CControlUI* pParent = nullptr);
    // Builds from the markup loaded by a previous Create (reuse of a template).
    CControlUI* Create(IDialogBuilderCallback* pCallback = nullptr, CPaintManagerUI* pManager = nullptr,
                       CControlUI* pParent = nullptr);
    CMarkup* GetMarkup() { return &m_xml; }
    LPCTSTR GetLastErrorMessage() const { return m_xml.GetLastErrorMessage(); }
    // Loads a resource's bytes from the resource DLL (or the instance); false when absent.
    static bool LoadResourceBytes(UINT_PTR id, LPCTSTR type, std::string& out);
    // Forgets the numbered layouts loaded so far (the paint manager calls it
    // when the resource module or the instance changes).
    static void ForgetNumberedLayouts();

private:
    bool LoadXml(UINT_PTR xml, LPCTSTR type);
    // Takes the markup of a layout resource's bytes (parsed once per
    // distinct bytes); false for malformed markup.
    bool LoadLayoutBytes(std::string& bytes);
    // Loads like Create and reports a missing or malformed layout.
    bool Load(UINT_PTR xml, LPCTSTR type);
    // Builds the loaded markup; a numbered layout's root goes to the
    // callback's OnCreateControlDone with its number.
    CControlUI* Build(UINT_PTR xml, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager, CControlUI* pParent);
    void ApplyWindowNode(CMarkupNode& root, CPaintManagerUI* pManager);
    CControlUI* Parse(CMarkupNode* parent, CControlUI* pParent = nullptr, CPaintManagerUI* pManager = nullptr);
    CControlUI* CreateByTag(CMarkupNode& node, LPCTSTR tag, CPaintManagerUI* pManager);
    // Builds an <Include> element into pParent; the first control built, or null.
    CControlUI* Include(CMarkupNode& node, CControlUI* pParent, CPaintManagerUI* pManager);
    // "a > b > c": the layouts on the include path down to this one.
    CDuiString IncludePath() const;
    CDialogBuilder* Outermost();
    // One debug line per distinct refusal in one build.
    void ReportInclude(const CDuiString& line);
    CMarkup m_xml;
    IDialogBuilderCallback* m_pCallback = nullptr;
    CDuiString m_sSource;
    // Names the loaded layout the same way whichever way it was asked for.
    CDuiString m_sKey;
    // The builder whose layout includes this one (borrowed: it outlives us).
    CDialogBuilder* m_pIncluder = nullptr;
    // On the outermost builder, for one build: layouts included so far, and
    // the include refusals already reported (each once).
    int m_nIncluded = 0;
    std::set<std::wstring> m_includeReports;
};

} // namespace DuiLib
