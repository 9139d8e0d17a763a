// The directory's paging rule and request badge, as tables: how many rows a
// section lists after its member count changed, and what the badge reads.
#include <gtest/gtest.h>

#include "contacts/CContactsDirectoryController.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/ContactsDirectorySupport.h"

namespace {

struct PageCase {
    unsigned shown;
    unsigned oldTotal;
    unsigned newTotal;
    unsigned rows;
};

}  // namespace

TEST(DirectoryPaging, RowsAfterTheMemberCountChanged) {
    const PageCase cases[] = {
        {0, 0, 250, 100},    // first page of a large section
        {0, 0, 40, 40},      // a small section shows whole
        {0, 0, 0, 0},        // empty
        {100, 250, 250, 100},  // unchanged total keeps what is shown
        {200, 250, 250, 200},
        {250, 250, 180, 180},  // shrinking below what is shown
        {150, 150, 260, 200},  // a partly filled page fills, no more
        {100, 100, 260, 100},  // whole pages stay whole
        {120, 150, 170, 170},  // same page: the partial page follows the total
        {100, 150, 130, 100},
        {300, 300, 120, 120},
        {0, 40, 40, 0},        // unchanged total keeps a collapsed section empty
    };
    for (const PageCase& c : cases) {
        ContactsSectionState state;
        state.shown = c.shown;
        state.total = c.oldTotal;
        EXPECT_EQ(CContactsDirectoryController::PageSize(state, c.newTotal), c.rows)
            << "shown " << c.shown << ", total " << c.oldTotal << " -> " << c.newTotal;
        EXPECT_EQ(state.total, c.newTotal) << "the new total is kept";
    }
}

TEST(DirectoryPaging, RequestBadgeText) {
    const struct {
        int count;
        const wchar_t* text;
    } cases[] = {{0, L""}, {-3, L""}, {1, L"1"}, {99, L"99"}, {100, L"99+"}, {12345, L"99+"}};
    for (const auto& c : cases) {
        EXPECT_EQ(contactsdir::RequestBadgeText(c.count), Cmm::CStringT<wchar_t>(c.text)) << c.count;
    }
}
