#include "chat/popups/emoji/CGiphyPanelUI.h"

CGiphyPanelUI::CGiphyPanelUI(DuiLib::IDialogBuilderCallback*, DuiLib::CPaintManagerUI*) {}

void CGiphyPanelUI::OnShown() {}

void CGiphyPanelUI::OnKeyDown(UINT) {}
