#include "UIlib.h"

namespace DuiLib {

static LANGID g_langId = 0;

LANGID CUIlibApp::GetLangID() { return g_langId ? g_langId : ::GetUserDefaultUILanguage(); }
void CUIlibApp::SetLangID(LANGID id) { g_langId = id; }

} // namespace DuiLib
