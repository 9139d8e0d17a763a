#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/HostKeys.h"

// The demo's typed keys: each text becomes the input records SendInput is
// given, written here as "v" (a virtual key, hex, "x" when extended) or "u"
// (a Unicode character), then "+" pressed or "-" released.

namespace {

std::string Spell(const std::vector<INPUT>& inputs) {
    std::string out;
    char buffer[32];
    for (const INPUT& in : inputs) {
        const bool up = (in.ki.dwFlags & KEYEVENTF_KEYUP) != 0;
        if (in.ki.dwFlags & KEYEVENTF_UNICODE)
            snprintf(buffer, sizeof buffer, "u%c%c ", static_cast<char>(in.ki.wScan), up ? '-' : '+');
        else
            snprintf(buffer, sizeof buffer, "v%02X%s%c ", in.ki.wVk,
                     (in.ki.dwFlags & KEYEVENTF_EXTENDEDKEY) ? "x" : "", up ? '-' : '+');
        out += buffer;
        if (in.type != INPUT_KEYBOARD) out += "(not a key) ";
    }
    return out;
}

TEST(HostKeys, TextsBecomeKeyPressesInOrder) {
    struct Case {
        const wchar_t* text;
        const char* spelled;
    };
    const Case cases[] = {
        {L"", ""},
        {L"Hi", "uH+ uH- ui+ ui- "},
        {L"a{Enter}", "ua+ ua- v0D+ v0D- "},
        {L"{Home}{end}", "v24x+ v24x- v23x+ v23x- "},
        // Modifiers go down first and up last, in reverse order.
        {L"{Ctrl+B}", "v11+ v42+ v42- v11- "},
        {L"{Ctrl+Shift+Right}", "v11+ v10+ v27x+ v27x- v10- v11- "},
        {L"{ALT+4}", "v12+ v34+ v34- v12- "},
        // Doubled braces type a brace.
        {L"{{x}}", "u{+ u{- ux+ ux- u}+ u}- "},
    };
    for (const Case& c : cases) {
        std::vector<INPUT> inputs(3);
        std::wstring error = L"untouched";
        EXPECT_TRUE(ParseHostKeys(c.text, inputs, &error)) << Spell(inputs);
        EXPECT_EQ(Spell(inputs), c.spelled);
        EXPECT_EQ(error, L"untouched");
    }
}

TEST(HostKeys, UnknownNamesAndBrokenBracesAreRefusedWithTheirReason) {
    struct Case {
        const wchar_t* text;
        const wchar_t* error;
    };
    const Case cases[] = {
        {L"ok{Homer}", L"unknown key {Homer}"},
        {L"{Ctrl+}", L"unknown key {Ctrl+}"},
        {L"{Meta+B}", L"unknown modifier in {Meta+B}"},
        {L"{BB}", L"unknown key {BB}"},
        {L"{}", L"an empty {}"},
        {L"ab{Home", L"an unclosed {"},
        {L"a}b", L"a lone } (type }} for the brace)"},
    };
    for (const Case& c : cases) {
        std::vector<INPUT> inputs(2);
        std::wstring error;
        EXPECT_FALSE(ParseHostKeys(c.text, inputs, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(inputs.empty());
    }
    std::vector<INPUT> inputs;
    EXPECT_FALSE(ParseHostKeys(L"{x", inputs, nullptr));  // no error text wanted
}

}  // namespace

namespace {

// Steps as "keys(<spelled>)", "click(x,y)" or "wait(ms)".
std::string SpellSteps(const std::vector<HostKeyStep>& steps) {
    std::string out;
    for (const HostKeyStep& step : steps) {
        if (step.kind == HostKeyStep::Click)
            out += "click(" + std::to_string(step.point.x) + "," + std::to_string(step.point.y) + ") ";
        else if (step.kind == HostKeyStep::Wait)
            out += "wait(" + std::to_string(step.ms) + ") ";
        else
            out += "keys(" + Spell(step.inputs) + ") ";
    }
    return out;
}

// A run of characters is one step, each brace group another; clicks and
// waits are steps of their own.
TEST(HostKeys, StepsSplitAtBraceGroupsAndCarryClicksAndWaits) {
    struct Case {
        const wchar_t* text;
        const char* spelled;
    };
    const Case cases[] = {
        {L"", ""},
        {L"ab{Enter}c", "keys(ua+ ua- ub+ ub- ) keys(v0D+ v0D- ) keys(uc+ uc- ) "},
        {L"{Ctrl+Tab}{Ctrl+Tab}", "keys(v11+ v09+ v09- v11- ) keys(v11+ v09+ v09- v11- ) "},
        {L"{Click:150,210}{WAIT:500}{click:0,0}", "click(150,210) wait(500) click(0,0) "},
        {L"x{{{Wait:0}", "keys(ux+ ux- u{+ u{- ) wait(0) "},
    };
    for (const Case& c : cases) {
        std::vector<HostKeyStep> steps(2);
        std::wstring error = L"untouched";
        EXPECT_TRUE(ParseHostKeySteps(c.text, steps, &error));
        EXPECT_EQ(SpellSteps(steps), c.spelled);
        EXPECT_EQ(error, L"untouched");
    }
}

TEST(HostKeys, BadClicksAndWaitsAreRefusedAndTheFlatFormKnowsThemNot) {
    struct Case {
        const wchar_t* text;
        const wchar_t* error;
    } cases[] = {
        {L"{Click:1}", L"a bad {Click:1}"},
        {L"{Click:-1,2}", L"a bad {Click:-1,2}"},
        {L"{Click:1,2,3}", L"a bad {Click:1,2,3}"},
        {L"{Click:,}", L"a bad {Click:,}"},
        {L"{Wait:}", L"a bad {Wait:}"},
        {L"{Wait:1234567890}", L"a bad {Wait:1234567890}"},
        {L"{Hover:1,2}", L"unknown key {Hover:1,2}"},
    };
    for (const Case& c : cases) {
        std::vector<HostKeyStep> steps(1);
        std::wstring error;
        EXPECT_FALSE(ParseHostKeySteps(c.text, steps, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(steps.empty());
    }
    std::vector<INPUT> inputs;
    std::wstring error;
    EXPECT_FALSE(ParseHostKeys(L"{Click:1,2}", inputs, &error));
    EXPECT_EQ(error, L"unknown key {Click:1,2}");
}

}  // namespace
