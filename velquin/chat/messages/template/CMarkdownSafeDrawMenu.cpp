#include "chat/messages/template/CMarkdownSafeDrawMenu.h"

#include "chat/messages/template/TemplateRichText.h"

CMarkdownSafeDrawMenu::~CMarkdownSafeDrawMenu() = default;

void CMarkdownSafeDrawMenu::DrawItem(CDrawMenuItem* item, HDC dc) { CSafeDrawMenu::DrawItem(item, dc); }

Cmm::CStringT<wchar_t> CMarkdownSafeDrawMenu::ItemFontFace() { return GetSymbolFontName(); }

void AcquireMarkdownMenu(int& holder, HWND owner) {
    (void)holder;
    (void)owner;
}

void ReleaseMarkdownMenu(int& holder) { (void)holder; }

CMarkdownSafeDrawMenu* GetMarkdownMenu() { return nullptr; }

int GetMarkdownMenuUsers() { return 0; }
