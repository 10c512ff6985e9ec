/*
 * Compares the JSON text that tickJson builds from a hand-made tick result with exact strings, so
 * key order and number format are pinned along with the values. The result supplies the data, and
 * the options decide which optional parts are written: allMarks adds the marks array and occlusion
 * adds the covered share. No picture is processed; markAt builds the marks, and the tests then set
 * the held and covered fields they need.
 */
#include "app/commands/tick_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace camar {
namespace {

// Gives every mark the same rect and corners, so the expected strings differ only in the index,
// the ordered corners and what a test sets afterwards.
TickMark markAt(int index, MarkQuad ordered) {
    TickMark mark;
    mark.index = index;
    mark.rect = {10, 20, 30, 40};
    mark.corners = {{{0, 0}, {29, 0}, {29, 39}, {0, 39}}};
    mark.ordered = ordered;
    return mark;
}

TEST(TickJson, CornersAreWrittenAsTheyAreFoundWholeOrFractional) {
    struct Case {
        std::string name;
        MarkQuad ordered;
        bool held;
        std::string expected;  // the "mark" object
    };
    // Rounding comes before the trimming of zeros: 39.0006 becomes 39.001, while 59.9996 becomes
    // 60 with no decimal point. -0.0001 rounds to zero and must lose its sign. The held key
    // appears only when it is true.
    const std::vector<Case> cases{
        {"whole corners",
         {{{10, 20}, {39, 20}, {39, 59}, {10, 59}}},
         false,
         R"({"index":0,"rect":[10,20,30,40],"corners":[[0,0],[29,0],[29,39],[0,39]],"ordered":[[10,20],[39,20],[39,59],[10,59]]})"},
        {"fractions to three decimals, no trailing zeros, no negative zero",
         {{{10.5f, 20.25f}, {39.1234f, -0.0001f}, {39.0006f, 59.9996f}, {-2.125f, 59}}},
         false,
         R"({"index":0,"rect":[10,20,30,40],"corners":[[0,0],[29,0],[29,39],[0,39]],"ordered":[[10.5,20.25],[39.123,0],[39.001,60],[-2.125,59]]})"},
        {"a held mark",
         {{{10, 20}, {39, 20}, {39, 59}, {10, 59}}},
         true,
         R"({"index":0,"rect":[10,20,30,40],"corners":[[0,0],[29,0],[29,39],[0,39]],"ordered":[[10,20],[39,20],[39,59],[10,59]],"held":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TickResult result;
        result.drawn = true;
        result.mark = markAt(0, c.ordered);
        result.mark->held = c.held;
        // The first argument comes out as frame and the third as frameNo; 3 and 2 differ so that a
        // swap would be caught.
        EXPECT_EQ(tickJson(3, result, 2, TickOptions{}),
                  R"({"frame":3,"drawn":true,"regions":[],"inner":[],"mark":)" + c.expected + R"(,"frameNo":2})");
    }
}

TEST(TickJson, AllMarksAddsTheMarksArrayOnlyWhenOn) {
    TickResult result;
    result.drawn = true;
    result.marks = {markAt(0, {{{1, 2}, {3, 2}, {3, 4}, {1, 4}}}), markAt(2, {{{5, 6}, {7, 6}, {7, 8}, {5, 8}}})};
    result.mark = result.marks.front();
    TickOptions options;
    // The result already holds two marks, so the missing key is due to the option alone.
    const std::string off = tickJson(0, result, 1, options);
    EXPECT_EQ(off.find("\"marks\""), std::string::npos) << off;
    options.allMarks = true;
    const std::string on = tickJson(0, result, 1, options);
    EXPECT_NE(on.find(R"("marks":[{"index":0,)"), std::string::npos) << on;
    // Together the three pieces pin the array's start, the joint between its marks and its end
    // just before frameNo.
    EXPECT_NE(on.find(R"(]},{"index":2,)"), std::string::npos) << on;
    EXPECT_NE(on.find(R"([7,8],[5,8]]}],"frameNo":1})"), std::string::npos) << on;

    // With no mark found the keys stay: mark is null and marks is an empty array.
    result.marks.clear();
    result.mark.reset();
    EXPECT_EQ(tickJson(0, result, 1, options),
              R"({"frame":0,"drawn":true,"regions":[],"inner":[],"mark":null,"marks":[],"frameNo":1})");
}

TEST(TickJson, OcclusionAddsTheCoveredShareOfEveryMark) {
    TickResult result;
    result.drawn = true;
    result.marks = {markAt(0, {{{1, 2}, {3, 2}, {3, 4}, {1, 4}}}), markAt(-1, {{{5, 6}, {7, 6}, {7, 8}, {5, 8}}})};
    result.marks[0].covered = 0.12;
    result.marks[1].covered = 0;
    result.marks[1].held = true;
    // Copied after covered is set, so the single mark carries 0.12 as well.
    result.mark = result.marks.front();
    TickOptions options;
    options.allMarks = true;
    EXPECT_EQ(tickJson(0, result, 1, options).find("covered"), std::string::npos);
    options.occlusion = true;
    const std::string on = tickJson(0, result, 1, options);
    EXPECT_NE(
        on.find(
            R"("mark":{"index":0,"rect":[10,20,30,40],"corners":[[0,0],[29,0],[29,39],[0,39]],"ordered":[[1,2],[3,2],[3,4],[1,4]],"covered":0.12})"),
        std::string::npos)
        << on;
    // A share of 0 is still written, after held.
    EXPECT_NE(on.find(R"([7,8],[5,8]],"held":true,"covered":0}],"frameNo":1})"), std::string::npos) << on;
}

}  // namespace
}  // namespace camar
