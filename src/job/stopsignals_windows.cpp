#include "job/stopsignals.h"

#include <QByteArray>

#include <windows.h>

#include <thread>

namespace velastra {

namespace {

void (*requested)(int) = nullptr;

BOOL WINAPI on_console_event(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
        requested(SIGINT);
        return TRUE;
    case CTRL_BREAK_EVENT:
        requested(SIGTERM);
        return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        requested(SIGHUP);
        // Windows ends the program as soon as this returns; the main thread finishes the file and
        // ends it first, within the seconds Windows gives.
        Sleep(INFINITE);
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CALLBACK on_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_CLOSE) {
        requested(SIGTERM);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// taskkill without /F posts WM_CLOSE to the program's top-level windows; one that is never shown
// receives it for a console program, which has none of its own.
void receive_close_messages()
{
    std::thread([] {
        WNDCLASSW kind{};
        kind.lpfnWndProc = on_message;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.lpszClassName = L"VelastraStopRequests";
        RegisterClassW(&kind);
        if (!CreateWindowExW(0, kind.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                             kind.hInstance, nullptr))
            return;
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
    }).detach();
}

// The studio names itself to its render child: when it ends without telling the child (crashed or
// killed), the child stops as Cancel would have it.
void stop_with_parent()
{
    const QByteArray parent = qgetenv("VELASTRA_STOP_WITH");
    bool ok = false;
    const DWORD id = parent.toULong(&ok);
    const HANDLE process = ok ? OpenProcess(SYNCHRONIZE, FALSE, id) : nullptr;
    if (!process)
        return;
    std::thread([process] {
        if (WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0)
            requested(SIGINT);
        CloseHandle(process);
    }).detach();
}

} // namespace

void on_stop_requests(void (*stop)(int signal), WaitingCalls)
{
    requested = stop;
    SetConsoleCtrlHandler(on_console_event, TRUE);
    receive_close_messages();
    stop_with_parent();
}

void ignore_broken_pipes()
{
    // Windows has no SIGPIPE: a write to a pipe without a reader fails with an error already.
}

} // namespace velastra
