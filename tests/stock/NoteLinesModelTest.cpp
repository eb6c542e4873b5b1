#include "stock/NoteLinesModel.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace kestrova {
namespace {

// A value that is not a finite number never reaches a line: the line keeps
// what it had, and its amount stays a number.
TEST(NoteLinesModel, RefusesValuesThatAreNotFiniteNumbers)
{
    NoteLinesModel lines;
    lines.append({u"0010001"_s, u"螺栓"_s, {}, u"个"_s, 2.5, std::nullopt, std::nullopt, {}});
    ASSERT_TRUE(lines.setData(lines.index(0, NoteLinesModel::Quantity), u"4"_s));

    const double inf = std::numeric_limits<double>::infinity();
    const QVariant refused[] = {u"inf"_s, u"-inf"_s, u"nan"_s, u"1e400"_s, u"abc"_s, QVariant(inf), QVariant(-inf),
                                QVariant(std::numeric_limits<double>::quiet_NaN())};
    for (int column : {int(NoteLinesModel::Quantity), int(NoteLinesModel::Price)}) {
        for (const QVariant& value : refused) {
            EXPECT_FALSE(lines.setData(lines.index(0, column), value)) << value.toString().toStdString();
            EXPECT_EQ(lines.line(0).quantity, 4.0);
            EXPECT_EQ(lines.line(0).price, 2.5);
            EXPECT_EQ(lines.amount(0), 10.0);
        }
    }
    // Ordinary input still goes in.
    EXPECT_TRUE(lines.setData(lines.index(0, NoteLinesModel::Price), u"0.5"_s));
    EXPECT_TRUE(lines.setData(lines.index(0, NoteLinesModel::Quantity), QVariant(-3.0)));
    EXPECT_EQ(lines.amount(0), -1.5);
}

}  // namespace
}  // namespace kestrova
