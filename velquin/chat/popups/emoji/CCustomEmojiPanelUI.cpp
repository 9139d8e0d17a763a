#include "chat/popups/emoji/CCustomEmojiPanelUI.h"

CCustomEmojiPanelUI::CCustomEmojiPanelUI(DuiLib::IDialogBuilderCallback*, DuiLib::CPaintManagerUI*) {}

void CCustomEmojiPanelUI::Reload() {}

void CCustomEmojiPanelUI::SetMode(int) {}

void CCustomEmojiPanelUI::DeleteMarked() {}

bool CCustomEmojiPanelUI::UploadFiles(const std::vector<Cmm::CStringT<wchar_t>>&) { return false; }

void CCustomEmojiPanelUI::RunDeferredReload() {}

int CCustomEmojiPanelUI::GetItemCount() { return 0; }

void CCustomEmojiPanelUI::OnKeyDown(UINT) {}

void CCustomEmojiPanelUI::OnStickerListChanged() {}
