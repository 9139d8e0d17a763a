#pragma once

class CChatMsgPanel;

// The emoji-download prompt's buttons, as the panel's click dispatch runs them.

// "btn_download_emoji_from_msgpanel": starts the package download when the
// emoji helper names a version (the prompt hides and the emoji picker opens),
// else loads what is there; then offers the prompt again if still needed.
void DownloadEmojiFromPrompt(CChatMsgPanel& panel);

// "btn_cancel_download_emoji_from_msgpanel": hides the prompt, remembering
// "do not remind me" when it is ticked; the next prompt offers that choice.
void DismissEmojiPrompt(CChatMsgPanel& panel);
