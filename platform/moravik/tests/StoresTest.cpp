#include <gtest/gtest.h>

#include "Cmm/CmmAppContext.h"
#include "Cmm/CmmCommandLine.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFile.h"
#include "Cmm/CmmFileName.h"
#include "Cmm/CmmGUID.h"
#include "Cmm/CmmPolicy.h"
#include "Cmm/CmmState.h"
#include "Cmm/QumoAppPropData.h"

TEST(AppContext, ReadLeavesValueUnchangedForMissingKey) {
    Cmm::ISHVAppContext* ctx = Cmm::GetAppContext();
    ASSERT_NE(ctx, nullptr);
    ctx->Clear();
    int v = 17;
    EXPECT_FALSE(ctx->ReadInt(L"com.client.langid", v, L"KovranoChat"));
    EXPECT_EQ(v, 17);
    ctx->WriteInt(L"com.client.langid", 2052, L"KovranoChat");
    EXPECT_TRUE(ctx->ReadInt(L"COM.client.langid", v, L"kovranochat"));
    EXPECT_EQ(v, 2052);
    EXPECT_FALSE(ctx->ReadInt(L"com.client.langid", v, L"Other"));
    Cmm::SetAppContextEnabled(false);
    EXPECT_EQ(Cmm::GetAppContext(), nullptr);
    Cmm::SetAppContextEnabled(true);
    EXPECT_EQ(Cmm::GetAppContext(), ctx);
    ctx->Clear();
}

TEST(AppPropData, TextsBySectionAndKey) {
    IQumoAppPropData* props = Cmm::GetQumoAppPropData();
    ASSERT_NE(props, nullptr);
    props->Clear();
    EXPECT_TRUE(props->WriteValue(L"com.qumo.launched.sipcall", L"1", L"Update", 0));
    Cmm::CStringT<wchar_t> v(L"unchanged");
    EXPECT_FALSE(props->ReadValue(L"com.qumo.launched.sipcall", v, L"PT"));
    EXPECT_EQ(v, L"unchanged");
    EXPECT_TRUE(props->ReadValue(L"com.qumo.launched.sipcall", v, L"Update"));
    EXPECT_EQ(v, L"1");
    EXPECT_EQ(props->ReadInt(L"com.qumo.launched.sipcall", 0, L"Update"), 1);
    props->WriteValue(L"n", L"abc", L"PT", 0);
    EXPECT_EQ(props->ReadInt(L"n", -5, L"PT"), -5);
    props->Clear();
}

TEST(Policy, ValuesHeldInMemoryByIdAndType) {
    Cmm::ClearPolicyValuesInMemory();
    bool value = false, locked = true, recommended = true;
    EXPECT_EQ(Cmm::QueryBooleanPolicyValueFromMemory(42, value, locked, recommended), 0);
    EXPECT_TRUE(locked);  // untouched
    Cmm::SetBooleanPolicyValueInMemory(42, true, true, false);
    EXPECT_NE(Cmm::QueryBooleanPolicyValueFromMemory(42, value, locked, recommended), 0);
    EXPECT_TRUE(value);
    EXPECT_TRUE(locked);
    EXPECT_FALSE(recommended);
    Cmm::SetStringPolicyValueInMemory(232, L"3");
    Cmm::CStringT<wchar_t> text;
    EXPECT_NE(Cmm::QueryStringPolicyValueFromMemory(232, text, locked, recommended), 0);
    EXPECT_EQ(text, L"3");
    EXPECT_EQ(Cmm::QueryBooleanPolicyValueFromMemory(232, value, locked, recommended), 0);  // wrong type
    Cmm::RemovePolicyValueFromMemory(42);
    EXPECT_EQ(Cmm::QueryBooleanPolicyValueFromMemory(42, value, locked, recommended), 0);
    Cmm::ClearPolicyValuesInMemory();
}

TEST(CommandLine, SwitchesAndArguments) {
    Cmm::CommandLine cl(L"\"C:\\a b\\Kovrano.exe\" --action=uploadCrashDump -v /mode:3 file.txt --initparam=exit");
    EXPECT_EQ(cl.GetProgram(), L"C:\\a b\\Kovrano.exe");
    EXPECT_EQ(cl.GetSwitchValueASCII("action"), "uploadCrashDump");
    EXPECT_EQ(cl.GetSwitchValueASCII("ACTION"), "uploadCrashDump");
    EXPECT_TRUE(cl.HasSwitch("v"));
    EXPECT_EQ(cl.GetSwitchValue("mode"), L"3");
    EXPECT_EQ(cl.GetSwitchValueASCII("absent"), "");
    ASSERT_EQ(cl.GetArgs().size(), 1u);
    EXPECT_EQ(cl.GetArgs()[0], L"file.txt");
    EXPECT_EQ(cl.GetRawArgs().size(), 5u);

    Cmm::CommandLine::ResetForCurrentProcess(L"x.exe --action=uploadCrashDump");
    EXPECT_EQ(Cmm::CommandLine::ForCurrentProcess()->GetSwitchValueASCII("action"), "uploadCrashDump");
    Cmm::CommandLine::ResetForCurrentProcess(nullptr);
    EXPECT_FALSE(Cmm::CommandLine::ForCurrentProcess()->HasSwitch("action"));
}

