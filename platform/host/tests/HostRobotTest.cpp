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
