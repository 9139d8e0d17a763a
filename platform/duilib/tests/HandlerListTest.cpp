// The handler list walked while its handlers change it: each case lets the
// handlers act as they are reached and checks whom that walk reached, what
// the walk returned and the order a later walk finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "UIHandlerList.h"

namespace handler_list_test {

using DuiLib::CHandlerList;

struct Handler {
    int id;
};
using List = CHandlerList<Handler>;
using Step = List::Step;

// Twelve handlers 0..11, the first eight listed in order.
struct Board {
    Handler h[12] = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}};
    List list;
    std::vector<int> log;
    Board() {
        for (int i = 0; i < 8; ++i) list.Add(&h[i]);
    }
    // The ids a plain walk reaches.
    std::vector<int> Order() {
        std::vector<int> ids;
        list.ForEach([&](Handler* p) {
            ids.push_back(p->id);
            return Step::Next;
        });
        return ids;
    }
};

// The ids a whole walk reaches, in order.
std::vector<int> Order(List& list) {
    std::vector<int> ids;
    list.ForEach([&](Handler* p) {
        ids.push_back(p->id);
        return Step::Next;
    });
    return ids;
}

struct Case {
    const char* name;
    bool reachAdded;
    // What handler `id` does when the walk reaches it.
    std::function<Step(Board&, int id)> act;
    std::vector<int> walked;  // a nested walk's visits are logged as 100 + id
    bool completed;
    std::vector<int> after;
};

