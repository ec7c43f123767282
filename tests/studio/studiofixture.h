#pragma once

// What the tests of the studio's window share: the fixture video and data opened in it, its fields,
// and settings of each run's own.

#include "common/testsupport.h"
#include "studio/studiowindow.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace studiotest {

constexpr int kFrames = 75; // 3 s at 25 fps

// Data rows one second apart, HRR rising, with a header as lab software writes it.
inline QByteArray labCsv(int rows)
{
    QByteArray text = "Time (s),Mass (g),HRR (kW),THR (MJ)\n";
    for (int i = 0; i < rows; ++i)
        text += QByteArray::number(i) + ",100," + QByteArray::number(10 * i) + "," +
                QByteArray::number(0.01 * i * i) + "\n";
    return text;
}

inline QLineEdit *fieldOf(StudioWindow &w, const char *key)
{
    return w.findChild<QLineEdit *>(QLatin1String(key));
}

// Settings of this run's own, in folder: the offscreen and the X runs go side by side. For
// initTestCase.
inline void useOwnSettings(const QTemporaryDir &folder, const QString &program)
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QCoreApplication::setOrganizationName(QStringLiteral("velastra-tests"));
    QCoreApplication::setApplicationName(program);
}

// Each test starts as a first run; what one remembers is not the next one's. For init.
inline void startAsFirstRun()
{
    QSettings().clear();
}

// dir's test.mp4 and data.csv opened in the studio, a frame shown and the studio settled.
inline void openVideoAndData(StudioWindow &w, const testsupport::ScratchDir &dir)
{
    QSignalSpy shown(&w, &StudioWindow::frame_shown_changed);
    w.open_video(dir.file("test.mp4"));
    w.open_data(dir.file("data.csv"));
    QVERIFY(shown.wait(20000));
    w.settle();
}

// A studio opened on the fixture video and data, settled at frame 0.
inline void openBoth(StudioWindow &w, const testsupport::ScratchDir &dir)
{
    if (!QFileInfo::exists(dir.file("test.mp4"))) {
        QVERIFY(testsupport::writeIndexVideo(dir.file("test.mp4"), kFrames));
        dir.write("data.csv", labCsv(4));
    }
    openVideoAndData(w, dir);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.frame_shown(), 0LL);
    QCOMPARE(w.frame_total(), static_cast<long long>(kFrames));
}

} // namespace studiotest
