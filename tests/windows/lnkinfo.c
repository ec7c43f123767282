/* lnkinfo SHORTCUT.lnk: prints what Windows reads from a shortcut, through the shell's own
 * IShellLink, one "key=value" line each (UTF-8): target, arguments, folder (the working folder)
 * and icon. Exits 1 when the shortcut cannot be read. A Windows program of the installer's test
 * (tests/windows/installer). */
#define COBJMACROS
#include <windows.h>
#include <objidl.h>
#include <shlobj.h>

#include <stdio.h>

static void print(const char *key, const wchar_t *value)
{
    char text[4 * MAX_PATH];
    if (!WideCharToMultiByte(CP_UTF8, 0, value, -1, text, sizeof text, NULL, NULL))
        text[0] = '\0';
    printf("%s=%s\n", key, text);
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2) {
        fputs("usage: lnkinfo SHORTCUT.lnk\n", stderr);
        return 2;
    }
    IShellLinkW *link = NULL;
    IPersistFile *file = NULL;
    CoInitialize(NULL);
    if (FAILED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW,
                                (void **)&link)) ||
        FAILED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void **)&file)) ||
        FAILED(IPersistFile_Load(file, argv[1], STGM_READ))) {
        fputs("lnkinfo: cannot read the shortcut\n", stderr);
        return 1;
    }
    wchar_t text[INFOTIPSIZE];
    int icon = 0;
    if (FAILED(IShellLinkW_GetPath(link, text, MAX_PATH, NULL, SLGP_RAWPATH)))
        text[0] = L'\0';
    print("target", text);
    if (FAILED(IShellLinkW_GetArguments(link, text, INFOTIPSIZE)))
        text[0] = L'\0';
    print("arguments", text);
    if (FAILED(IShellLinkW_GetWorkingDirectory(link, text, MAX_PATH)))
        text[0] = L'\0';
    print("folder", text);
    if (FAILED(IShellLinkW_GetIconLocation(link, text, MAX_PATH, &icon)))
        text[0] = L'\0';
    print("icon", text);
    IPersistFile_Release(file);
    IShellLinkW_Release(link);
    CoUninitialize();
    return 0;
}
