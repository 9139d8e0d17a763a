// Prints the chat services' figures (not a test). Arguments pick sections
// ("burst", "calls", "unread", "zip",
// "compose", "emoji", "parse", "search", "list", "phones", "card", "info", "messages", "files",
// "filerows", "pictures", "rain", "robots", "template", "templatepage", "conversations"); without any,
// every section runs. VQ_BENCH_RUNS sets how many runs the message list figures take (3), and
// VQ_BENCH_ONLY which of them (see MessageListBench.cpp).
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "BenchSupport.h"

int wmain(int argc, wchar_t** argv) {
    auto wanted = [&](const wchar_t* name) { return chatbench::WantsSection(argc, argv, name); };
    if (wanted(L"burst")) chatbench::RunBurstFigures(5);
    if (wanted(L"calls")) chatbench::RunBurstCalls();
    if (wanted(L"unread")) chatbench::RunUnreadFigures(5);
    if (wanted(L"zip")) chatbench::RunZipFigures(9);
    if (wanted(L"compose")) chatbench::RunComposeFigures(5);
    if (wanted(L"emoji")) chatbench::RunEmojiFigures(9);
    if (wanted(L"parse")) chatbench::RunParseFigures(9);
    if (wanted(L"search")) chatbench::RunSearchFigures(5);
    if (wanted(L"list")) chatbench::RunListFigures(5);
    if (wanted(L"phones")) chatbench::RunPhoneFigures(9);
    if (wanted(L"card")) chatbench::RunProfileCardFigures(9);
    if (wanted(L"info")) chatbench::RunInfoFigures(5);
    if (wanted(L"messages")) chatbench::RunMessageListFigures(_wgetenv(L"VQ_BENCH_RUNS") ? _wtoi(_wgetenv(L"VQ_BENCH_RUNS")) : 3);
    const int runs = _wgetenv(L"VQ_BENCH_RUNS") ? _wtoi(_wgetenv(L"VQ_BENCH_RUNS")) : 5;
    if (wanted(L"files")) chatbench::RunAllFilesFigures(runs);
    if (wanted(L"filerows")) chatbench::RunFileRowFigures(runs);
    if (wanted(L"pictures")) chatbench::RunPictureRowFigures(runs);
    if (wanted(L"rain")) chatbench::RunRainFigures(runs);
    if (wanted(L"robots")) chatbench::RunRobotRowFigures(runs);
    if (wanted(L"template")) chatbench::RunTemplateTextFigures(runs);
    if (wanted(L"templatepage")) chatbench::RunTemplatePageFigures(runs);
    if (wanted(L"conversations")) chatbench::RunOpenConversationsFigures(_wgetenv(L"VQ_BENCH_RUNS") ? runs : 15);
    return 0;
}
