#include <gtest/gtest.h>

#include "CommandLine.h"
#include "InstallerEntry.h"
#include "InstallerOptions.h"
#include "TestPaths.h"
#include "TestSupport.h"

using namespace insttest;

namespace {

TEST(InstallerCommandLine, SwitchesChooseTheCommand) {
    struct Case {
        const wchar_t* line;
        int command;
        bool asAdmin;
    } cases[] = {
        {L"", CMD_INSTALL, false},
        {L"/uninstall", CMD_UNINSTALL, false},
        {L"/uninstall /install_as_admin", CMD_INSTALL, true},
        {L"/upgrade --url=x", CMD_UPGRADE, false},
        {L"/addfwexception", CMD_ADD_FIREWALL, false},
        {L"/installservice", CMD_INSTALL_SERVICE, false},
        {L"/installpellor", CMD_INSTALL_PELLOR, false},
        {L"--actionid=77", CMD_UPGRADE, false},
        {L"/repair", CMD_REPAIR, false},
        {L"/regpbx", CMD_REGPBX, false},
        {L"/regim", CMD_REGIM, false},
        {L"/cleanupinstallfolder", CMD_CLEANUP, false},
        {L"/unknown --foo=bar", CMD_INSTALL, false},
        // Switches count only as whole arguments: inside values they are text.
        {L"--url=https://h/uninstall/regim?x=/repair", CMD_INSTALL, false},
        {L"--url=\"https://h/a b/uninstall\" /regim", CMD_REGIM, false},
        {L"--uname=/cleanupinstallfolder", CMD_INSTALL, false},
        {L"x/uninstall", CMD_INSTALL, false},
    };
    for (const Case& c : cases) {
        InstallerOptions o(c.line);
        EXPECT_EQ(o.command, c.command) << c.line;
        EXPECT_EQ(o.asAdmin != 0, c.asAdmin) << c.line;
    }
}

TEST(InstallerCommandLine, OptionValues) {
    InstallerOptions o(
        L"--cid=123 --conf.no=9876 --pwd=\"p w\" --token=t1 --url=\"zavudozazezo://j?a=1 b\" "
        L"--browser=chrome --action=join --conf.mode=silent --ipc_wnd=4242 --install_vs2008=true "
        L"--copy_winhttp=TRUE --slientmode=true --uname=Ann --actionid= --zc=0 --sid=S");
    EXPECT_EQ(o.cid, L"123");
    EXPECT_EQ(o.confNo, L"9876");
    EXPECT_EQ(o.pwd, L"\"p w");  // opening quote kept, closing one dropped
    EXPECT_EQ(o.token, L"t1");
    EXPECT_EQ(o.launchToken, L"t1");
    EXPECT_EQ(o.url, L"\"zavudozazezo://j?a=1 b");
    EXPECT_EQ(o.uname, L"Ann");
    EXPECT_EQ(o.actionId, L"");  // empty value leaves the field
    EXPECT_EQ(o.command, CMD_INSTALL);
    EXPECT_EQ(o.ipcWindow, reinterpret_cast<HWND>(4242));
    EXPECT_EQ(o.installRuntime, 1);
    EXPECT_EQ(o.copyWinHttp, 0);  // only exactly "true"
    EXPECT_EQ(o.hideWindow, 1);
    EXPECT_EQ(o.actionCode, 2);
    o.ResolveOptions(L"C:\\nowhere\\");
    EXPECT_EQ(o.browserCode, 2);
    EXPECT_EQ(o.silent, 1);
    EXPECT_EQ(o.packagePath, L"C:\\nowhere\\ZodOriz.cab");

    InstallerOptions other(L"--ipc_wnd=12ab --action=present --browser=opera --key=--cid=5");
    other.ResolveOptions(L"C:\\nowhere\\");
    EXPECT_EQ(other.ipcWindow, nullptr);
    EXPECT_EQ(other.actionCode, 3);
    EXPECT_EQ(other.browserCode, 0);
    EXPECT_EQ(other.cid, L"");  // options count only at an argument's start
}

TEST(InstallerCommandLine, BinHomeIsTrimmedAndLong) {
    std::wstring dir = TempFolder(L"bin home");
    InstallerOptions o((L"--bin_home=\"" + dir + L"\" --src_home= ").c_str());
    EXPECT_EQ(std::wstring(o.binHome.GetData()), dir);
    InstallerOptions upgrade(L"/upgrade --url=a b");
    EXPECT_EQ(upgrade.command, CMD_UPGRADE);
    EXPECT_EQ(upgrade.upgradeArgument, L"--url=a b");
}

TEST(InstallerCommandLine, PackagePathFallsBackInOrder) {
    std::wstring dir = TempFolder(L"pkgpath") + L"\\";
    InstallerOptions o(L"");
    o.ResolveOptions(dir.c_str());
    EXPECT_EQ(o.packagePath, (dir + L"ZodOriz.cab").c_str());
    WriteText(dir + L"ZodOriz_Sip.CAB", "x");
    o.ResolveOptions(dir.c_str());
    EXPECT_EQ(o.packagePath, (dir + L"ZodOriz_Sip.CAB").c_str());
    WriteText(dir + L"ZodOriz.cab", "x");
    o.ResolveOptions(dir.c_str());
    EXPECT_EQ(o.packagePath, (dir + L"ZodOriz.cab").c_str());
    InstallerOptions pellor(L"/installpellor");
    pellor.ResolveOptions(dir.c_str());
    EXPECT_EQ(pellor.packagePath, (dir + L"Pellor.CAB").c_str());
}

TEST(InstallerCommandLine, SecretsAreMaskedWhole) {
    struct Case {
        const wchar_t* line;
        const wchar_t* logged;
    } cases[] = {
        {L"--window.password=abc --cid=1", L"--window.password=* --cid=1"},
        {L"--pwd=\"a b c\" --cid=1", L"--pwd=* --cid=1"},
        {L"--token=t --tk=k --pk=p --cred=c", L"--token=* --tk=* --pk=* --cred=*"},
        {L"--zc=zone --cid=1", L"--zc=* --cid=1"},
        // Secrets inside a meeting URL: its pwd, tk and token parameters.
        {L"--cid=1 --url=x?pwd=1", L"--cid=1 --url=x?pwd=*"},
        {L"--url=\"https://h/j/1?tk=ab&pwd=p#f\" --x=1", L"--url=\"https://h/j/1?tk=*&pwd=*#f\" --x=1"},
        {L"--url=https://h/j?uid=7&token=t&opwd=keep&pwd= --x", L"--url=https://h/j?uid=7&token=*&opwd=keep&pwd= --x"},
        {L"/upgrade --pwd=\"unterminated value", L"/upgrade --pwd=*"},
        // Names in any case, and the zone key inside a URL too.
        {L"--url=x?PWD=1&Tk=2&TOKEN=3&ZC=4&Zc=5&uid=U", L"--url=x?PWD=*&Tk=*&TOKEN=*&ZC=*&Zc=*&uid=U"},
        {L"--url=\"zz://j?zc=z1 b&pWd=p\" --TOKEN=t --Window.Password=w", L"--url=\"zz://j?zc=* b&pWd=*\" --TOKEN=* --Window.Password=*"},
        {L"--url=x?OPWD=keep&ZCX=keep&zc=", L"--url=x?OPWD=keep&ZCX=keep&zc="},
        // After "#" and ";", with "=" or the separator escaped (also twice),
        // and as an option inside a quoted value.
        {L"--url=zz://j/1#pwd=abc --x=1", L"--url=zz://j/1#pwd=* --x=1"},
        {L"--url=zz://j?a=1;pwd=abc;b=2", L"--url=zz://j?a=1;pwd=*;b=2"},
        {L"--url=zz://j?pwd%3Dabc&x=1", L"--url=zz://j?pwd%3D*&x=1"},
        {L"--url=zz://j%3Fa%3D1%26TK%3dabc%26b%3D2", L"--url=zz://j%3Fa%3D1%26TK%3d*%26b%3D2"},
        {L"--url=zz://next%3Fto%3D%252Fj%253Fpwd%253Dabc", L"--url=zz://next%3Fto%3D%252Fj%253Fpwd%253D*"},
        {L"--url=\"zz://j --token=abc\" --x", L"--url=\"zz://j --token=*\" --x"},
        {L"--Password=p --passcode=1234 --passwd=q", L"--Password=* --passcode=* --passwd=*"},
        {L"--url=zz://j?%50Wd=abc&a=1&amp;pwd=def%23tk=ghi", L"--url=zz://j?%50Wd=*&a=1&amp;pwd=*"},
        // A separator escaped more often than the value's "=" is part of the
        // secret ("abc&def", "abc def"): the mask runs on past it.
        {L"--url=zz://j?pwd=abc%26def&x=1", L"--url=zz://j?pwd=*&x=1"},
        {L"--url=zz://j?pwd=abc%20def --x=1", L"--url=zz://j?pwd=* --x=1"},
        {L"--url=zz://j%3Fpwd%3Dabc%2526def%26x%3D1", L"--url=zz://j%3Fpwd%3D*%26x%3D1"},
        {L"--url=zz://j?access_token=a&Refresh_Token=b&id_token=c&secret=d&token_hint=e",
         L"--url=zz://j?access_token=*&Refresh_Token=*&id_token=*&secret=*&token_hint=e"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskSecrets(c.line), c.logged) << c.line;
}

TEST(InstallerLaunch, ParametersAndCommandText) {
    InstallerOptions o(L"--cid=1 --conf.no=22 --pwd=p --uname=A --token=T --url=zz");
    ClientLaunch l = BuildClientLaunch(o);
    ASSERT_EQ(l.count, 5);
    const wchar_t* names[] = {L"confid", L"confno", L"pwd", L"token", L"uname"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l.names[i], names[i]);
    EXPECT_EQ(l.values[3], L"T");
    EXPECT_EQ(l.commandText, L"Kovrano.exe --url=\"zz\"");
    InstallerOptions up(L"/upgrade --x=1");
    EXPECT_EQ(BuildClientLaunch(up).commandText, L"Kovrano.exe --x=1");
    InstallerOptions act(L"--url=u --actionid=9");
    EXPECT_EQ(BuildClientLaunch(act).commandText, L"Kovrano.exe --actionid=\"9\"");
    // A quoted url keeps its opening quote in the options; the client gets one
    // argument, and a quote inside cannot end it.
    InstallerOptions quoted(L"--url=\"zz://a b\"");
    EXPECT_EQ(BuildClientLaunch(quoted).commandText, L"Kovrano.exe --url=\"zz://a b\"");
    InstallerOptions inner(L"--url=zz://a\"b");
    EXPECT_EQ(BuildClientLaunch(inner).commandText, L"Kovrano.exe --url=\"zz://a%22b\"");
    EXPECT_EQ(BuildClientLaunch(InstallerOptions(L"")).commandText, L"");
}

// winhttp.dll is copied beside the client only with the expected signature.
TEST(InstallerLaunch, WinHttpCopiedOnlyWhenSigned) {
    struct Case {
        const wchar_t* source;
        bool copied;
    } cases[] = {{L"TrustProbeProduct.dll", true}, {L"TrustProbeOther.dll", false}, {L"TrustProbeUnsigned.dll", false}};
    for (const Case& c : cases) {
        std::wstring from = TempFolder(L"winhttp-src") + L"\\";
        std::wstring bin = TempFolder(L"winhttp-bin");
        ASSERT_TRUE(CopyFileW((vqtest::ExeDir() + c.source).c_str(), (from + L"winhttp.dll").c_str(), FALSE));
        InstallerOptions o((L"--copy_winhttp=true --bin_home=" + bin).c_str());
        EXPECT_EQ(CopyWinHttp(o, from.c_str()), c.copied) << c.source;
        EXPECT_EQ(Exists(bin + L"\\winhttp.dll"), c.copied) << c.source;
    }
    InstallerOptions off(L"");
    EXPECT_FALSE(CopyWinHttp(off, L"C:\\"));
}

}  // namespace