TEST(HandlerList, HandlersChangingTheListWhileItIsWalked) {
    auto removeAt = [](int who, std::vector<int> victims) {
        return [=](Board& b, int id) {
            if (id == who)
                for (int v : victims) b.list.Remove(&b.h[v]);
            return Step::Next;
        };
    };
    auto addAt = [](int who, std::vector<int> added) {
        return [=](Board& b, int id) {
            if (id == who)
                for (int a : added) b.list.Add(&b.h[a]);
            return Step::Next;
        };
    };
    const Case cases[] = {
        {"removes itself", false, removeAt(2, {2}), {0, 1, 2, 3, 4, 5, 6, 7}, true, {0, 1, 3, 4, 5, 6, 7}},
        {"removes itself and all before it", false, removeAt(3, {0, 1, 2, 3}), {0, 1, 2, 3, 4, 5, 6, 7}, true,
         {4, 5, 6, 7}},
        {"removes earlier ones", false, removeAt(5, {0, 2}), {0, 1, 2, 3, 4, 5, 6, 7}, true, {1, 3, 4, 5, 6, 7}},
        {"removes half, earlier and later ones", false, removeAt(1, {0, 2, 3, 4}), {0, 1, 5, 6, 7}, true,
         {1, 5, 6, 7}},
        {"removes later ones", false, removeAt(1, {2, 4, 5, 6}), {0, 1, 3, 7}, true, {0, 1, 3, 7}},
        {"removes the next and then the last", false,
         [](Board& b, int id) {
             if (id == 0) b.list.Remove(&b.h[1]);
             if (id == 2) b.list.Remove(&b.h[7]);
             return Step::Next;
         },
         {0, 2, 3, 4, 5, 6}, true, {0, 2, 3, 4, 5, 6}},
        {"adds one, left for the next walk", false, addAt(1, {8}), {0, 1, 2, 3, 4, 5, 6, 7}, true,
         {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"adds one, reached", true, addAt(1, {8}), {0, 1, 2, 3, 4, 5, 6, 7, 8}, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"an added one adds another, reached", true,
         [](Board& b, int id) {
             if (id == 7) b.list.Add(&b.h[8]);
             if (id == 8) b.list.Add(&b.h[9]);
             return Step::Next;
         },
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"adds one already listed", true, addAt(3, {0, 5}), {0, 1, 2, 3, 4, 5, 6, 7}, true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"removes and adds back a later one: it goes last", false,
         [](Board& b, int id) {
             if (id == 1) {
                 b.list.Remove(&b.h[2]);
                 b.list.Add(&b.h[2]);
             }
             return Step::Next;
         },
         {0, 1, 3, 4, 5, 6, 7}, true, {0, 1, 3, 4, 5, 6, 7, 2}},
        {"removes and adds back a later one, reached at its new place", true,
         [](Board& b, int id) {
             if (id == 1) {
                 b.list.Remove(&b.h[2]);
                 b.list.Add(&b.h[2]);
             }
             return Step::Next;
         },
         {0, 1, 3, 4, 5, 6, 7, 2}, true, {0, 1, 3, 4, 5, 6, 7, 2}},
        {"removes itself and adds itself back", false,
         [](Board& b, int id) {
             if (id == 4 && b.list.Remove(&b.h[4])) b.list.Add(&b.h[4]);
             return Step::Next;
         },
         {0, 1, 2, 3, 4, 5, 6, 7}, true, {0, 1, 2, 3, 5, 6, 7, 4}},
        {"a nested walk removes most and adds one; the outer walk goes on", false,
         [](Board& b, int id) {
             if (id != 1) return Step::Next;
             b.list.ForEach([&](Handler* p) {
                 b.log.push_back(100 + p->id);
                 if (p->id == 0) {
                     for (int v : {0, 1, 3, 4, 6}) b.list.Remove(&b.h[v]);
                     b.list.Add(&b.h[8]);
                 }
                 return Step::Next;
             });
             return Step::Next;
         },
         {0, 1, 100, 102, 105, 107, 2, 5, 7}, true, {2, 5, 7, 8}},
        {"a nested walk stopped early; the outer walk goes on", false,
         [](Board& b, int id) {
             if (id != 2) return Step::Next;
             b.list.ForEach([&](Handler* p) {
                 b.log.push_back(100 + p->id);
                 if (p->id == 1) {
                     for (int v : {0, 1, 3, 4}) b.list.Remove(&b.h[v]);
                     return Step::Stop;
                 }
                 return Step::Next;
             });
             return Step::Next;
         },
         {0, 1, 2, 100, 101, 5, 6, 7}, true, {2, 5, 6, 7}},
        {"stops the walk", false, [](Board&, int id) { return id == 3 ? Step::Stop : Step::Next; }, {0, 1, 2, 3},
         false, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"removes most, then stops the walk", false,
         [](Board& b, int id) {
             if (id != 2) return Step::Next;
             for (int v : {0, 1, 3, 4, 5}) b.list.Remove(&b.h[v]);
             return Step::Stop;
         },
         {0, 1, 2}, false, {2, 6, 7}},
        {"clears the list", false,
         [](Board& b, int id) {
             if (id == 2) b.list.Clear();
             return Step::Next;
         },
         {0, 1, 2}, true, {}},
        {"clears the list and adds one, left for the next walk", false,
         [](Board& b, int id) {
             if (id == 2) {
                 b.list.Clear();
                 b.list.Add(&b.h[3]);
                 b.list.Add(&b.h[9]);
             }
             return Step::Next;
         },
         {0, 1, 2}, true, {3, 9}},
        {"clears the list and adds one, reached", true,
         [](Board& b, int id) {
             if (id == 2) {
                 b.list.Clear();
                 b.list.Add(&b.h[9]);
             }
             return Step::Next;
         },
         {0, 1, 2, 9}, true, {9}},
    };
    for (const Case& c : cases) {
        Board b;
        const bool completed = b.list.ForEach(
            [&](Handler* p) {
                b.log.push_back(p->id);
                return c.act(b, p->id);
            },
            c.reachAdded);
        EXPECT_EQ(b.log, c.walked) << c.name;
        EXPECT_EQ(completed, c.completed) << c.name;
        EXPECT_EQ(b.Order(), c.after) << c.name;
        EXPECT_EQ(b.list.Count(), c.after.size()) << c.name;
        for (int i = 0; i < 12; ++i) {
            const bool listed = std::find(c.after.begin(), c.after.end(), i) != c.after.end();
            EXPECT_EQ(b.list.Contains(&b.h[i]), listed) << c.name << " handler " << i;
        }
    }
}

TEST(HandlerList, AddAndRemoveAnswerWhetherTheyChangedTheList) {
    Board b;
    EXPECT_FALSE(b.list.Add(nullptr));
    EXPECT_FALSE(b.list.Add(&b.h[3]));
    EXPECT_FALSE(b.list.Remove(&b.h[9]));
    EXPECT_FALSE(b.list.Contains(nullptr));
    EXPECT_TRUE(b.list.Remove(&b.h[3]));
    EXPECT_FALSE(b.list.Remove(&b.h[3]));
    EXPECT_TRUE(b.list.Add(&b.h[3]));  // back, at the end
    EXPECT_EQ(b.Order(), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 3}));
    b.list.Clear();
    EXPECT_TRUE(b.list.Empty());
    EXPECT_TRUE(b.Order().empty());
    EXPECT_TRUE(b.list.Add(&b.h[5]));
    EXPECT_EQ(b.Order(), std::vector<int>{5});
}

