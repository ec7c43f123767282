// Windows keeps no unnamed files: the file is always written under a hidden name in the output's
// folder and renamed once finished. A byte-range lock far past its end tells a live run's file
// from a dead run's leftover, as flock does on Linux; the lock goes with the process.
#include "output/outputfile.h"
#include "output/partialnames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace velastra {

namespace {

constexpr DWORD kLockAtHigh = 0x40000000; // bytes 2^62 on: never written, so never in the way

// Every path handed to the system goes through here, as a wide string with backslashes. The
// callers take c_str() from the temporary, which lives until the end of the full expression and so
// until the call has returned; a pointer kept longer would dangle.
std::wstring native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Gives the system's own message for code, or "error 1234" where it has none for 1234. One closing
// full stop is cut off, so that the text can stand inside a longer sentence.
QString error_text(DWORD code)
{
    wchar_t *text = nullptr;
    // With ALLOCATE_BUFFER the function allocates the text itself and stores its address in text,
    // hence the cast of a pointer to the pointer. IGNORE_INSERTS leaves placeholders in a message
    // alone, as no arguments are passed for them.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed()
                                 : QStringLiteral("error %1").arg(code);
    // The QString holds its own copy by now. If no message was found text is still null, which
    // LocalFree accepts.
    LocalFree(text);
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    return message;
}

// Lends the handle beneath fd without giving it away: the descriptor still owns it, so it must not
// go to CloseHandle; discard() ends both with _close.
HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// Devices and pipes are named under \\.\ on Windows.
bool is_device_path(const QString &path)
{
    return QDir::toNativeSeparators(path).startsWith(QLatin1String("\\\\.\\"));
}

// Tries to lock one byte at offset 2^62 without waiting. True means that this handle now holds the
// lock and keeps it until it is closed; false means that the lock could not be had, as when
// another handle holds it, even one of this same process.
bool lock_alive(HANDLE file)
{
    OVERLAPPED at{};
    at.OffsetHigh = kLockAtHigh;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

// Gives the file open as file the name target; false with the last error set.
bool rename_open_file(HANDLE file, const QString &target, bool replace)
{
    // The name must be absolute because RootDirectory is null: there is no folder handle for a
    // relative name to start from.
    const std::wstring name = native(QFileInfo(target).absoluteFilePath());
    // The structure already contains the first character of FileName, so adding the whole name
    // leaves room for a closing zero, which the zeroed buffer supplies. FileNameLength counts
    // bytes without that zero: a name of 10 characters gives 20.
    const size_t bytes = sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(bytes, 0);
    auto *info = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, name.c_str(), name.size() * sizeof(wchar_t));
    return SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(bytes)) != 0;
}

// Renames the file written under the hidden name through a second handle: the first keeps the lock
// meanwhile, so that no clean-up takes the file for a leftover between the two. False with the
// last error set.
bool rename_written(const QString &hidden, const QString &name, bool replace)
{
    // DELETE is the access a rename needs. The share flags have to allow the reading and writing
    // of the first handle, which is still open, or this open would fail.
    const HANDLE file =
        CreateFileW(native(hidden).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool renamed = rename_open_file(file, name, replace);
    // Taken before CloseHandle, which may change the last error; the callers read it with
    // GetLastError() to tell a taken name from other failures.
    const DWORD why = GetLastError();
    CloseHandle(file);
    SetLastError(renamed ? 0 : why);
    return renamed;
}

} // namespace

