/*
 * Collects search terms and their bound values side by side and joins them into a SELECT. The
 * adding methods chain and append to terms_ and values_ together, so the values stand in the order
 * of the ? marks; select() relies on that order.
 */
#include "lists/Criteria.h"

#include "store/Dialect.h"
#include "values/GbkText.h"
#include "store/Schema.h"
#include "values/StoredDate.h"
#include "values/TextMatch.h"

using namespace Qt::StringLiterals;

namespace kestrova {

Criteria& Criteria::contains(const QString& column, const QString& text)
{
    terms_ << dialect_.likeTerm(QuoteName(column));
    values_ << ContainsPattern(text);
    return *this;
}

QString Criteria::term(const QString& column, Lookup lookup) const
{
    return lookup == Lookup::ByIndex ? QuoteName(column) : dialect_.notByIndex(QuoteName(column));
}

Criteria& Criteria::equals(const QString& column, const QVariant& value, Lookup lookup)
{
    terms_ << term(column, lookup) + u" = ?"_s;
    values_ << value;
    return *this;
}

Criteria& Criteria::equalsStored(const QString& table, const QString& column, const QString& text, Lookup lookup)
{
    // A width of 0 or less leaves the text uncut.
    const int width = Schema::instance().textWidth(table, column);
    return equals(column, width > 0 ? FitGbk(text, width) : text, lookup);
}

Criteria& Criteria::onDays(const QString& column, const QDate& first, const QDate& last, Lookup lookup)
{
    const QString c = term(column, lookup);
    terms_ << c + u" >= ? AND "_s + c + u" <= ?"_s;
    // The term has two marks, so first and last are bound in that order.
    values_ << RangeStart(first) << RangeEnd(last);
    return *this;
}

QString Criteria::where() const
{
    if (terms_.isEmpty())
        return {};
    // Each term gets its own parentheses, so an OR within one cannot swallow its neighbours.
    return u" WHERE ("_s + terms_.join(u") AND ("_s) + u')';
}

ListQuery Criteria::select(const QString& table, const QString& columns) const
{
    return {u"SELECT "_s + columns + u" FROM "_s + QuoteName(table) + where(), values_};
}

}  // namespace kestrova