// Many removals, outside walks and during them, close the list up again and
// again: the handlers left keep their order and stay removable by key.
TEST(HandlerList, OrderAndKeysSurviveManyRemovals) {
    const int n = 1000;
    std::vector<Handler> h(n);
    List list;
    for (int i = 0; i < n; ++i) {
        h[i].id = i;
        list.Add(&h[i]);
    }
    auto order = [&] { return Order(list); };
    std::vector<bool> listed(n, true);
    auto expected = [&] {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i)
            if (listed[i]) ids.push_back(i);
        return ids;
    };
    // Outside a walk: every id not divisible by 3, in a scattered order.
    for (int k = 0; k < n; ++k) {
        const int i = (k * 7919) % n;
        if (i % 3 == 0) continue;
        ASSERT_TRUE(list.Remove(&h[i])) << i;
        listed[i] = false;
        if (k % 97 == 0) {
            ASSERT_EQ(order(), expected()) << "after removing " << i;
        }
    }
    EXPECT_EQ(order(), expected());
    // During a walk: each handler reached removes the two after it.
    std::vector<int> reached;
    list.ForEach([&](Handler* p) {
        reached.push_back(p->id);
        for (int i = p->id + 1, taken = 0; i < n && taken < 2; ++i) {
            if (!listed[i]) continue;
            list.Remove(&h[i]);
            listed[i] = false;
            ++taken;
        }
        return Step::Next;
    });
    EXPECT_EQ(reached, expected());
    EXPECT_EQ(order(), expected());
    EXPECT_EQ(list.Count(), expected().size());
    // Keys still lead to the right slots: each remaining one goes alone.
    const std::vector<int> left = expected();
    for (size_t k = 0; k < left.size(); k += 2) {
        ASSERT_TRUE(list.Remove(&h[left[k]]));
        listed[left[k]] = false;
        ASSERT_EQ(order(), expected());
    }
    // Removed handlers come back at the end, in the order added.
    ASSERT_TRUE(list.Add(&h[1]));
    ASSERT_TRUE(list.Add(&h[0]));
    std::vector<int> back = expected();
    back.push_back(1);
    back.push_back(0);
    EXPECT_EQ(order(), back);
}

// Handlers that came last and go first (a window opening and closing over
// a long list) leave the list as it was: the slots and keys of the others
// hold, inside a walk and out.
TEST(HandlerList, TheLastHandlersGoingLeaveTheOthersInPlace) {
    std::vector<Handler> h(10);
    List list;
    for (int i = 0; i < 10; ++i) {
        h[i].id = i;
        list.Add(&h[i]);
    }
    auto order = [&] { return Order(list); };
    for (int i : {7, 8, 9}) ASSERT_TRUE(list.Remove(&h[i]));
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(list.Add(&h[9]));
    ASSERT_TRUE(list.Remove(&h[3]));
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 4, 5, 6, 9}));
    ASSERT_TRUE(list.Remove(&h[9]));
    ASSERT_FALSE(list.Remove(&h[9]));
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    // The first handler reached takes the last two out: the walk ends there.
    std::vector<int> reached;
    list.ForEach([&](Handler* p) {
        reached.push_back(p->id);
        if (p->id == 0) {
            list.Remove(&h[6]);
            list.Remove(&h[5]);
        }
        return Step::Next;
    });
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(list.Count(), 4u);
    ASSERT_TRUE(list.Add(&h[5]));
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 4, 5}));
}

// A handler that destroys the list's owner ends the walk with Gone: the walk
// must not touch the list again (its memory is overwritten here to make any
// touch show).
TEST(HandlerList, AWalkEndedByGoneTouchesTheDestroyedListNoMore) {
    for (bool reachAdded : {false, true}) {
        alignas(List) unsigned char storage[sizeof(List)];
        List* list = new (storage) List;
        Handler h[8] = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}};
        for (Handler& one : h) list->Add(&one);
        list->Remove(&h[0]);  // a hole the walk would close up
        list->Remove(&h[1]);
        list->Remove(&h[2]);
        std::vector<int> reached;
        const bool completed = list->ForEach(
            [&](Handler* p) {
                reached.push_back(p->id);
                if (p->id != 4) return Step::Next;
                list->Remove(&h[3]);
                list->~List();
                std::memset(storage, 0xA5, sizeof storage);
                return Step::Gone;
            },
            reachAdded);
        EXPECT_FALSE(completed);
        EXPECT_EQ(reached, (std::vector<int>{3, 4})) << reachAdded;
    }
}

}  // namespace handler_list_test
