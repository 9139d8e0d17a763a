#pragma once
// The session service and data manager tests: the module started as the
// chat services' tests start it (ChatTestSupport.h), with the chat UI
// manager's own session service and data manager under test and the host's
// call log emptied after start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "host/HostMessenger.h"
#include "utils/UIWindowUtils.h"

namespace chattest {

using Text = Cmm::CStringT<wchar_t>;
using chatui::N;

// Records the notifications of the codes it is given, in order, with the
// text object the data of the `textCodes` points to.
class NotificationLog : public INotifcationHandler {
public:
    struct Entry {
        NotifyCode code;
        UINT_PTR data;
        INT_PTR value;
        Text text;
    };
    explicit NotificationLog(std::vector<NotifyCode> codes, std::vector<NotifyCode> textCodes = {})
        : textCodes_(std::move(textCodes)) {
        for (NotifyCode code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override {
        Entry entry{code, data, value, Text()};
        for (NotifyCode t : textCodes_)
            if (t == code && data) entry.text = *reinterpret_cast<const Text*>(data);
        entries.push_back(entry);
    }
    int Count(NotifyCode code) const {
        int n = 0;
        for (const Entry& e : entries) n += e.code == code;
        return n;
    }
    std::vector<Entry> entries;

private:
    std::vector<NotifyCode> textCodes_;
};

class ChatServicesFixture : public chatui::ChatModuleTest {
protected:
    void SetUp() override {
        chatui::ChatModuleTest::SetUp();
        clock.SetLocalTime(SYSTEMTIME{2025, 12, 5, 12, 10, 0, 0, 0});
        env.Log().Clear();
        // The double-click guard is module-wide and this test's clock starts
        // where every test's does: no click of a test before pairs with this
        // test's first.
        ResetDoubleClickGuard();
    }
    CChatSessionService& S() { return *chat->sessionService; }
    CChatDataManager& D() { return *chat->dataManager; }
    HostMessenger& M() { return env.App().Messenger(); }
    // The message record of the sample by id.
    ns_qumo_messager::qMessageInfo& Msg(const wchar_t* sessionId, const wchar_t* id) {
        return *M().MessageRecord(sessionId, id);
    }
};

using namespace sampleids;

}  // namespace chattest
