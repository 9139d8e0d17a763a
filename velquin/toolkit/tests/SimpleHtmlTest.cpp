#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "richedit/SimpleHtml.h"

namespace {

TEST(SimpleHtml, TextAndAnchorsOfABody) {
    struct Case {
        const wchar_t* html;
        const wchar_t* text;
        std::vector<std::wstring> links;  // "start-end:href"
    } cases[] = {
        {L"plain  text\n here", L"plain text here", {}},
        {L"<p>One</p><p>Two<br>Three</p>", L"One\rTwo\rThree", {}},
        {L"Read <a href=\"https://a.test/\">the terms</a>.", L"Read the terms.", {L"5-14:https://a.test/"}},
        {L"<A HREF='x'>one</A> and <a class=b href=y>two</a>", L"one and two", {L"0-3:x", L"8-11:y"}},
        {L"<a>no address</a>", L"no address", {L"0-10:"}},
        {L"&lt;b&gt; &amp; &quot;q&quot; &#65;&#x42; &bogus; &", L"<b> & \"q\" AB &bogus; &", {}},
        {L"<script>alert(1)</script><style>p{}</style>shown", L"shown", {}},
        {L"<ul><li>a</li><li>b</li></ul>", L"\x2022 a\r\x2022 b", {}},
        {L"open <a href=\"z\">never closed", L"open never closed", {}},
        {L"cut <b", L"cut", {}},
        {L"", L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.html).c_str());
        const SimpleHtmlText parsed = ParseSimpleHtml(c.html);
        EXPECT_EQ(std::wstring(parsed.text.GetString()), c.text);
        std::vector<std::wstring> links;
        for (const SimpleHtmlLink& l : parsed.links)
            links.push_back(std::to_wstring(l.start) + L"-" + std::to_wstring(l.end) + L":" + l.href.GetString());
        EXPECT_EQ(links, c.links);
    }
}

}  // namespace
