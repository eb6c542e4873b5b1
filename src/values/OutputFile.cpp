/*
 * Builds a file's content in a temporary one and puts it in place only at commit. open() makes the
 * temporary and sets its permissions, device() hands out a QFile on it, and commit() flushes that,
 * then renames the temporary over the target, or copies its bytes when the target exists and is
 * not a regular file. The methods share temporary_: while it holds a name a file is pending, and
 * when empty there is nothing to commit or remove. discard() drops the pending file after a
 * failure, before a new open() and at destruction. Error numbers are saved before cleanup calls
 * that may overwrite errno.
 */
#include "values/OutputFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kestrova {

namespace {

// The permission bits a new file gets under the process's umask.
mode_t defaultMode()
{
    // The mask can only be read by setting it, so it is put back at once; 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the whole buffer, again after short writes and interruptions.
bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The cause of a failed write whose error number was lost on the way
// (Qt's buffered writes): a disk with no room left is still told.
int errorOfFailedWrite(const QString& file, int error)
{
    if (error != 0)
        return error;
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), &disk) == 0 && disk.f_bavail == 0)
        return ENOSPC;
    return EIO;
}

}  // namespace

Cause CauseOfErrno(int error)
{
    switch (error) {
    case ENOSPC:
    // A used-up quota or a file over the size limit counts as a full disk too.
    case EDQUOT:
    case EFBIG:
        return Cause::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return Cause::NotWritable;
    default:
        return Cause::Unknown;
    }
}

Status FileFailure(const QString& file, int error, bool writing)
{
    qWarning("kestrova: %s: %s", qPrintable(file), std::strerror(error));
    Status failed = Status::failure((writing ? u"无法写入文件 %1"_s : u"无法读取文件 %1"_s).arg(QDir::toNativeSeparators(file)));
    failed.cause = CauseOfErrno(error);
    return failed;
}

OutputFile::OutputFile(QString target, QString modeFrom)
    : target_(QFileInfo(target).absoluteFilePath()), modeFrom_(std::move(modeFrom))
{
}

OutputFile::~OutputFile() { discard(); }

Status OutputFile::open()
{
    discard();
    struct stat existing {};
    const QByteArray targetName = QFile::encodeName(target_);
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    // A rename over a device or pipe would put a plain file in its place, so the bytes are written
    // into it instead.
    intoDevice_ = exists && !S_ISREG(existing.st_mode);
    if (exists && S_ISDIR(existing.st_mode))
        return Status::failure(u"%1 是一个目录, 请指定文件名"_s.arg(QDir::toNativeSeparators(target_)));

    // A device's content is made in the system's temporary directory; any
    // other file's beside it, so that the rename stays on one file system.
    const QString directory = intoDevice_ ? QDir::tempPath() : QFileInfo(target_).absolutePath();
    if (!QDir().mkpath(directory))
        return FileFailure(directory, errno);
    QByteArray pattern = QFile::encodeName(directory + u"/."_s + QFileInfo(target_).fileName() + u".XXXXXX"_s);
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return FileFailure(target_, errno);
    temporary_ = QFile::decodeName(pattern);

    // mkstemp creates the file as 0600, so the mode is set by hand: that of the regular file being
    // replaced, else that of modeFrom_ if it can be read, else the umask default.
    mode_t mode = defaultMode();
    struct stat from {};
    if (exists && !intoDevice_)
        mode = existing.st_mode & 07777;
    else if (!modeFrom_.isEmpty() && ::stat(QFile::encodeName(modeFrom_).constData(), &from) == 0)
        mode = from.st_mode & 07777;
    if (::fchmod(fd, mode) != 0) {
        const int error = errno;
        ::close(fd);
        discard();
        return FileFailure(target_, error);
    }
    ::close(fd);
    return Status::success();
}

QFile& OutputFile::device()
{
    if (!device_) {
        device_ = std::make_unique<QFile>(temporary_);
        if (!temporary_.isEmpty() && !device_->open(QIODevice::WriteOnly | QIODevice::Truncate))
            qWarning("kestrova: %s cannot be opened for writing", qPrintable(temporary_));
    }
    return *device_;
}

Status OutputFile::commit()
{
    if (temporary_.isEmpty())
        return Status::failure(u"%1: 没有可写入的内容"_s.arg(target_));
    if (device_) {
        // Cleared so that an old error number is not taken for this flush; a write that failed
        // earlier shows in error() and may leave 0 here, which errorOfFailedWrite settles.
        errno = 0;
        const bool flushed = device_->isOpen() && device_->flush();
        const int error = errno;
        if (!flushed || device_->error() != QFileDevice::NoError) {
            device_.reset();
            // Must come before discard(), which frees room on the disk and clears the name passed
            // here.
            const int cause = errorOfFailedWrite(temporary_, error);
            discard();
            return FileFailure(target_, cause);
        }
        device_.reset();
    }

    // Opened by name because device() may never have been called; whatever the temporary holds is
    // what gets committed.
    const QByteArray temporaryName = QFile::encodeName(temporary_);
    const int fd = ::open(temporaryName.constData(), O_RDONLY);
    if (fd < 0) {
        const int error = errno;
        discard();
        return FileFailure(target_, error);
    }

    if (intoDevice_) {
        const int out = ::open(QFile::encodeName(target_).constData(), O_WRONLY);
        if (out < 0) {
            const int error = errno;
            ::close(fd);
            discard();
            return FileFailure(target_, error);
        }
        char buffer[1 << 16];
        ssize_t got = 0;
        int error = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 || !writeAll(out, buffer, got)) {
                error = errno;
                break;
            }
        }
        // Closing can report a write error held back until now; an earlier error is kept.
        if (::close(out) != 0 && error == 0)
            error = errno;
        ::close(fd);
        discard();
        if (error != 0)
            return FileFailure(target_, error);
        return Status::success();
    }

    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        discard();
        return FileFailure(target_, error);
    }
    ::close(fd);
    if (std::rename(temporaryName.constData(), QFile::encodeName(target_).constData()) != 0) {
        const int error = errno;
        discard();
        return FileFailure(target_, error);
    }
    // The rename used up this name; forgetting it leaves the destructor nothing to remove.
    temporary_.clear();
    return Status::success();
}

void OutputFile::discard()
{
    device_.reset();
    if (temporary_.isEmpty())
        return;
    QFile::remove(temporary_);
    // SQLite may leave its journal beside a database it wrote.
    QFile::remove(temporary_ + u"-journal"_s);
    temporary_.clear();
}

}  // namespace kestrova
