#include "search/SearchHeaderFit.h"

SearchHeaderWidths FitSearchHeader(int lineWidth, int sender, int conversation, int time, int posted,
                                   bool showConversation) {
    SearchHeaderWidths fit{sender, conversation, false, false};
    if (!showConversation) {
        if (sender + time > lineWidth) {
            fit.sender = lineWidth - time;
            fit.senderTip = true;
        }
        return fit;
    }
    const int room = lineWidth - time - posted;
    if (sender + conversation <= room) return fit;
    const int half = room / 2;
    if (sender < half) {
        fit.conversation = room - sender;
        fit.conversationTip = true;
    } else if (conversation < half) {
        fit.sender = room - conversation;
        fit.senderTip = true;
    } else {
        fit.sender = fit.conversation = half;
        fit.senderTip = fit.conversationTip = true;
    }
    return fit;
}
