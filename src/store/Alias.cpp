/*
 * Turns the text of a name=value settings file into PgSettings. ReadAlias loads the file and hands
 * its text to ParseAlias, which goes line by line, stops at the first fault and then tests what
 * the file as a whole must supply. No connection is tried here.
 */
#include "store/Alias.h"

#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kestrova {

Result<PgSettings> ParseAlias(const QString& text)
{
    PgSettings settings;
    QSet<QString> seen;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The number counts raw lines from 1, blank lines and remarks included, so it matches what
        // an editor shows.
        const auto bad = [&](const QString& why) {
            return Status::failure(u"%1 第%2行: %3"_s.arg(kAliasFile).arg(i + 1).arg(why));
        };
        // The first sign splits the line, so password=a=b yields the value a=b; position 0 means
        // an empty name and is refused like a missing sign.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            return bad(u"应为 名称=值"_s);
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (seen.contains(key))
            return bad(u"重复的设置 %1"_s.arg(key));
        seen.insert(key);
        if (key == u"driver"_s) {
            if (value.toLower() != u"postgresql"_s)
                return bad(u"不支持的数据库驱动 %1 (只支持 postgresql)"_s.arg(value));
        } else if (key == u"host"_s) {
            settings.host = value;
        } else if (key == u"port"_s) {
            bool ok = false;
            const int port = value.toInt(&ok);
            if (!ok || port < 1 || port > 65535)
                return bad(u"端口号不正确: %1"_s.arg(value));
            settings.port = port;
        } else if (key == u"database"_s) {
            settings.database = value;
        } else if (key == u"user"_s) {
            settings.user = value;
        } else if (key == u"password"_s) {
            settings.password = value;
        } else {
            return bad(u"未知的设置 %1"_s.arg(key));
        }
    }
    if (!seen.contains(u"driver"_s))
        return Status::failure(u"%1: 缺少 driver=postgresql"_s.arg(kAliasFile));
    if (settings.database.isEmpty())
        return Status::failure(u"%1: 缺少 database"_s.arg(kAliasFile));
    // PgSettings starts with a default host, so this catches a line that blanks it, not a file
    // that omits it.
    if (settings.host.isEmpty())
        return Status::failure(u"%1: host 为空"_s.arg(kAliasFile));
    return settings;
}

Result<PgSettings> ReadAlias(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::technical(u"%1: %2"_s.arg(path, file.errorString()), Cause::Unknown)
            .told(u"无法读取文件 %1"_s.arg(path));
    return ParseAlias(QString::fromUtf8(file.readAll()));
}

}  // namespace kestrova
