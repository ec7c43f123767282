#include "studio/renderprocess.h"

#include <QProcessEnvironment>
#include <QTimer>

#include <windows.h>

namespace velastra {

namespace {

struct Child {
    DWORD id;
    bool told;
};

// velastra-render finishes the file so far on WM_CLOSE to a window it never shows, as taskkill
// without /F sends it (job/stopsignals_windows.cpp).
BOOL CALLBACK close_if_of(HWND window, LPARAM search)
{
    auto *child = reinterpret_cast<Child *>(search);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == child->id && PostMessageW(window, WM_CLOSE, 0, 0))
        child->told = true;
    return TRUE;
}

} // namespace

RenderProcess::RenderProcess(QObject *parent) :
    QProcess(parent), studio(static_cast<pid_t>(GetCurrentProcessId()))
{
    // The child watches the studio and stops as Cancel does when it ends without telling it
    // (crashed or killed).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELASTRA_STOP_WITH"), QString::number(studio));
    setProcessEnvironment(environment);
}

bool RenderProcess::stop()
{
    if (state() == NotRunning || processId() <= 0)
        return false;
    Child child{static_cast<DWORD>(processId()), false};
    EnumWindows(close_if_of, reinterpret_cast<LPARAM>(&child));
    // A child that has not made its window yet is told again shortly.
    if (!child.told)
        QTimer::singleShot(50, this, [this] { stop(); });
    return true;
}

void RenderProcess::setupChildProcess() {}

} // namespace velastra
