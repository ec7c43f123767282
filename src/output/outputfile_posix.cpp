/*
 * Writes an output on Linux so that its name appears only with the finished content. open()
 * resolves and classifies the target, then opens an unnamed file or, failing that, a locked hidden
 * one; write() fills it; commit() flushes it and either renames or links it into place or copies
 * it into a device. The members fd, writing and hidden describe the file in progress, and
 * discard() releases them after each commit and before each new open. A hidden name is cleared as
 * soon as the file has left it, so that discard() has nothing to unlink.
 */
#include "output/outputfile.h"
#include "output/partialnames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velastra {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString error_text(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool is_device(mode_t mode)
{
    return S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode);
}

bool same_inode(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A hidden file in folder, locked while this run holds it open, so that other runs tell it from
// the leftovers of runs that died (the lock goes with the process, however it ends).
int create_hidden(const QString &folder, const QString &output_name, const QString &ending, QString *created)
{
    // Tries another random tag when a name is taken or a clean-up got hold of the file first;
    // after 100 attempts it gives up with EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = folder + QLatin1Char('/') + partial_name(output_name, random_tag(), ending);
        const int fd =
            ::open(native(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // LOCK_NB keeps this from waiting: EWOULDBLOCK means that another process holds the lock,
        // and the loop moves on to a new name.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK) {
            *created = candidate; // no locks here: clean-ups leave it alone too
            return fd;
        }
        struct stat mine {};
        struct stat named {};
        // Holding the lock is not enough, as the name may have been unlinked between the open and
        // the lock. Only if the name still leads to the inode behind fd can the file be renamed
        // later.
        if (locked && ::fstat(fd, &mine) == 0 && ::lstat(native(candidate).constData(), &named) == 0 &&
            same_inode(mine, named)) {
            *created = candidate;
            return fd;
        }
        ::close(fd); // another run's clean-up took it for a leftover in the moment before the lock
    }
    errno = EEXIST;
    return -1;
}

// Makes a new or changed directory entry last through a crash, which fsync on the file alone does
// not ensure. Failures are ignored, since the file already has its name by then.
void sync_folder(const QString &folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// Compares device and inode after following links. A path that does not exist matches nothing, so
// an output yet to be created passes the check against the inputs.
bool same_file(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(native(a).constData(), &sa) != 0 || ::stat(native(b).constData(), &sb) != 0)
        return false;
    return same_inode(sa, sb);
}

QString replace_with(const QString &from, const QString &to)
{
    // rename() swaps the name in one step, so whoever opens it finds either the old file or the
    // new one. Both paths must be on the same file system, else it fails with EXDEV.
    if (::rename(native(from).constData(), native(to).constData()) != 0)
        return error_text(errno);
    sync_folder(QFileInfo(to).absolutePath());
    return QString();
}

// Deletes a leftover only once its lock could be taken, which shows that no running writer holds
// it. Whatever cannot be opened, locked or verified is left where it is.
void remove_stale_partial_files(const QString &folder, const QString &output_name)
{
    // For "clip.mp4" this matches ".clip.mp4.aB3xY9.part" and ".clip.mp4.aB3xY9.mp4". The name is
    // escaped so that its dots match only dots, and both arguments go in with one arg() call, so
    // that a "%2" within the name is not replaced.
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}\\.(part|%2)$")
                                         .arg(QRegularExpression::escape(output_name),
                                              QRegularExpression::escape(partial_ending(output_name, true))));
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray file = native(folder + QLatin1Char('/') + name);
        // O_NONBLOCK keeps a FIFO with such a name from blocking the open until a writer comes;
        // O_NOFOLLOW skips symbolic links.
        const int fd = ::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info {};
        struct stat named {};
        // The name is compared after locking, since it may by then belong to a different file than
        // the one opened, and unlink() goes by name.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(file.constData(), &named) == 0 && same_inode(info, named))
            ::unlink(file.constData());
        ::close(fd);
    }
}

