/*
 * Gives each known cause its fixed sentence for the user.
 */
#include "values/Status.h"

using namespace Qt::StringLiterals;

namespace kestrova {

QString CauseText(Cause cause)
{
    // Without a default label, a compiler that warns of unhandled enumerators points out a cause
    // added without a sentence.
    switch (cause) {
    case Cause::Unknown:
        return {};
    case Cause::ReadOnly:
        return u"数据库文件是只读的"_s;
    case Cause::DiskFull:
        return u"磁盘空间已满"_s;
    case Cause::Damaged:
        return u"数据库文件已损坏"_s;
    case Cause::Busy:
        return u"其他工作站正在保存,请稍后再试"_s;
    case Cause::Unreachable:
        return u"无法连接数据库服务器"_s;
    case Cause::NotWritable:
        return u"文件或目录不能写入(只读或没有权限)"_s;
    }
    return {};
}

}  // namespace kestrova
