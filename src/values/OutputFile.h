#pragma once
// A whole file written under a name someone chose: the content goes to a
// temporary file beside the target and is renamed over it only when every
// write, the flush and the sync succeeded, so a failure leaves the target
// as it was and no partial file behind. A target that is not a regular
// file (a device such as /dev/null, a pipe) is never replaced: the finished
// content is written into it, every write checked. The file keeps the
// permission bits of the file it replaces, or takes those of `modeFrom`
// (a copy of the working database takes the working file's), or the
// umask's.

#include "values/Status.h"

#include <QFile>
#include <QString>
#include <memory>

namespace kestrova {

// The cause a system error number stands for.
Cause CauseOfErrno(int error);
// A failure to write (or read) `file` in the system's words, with the cause
// of `error` (an errno value); the system's own text goes to the log.
Status FileFailure(const QString& file, int error, bool writing = true);

class OutputFile {
public:
    explicit OutputFile(QString target, QString modeFrom = {});
    ~OutputFile();  // what was not committed is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Makes the temporary file (and the target's directory when missing).
    Status open();
    // Where a writer that takes a path (libxlsxwriter, SQLite, pg_dump)
    // puts the content; the file exists and is empty.
    QString path() const { return temporary_; }
    // The temporary file opened for writing through Qt.
    QFile& device();
    // Checks the writes made through device(), syncs the file to disk and
    // puts it in the target's place.
    Status commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

    QString target() const { return target_; }

private:
    QString target_;
    QString modeFrom_;
    QString temporary_;
    bool intoDevice_ = false;
    std::unique_ptr<QFile> device_;
};

}  // namespace kestrova