// Settles what the target is before any file is created, so that a refusal leaves nothing behind.
// On success fd is open and writing names a path to it; otherwise the reason is returned and also
// kept in failure.
QString OutputFile::open(const QString &output, bool replace, const Inputs &inputs, Writing naming)
{
    if (const QString refused = begin_open(output, replace, inputs); !refused.isEmpty())
        return refused;
    struct stat info {};
    if (::lstat(native(target).constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        // Written where the link leads, as the kernel follows it; a link that leads nowhere is
        // refused, as cp does.
        char resolved[PATH_MAX];
        if (::stat(native(target).constData(), &info) != 0 ||
            !::realpath(native(target).constData(), resolved))
            return fail(
                QCoreApplication::translate("Output", "it is a symbolic link to nothing that exists"));
        // From here on target is the file itself, so the commit replaces what the link leads to
        // and the link stays. path keeps the name as given, for messages.
        target = QFile::decodeName(resolved);
    }
    const QFileInfo name(target);
    if (::lstat(native(target).constData(), &info) != 0) {
        // Only ENOENT means that the name is free; any other error, such as a folder that may not
        // be searched, leaves unknown what is there.
        if (errno != ENOENT)
            return fail(error_text(errno));
        if (!QFileInfo(name.absolutePath()).isDir())
            return fail(QCoreApplication::translate("Output", "no folder %1").arg(name.absolutePath()));
    } else if (S_ISDIR(info.st_mode)) {
        return fail(QCoreApplication::translate("Output", "it is a folder"));
    } else if (is_device(info.st_mode)) {
        if (!overwrite) {
            failure = QCoreApplication::translate(
                          "Output", "the output %1 is a device or FIFO; --overwrite writes into it")
                          .arg(path);
            return failure;
        }
        kind = Kind::Device;
    } else if (!S_ISREG(info.st_mode)) {
        return fail(QCoreApplication::translate("Output", "it is neither a file, a device nor a FIFO"));
    } else {
        if (!overwrite) {
            failure = QCoreApplication::translate("Output", "the output %1 exists; --overwrite replaces it")
                          .arg(path);
            return failure;
        }
        replaces = true;
        // Keeps the permission bits with setuid, setgid and sticky, and drops the file type:
        // 0100644 becomes 0644.
        mode = info.st_mode & 07777;
    }

    // A device's content is put together beside the temporary files, never among the devices.
    const QString folder = kind == Kind::Device ? QDir::tempPath() : name.absolutePath();
    if (kind == Kind::Device)
        assembling = folder;
    // Runs before this run's own partial file exists, in the same folder where that file will be
    // put.
    remove_stale_partial_files(folder, name.fileName());
    const bool like_output = naming == Writing::NamedLikeOutput;
    // An unnamed file vanishes with its last descriptor, so a killed run leaves nothing to clean
    // up. It has no extension to show, so NamedLikeOutput goes straight to a hidden name.
    fd = like_output ? -1 : ::open(native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    writing = QStringLiteral("/proc/self/fd/%1").arg(fd);
    if (fd >= 0 && ::access(native(writing).constData(), W_OK) != 0) {
        ::close(fd); // an unnamed file that cannot be reopened by name is of no use to the encoder
        fd = -1;
    }
    if (fd >= 0) {
        ::flock(fd, LOCK_EX | LOCK_NB); // for its hidden name while it replaces the output
    } else {
        fd = create_hidden(folder, name.fileName(), partial_ending(name.fileName(), like_output), &hidden);
        if (fd < 0)
            return fail(where_assembled(error_text(errno)));
        writing = hidden;
    }
    if (replaces)
        ::fchmod(fd, mode); // the replaced file's permissions, as editors keep them
    return QString();
}

// Returns true only when all bytes were taken; after a failure part of them may already be in the
// file.
bool OutputFile::write(const QByteArray &bytes)
{
    if (fd < 0) {
        fail(QCoreApplication::translate("Output", "it is not open"));
        return false;
    }
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // write() may take fewer bytes than offered, so the loop goes on with the rest: of 100000
        // bytes, 65536 taken leave 34464. A result of 0 counts as an I/O error, else the loop
        // might never end.
        if (written <= 0) {
            fail(where_assembled(error_text(written < 0 ? errno : EIO)));
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// Can be called at any time: with nothing open it does nothing. failure is left alone, so error()
// still gives the reason after a failed commit.
void OutputFile::discard()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    if (!hidden.isEmpty())
        ::unlink(native(hidden).constData());
    hidden.clear();
    writing.clear();
}

CommitResult OutputFile::commit()
{
    // An open() that failed has left its own reason in failure, which tells more than "it is not
    // open".
    if (fd < 0)
        return {failure.isEmpty() ? fail(QCoreApplication::translate("Output", "it is not open")) : failure,
                QString()};
    // Written out before it takes the name, so that a crash of the machine cannot leave the name
    // on a file that is not all there; a full disk may only show here.
    if (::fsync(fd) != 0) {
        const QString why = fail(where_assembled(error_text(errno)));
        discard();
        return {why, QString()};
    }
    const CommitResult result = kind == Kind::Device ? commit_device() : commit_file();
    // Ends the writing whatever the outcome. After a successful rename or link hidden is empty, so
    // only the descriptor is closed; after a failure a hidden file still there is removed.
    discard();
    // A file kept under another name has error and kept_as both set; it lies in the target's
    // folder too, so the same sync covers it.
    if (result.error.isEmpty() || !result.kept_as.isEmpty())
        sync_folder(QFileInfo(target).absolutePath());
    return result;
}

// Copies the assembled content into the device or FIFO. Unlike a rename this cannot be undone: on
// a failure midway, the bytes already written stay written.
CommitResult OutputFile::commit_device()
{
    struct stat info {};
    // Looked at again because time has passed since open(): a regular file now under that name
    // must not be written into.
    if (::stat(native(target).constData(), &info) != 0 || !is_device(info.st_mode))
        return {fail(QCoreApplication::translate("Output", "it is no longer a device or FIFO")), QString()};
    // Without O_CREAT, a name that has vanished is an error and not a new file; O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int out = ::open(native(target).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    // A FIFO's open waits for a reader; a signal ends the wait.
    if (out < 0)
        return {fail(errno == EINTR && S_ISFIFO(info.st_mode)
                         ? QCoreApplication::translate("Output", "no program opened the FIFO to read it")
                         : error_text(errno)),
                QString()};
    static constexpr size_t kChunk = 1 << 16;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    off_t offset = 0;
    int problem = 0;
    while (!problem) {
        // pread() takes its own offset, as the position of fd is wherever writing left it. 150000
        // bytes come as 65536, 65536 and 18928, then 0 ends the loop.
        const ssize_t got = ::pread(fd, buffer.get(), kChunk, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            problem = errno;
        if (got <= 0)
            break;
        offset += got;
        // A pipe or device may take only part of a chunk, so done moves on until the whole chunk
        // is out or a problem is noted.
        for (ssize_t done = 0; done < got && !problem;) {
            const ssize_t put = ::write(out, buffer.get() + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                problem = put < 0 ? errno : EIO;
            else
                done += put;
        }
    }
    // Some devices report a failed write only on close. An earlier problem keeps precedence, as it
    // is the cause.
    if (::close(out) != 0 && !problem && errno != EINTR)
        problem = errno;
    if (problem)
        return {fail(error_text(problem)), QString()};
    return {};
}

// Tries the ways to take a name without replacing, strongest first, and goes to the next only
// where the file system lacks the one before. The caller relies on errno: EEXIST means that the
// name is taken, anything else that the attempt itself failed.
bool OutputFile::link_without_replacing(const QString &name)
{
    // An unnamed file is linked through its /proc/self/fd entry; AT_SYMLINK_FOLLOW makes linkat()
    // link the file behind that entry, not the entry itself. linkat() fails with EEXIST where the
    // name exists.
    if (hidden.isEmpty())
        return ::linkat(AT_FDCWD, native(writing).constData(), AT_FDCWD, native(name).constData(),
                        AT_SYMLINK_FOLLOW) == 0;
    if (::renameat2(AT_FDCWD, native(hidden).constData(), AT_FDCWD, native(name).constData(),
                    RENAME_NOREPLACE) == 0) {
        hidden.clear();
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without it: a hard link, which fails where the name exists.
    if (::link(native(hidden).constData(), native(name).constData()) == 0) {
        ::unlink(native(hidden).constData());
        hidden.clear();
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    // Neither: the best left is a look just before.
    struct stat info {};
    // A name that cannot be looked up counts as taken too, so that nothing is overwritten on a
    // guess.
    if (::lstat(native(name).constData(), &info) == 0 || errno != ENOENT) {
        errno = EEXIST;
        return false;
    }
    if (::rename(native(hidden).constData(), native(name).constData()) != 0)
        return false;
    hidden.clear();
    return true;
}

// Replaces the target if that was allowed and it is still a regular file or gone; otherwise takes
// the name only if it is free, and else keeps the file under a numbered one.
CommitResult OutputFile::commit_file()
{
    const QFileInfo name(target);
    struct stat info {};
    // lstat() does not follow links, so a symbolic link put there meanwhile counts as taken and as
    // no regular file, and is not replaced.
    const bool taken = ::lstat(native(target).constData(), &info) == 0;
    if (overwrite && (!taken || S_ISREG(info.st_mode))) {
        // An unnamed file can only be linked to a free name: it gets a hidden one first.
        QString from = hidden;
        // Skipped where the file already has a hidden name. Otherwise a tag that is in use leads
        // to another try, and any other error ends the commit.
        for (int attempt = 0; from.isEmpty() && attempt < 100; ++attempt) {
            const QString candidate =
                name.absolutePath() + QLatin1Char('/') +
                partial_name(name.fileName(), random_tag(), partial_ending(name.fileName(), false));
            if (::linkat(AT_FDCWD, native(writing).constData(), AT_FDCWD, native(candidate).constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                from = candidate;
            else if (errno != EEXIST)
                return {fail(error_text(errno)), QString()};
        }
        if (from.isEmpty() || ::rename(native(from).constData(), native(target).constData()) != 0) {
            // errno is saved before unlink() can change it. A name made just above is removed here
            // because hidden does not know it; a hidden one is left to discard().
            const int why = from.isEmpty() ? EEXIST : errno;
            if (from != hidden)
                ::unlink(native(from).constData());
            return {fail(error_text(why)), QString()};
        }
        hidden.clear();
        return {};
    }
    if (link_without_replacing(target))
        return {};
    if (errno != EEXIST)
        return {fail(error_text(errno)), QString()};
    // The name was taken while the file was written (or is now something never replaced): the
    // finished file is kept beside it under a name of its own.
    const QString base = name.completeBaseName().isEmpty() ? name.fileName() : name.completeBaseName();
    const QString suffix = name.completeBaseName().isEmpty() || name.suffix().isEmpty()
                               ? QString()
                               : QLatin1Char('.') + name.suffix();
    // Takes the first free number up to 999. Each try is itself a link or rename that does not
    // replace, so a name taken at the same moment just leads to the next number.
    for (int n = 1; n < 1000; ++n) {
        const QString other = QStringLiteral("%1/%2 (%3)%4").arg(name.path(), base).arg(n).arg(suffix);
        if (link_without_replacing(other)) {
            failure = QCoreApplication::translate(
                          "Output", "cannot write the output %1: it was made by someone else "
                                    "meanwhile and is left as it is; the finished file is kept as %2")
                          .arg(path, other);
            // Both fields are set: the output was not written as asked, yet the finished file
            // exists under other.
            return {failure, other};
        }
        if (errno != EEXIST)
            break;
    }
    return {fail(QCoreApplication::translate(
                "Output", "it was made by someone else meanwhile, and no other name is free")),
            QString()};
}

} // namespace velastra
