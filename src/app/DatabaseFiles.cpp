/*
 * Copies, names and dumps database files for exit and shutdown. Local copies all go through one
 * routine that streams into a QSaveFile and replaces the target only on commit. A server database
 * is dumped by an external pg_dump process into a partial file that is renamed when the dump
 * succeeds. Every operation that can fail returns a Status whose text names the file, the
 * directory or the tool's error.
 */
#include "app/DatabaseFiles.h"

#include "store/Alias.h"
#include "store/StoredDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace kestrova {

Status CopyFileAtomically(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return Status::failure(u"%1: %2"_s.arg(from, source.errorString()));
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return Status::failure(u"无法建立目录 %1"_s.arg(QFileInfo(to).absolutePath()));
    QSaveFile target(to);
    // With the fallback off, open fails when no temporary file can be created, instead of writing
    // straight over the existing target.
    target.setDirectWriteFallback(false);
    if (!target.open(QIODevice::WriteOnly))
        return Status::failure(u"%1: %2"_s.arg(to, target.errorString()));
    while (!source.atEnd()) {
        // Reading 1 MiB at a time bounds the memory used: a file of 2.5 MiB takes three rounds.
        const QByteArray block = source.read(1 << 20);
        if (block.isEmpty() && source.error() != QFileDevice::NoError)
            return Status::failure(u"%1: %2"_s.arg(from, source.errorString()));
        if (target.write(block) != block.size())
            return Status::failure(u"%1: %2"_s.arg(to, target.errorString()));
    }
    // Only commit replaces the target. Each earlier return destroys the QSaveFile uncommitted,
    // which drops the temporary file and leaves the old target as it was.
    if (!target.commit())
        return Status::failure(u"%1: %2"_s.arg(to, target.errorString()));
    return Status::success();
}

QString ExitBackupPath(const QString& startDirectory, const QDate& today, bool server)
{
    // The name depends on the day alone, so a second backup on the same day gets the same path and
    // replaces the first.
    return QDir(startDirectory)
        .absoluteFilePath(kBackupDirectory + u"/LibDB"_s + ShortDate(today) + u"最后备份"_s +
                          (server ? u".sql"_s : u".mdb"_s));
}

Status DumpServerDatabase(const PgSettings& settings, const QString& target)
{
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return Status::failure(u"无法建立目录 %1"_s.arg(QFileInfo(target).absolutePath()));
    // pg_dump writes beside the target, so a failed dump leaves an earlier one untouched.
    const QString partial = target + u".part"_s;
    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!settings.password.isEmpty())
        env.insert(u"PGPASSWORD"_s, settings.password);
    dump.setProcessEnvironment(env);
    // With --no-password a missing password makes pg_dump fail instead of waiting at a prompt
    // nobody sees; the password itself travels in the environment, not in the arguments.
    QStringList args{u"--no-password"_s, u"-h"_s, settings.host, u"-p"_s, QString::number(settings.port), u"-f"_s,
                     partial};
    if (!settings.user.isEmpty())
        args << u"-U"_s << settings.user;
    args << settings.database;
    dump.start(u"pg_dump"_s, args);
    if (!dump.waitForStarted())
        return Status::failure(u"无法启动 pg_dump: %1"_s.arg(dump.errorString()));
    // -1 means no time limit, so the caller blocks until the dump ends.
    dump.waitForFinished(-1);
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        QFile::remove(partial);
        return Status::failure(u"pg_dump 失败: %1"_s.arg(QString::fromLocal8Bit(dump.readAllStandardError()).trimmed()));
    }
    // QFile::rename refuses to overwrite an existing file, so the old dump has to go first.
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        return Status::failure(u"无法写入 %1"_s.arg(target));
    return Status::success();
}

Status ShutdownCopy(const QString& startDirectory, int accountSetFlag)
{
    const QDir start(startDirectory);
    const QString working = start.absoluteFilePath(kDatabaseFile);
    const QString localSet = start.absoluteFilePath(kLocalSetFile);
    return accountSetFlag == 0 ? CopyFileAtomically(working, localSet) : CopyFileAtomically(localSet, working);
}

}  // namespace kestrova
