#include <gtest/gtest.h>

#include "atl/AtlRegKey.h"

using ATL::CRegKey;

namespace {

const wchar_t kTestKey[] = L"Software\\VqAtlRegKeyTest";

class AtlRegKey : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestKey); }
};

TEST_F(AtlRegKey, StringAndNumberValuesRoundTrip) {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
    ASSERT_EQ(key.SetStringValue(L"name", L"hello"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue(L"count", 42), ERROR_SUCCESS);
    key.Close();

    CRegKey reader;
    ASSERT_EQ(reader.Open(HKEY_CURRENT_USER, kTestKey, KEY_READ), ERROR_SUCCESS);
    wchar_t buf[16] = {};
    ULONG chars = 16;
    ASSERT_EQ(reader.QueryStringValue(L"name", buf, &chars), ERROR_SUCCESS);
    EXPECT_STREQ(buf, L"hello");
    EXPECT_EQ(chars, 6u);
    DWORD count = 0;
    ASSERT_EQ(reader.QueryDWORDValue(L"count", count), ERROR_SUCCESS);
    EXPECT_EQ(count, 42u);
}

TEST_F(AtlRegKey, ShortBufferAndWrongTypeAreReported) {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
    key.SetStringValue(L"name", L"a longer text");
    key.SetDWORDValue(L"number", 1);
    wchar_t small[4] = {};
    ULONG chars = 4;
    EXPECT_EQ(key.QueryStringValue(L"name", small, &chars), ERROR_MORE_DATA);
    EXPECT_GE(chars, 14u);
    chars = 4;
    EXPECT_EQ(key.QueryStringValue(L"number", small, &chars), ERROR_INVALID_DATA);
    DWORD value = 5;
    EXPECT_EQ(key.QueryDWORDValue(L"name", value), ERROR_INVALID_DATA);
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(key.QueryDWORDValue(L"absent", value), ERROR_FILE_NOT_FOUND);
}

TEST_F(AtlRegKey, RecurseDeleteRemovesSubtree) {
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, L"Software\\VqAtlRegKeyTest\\a\\b"), ERROR_SUCCESS);
    key.Close();
    CRegKey root;
    ASSERT_EQ(root.Open(HKEY_CURRENT_USER, kTestKey), ERROR_SUCCESS);
    EXPECT_EQ(root.RecurseDeleteKey(L"a"), ERROR_SUCCESS);
    CRegKey gone;
    EXPECT_NE(gone.Open(HKEY_CURRENT_USER, L"Software\\VqAtlRegKeyTest\\a", KEY_READ), ERROR_SUCCESS);
}

}  // namespace
