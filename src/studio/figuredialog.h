#pragma once

#include "figure/figure.h"
#include "job/renderoptions.h"
#include "lab/labfile.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QLineEdit;

// The report figure of the picture settings shown: its file, size, whether it stands over the frame
// shown and whether it shows the results, with a preview of what will be written.
class FigureDialog : public QDialog {
    Q_OBJECT

public:
    // options: the render's as the studio shows them (still, still_size and still_results set the
    // fields); frame: the source frame shown, fitted as the preview's.
    FigureDialog(const velastra::RenderOptions &options, const velastra::LabData &data, const QImage &frame,
                 const QString &path, QWidget *parent);

    // The figure the fields ask for; its size is the default where they do not read.
    velastra::Figure figure() const;
    // What the preview shows: the figure as its PNG holds it.
    QImage preview() const { return shown; }
    // Writes the figure into the file named; what went wrong, empty when it was written. An existing
    // file is replaced only where overwrite is set.
    QString write(bool overwrite);

private:
    void update_preview();
    void choose_file();
    void save();

    velastra::RenderOptions options;
    velastra::LabData data;
    QImage frame;
    QImage shown;
    QLineEdit *path_edit = nullptr, *width_edit = nullptr, *height_edit = nullptr;
    QCheckBox *over_frame = nullptr, *results = nullptr;
    QLabel *picture = nullptr, *message = nullptr;
};
