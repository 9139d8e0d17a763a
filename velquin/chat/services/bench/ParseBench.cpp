// The display parse over 20,000 chat messages, one in ten with emoji, with
// the emoji sets the module has after sign-in (legacy table and compact
// index).
#include <cstdint>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CTextMsgEmojiParser.h"
#include "entry/ModuleResources.h"

namespace chatbench {
namespace {

using WideText = Cmm::CStringT<wchar_t>;

// Sentences of 16 words; every tenth message has three emoji among them
// (a plain one, skin tone, flag, joiner sequence, variation selector or a
// legacy one).
std::vector<WideText> MakeMessages(int count) {
    const wchar_t* const words[] = {L"meeting", L"tomorrow", L"at", L"ten", L"please", L"review", L"the",
                                    L"draft", L"and", L"send", L"notes", L"thanks", L"#42", L"2025"};
    const wchar_t* const emoji[] = {L"\xD83D\xDC4D", L"\xD83D\xDE00", L"\xD83C\xDDFA\xD83C\xDDF8",
                                    L"\xD83D\xDC4D\xD83C\xDFFD", L"\x2764\xFE0F", L"\xD83D\xDC68\x200D\xD83D\xDCBB",
                                    L"\xDBC0\xDC05"};
    const size_t wordCount = sizeof(words) / sizeof(words[0]);
    const size_t emojiCount = sizeof(emoji) / sizeof(emoji[0]);
    std::vector<WideText> out;
    out.reserve(count);
    uint32_t seed = 7;
    for (int i = 0; i < count; ++i) {
        WideText text;
        for (int w = 0; w < 16; ++w) {
            seed = seed * 1103515245u + 12345u;
            text += words[(seed >> 8) % wordCount];
            text += L" ";
            if (i % 10 == 0 && w % 5 == 2) text += emoji[(seed >> 4) % emojiCount];
        }
        out.push_back(text);
    }
    return out;
}

// The median time of `runs` parses of every message, in ms; `emoji` gets
// the number of runs one pass found.
double TimeParses(const std::vector<WideText>& messages, int runs, size_t& emoji) {
    const CTextMsgEmojiParser parser;
    std::vector<EmojiRun> found;
    WideText plain;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        emoji = 0;
        const double start = NowMs();
        for (const WideText& m : messages) {
            parser.ParseForDisplay(m, found, plain);
            emoji += found.size();
        }
        times.push_back(NowMs() - start);
    }
    return Median(times);
}

void PrintParseFigures(const char* set, size_t known, double bytes, double ms, size_t emoji) {
    printf("parse: with %s (%zu Unicode emoji known), %zu emoji runs found\n", set, known, emoji);
    printf("  time                  %8.1f ms\n", ms);
    printf("  throughput            %8.1f MB/s  (goal at least 20)\n", bytes / 1e6 / (ms / 1000.0));
}

}  // namespace

void RunParseFigures(int runs) {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "parse");
    CEmojiHelper* helper = client ? GetEmojiHelper() : nullptr;
    if (!helper) {
        if (client) TermModule(client);
        return;
    }
    const std::vector<WideText> messages = MakeMessages(20000);
    double bytes = 0;
    for (const WideText& m : messages) bytes += 2.0 * m.GetLength();
    printf("parse: ParseForDisplay over %zu messages (%.2f MB of UTF-16), one in ten with emoji, median of %d runs\n",
           messages.size(), bytes / 1e6, runs);
    size_t emoji = 0;
    double ms = TimeParses(messages, runs, emoji);
    PrintParseFigures("the shipped resource 950", helper->GetUnicodeSet().emojiByText.size(), bytes, ms, emoji);

    // The same with a compact index as large as a real emoji set.
    std::string package, compact;
    MakeIndexes(package, compact);
    std::wstring copy;
    HMODULE palvern = GetResourceModule();
    HMODULE big = ModuleWithIndex(compact, copy);
    if (big) {
        SetResourceModule(big);
        helper->LoadCompactIndex();
        ms = TimeParses(messages, runs, emoji);
        PrintParseFigures("a 3,500-emoji resource 950", helper->GetUnicodeSet().emojiByText.size(), bytes, ms, emoji);
        SetResourceModule(palvern);
    }
    TermModule(client);
    if (big) FreeLibrary(big);
    if (!copy.empty()) DeleteFileW(copy.c_str());
}

}  // namespace chatbench
