/* stopchild MODE PROGRAM [ARGUMENTS...]: runs PROGRAM in this console with its standard output on
 * a pipe, passes its lines on, and at its third progress line asks it to stop as MODE says:
 *   ctrl-c      the console's Ctrl+C event to every process of the console, as the key sends it
 *   taskkill    taskkill /PID without /F
 * The events need a console: under wine, one on a terminal (a pty).
 * Exits with the program's exit code. A Windows program of the Windows tests (tests/windows/run). */
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

static void append_quoted(wchar_t *line, const wchar_t *argument)
{
    wcscat(line, L" \"");
    wcscat(line, argument);
    wcscat(line, L"\"");
}

static BOOL WINAPI ignore(DWORD event)
{
    (void)event;
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc < 3) {
        fputs("usage: stopchild ctrl-c|taskkill PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const wchar_t *mode = argv[1];
    static wchar_t line[32768];
    wcscpy(line, L"\"");
    wcscat(line, argv[2]);
    wcscat(line, L"\"");
    for (int i = 3; i < argc; ++i)
        append_quoted(line, argv[i]);

    /* The events reach only processes that share a console. */
    if (!GetConsoleWindow() && !AllocConsole() && GetLastError() != ERROR_ACCESS_DENIED)
        fprintf(stderr, "stopchild: no console (%lu)\n", GetLastError());

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE reader, writer;
    if (!CreatePipe(&reader, &writer, &inherit, 0))
        return 3;
    SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW start = {sizeof start};
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = writer;
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child;
    if (!CreateProcessW(NULL, line, NULL, NULL, TRUE, CREATE_UNICODE_ENVIRONMENT, NULL, NULL, &start,
                        &child)) {
        fprintf(stderr, "stopchild: cannot start the program (%lu)\n", GetLastError());
        return 3;
    }
    CloseHandle(writer);
    /* Only now: a child inherits what this process ignores. */
    SetConsoleCtrlHandler(ignore, TRUE);

    char buffer[4096];
    DWORD got;
    int progress_lines = 0;
    while (ReadFile(reader, buffer, sizeof buffer - 1, &got, NULL) && got > 0) {
        buffer[got] = 0;
        fwrite(buffer, 1, got, stdout);
        fflush(stdout);
        if (!strstr(buffer, "\"progress\"") || ++progress_lines != 3)
            continue;
        BOOL sent = FALSE;
        if (wcscmp(mode, L"ctrl-c") == 0) {
            sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
        } else {
            wchar_t command[64];
            swprintf(command, 64, L"taskkill /PID %lu", child.dwProcessId);
            sent = _wsystem(command) == 0;
        }
        fprintf(stderr, "stopchild: %ls %s\n", mode, sent ? "sent" : "failed");
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    fprintf(stderr, "stopchild: exit code %lu\n", code);
    return (int)code;
}
