// Prints the conversation view's figures (not a test). Its sections come
// with the compose box and the send paths they measure.
#include "ConversationBenchSend.h"

int wmain(int argc, wchar_t** argv) {
    if (chatbench::WantsSection(argc, argv, L"send")) convbench::RunSendFigures(3);
    return 0;
}