TEST(FileName, ModulePathSlashAndParts) {
    Cmm::CFileName dir;
    ASSERT_TRUE(dir.GetModuleFilePath(nullptr));
    EXPECT_EQ(dir.GetAt(dir.GetLength() - 1), L'\\');
    EXPECT_TRUE(dir.IsExists());
    Cmm::CFileName p(L"C:\\x");
    EXPECT_EQ(p.MakeSlash(), L"C:\\x\\");
    EXPECT_EQ(p.MakeSlash(), L"C:\\x\\");
    EXPECT_EQ(Cmm::CFileName().MakeSlash(), L"");
    Cmm::CFileName f(L"C:\\dir.d\\name.tar.gz");
    EXPECT_EQ(f.GetExt(), L"gz");
    EXPECT_EQ(f.GetFileName(), L"name.tar.gz");
    EXPECT_EQ(Cmm::CFileName(L"C:\\dir.d\\noext").GetExt(), L"");
    Cmm::CFileName docs;
    EXPECT_TRUE(docs.GetSpecialDirectory(5, true));
    EXPECT_TRUE(docs.IsExists());
}

TEST(File, TempFileWriteAndRead) {
    Cmm::CFileName temp;
    ASSERT_TRUE(temp.MakeTemp(L"qSipCab"));
    EXPECT_EQ(temp.GetFileName().Left(3), L"qSi");  // GetTempFileName keeps the first three characters
    EXPECT_TRUE(temp.IsExists());
    {
        Cmm::CFile out;
        ASSERT_TRUE(out.CreateAlways(temp));
        EXPECT_EQ(out.Write("hello", 5), 5u);
    }
    Cmm::CFile in;
    ASSERT_TRUE(in.OpenExisting(temp));
    EXPECT_EQ(in.GetSize(), 5);
    char buf[8] = {};
    EXPECT_EQ(in.Read(buf, 8), 5u);
    EXPECT_EQ(in.Read(buf, 8), 0u);
    EXPECT_STREQ(buf, "hello");
    in.Close();
    DeleteFileW(temp);
    EXPECT_FALSE(in.OpenExisting(temp));
    EXPECT_EQ(in.Read(buf, 8), 0u);
}

TEST(Guid, NewAndFormatted) {
    Cmm::CmmGUID a, b;
    EXPECT_NE(a.GetStr(), b.GetStr());
    EXPECT_EQ(a.GetStr().GetLength(), 38);
    GUID g = {0x48DD59B7, 0x4DDF, 0x4AF0, {0xB9, 0xEF, 0xA3, 0x6F, 0x45, 0x26, 0x18, 0x37}};
    EXPECT_EQ(Cmm::CmmGUID(g).GetStr(), L"{48DD59B7-4DDF-4AF0-B9EF-A36F45261837}");
    EXPECT_EQ(Cmm::CmmGUID(g).GetStr(false), L"48DD59B7-4DDF-4AF0-B9EF-A36F45261837");
}

TEST(Policy, Int32ValuesAreTheirOwnType) {
    Cmm::ClearPolicyValuesInMemory();
    Cmm::SetInt32PolicyValueInMemory(146, 3);
    int n = 0;
    bool locked = false, recommended = false, flag = false;
    EXPECT_NE(Cmm::QueryInt32PolicyValueFromMemory(146, n, locked, recommended), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Cmm::QueryBooleanPolicyValueFromMemory(146, flag, locked, recommended), 0);
    Cmm::ClearPolicyValuesInMemory();
}

TEST(State, SignalledStateStaysUntilUnsignalled) {
    Cmm::CState state(0);
    EXPECT_FALSE(state.Lock(0));
    state.Signal();
    EXPECT_TRUE(state.Lock());
    EXPECT_TRUE(state.Lock(0));
    state.Unsignal();
    EXPECT_FALSE(state.IsSignalled());
    Cmm::CState on(1);
    EXPECT_TRUE(on.IsSignalled());
}

TEST(Policy, UserSettingsStoreUnlessLocked) {
    Cmm::ClearPolicyValuesInMemory();
    EXPECT_NE(Cmm::UpdateUserSettingAsInt32(146, 2, 1, nullptr), 0);
    int n = 0;
    bool locked = false, recommended = false;
    EXPECT_NE(Cmm::QueryInt32PolicyValueFromMemory(146, n, locked, recommended), 0);
    EXPECT_EQ(n, 2);
    Cmm::SetBooleanPolicyValueInMemory(62, true, true);
    EXPECT_EQ(Cmm::UpdateUserSettingAsBoolean(62, false, 1, nullptr), 0);
    bool flag = false;
    Cmm::QueryBooleanPolicyValueFromMemory(62, flag, locked, recommended);
    EXPECT_TRUE(flag);
    EXPECT_NE(Cmm::UpdateUserSettingAsString(232, L"2", 1, nullptr), 0);
    Cmm::ClearPolicyValuesInMemory();
}

TEST(Product, VersionAndTimeZoneChoice) {
    EXPECT_FALSE(Cmm::GetDisplayVersion().IsEmpty());
    EXPECT_TRUE(Cmm::GetCurrentTimeZoneOfQUMO().IsEmpty());
    Cmm::SetCurrentTimeZoneOfQUMO(L"Europe/Prague");
    EXPECT_EQ(Cmm::GetCurrentTimeZoneOfQUMO(), L"Europe/Prague");
    Cmm::SetCurrentTimeZoneOfQUMO(L"");
}
