#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace velastra {

// Whether both paths exist and name the same file, through symbolic and hard links alike.
bool same_file(const QString &a, const QString &b);

// What committing an output did: error is empty once the output holds the finished file. When its
// name was taken meanwhile (and not to be replaced) the file is kept under kept_as instead.
struct CommitResult {
    QString error;
    QString kept_as;
};

// An output written whole or not at all. A regular file is written unnamed in the output's folder
// (where the file system allows it, else under a hidden name that runs which are no longer alive
// clean up) and takes the output's name once finished and flushed to disk, so that a failed or
// killed run leaves nothing and the file an existing name holds stays until then. Without overwrite
// an existing name is never replaced, also when it appears while writing. A device or FIFO is
// written into, as cp does, and never replaced; anything else that is not a regular file is
// refused. The output is checked once, at open(), and that check decides where the file goes.
class OutputFile {
public:
    // Files the output must not be; what says what each is ("the source video").
    using Inputs = QList<QPair<QString, QString>>;

    // Where the file is written until it is finished: unnamed where the file system allows it, or
    // always under a hidden name that ends in the output's extension, for writers that take the
    // container from the name they open.
    enum class Writing { Unnamed, NamedLikeOutput };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Checks the output and opens the file that will become it; why it cannot, empty when it can.
    QString open(const QString &path, bool overwrite, const Inputs &inputs,
                 Writing writing = Writing::Unnamed);
    // A path that opens the file being written, for code that writes by name.
    QString writing_path() const { return writing; }
    // Appends bytes; false (and error() says why) when they could not all be written.
    bool write(const QByteArray &bytes);
    QString error() const { return failure; }
    // why, for a device or FIFO said of the temporary folder (TMPDIR) its content is put together in
    // before it is copied in; as it is for a file.
    QString where_assembled(const QString &why) const;
    // Flushes the file to disk and gives it the output's name, or copies it into the device.
    CommitResult commit();
    // Drops the file written so far.
    void discard();

private:
    enum class Kind { File, Device };
    QString fail(const QString &why);
    // What open() does first on every system: forgets the last output and refuses one that is an
    // input; the refusal, empty where the output may be written.
    QString begin_open(const QString &output, bool replace, const Inputs &inputs);
    CommitResult commit_device();
    CommitResult commit_file();
    // Gives the finished file the name target without replacing anything there; false with errno set.
    bool link_without_replacing(const QString &target);

    QString path;       // as given, for messages
    QString target;     // the name the file takes: the output, its links resolved
    QString writing;    // where it is written
    QString hidden;     // the hidden name it has, where the file system keeps no unnamed files
    QString assembling; // the temporary folder a device's content is put together in
    Kind kind = Kind::File;
    bool overwrite = false;
    bool replaces = false; // target names a file whose mode the new one takes
    unsigned mode = 0;
    int fd = -1;
    QString failure;
};

// Gives the file from the name to, replacing what is there, the new name on disk too; why it
// could not (the system's words), empty when done.
QString replace_with(const QString &from, const QString &to);

// Removes what runs writing output that are no longer alive left beside it under a hidden name
// (".NAME.XXXXXX.part", or ".NAME.XXXXXX.EXT" as Writing::NamedLikeOutput names it).
void remove_stale_partial_files(const QString &folder, const QString &output_name);

} // namespace velastra
