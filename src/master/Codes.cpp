/*
 * Makes the next zero-padded code from the last one, counting an empty last code as 0.
 */
#include "master/Codes.h"

using namespace Qt::StringLiterals;

namespace kestrova {

Result<QString> NextCode(const QVariant& last, int width, const QString& what)
{
    const QString text = last.toString().trimmed();
    long long value = 0;
    if (!text.isEmpty()) {
        bool ok = false;
        value = text.toLongLong(&ok);
        if (!ok || value < 0)
            return Status::failure(u"%1编号%2不是数字,无法生成新的编号."_s.arg(what, text));
    }
    long long limit = 1;
    for (int i = 0; i < width; ++i)
        limit *= 10;
    // Width 3 gives the limit 1000: after 998 comes 999, but after 999 nothing, since 1000 needs a
    // fourth digit.
    if (value + 1 >= limit)
        return Status::failure(u"%1编号已经用完(最多%2个),不能再增加."_s.arg(what).arg(limit - 1));
    return u"%1"_s.arg(value + 1, width, 10, QChar(u'0'));
}

}  // namespace kestrova