// Compares the files behind the paths and not their spelling: two hard links to one file, or a
// link and its target, count as the same. If either path cannot be opened or queried the answer is
// false, so false does not prove that the files differ.
bool same_file(const QString &a, const QString &b)
{
    auto identity = [](const QString &path, BY_HANDLE_FILE_INFORMATION *info) {
        // Access 0 is enough to ask for the file's identity, without reading its contents.
        // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened as well.
        const HANDLE file =
            CreateFileW(native(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool known = GetFileInformationByHandle(file, info) != 0;
        CloseHandle(file);
        return known;
    };
    BY_HANDLE_FILE_INFORMATION ia{};
    BY_HANDLE_FILE_INFORMATION ib{};
    return identity(a, &ia) && identity(b, &ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
           ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

// Returns an empty string on success and the system's message otherwise. A copy is not allowed as
// a fallback, so a move to another volume fails, and WRITE_THROUGH makes the call wait until the
// move is on the disk.
QString replace_with(const QString &from, const QString &to)
{
    if (!MoveFileExW(native(from).c_str(), native(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return error_text(GetLastError());
    return QString();
}

// Deletes what dead runs left for this one output name. For "run.mp4" a name such as
// ".run.mp4.a1B2c3.part" matches; the name is escaped so that its dots match only dots, and the
// six characters are the tag from random_tag(). Failures are passed over silently, since a
// leftover does not stop a new run.
void remove_stale_partial_files(const QString &folder, const QString &output_name)
{
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}\\.(part|%2)$")
                                         .arg(QRegularExpression::escape(output_name),
                                              QRegularExpression::escape(partial_ending(output_name, true))));
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        // DELETE is needed to mark the file for deletion, and read access for taking the lock.
        // With FILE_FLAG_OPEN_REPARSE_POINT a link is opened itself and not its target, so that
        // the attribute check below can see it and leave it alone.
        const HANDLE file =
            CreateFileW(native(folder + QLatin1Char('/') + name).c_str(), GENERIC_READ | DELETE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue; // a live run's encoder holds it open
        BY_HANDLE_FILE_INFORMATION info{};
        // The lock is tried last, and only on a plain file. Getting it shows that no live run
        // holds it, and it stays held until CloseHandle, so the deletion is marked under the lock.
        if (GetFileInformationByHandle(file, &info) &&
            !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            lock_alive(file)) {
            FILE_DISPOSITION_INFO gone{};
            gone.DeleteFile = TRUE;
            SetFileInformationByHandle(file, FileDispositionInfo, &gone, sizeof gone);
        }
        CloseHandle(file);
    }
}

// Returns an empty string once the hidden file is open and locked, otherwise the reason for the
// refusal. The target is judged first, so a refused output leaves no new file behind; an existing
// output is not touched here, only in commit().
QString OutputFile::open(const QString &output, bool replace, const Inputs &inputs, Writing naming)
{
    if (const QString refused = begin_open(output, replace, inputs); !refused.isEmpty())
        return refused;
    const QFileInfo given(target);
    // Qt reports .lnk shortcuts as symbolic links too. They are excluded, so a shortcut is treated
    // as the ordinary file it is and not followed.
    if (given.isSymLink() && given.suffix().compare(QLatin1String("lnk"), Qt::CaseInsensitive) != 0) {
        // Written where the link leads; a link that leads nowhere is refused, as cp does.
        target = given.canonicalFilePath();
        if (target.isEmpty())
            return fail(
                QCoreApplication::translate("Output", "it is a symbolic link to nothing that exists"));
    }
    const QFileInfo name(target);
    if (is_device_path(target)) {
        if (!overwrite) {
            failure = QCoreApplication::translate(
                          "Output", "the output %1 is a device or pipe; --overwrite writes into it")
                          .arg(path);
            return failure;
        }
        kind = Kind::Device;
    } else {
        const DWORD attributes = GetFileAttributesW(native(target).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD why = GetLastError();
            // A name that is not there yet is the normal case and goes on to the folder check,
            // which gives a clearer message for a missing folder. Another error, such as denied
            // access, ends the opening here.
            if (why != ERROR_FILE_NOT_FOUND && why != ERROR_PATH_NOT_FOUND)
                return fail(error_text(why));
            if (!QFileInfo(name.absolutePath()).isDir())
                return fail(QCoreApplication::translate("Output", "no folder %1")
                                .arg(QDir::toNativeSeparators(name.absolutePath())));
        } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            return fail(QCoreApplication::translate("Output", "it is a folder"));
        } else {
            if (!overwrite) {
                failure =
                    QCoreApplication::translate("Output", "the output %1 exists; --overwrite replaces it")
                        .arg(path);
                return failure;
            }
            replaces = true;
        }
    }

    // A device has no folder that could hold a hidden file, so its output is assembled in the
    // temporary folder and copied over by commit_device(). For a file the output's own folder is
    // used, which lets commit_file() finish with a rename instead of a copy.
    const QString folder = kind == Kind::Device ? QDir::tempPath() : name.absolutePath();
    if (kind == Kind::Device)
        assembling = folder;
    remove_stale_partial_files(folder, name.fileName());
    const QString ending = partial_ending(name.fileName(), naming == Writing::NamedLikeOutput);
    // Shared for reading and writing, so that the encoder opens it by its name, and for deleting,
    // so that commit() renames it through a second handle while this one keeps the lock.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        const QString candidate =
            folder + QLatin1Char('/') + partial_name(name.fileName(), random_tag(), ending);
        // CREATE_NEW fails if the name exists, so another run's file is never opened or emptied by
        // chance. Only that failure leads to another random tag, for up to 100 attempts; others
        // are returned at once.
        const HANDLE file = CreateFileW(native(candidate).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD why = GetLastError();
            if (why == ERROR_FILE_EXISTS || why == ERROR_ALREADY_EXISTS)
                continue;
            return fail(where_assembled(error_text(why)));
        }
        // Here the lock itself is wanted and not the answer: while this handle holds it,
        // remove_stale_partial_files() in another run leaves the file alone.
        lock_alive(file);
        // On success the descriptor takes over the handle, and _close will close both. Only on
        // failure does the handle still have to be closed here, and the file deleted by its name,
        // because hidden is not set yet and discard() would not find it.
        fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
        if (fd < 0) {
            CloseHandle(file);
            DeleteFileW(native(candidate).c_str());
            return fail(QCoreApplication::translate("Output", "out of file descriptors"));
        }
        hidden = candidate;
    }
    if (fd < 0)
        return fail(where_assembled(error_text(ERROR_FILE_EXISTS)));
    writing = hidden;
    return QString();
}

// Writes all of bytes or returns false with the failure recorded; empty input succeeds without a
// write.
bool OutputFile::write(const QByteArray &bytes)
{
    if (fd < 0) {
        fail(QCoreApplication::translate("Output", "it is not open"));
        return false;
    }
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        // WriteFile takes a 32-bit length, so large data go in pieces of at most 1 GiB: 2.5 GiB
        // becomes 1, 1 and 0.5 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<qint64>(left, 1 << 30));
        // A call that writes nothing counts as a failure, since left would not shrink and the loop
        // would never end.
        if (!WriteFile(handle_of(fd), at, chunk, &written, nullptr) || written == 0) {
            fail(where_assembled(error_text(GetLastError())));
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// Closing the descriptor also releases the lock. The hidden file is deleted only while hidden
// still names it; after a successful rename that is empty and the finished file stays. A second
// call does nothing.
void OutputFile::discard()
{
    if (fd >= 0)
        _close(fd);
    fd = -1;
    if (!hidden.isEmpty())
        DeleteFileW(native(hidden).c_str());
    hidden.clear();
    writing.clear();
}

// If open() failed, its message is returned again. Otherwise each path ends in discard(), so the
// object is closed afterwards whether the commit worked or not, and the data cannot be committed a
// second time.
CommitResult OutputFile::commit()
{
    if (fd < 0)
        return {failure.isEmpty() ? fail(QCoreApplication::translate("Output", "it is not open")) : failure,
                QString()};
    // Written out before it takes the name, so that a crash of the machine cannot leave the name
    // on a file that is not all there; a full disk may only show here.
    if (!FlushFileBuffers(handle_of(fd))) {
        const QString why = fail(where_assembled(error_text(GetLastError())));
        discard();
        return {why, QString()};
    }
    const CommitResult result = kind == Kind::Device ? commit_device() : commit_file();
    discard();
    return result;
}

CommitResult OutputFile::commit_device()
{
    const HANDLE out = CreateFileW(native(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return {fail(error_text(GetLastError())), QString()};
    const HANDLE in = handle_of(fd);
    LARGE_INTEGER start{};
    // Writing through this handle has left its position at the end of the file. Without going back
    // to the start the first read would return 0 bytes and nothing would be copied.
    DWORD problem = SetFilePointerEx(in, start, nullptr, FILE_BEGIN) ? 0 : GetLastError();
    static constexpr DWORD kChunk = 1 << 16;
    std::unique_ptr<char[]> buffer(new char[kChunk]);
    while (!problem) {
        DWORD got = 0;
        if (!ReadFile(in, buffer.get(), kChunk, &got, nullptr)) {
            problem = GetLastError();
            break;
        }
        if (got == 0)
            break;
        // A device may take less than it is offered: of 65536 bytes it might accept 40000, and the
        // next round then offers the remaining 25536.
        for (DWORD done = 0; done < got && !problem;) {
            DWORD put = 0;
            // problem has to be non-zero to stop both loops, so a write of 0 bytes that sets no
            // error is given ERROR_WRITE_FAULT.
            if (!WriteFile(out, buffer.get() + done, got - done, &put, nullptr) || put == 0)
                problem = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
            done += put;
        }
    }
    CloseHandle(out);
    if (problem)
        return {fail(error_text(problem)), QString()};
    return {};
}

// Fails if name exists, leaving the last error for commit_file() to judge. Clearing hidden on
// success tells discard() that there is nothing left to delete.
bool OutputFile::link_without_replacing(const QString &name)
{
    if (!rename_written(hidden, name, false))
        return false;
    hidden.clear();
    return true;
}

CommitResult OutputFile::commit_file()
{
    if (overwrite && !QFileInfo(target).isDir()) {
        if (!rename_written(hidden, target, true))
            return {fail(error_text(GetLastError())), QString()};
        hidden.clear();
        return {};
    }
    if (link_without_replacing(target))
        return {};
    const DWORD why = GetLastError();
    // Only a taken name leads to the search for another one. After any other error commit()
    // deletes the hidden file through discard().
    if (why != ERROR_ALREADY_EXISTS && why != ERROR_FILE_EXISTS)
        return {fail(error_text(why)), QString()};
    // The name was taken while the file was written (or is now something never replaced): the
    // finished file is kept beside it under a name of its own.
    const QFileInfo name(target);
    // The number goes before the last extension: "run.v2.mp4" becomes "run.v2 (1).mp4". For ".mp4"
    // the complete base name is empty, so the whole name serves as the base and the result is
    // ".mp4 (1)".
    const QString base = name.completeBaseName().isEmpty() ? name.fileName() : name.completeBaseName();
    const QString suffix = name.completeBaseName().isEmpty() || name.suffix().isEmpty()
                               ? QString()
                               : QLatin1Char('.') + name.suffix();
    for (int n = 1; n < 1000; ++n) {
        const QString other = QStringLiteral("%1/%2 (%3)%4").arg(name.path(), base).arg(n).arg(suffix);
        if (link_without_replacing(other)) {
            failure = QCoreApplication::translate(
                          "Output", "cannot write the output %1: it was made by someone else "
                                    "meanwhile and is left as it is; the finished file is kept as %2")
                          .arg(path, QDir::toNativeSeparators(other));
            // Both members are filled: the wanted name was not written, yet the data survive under
            // other.
            return {failure, other};
        }
        const DWORD again = GetLastError();
        if (again != ERROR_ALREADY_EXISTS && again != ERROR_FILE_EXISTS)
            break;
    }
    return {fail(QCoreApplication::translate(
                "Output", "it was made by someone else meanwhile, and no other name is free")),
            QString()};
}

} // namespace velastra
