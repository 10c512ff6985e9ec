/*
 * Checks how TStringList splits and joins text, reports changes, refuses bad indexes and copies
 * from another list. Each test fills lists of its own and compares their lines, the senders it
 * collected or the error thrown.
 */
#include "platform/base/string_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace camar {
namespace {

TEST(StringList, TextSplitsAtEveryKindOfLineBreak) {
    struct Case {
        const char* text;
        QStringList lines;
    };
    // A break ends a line and doesn't open another, so "one\n" is one line and "\n" is one empty
    // line, while an empty text has none. The pair "\r\n" counts as a single break.
    const std::vector<Case> cases = {
        {"", {}},
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\ntwo\rthree", {"one", "two", "three"}},
        {"one\n", {"one"}},
        {"\n", {""}},
        {"one\n\ntwo ", {"one", "", "two "}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(list.Strings(), c.lines) << c.text;
    }
    TStringList list;
    list.SetStrings({"a", "", "b"});
    // Joining puts a break after the last line too, and splitting the result gives the same three
    // lines back.
    EXPECT_EQ(list.Text(), QStringLiteral("a\n\nb\n"));
}

TEST(StringList, ReportsEachChangeOnceAndNothingElse) {
    TStringList list;
    std::vector<QObject*> senders;
    list.OnChange = [&](QObject* sender) { senders.push_back(sender); };
    list.SetText(QStringLiteral("a\nb"));
    // Other breaks but equal lines, so nothing is reported, and the same goes for putting an equal
    // line and clearing an empty list. Four reports remain: the first text, "c", "d" and the first
    // Clear.
    list.SetText(QStringLiteral("a\r\nb"));
    list.Put(1, QStringLiteral("b"));
    list.Put(1, QStringLiteral("c"));
    list.Add(QStringLiteral("d"));
    list.Clear();
    list.Clear();
    EXPECT_EQ(senders, (std::vector<QObject*>{&list, &list, &list, &list}));
}

TEST(StringList, IndexesOutsideTheListAreErrors) {
    TStringList list;
    list.Add(QStringLiteral("a"));
    EXPECT_THROW(list.Get(1), EStringListError);
    EXPECT_THROW(list.Put(-1, QStringLiteral("x")), EStringListError);
    EXPECT_EQ(list.Get(0), QStringLiteral("a"));
}

TEST(StringList, AssignCopiesLinesOnlyFromAnotherList) {
    TStringList source;
    source.SetText(QStringLiteral("x\ny"));
    TStringList target;
    target.Add(QStringLiteral("old"));
    target.Assign(&source);
    EXPECT_EQ(target.Strings(), source.Strings());
    try {
        target.Assign(nullptr);
        // Reached only when no error was thrown.
        ADD_FAILURE() << "assigning nothing succeeded";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot assign a nil to a TStringList"));
    }
    // The failed assignment left the earlier copy as it was.
    EXPECT_EQ(target.Strings(), source.Strings());
    EXPECT_FALSE(target.IsStoredDefault(QStringLiteral("Strings")));
    EXPECT_TRUE(TStringList().IsStoredDefault(QStringLiteral("Strings")));
}

}  // namespace
}  // namespace camar
