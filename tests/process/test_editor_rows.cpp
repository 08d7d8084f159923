// Statistic-grid row routines over a plain cell table.
#include <gtest/gtest.h>

#include <QStringList>

#include "process/hv_projecteditor_rows.h"

using namespace pe;

namespace {

// A 4-column grid (sequence column fixed) with two header rows; each string
// is one data row "temp|low|high" ("" for a blank cell).
TCellTable Grid(const QStringList &rows)
{
    TCellTable t(4, 2 + static_cast<int>(rows.size()), 1, 2);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(QLatin1Char('|'));
        for (int c = 0; c < 3 && c < cells.size(); ++c)
            t.SetText(c + 1, r + 2, cells[c]);
    }
    return t;
}

QStringList Rows(const TCellTable &t)
{
    QStringList out;
    for (int r = t.FixedRows(); r < t.RowCount(); ++r)
        out << t.RowText(r);
    return out;
}

} // namespace

TEST(EditorRows, InsertGridRowAddsAtMostOneBlankRow)
{
    struct TCase {
        QStringList rows;
        int current;
        TEmptyTest test;
        QStringList expected;
    };
    const TCase cases[] = {
        {{"1|2|3"}, 2, TEmptyTest::kRow, {"1|2|3", "||"}},                  // filled last row: append
        {{"||"}, 2, TEmptyTest::kRow, {"||"}},                              // empty last row: nothing
        {{"1|2|3", "4|5|6"}, 2, TEmptyTest::kRow, {"||", "1|2|3", "4|5|6"}},  // insert at first data row
        {{"1|2|3", "4|5|6", "7|8|9"}, 3, TEmptyTest::kRow, {"1|2|3", "||", "4|5|6", "7|8|9"}},
        {{"1|2|3", "||", "7|8|9"}, 2, TEmptyTest::kRow, {"||", "1|2|3", "||", "7|8|9"}},
        {{"1|2|3", "||", "7|8|9"}, 4, TEmptyTest::kRow, {"1|2|3", "||", "7|8|9", "||"}},
        {{"1|2|3", "||", "7|8|9"}, 3, TEmptyTest::kRow, {"1|2|3", "||", "7|8|9"}},  // current row blank
        {{"1|2|3", "4|5|6", "7|8|9"}, 4, TEmptyTest::kRow, {"1|2|3", "4|5|6", "7|8|9", "||"}},
        {{"1|2|3", "4|5|6"}, 0, TEmptyTest::kRow, {"||", "1|2|3", "4|5|6"}},  // header row clamps down
        {{"1|2|3", "4|5|6"}, 99, TEmptyTest::kRow, {"1|2|3", "4|5|6", "||"}}, // clamps to the last row
        {{"||30"}, 2, TEmptyTest::kLimitRow, {"||30", "||"}},               // tags only: limit row filled
        {{"100|200|"}, 2, TEmptyTest::kLimitRow, {"100|200|"}},             // limit cells empty: empty
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.rows.join(QLatin1Char('/')).toStdString() + " @" + std::to_string(c.current));
        TCellTable t = Grid(c.rows);
        InsertGridRow(t, c.current, c.test);
        EXPECT_EQ(Rows(t), c.expected);
    }
}

TEST(EditorRows, DeleteAndRemoveEmptyRows)
{
    struct TCase {
        QStringList rows;
        int row;
        QStringList expected;
    };
    const TCase cases[] = {
        {{"1|2|3"}, 2, {"||"}},                      // single row: cleared, kept
        {{"1|2|3", "4|5|6"}, 2, {"4|5|6"}},
        {{"1|2|3", "4|5|6"}, 50, {"1|2|3"}},         // clamped to the last row
        {{"1|2|3", "4|5|6"}, 0, {"4|5|6"}},          // clamped to the first data row
    };
    for (const TCase &c : cases) {
        TCellTable t = Grid(c.rows);
        DeleteGridRow(t, c.row);
        EXPECT_EQ(Rows(t), c.expected);
    }
    TCellTable t = Grid({"||", "1|2|3", "||", "4||", "||"});
    RemoveEmptyRows(t, TEmptyTest::kRow);
    EXPECT_EQ(Rows(t), QStringList({"1|2|3", "4||"}));
    TCellTable blank = Grid({"||", "||"});
    RemoveEmptyRows(blank, TEmptyTest::kRow);
    EXPECT_EQ(Rows(blank), QStringList({"||"}));
    TCellTable limits = Grid({"100||", "||5"});
    RemoveEmptyRows(limits, TEmptyTest::kLimitRow);
    EXPECT_EQ(Rows(limits), QStringList({"||5"}));
}

TEST(EditorRows, HeldValuesFollowTheirRow)
{
    TCellTable t = Grid({"1|2|3", "4|5|6"});
    t.Cell(1, 3).held = THeldValue{QStringLiteral("4"), 4.25f};
    InsertGridRow(t, 2, TEmptyTest::kRow);
    ASSERT_TRUE(t.Cell(1, 4).held.has_value());
    EXPECT_FLOAT_EQ(t.Cell(1, 4).held->value, 4.25f);
    DeleteGridRow(t, 2);
    EXPECT_TRUE(t.Cell(1, 3).held.has_value());
    EXPECT_FALSE(t.Cell(1, 2).held.has_value());
}
