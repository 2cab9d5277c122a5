; SPDX-License-Identifier: GPL-3.0-or-later
; The setup program of Orvalen for Windows (makensis, run by
; scripts/build-windows.sh): a per-user install, no administrator rights, into
; %LOCALAPPDATA%\Programs\Orvalen; a Start menu entry; an entry in "Apps &
; features" (HKCU); an uninstaller that leaves the user's data in
; %APPDATA%\Orvalen. Russian texts; /S installs and uninstalls silently.
;
; Given with -D: VERSION (four numbers), STAGE (the folder holding orvalen.exe
; and reddates.ini), ICON (orvalen.ico), MARKER (the name of the
; file that tells the program it is installed, app/DataFolder.h) and OUTFILE.
; A 64-bit setup program for a 64-bit program (and a Wine without 32-bit
; support runs it).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvalen"

Name "Orvalen"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Orvalen"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "Orvalen"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка Orvalen"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "GNU GPL версии 3 или более поздней (GPL-3.0-or-later)"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvalen.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "Orvalen"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}/orvalen.exe"
  ; The holidays a new user's data folder starts with: the program copies
  ; them into %APPDATA%\Orvalen at its first start, never over a file of the
  ; user's (the production calendars are built into the program).
  File "${STAGE}/reddates.ini"
  WriteINIStr "$INSTDIR\${MARKER}" "Install" "Version" "${VERSION}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Orvalen.lnk" "$INSTDIR\orvalen.exe" "" "$INSTDIR\orvalen.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Orvalen"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvalen.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kelvor"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The program's files only, by name: the folder itself goes when nothing else
; is left in it, and the user's data folder is never touched.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Orvalen.lnk"
  Delete "$INSTDIR\orvalen.exe"
  Delete "$INSTDIR\reddates.ini"
  Delete "$INSTDIR\${MARKER}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
