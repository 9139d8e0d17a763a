#pragma once
#include <windows.h>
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
class CDialogBuilder {
public:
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

private:
    bool LoadXml(UINT_PTR xml, LPCTSTR type);
    void ApplyWindowNode(CMarkupNode& root, CPaintManagerUI* pManager);
    CControlUI* Parse(CMarkupNode* parent, CControlUI* pParent = nullptr, CPaintManagerUI* pManager = nullptr);
    CControlUI* CreateByTag(CMarkupNode& node, LPCTSTR tag, CPaintManagerUI* pManager);
    CMarkup m_xml;
    IDialogBuilderCallback* m_pCallback = nullptr;
    CDuiString m_sSource;
};

} // namespace DuiLib
