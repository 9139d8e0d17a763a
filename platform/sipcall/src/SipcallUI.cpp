// qSipcallUI.dll: the stand-in SIP-call plug-in's UI library. Its controller
// reports every call to the stand-in script (see SipcallStandInScript.h) and
// answers as the script says; its view is a plain DuiLib label.
#include <windows.h>

#include <new>
#include <string>

#include "UIlib.h"
#include "sipcall/SipcallController.h"
#include "sipcall/SipcallStandInScript.h"

namespace {

ISipcallStandInScript* Script() {
    Cmm::ICmmMessageQueueService* queue = CmmMQ_GetService();
    Cmm::ICmmMessageQueueClient* client = queue ? queue->FindClient(SIPCALL_STANDIN_SCRIPT_CLIENT) : nullptr;
    // Only the script registers under that name.
    return static_cast<ISipcallStandInScript*>(client);
}

void Record(const char* name, const std::wstring& args = std::wstring()) {
    if (ISipcallStandInScript* script = Script()) script->RecordPluginCall(name, args.c_str());
}

int Answer(const char* name, int fallback) {
    ISipcallStandInScript* script = Script();
    return script ? script->PluginAnswer(name, fallback) : fallback;
}

std::wstring N(INT_PTR v) { return std::to_wstring(v); }
std::wstring Join(std::initializer_list<INT_PTR> values) {
    std::wstring out;
    for (INT_PTR v : values) out += (out.empty() ? L"" : L",") + N(v);
    return out;
}

class StandInController : public ptui_plugin_sipcall_controller {
public:
    void SetSink(ptui_plugin_sipcall_controller_sink* sink) override {
        sink_ = sink;
        Record("SetSink", sink ? L"sink" : L"null");
    }
    int Init() override {
        ready_ = Answer("Init", 1) != 0;
        Record("Init");
        return ready_ ? 1 : 0;
    }
    int Forward3() override { return Forwarded("Forward3", L""); }
    int Forward4() override { return Forwarded("Forward4", L""); }
    int Forward5() override { return Forwarded("Forward5", L""); }
    int Forward6(int a) override { return Forwarded("Forward6", N(a)); }
    int Forward7(int a, int b, int c) override { return Forwarded("Forward7", Join({a, b, c})); }
    int Forward8() override { return Forwarded("Forward8", L""); }
    int Forward9() override { return Forwarded("Forward9", L""); }
    int Forward10(int a, int b, int c, int d) override { return Forwarded("Forward10", Join({a, b, c, d})); }
    int Forward11(INT_PTR a) override { return Forwarded("Forward11", a ? L"data" : L"null"); }
    int OnSipRecord(UINT_PTR value, const void* record) override {
        return Forwarded("OnSipRecord", N(static_cast<INT_PTR>(value)) + (record ? L",record" : L",null"));
    }
    int Forward13(const Cmm::CStringT<wchar_t>& text, int a) override {
        return Forwarded("Forward13", std::wstring(text.c_str()) + L"," + N(a));
    }
    int Forward14(int a, int b, int c, int d) override { return Forwarded("Forward14", Join({a, b, c, d})); }
    int Forward15() override { return Forwarded("Forward15", L""); }
    int Forward16(int a, int b) override { return Forwarded("Forward16", Join({a, b})); }
    int Forward17() override { return Forwarded("Forward17", L""); }
    int SetCallState(unsigned char state) override { return Forwarded("SetCallState", N(state)); }
    int Forward19(int a) override { return Forwarded("Forward19", N(a)); }
    int Forward20(unsigned char a) override { return Forwarded("Forward20", N(a)); }
    int Forward21() override { return Forwarded("Forward21", L""); }
    int Forward22() override { return Forwarded("Forward22", L""); }
    int Forward23() override { return Forwarded("Forward23", L""); }
    void Uninit() override {
        ready_ = false;
        Record("Uninit");
    }
    int IsReady() override { return ready_ ? Answer("IsReady", 1) : 0; }
    int Forward26() override { return Forwarded("Forward26", L""); }
    int Forward27() override { return Forwarded("Forward27", L""); }
    int Forward28(int a, int b, int c, int d) override { return Forwarded("Forward28", Join({a, b, c, d})); }
    int Forward29() override { return Forwarded("Forward29", L""); }

