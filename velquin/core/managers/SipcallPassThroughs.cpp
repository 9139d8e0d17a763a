// The SIP-call plug-in manager's pass-throughs: each needs a ready
// controller and gives its arguments to the controller's operation at the
// same place; without one it answers 0 (place 3: 1).
#include "managers/ptui_sipcall_plugin_manager_impl.h"

#define SIP_FORWARD(fallback, call)                                 \
    ptui_plugin_sipcall_controller* ready = ReadyController(); \
    return ready ? ready->call : (fallback)

int ptui_sipcall_plugin_manager_impl::PassThrough3() { SIP_FORWARD(1, Forward3()); }
int ptui_sipcall_plugin_manager_impl::PassThrough4() { SIP_FORWARD(0, Forward4()); }
int ptui_sipcall_plugin_manager_impl::PassThrough5() { SIP_FORWARD(0, Forward5()); }
int ptui_sipcall_plugin_manager_impl::PassThrough6(int a) { SIP_FORWARD(0, Forward6(a)); }
int ptui_sipcall_plugin_manager_impl::PassThrough7(int a, int b, int c) { SIP_FORWARD(0, Forward7(a, b, c)); }
int ptui_sipcall_plugin_manager_impl::PassThrough8() { SIP_FORWARD(0, Forward8()); }
int ptui_sipcall_plugin_manager_impl::PassThrough9() { SIP_FORWARD(0, Forward9()); }
int ptui_sipcall_plugin_manager_impl::PassThrough10(int a, int b, int c, int d) { SIP_FORWARD(0, Forward10(a, b, c, d)); }
int ptui_sipcall_plugin_manager_impl::PassThrough11(INT_PTR a) { SIP_FORWARD(0, Forward11(a)); }
int ptui_sipcall_plugin_manager_impl::PassThrough13(const Cmm::CStringT<wchar_t>& text, int a) {
    SIP_FORWARD(0, Forward13(text, a));
}
int ptui_sipcall_plugin_manager_impl::PassThrough14(int a, int b, int c, int d) { SIP_FORWARD(0, Forward14(a, b, c, d)); }
int ptui_sipcall_plugin_manager_impl::PassThrough15() { SIP_FORWARD(0, Forward15()); }
int ptui_sipcall_plugin_manager_impl::PassThrough16(int a, int b) { SIP_FORWARD(0, Forward16(a, b)); }
int ptui_sipcall_plugin_manager_impl::PassThrough17() { SIP_FORWARD(0, Forward17()); }
// No SIP call going on: the plug-in's place 3 answers 0 while it holds a
// call; without a ready plug-in there is none (place 3 answers 1).
int ptui_sipcall_plugin_manager_impl::IsSipCallIdle() { return PassThrough3() != 0 ? 1 : 0; }
int ptui_sipcall_plugin_manager_impl::IsSipCallActive() {
    ptui_plugin_sipcall_controller* ready = ReadyController();
    return ready && ready->IsInCall() ? 1 : 0;
}
int ptui_sipcall_plugin_manager_impl::PassThrough19(int a) {
    // Only while the plug-in is in a call.
    ptui_plugin_sipcall_controller* ready = ReadyController();
    return ready && ready->IsInCall() ? ready->Forward19(a) : 0;
}
int ptui_sipcall_plugin_manager_impl::PassThrough20(unsigned char a) { SIP_FORWARD(0, Forward20(a)); }
int ptui_sipcall_plugin_manager_impl::PassThrough21() {
    // Needs only a controller, not a ready one.
    return controller_ ? controller_->Forward21() : 0;
}
int ptui_sipcall_plugin_manager_impl::PassThrough22() { SIP_FORWARD(0, Forward22()); }
int ptui_sipcall_plugin_manager_impl::PassThrough23() { SIP_FORWARD(0, Forward23()); }
int ptui_sipcall_plugin_manager_impl::PassThrough26() { SIP_FORWARD(0, Forward26()); }
int ptui_sipcall_plugin_manager_impl::PassThrough27() { SIP_FORWARD(0, Forward27()); }
int ptui_sipcall_plugin_manager_impl::PassThrough28(int a, int b, int c, int d) { SIP_FORWARD(0, Forward28(a, b, c, d)); }
int ptui_sipcall_plugin_manager_impl::PassThrough29() { SIP_FORWARD(0, Forward29()); }

void ptui_sipcall_plugin_manager_impl::OnDeviceHostEvent(int event) {
    if (ptui_plugin_sipcall_controller* ready = ReadyController()) ready->OnDeviceHostEvent(event);
}
void ptui_sipcall_plugin_manager_impl::OnDeviceHostOptionChanged(int value) {
    if (ptui_plugin_sipcall_controller* ready = ReadyController()) ready->OnDeviceHostOptionChanged(value);
}
int ptui_sipcall_plugin_manager_impl::GetPhoneCounts(int& flag, int& count1, int& count2, int& count3) {
    flag = count1 = count2 = count3 = 0;
    ptui_plugin_sipcall_controller* ready = ReadyController();
    return ready ? ready->GetPhoneCounts(flag, count1, count2, count3) : 0;
}
int ptui_sipcall_plugin_manager_impl::IsPhoneSetUp() { SIP_FORWARD(0, IsPhoneSetUp()); }
void ptui_sipcall_plugin_manager_impl::OnInCallBarClick() {
    if (ptui_plugin_sipcall_controller* ready = ReadyController()) ready->OnInCallBarClick();
}
void ptui_sipcall_plugin_manager_impl::SetSearchDetailShown(bool shown) {
    if (ptui_plugin_sipcall_controller* ready = ReadyController()) ready->SetSearchDetailShown(shown ? 1 : 0);
}
int ptui_sipcall_plugin_manager_impl::CallNumber(const wchar_t* number) {
    SIP_FORWARD(0, CallNumber(number));
}
void ptui_sipcall_plugin_manager_impl::NotifyContactsIntegration(int success, int operation, const wchar_t* context,
                                                                 const wchar_t* id) {
    if (ptui_plugin_sipcall_controller* ready = ReadyController())
        ready->NotifyContactsIntegration(success, operation, context ? context : L"", id ? id : L"");
}
int ptui_sipcall_plugin_manager_impl::StartTextMessage(const wchar_t* text, int kind, const wchar_t* name,
                                                       const wchar_t* number) {
    SIP_FORWARD(0, StartTextMessage(text, kind, name, number));
}
