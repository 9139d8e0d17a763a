#pragma once

// How the header line of a message hit shares its width (pixels): the
// sender, the conversation (shown only with the posted-in label), the time
// and the posted-in label each measure their text; the time and posted-in
// labels keep their width, the sender and the conversation give up what
// does not fit. A label that gave up width shows its whole text as tooltip.
struct SearchHeaderWidths {
    int sender = 0;
    int conversation = 0;
    bool senderTip = false;
    bool conversationTip = false;
};

SearchHeaderWidths FitSearchHeader(int lineWidth, int sender, int conversation, int time, int posted,
                                   bool showConversation);