    DuiLib::CControlUI* CreateView(DuiLib::CPaintManagerUI* paintManager) override {
        Record("CreateView", paintManager ? L"paint manager" : L"null");
        if (!Answer("CreateView", 1)) return nullptr;
        auto* view = new (std::nothrow) DuiLib::CLabelUI();
        if (view) {
            view->SetName(L"sipcall_plugin_view");
            view->SetText(L"SIP phone");
        }
        return view;
    }
    void DestroyView(DuiLib::CControlUI* view) override {
        Record("DestroyView", view ? L"view" : L"null");
        delete view;
    }
    int AttachView(DuiLib::CControlUI* view) override {
        Record("AttachView", view ? L"view" : L"null");
        return view ? Answer("AttachView", 1) : 0;
    }
    void OnViewAttached(DuiLib::CControlUI*) override { Record("OnViewAttached"); }
    void OnViewDetaching(DuiLib::CControlUI*) override { Record("OnViewDetaching"); }
    void OnViewDetached(DuiLib::CControlUI*) override { Record("OnViewDetached"); }
    void OnHostEvent(int a, int b, int c, int d) override { Record("OnHostEvent", Join({a, b, c, d})); }
    void OnLayoutModeChanged(int isDefault) override { Record("OnLayoutModeChanged", N(isDefault)); }
    void OnPageChanged(int current, int previous) override { Record("OnPageChanged", Join({current, previous})); }
    void OnAccountChanged(int value, int reserved) override { Record("OnAccountChanged", Join({value, reserved})); }
    void OnExit() override { Record("OnExit"); }
    int IsInCall() override { return Answer("IsInCall", 0); }
    const wchar_t* GetEntry(int index) override {
        static const wchar_t* const kEntries[] = {L"sip:phone", L"sip:voicemail"};
        int count = Answer("EntryCount", 0);
        return index >= 0 && index < count && index < 2 ? kEntries[index] : nullptr;
    }
    void OnNotice103() override { Record("OnNotice103"); }
    void OnNoticeText(const wchar_t* text) override { Record("OnNoticeText", text ? text : L""); }
    void OnNoticeData(const void* data) override { Record("OnNoticeData", data ? L"data" : L"null"); }
    void OnEmojiSetLoaded() override { Record("OnEmojiSetLoaded"); }
    void OnDeviceHostEvent(int event) override { Record("OnDeviceHostEvent", N(event)); }
    void OnDeviceHostOptionChanged(int value) override { Record("OnDeviceHostOptionChanged", N(value)); }
    int GetPhoneCounts(int& flag, int& count1, int& count2, int& count3) override {
        flag = count1 = count2 = count3 = 0;
        return Answer("GetPhoneCounts", 0);
    }
    int IsPhoneSetUp() override { return Answer("IsPhoneSetUp", 1); }
    void OnInCallBarClick() override { Record("OnInCallBarClick"); }
    void SetSearchDetailShown(int shown) override { Record("SetSearchDetailShown", N(shown)); }
    int CallNumber(const wchar_t* number) override {
        return Forwarded("CallNumber", number ? number : L"");
    }
    int StartTextMessage(const wchar_t* text, int kind, const wchar_t* name, const wchar_t* number) override {
        return Forwarded("StartTextMessage", std::wstring(text ? text : L"") + L"," + N(kind) + L"," +
                                                 (name ? name : L"") + L"," + (number ? number : L""));
    }
    void NotifyContactsIntegration(int success, int operation, const wchar_t* context, const wchar_t* id) override {
        Record("NotifyContactsIntegration", N(success) + L"," + N(operation) + L"," + (context ? context : L"") +
                                                L"," + (id ? id : L""));
    }
    // Not recorded: every message of the main window comes here.
    void OnMainFrameMessage(HWND, UINT, WPARAM, LPARAM) override { ++mainFrameMessages_; }

private:
    // A forwarded operation: recorded with its arguments, answered as the
    // script says (0 by default).
    int Forwarded(const char* name, const std::wstring& args) {
        Record(name, args);
        return Answer(name, 0);
    }

    ptui_plugin_sipcall_controller_sink* sink_ = nullptr;
    bool ready_ = false;
    long mainFrameMessages_ = 0;
};

}  // namespace

extern "C" __declspec(dllexport) ptui_plugin_sipcall_controller* CreateController() {
    Record("CreateController");
    if (!Answer("CreateController", 1)) return nullptr;
    return new (std::nothrow) StandInController();
}

extern "C" __declspec(dllexport) int DestroyController(ptui_plugin_sipcall_controller** controller) {
    Record("DestroyController", controller && *controller ? L"controller" : L"null");
    if (!controller || !*controller) return 0;
    delete *controller;
    return 1;
}
