; The Windows installer of Kestrune and Brindlemark, built by tools/release/windows.sh with
;   makensis -DVERSION=2.1.6 -DSTAGE=<folder> -DOUTFILE=<setup.exe> installer.nsi
; where STAGE holds Kestrune-<version>/ (the working folder as it is zipped), kestrune.ico, and
; program-files.nsh and program-files-remove.nsh, which list what belongs to the programs.
;
; Per user, no administrator rights: the programs write their quests into their own folder, so it
; goes where the user can write (%LOCALAPPDATA%\Programs\Kestrune), and the shortcuts, the
; uninstaller's registration and the Start menu are the user's own.

; A 64-bit installer for 64-bit programs (it also runs where no 32-bit subsystem is installed).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PRODUCT "Kestrune"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrune"
!define FOLDER_KEY "Software\Kestrune"
!define SOURCE "${STAGE}/Kestrune-${VERSION}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kestrune"
; An update goes where the last install went.
InstallDirRegKey HKCU "${FOLDER_KEY}" "InstallFolder"
Icon "${STAGE}/kestrune.ico"
UninstallIcon "${STAGE}/kestrune.ico"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Kestrune and Brindlemark authors"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Kestrune and Brindlemark"
    SetOutPath "$INSTDIR"
    ; A user's first install gets the example custom quest; an update never brings back one the
    ; user changed or removed.
    StrCpy $0 "first"
    IfFileExists "$INSTDIR\customquestlist.tqd" 0 +2
        StrCpy $0 "update"

    ; What belongs to the programs is replaced: programs, Qt, the official walkthroughs, README.
    SetOverwrite on
    !include "${STAGE}/program-files.nsh"

    ; What the user writes is only created when missing.
    SetOverwrite off
    SetOutPath "$INSTDIR"
    File "${SOURCE}/customquestlist.tqd"
    File "${SOURCE}/settings.tqd"
    CreateDirectory "$INSTDIR\Data\Custom Quests"
    StrCmp $0 "update" custom_done
        SetOutPath "$INSTDIR\Data\Custom Quests"
        File /nonfatal "${SOURCE}/Data/Custom Quests/*.tqd"
    custom_done:
    SetOverwrite on

    ; The shortcuts start the programs in the install folder (the current output folder); each
    ; shows the icon of the program it starts.
    SetOutPath "$INSTDIR"
    CreateDirectory "$SMPROGRAMS\Kestrune"
    CreateShortcut "$SMPROGRAMS\Kestrune\Kestrune.lnk" "$INSTDIR\Kestrune.exe" "" \
        "$INSTDIR\Kestrune.exe" 0 SW_SHOWNORMAL "" "Browse the walkthroughs of T4C's quests"
    CreateShortcut "$SMPROGRAMS\Kestrune\Brindlemark.lnk" "$INSTDIR\Brindlemark.exe" "" \
        "$INSTDIR\Brindlemark.exe" 0 SW_SHOWNORMAL "" "Write and remove custom quests for Kestrune"

    WriteUninstaller "$INSTDIR\Uninstall.exe"
    WriteRegStr HKCU "${FOLDER_KEY}" "InstallFolder" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} and Brindlemark"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Kestrune and Brindlemark authors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kestrune.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; The programs, Qt, the official walkthroughs and the README: exactly what was installed.
    !include "${STAGE}/program-files-remove.nsh"
    Delete "$SMPROGRAMS\Kestrune\Kestrune.lnk"
    Delete "$SMPROGRAMS\Kestrune\Brindlemark.lnk"
    RMDir "$SMPROGRAMS\Kestrune"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${FOLDER_KEY}"
    Delete "$INSTDIR\Uninstall.exe"

    ; What the user wrote goes only when the user says so (a silent uninstall keeps it).
    IfFileExists "$INSTDIR\customquestlist.tqd" ask 0
    IfFileExists "$INSTDIR\settings.tqd" ask 0
    IfFileExists "$INSTDIR\Data\Custom Quests\*.tqd" ask keep
    ask:
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
        "Also remove your custom quests (Data\Custom Quests), the custom quest list and the setting from$\r$\n$INSTDIR?$\r$\n$\r$\nChoose No to keep them." \
        /SD IDNO IDNO keep
        RMDir /r "$INSTDIR\Data\Custom Quests"
        Delete "$INSTDIR\customquestlist.tqd"
        Delete "$INSTDIR\settings.tqd"
    keep:
    RMDir "$INSTDIR\Data"
    RMDir "$INSTDIR"
SectionEnd
