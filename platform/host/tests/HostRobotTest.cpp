// What robot messages need of the host: the text codec (payloads in the
// host's base64, form values) and the messenger's web requests, which are
// recorded and never sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Cmm/CmmConvert.h"
#include "host/HostEnvironment.h"
#include "host/HostRobot.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string Decode(HostTextCodec& codec, const std::string& text, bool& ok) {
    uint8_t* out = nullptr;
    uint32_t length = 0;
    ok = codec.DecodeText(text.data(), static_cast<uint32_t>(text.size()), out, length) != 0;
    std::unique_ptr<uint8_t[]> owned(out);
    return out ? std::string(reinterpret_cast<const char*>(out), length) : std::string();
}

TEST(HostRobot, PayloadsRoundTripThroughTheCodec) {
    HostEnvironment env;
    HostTextCodec* codec = env.App().GetTextCodec();
    ASSERT_NE(codec, nullptr);
    const std::string payloads[] = {"", "a", "ab", "abc", "<title>Caf\xc3\xa9</title>", std::string(1000, '\x7f')};
    for (const std::string& payload : payloads) {
        bool ok = false;
        EXPECT_EQ(Decode(*codec, HostBase64TextCodec::EncodeText(payload), ok), payload);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    EXPECT_EQ(Decode(*codec, "YW Jj\r\nZA==", ok), "abcd");  // blanks between groups
    EXPECT_TRUE(ok);
    for (const char* bad : {"YW*j", "YQ==YQ", "Y"}) {
        EXPECT_EQ(Decode(*codec, bad, ok), "");
        EXPECT_FALSE(ok) << bad;
    }
    EXPECT_EQ(HostRobotEnvelope("<message>hi</message>"), Text(L"<robot>PG1lc3NhZ2U+aGk8L21lc3NhZ2U+</robot>"));
    env.App().SetServiceAvailable(HostService::TextCodec, false);
    EXPECT_EQ(env.App().GetTextCodec(), nullptr);
}

TEST(HostRobot, QueryValuesAreFormDecoded) {
    HostBase64TextCodec codec;
    struct Case {
        const char* in;
        int mode;
        bool ok;
        const char* out;
    };
    const Case cases[] = {
        {"a+b%2Fc", 1, true, "a b/c"}, {"%e2%82%ac", 1, true, "\xe2\x82\xac"}, {"", 1, true, ""},
        {"%4", 1, false, ""},          {"%zz", 1, false, ""},                  {"a", 2, false, ""},
    };
    for (const Case& c : cases) {
        Cmm::CStringT<char> out;
        EXPECT_EQ(codec.DecodeQueryValue(c.in, out, c.mode) != 0, c.ok) << c.in;
        if (c.ok) EXPECT_EQ(std::string(out.c_str()), c.out);
    }
}

TEST(HostRobot, WebRequestsAreRecordedNotSent) {
    HostEnvironment env;
    auto& messenger = env.App().Messenger();
    Text response = L"stale";
    EXPECT_EQ(messenger.HttpGet(L"https://bot.test/ping", response), 1);
    EXPECT_TRUE(response.IsEmpty());
    EXPECT_EQ(messenger.HttpPost(L"https://bot.test/p", {{L"a", L"1"}, {L"b", L"x y"}}, response), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.HttpGet"), L"https://bot.test/ping");
    EXPECT_EQ(env.Log().ArgsOf("Messenger.HttpPost"), L"https://bot.test/p,a=1,b=x y");
    EXPECT_EQ(messenger.HttpGet(L"", response), 0);
}

}  // namespace

namespace {

// The sample's robot cards in the launch team's conversation: the generic
// card and each template, with 5, 1, 2 and 2 buttons, stored as envelopes.
TEST(HostRobot, SampleCardsAreStoredAsEnvelopes) {
    HostEnvironment env(HostSampleData::ShippedFile(L"host-sample.json", 1765720000));
    const struct {
        const wchar_t* id;
        const char* templateId;
        int buttons;
    } cases[] = {
        {L"r-poll", nullptr, 5},
        {L"r-jira", "{EAC0B34E-7E15-45BB-9A52-B02FBDBAA6CB}", 1},
        {L"r-github", "{95548273-4B75-497A-A05D-CCF6D1975EFF}", 2},
        {L"r-gitlab", "{8c8c662b-6ef5-4fac-8253-90e71920c43a}", 2},
    };
    HostBase64TextCodec codec;
    for (const auto& c : cases) {
        SCOPED_TRACE(Cmm::W2UTF8(c.id).c_str());
        const ns_qumo_messager::qMessageInfo* m = nullptr;
        for (const ns_qumo_messager::qMessageInfo& held : env.App().Messenger().Data().messages)
            if (held.id == c.id && held.sessionId == env.App().Messenger().Data().openChat) m = &held;
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->type, 11);
        const std::string body = Cmm::W2UTF8(m->body).c_str();
        ASSERT_EQ(body.rfind("<robot>", 0), 0u);
        const std::string encoded = body.substr(7, body.size() - 7 - 8);
        bool ok = false;
        const std::string payload = Decode(codec, encoded, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(payload.find("<templateId>") != std::string::npos, c.templateId != nullptr);
        if (c.templateId) EXPECT_NE(payload.find(c.templateId), std::string::npos);
        EXPECT_NE(payload.find("<img src="), std::string::npos);
        EXPECT_NE(payload.find("<footer>"), std::string::npos);
        int buttons = 0;
        for (size_t at = payload.find("<button"); at != std::string::npos; at = payload.find("<button", at + 1))
            ++buttons;
        EXPECT_EQ(buttons, c.buttons);
    }
}

}  // namespace
