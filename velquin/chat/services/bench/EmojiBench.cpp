// Loading the emoji sets: a 3,500-emoji package on the chat worker (from the
// queued job to the set swapped in on the UI thread) against a bare jsoncpp
// parse of the same two files, and the compact index on the UI thread
// against a bare parse of resource 950 (made as large as the package).
#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Cmm/CmmFileName.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CEmojiHelper.h"
#include "entry/ModuleResources.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"

namespace chatbench {
namespace {

const int kEmojiCount = 3500;

std::string Hex(unsigned value) {
    char text[16];
    snprintf(text, sizeof(text), "%x", value);
    return text;
}

}  // namespace

void MakeIndexes(std::string& package, std::string& compact) {
    const char* tones[] = {"1f3fb", "1f3fc", "1f3fd", "1f3fe", "1f3ff"};
    package = "{";
    compact = "{";
    int made = 0;
    for (unsigned cp = 0x1F000; made < kEmojiCount; ++cp) {
        const std::string base = Hex(cp);
        const bool toned = cp % 6 == 0 && made + 6 <= kEmojiCount;
        std::string variants;
        for (int t = 0; toned && t < 5; ++t) variants += std::string(t ? "," : "") + "\"" + base + "-" + tones[t] + "\"";
        auto add = [&](const std::string& code, const std::string& tone, const std::string& list) {
            const std::string name = ":e" + code + ":";
            const char* sep = made ? ",\n" : "\n";
            package += sep + std::string("\"") + code + "\":{\"code_points\":{\"output\":\"" + code +
                       "-fe0f\",\"base\":\"" + code + "\"},\"shortname\":\"" + name +
                       "\",\"category\":\"people\",\"order\":" + std::to_string(made) + ",\"diversities\":[" + list +
                       "],\"diversity\":\"" + tone + "\",\"genders\":[]}";
            compact += sep + std::string("\"") + code + "\":{\"cp\":{\"o\":\"" + code + "-fe0f\",\"b\":\"" + code +
                       "\"},\"sn\":\"" + name + "\"}";
            ++made;
        };
        add(base, "", variants);
        for (int t = 0; toned && t < 5; ++t) add(base + "-" + tones[t], tones[t], "");
    }
    package += "\n}\n";
    compact += "\n}\n";
}

namespace {

std::string Categories() {
    return R"([{"category":"people","order":"1","category_label":"People"}])";
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

std::string ReadBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::string out;
    if (file == INVALID_HANDLE_VALUE) return out;
    out.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    if (!out.empty()) ReadFile(file, &out[0], static_cast<DWORD>(out.size()), &read, nullptr);
    CloseHandle(file);
    return out;
}

double BareParse(const std::vector<std::string>& texts) {
    const double start = NowMs();
    for (const std::string& text : texts) {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string errors;
        reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    }
    return NowMs() - start;
}

// Notes when notification 236 reaches the UI thread.
class LoadedWatch : public INotifcationHandler {
public:
    LoadedWatch() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::EmojiSetLoaded, this); }
    ~LoadedWatch() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode, UINT_PTR, INT_PTR) override { at = NowMs(); }
    double at = 0;
};

}  // namespace

