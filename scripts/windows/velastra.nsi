; The Windows installer of Velastra, made by scripts/package-windows with NSIS:
;   makensis -DVERSION=x.y.z -DFOLDER=<the package folder> -DOUTFILE=<setup.exe> velastra.nsi
; It installs the package folder into Program Files, makes Start-menu entries for the window (and
; its English form) and the studio, offers the studio in "Open with" for job files (.json) without
; taking them over, and registers an uninstaller that removes all of it.
Unicode true
!include x64.nsh
!include LogicLib.nsh

Name "Velastra ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velastra"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velastra"
!define PROGID "Velastra.Job"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Velastra needs 64-bit Windows."
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Velastra"
  SetOutPath "$INSTDIR"
  File /r "${FOLDER}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The window reads ./test.mp4 and ./data.csv and writes ./out.mp4 in the folder it starts in:
  ; a folder of the user's own, never Program Files.
  SetShellVarContext current
  CreateDirectory "$DOCUMENTS\Velastra"
  CreateDirectory "$SMPROGRAMS\Velastra"
  SetOutPath "$DOCUMENTS\Velastra"
  CreateShortcut "$SMPROGRAMS\Velastra\Velastra 火灾试验曲线视频.lnk" "$INSTDIR\velastra.exe"
  ; Windows' shortcuts set no environment: cmd sets the language and starts the window.
  CreateShortcut "$SMPROGRAMS\Velastra\Velastra (English).lnk" "$SYSDIR\cmd.exe" \
    '/c "set VELASTRA_LANGUAGE=en&& start "" "$INSTDIR\velastra.exe""' "$INSTDIR\velastra.exe" 0 SW_SHOWMINIMIZED
  CreateShortcut "$SMPROGRAMS\Velastra\Velastra 工作室.lnk" "$INSTDIR\velastra-studio.exe"
  CreateShortcut "$SMPROGRAMS\Velastra\Velastra Studio (English).lnk" "$SYSDIR\cmd.exe" \
    '/c "set VELASTRA_LANGUAGE=en&& start "" "$INSTDIR\velastra-studio.exe""' "$INSTDIR\velastra-studio.exe" 0 SW_SHOWMINIMIZED
  SetOutPath "$INSTDIR"

  WriteRegStr HKCR "${PROGID}" "" "Velastra job"
  WriteRegStr HKCR "${PROGID}\DefaultIcon" "" "$INSTDIR\velastra-studio.exe,0"
  WriteRegStr HKCR "${PROGID}\shell\open\command" "" '"$INSTDIR\velastra-studio.exe" "%1"'
  WriteRegStr HKCR ".json\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCR "Applications\velastra-studio.exe\shell\open\command" "" '"$INSTDIR\velastra-studio.exe" "%1"'
  WriteRegStr HKCR "Applications\velastra-studio.exe\SupportedTypes" ".json" ""
  WriteRegStr HKCR "Applications\velastra-studio.exe\SupportedTypes" ".mp4" ""
  WriteRegStr HKCR "Applications\velastra-studio.exe\SupportedTypes" ".csv" ""

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Velastra"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Korvane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velastra.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  RMDir /r "$SMPROGRAMS\Velastra"
  ; The user's videos stay; the folder goes only where it is empty.
  RMDir "$DOCUMENTS\Velastra"
  DeleteRegValue HKCR ".json\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCR ".json\OpenWithProgids"
  DeleteRegKey HKCR "${PROGID}"
  DeleteRegKey HKCR "Applications\velastra-studio.exe"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  RMDir /r "$INSTDIR"
SectionEnd