HMODULE ModuleWithIndex(const std::string& index, std::wstring& copy) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    copy = std::wstring(temp) + L"palvern-emoji-bench.dll";
    wchar_t original[MAX_PATH] = {};
    if (!GetModuleFileNameW(GetResourceModule(), original, MAX_PATH) || !CopyFileW(original, copy.c_str(), FALSE)) {
        return nullptr;
    }
    HANDLE update = BeginUpdateResourceW(copy.c_str(), FALSE);
    if (!update) return nullptr;
    const bool ok = UpdateResourceW(update, L"JSON", MAKEINTRESOURCEW(950), MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                    const_cast<char*>(index.data()), static_cast<DWORD>(index.size()));
    if (!EndUpdateResourceW(update, ok ? FALSE : TRUE) || !ok) return nullptr;
    return LoadLibraryExW(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

namespace {

// Dispatches what arrives until `done` holds (at most 20 seconds), waiting
// for messages as an idle UI thread does rather than spinning beside the
// worker.
void Pump(const std::function<bool()>& done) {
    const DWORD end = GetTickCount() + 20000;
    while (!done() && static_cast<int>(end - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

}  // namespace

void RunEmojiFigures(int runs) {
    HostEnvironment env(HostSampleData::Shipped(1700000000));
    Cmm::CFileName documents;
    documents.GetSpecialDirectory(5, true);
    const std::wstring folder = documents.c_str();
    std::string package, compact;
    MakeIndexes(package, compact);
    if (!WriteBytes(folder + L"emoji.json", package) || !WriteBytes(folder + L"emoji-categories.json", Categories())) {
        printf("emoji: the package could not be written\n");
        return;
    }
    CreateDirectoryW((folder + L"Emojis").c_str(), nullptr);
    Cmm::ICmmMessageQueueClient* client = StartSignedInModule(env, "emoji");
    CChatUIManager* chat = client ? GetChatUIManagerImpl() : nullptr;
    CEmojiHelper* helper = chat ? chat->emojiHelper : nullptr;
    if (!helper) {
        if (client) TermModule(client);
        return;
    }
    const std::vector<std::string> files = {ReadBytes(folder + L"emoji.json"), ReadBytes(folder + L"emoji-categories.json")};
    Pump([&] { return helper->IsEmojiSetLoaded() && helper->AreImagesCached(); });  // the sign-in's own load

    std::vector<double> worker, bare, ratio;
    for (int run = 0; run < runs; ++run) {
        LoadedWatch watch;
        // Each measure starts after the same short pause.
        Sleep(50);
        const double start = NowMs();
        helper->StartLoadJobs();
        Pump([&] { return watch.at != 0; });
        const double w = watch.at - start;
        // The worker frees the parsed files after the hand-over: let it end
        // before the bare parse, which would otherwise share the heap with it.
        Sleep(50);
        const double b = BareParse(files);
        worker.push_back(w);
        bare.push_back(b);
        ratio.push_back(w / b);
    }
    const size_t loaded = helper->GetUnicodeSet().emojiByText.size();

    std::wstring copy;
    HMODULE palvern = GetResourceModule();
    HMODULE big = ModuleWithIndex(compact, copy);
    const char* source = big ? "a 3,500-emoji resource 950" : "the shipped resource 950";
    if (big) SetResourceModule(big);
    HRSRC found = FindResourceW(GetResourceModule(), MAKEINTRESOURCEW(950), L"json");
    const std::string resource(found ? static_cast<const char*>(LockResource(LoadResource(GetResourceModule(), found))) : "",
                               found ? SizeofResource(GetResourceModule(), found) : 0);
    std::vector<double> index, indexBare, indexRatio;
    for (int run = 0; run < runs; ++run) {
        const double start = NowMs();
        helper->LoadCompactIndex();
        const double i = NowMs() - start;
        const double b = BareParse({resource});
        index.push_back(i);
        indexBare.push_back(b);
        indexRatio.push_back(i / b);
    }
    const size_t indexed = helper->GetUnicodeSet().emojiByText.size();
    SetResourceModule(palvern);
    if (big) FreeLibrary(big);
    if (!copy.empty()) DeleteFileW(copy.c_str());
    TermModule(client);
    for (const wchar_t* name : {L"emoji.json", L"emoji-categories.json"}) DeleteFileW((folder + name).c_str());
    RemoveDirectoryW((folder + L"Emojis").c_str());

    printf("emoji: package of %zu emoji loaded on the worker, median of %d runs\n", loaded, runs);
    printf("  queued to swapped in  %8.1f ms  (goal at most 300)\n", Median(worker));
    printf("  bare jsoncpp parse    %8.1f ms\n", Median(bare));
    printf("  ratio                 %8.2f     (goal at most 2.00)\n", Median(ratio));
    printf("emoji: compact index of %zu emoji on the UI thread (%s)\n", indexed, source);
    printf("  LoadCompactIndex      %8.2f ms  (goal at most 30)\n", Median(index));
    printf("  bare jsoncpp parse    %8.2f ms\n", Median(indexBare));
    printf("  ratio                 %8.2f     (goal at most 2.00)\n", Median(indexRatio));
}

}  // namespace chatbench
