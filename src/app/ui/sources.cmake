target_sources(vezdar_ui PRIVATE
  src/app/ui/MainWindow.cpp
  src/app/ui/AppWindows.cpp
  src/app/ui/PuzzlePickerDialog.cpp
  src/app/ui/PrintService.cpp
  src/app/ui/PictureWindow.cpp
)
target_link_libraries(vezdar_ui PUBLIC Qt6::PrintSupport)
target_sources(vezdar_ui PRIVATE
  src/app/ui/SettingsPages.cpp
  src/app/ui/SettingsPreview.cpp
  src/app/ui/SettingsWindow.cpp
  src/app/ui/HelpWindow.cpp
  src/app/ui/StartupProbe.cpp
)
target_compile_definitions(vezdar_ui PRIVATE VEZDAR_VERSION="${PROJECT_VERSION}")
# The help pages, the icon and the sample puzzles of the settings previews are compiled in.
qt_add_resources(vezdar_ui "vezdar_resources" PREFIX "/vezdar" BASE resources FILES
  resources/preview/crossword.cp1251
  resources/preview/scanword.cp1251
  resources/icons/vezdar.svg
  resources/help/cli.html
  resources/help/frmAbout.html
  resources/help/frmCheck.html
  resources/help/frmDict.html
  resources/help/frmEdit.html
  resources/help/frmFormResh.html
  resources/help/frmHeader.html
  resources/help/frmMain.html
  resources/help/frmMake.html
  resources/help/frmMsgBox.html
  resources/help/frmNum.html
  resources/help/frmPict.html
  resources/help/frmPictScan.html
  resources/help/frmRemake.html
  resources/help/frmResh.html
  resources/help/frmRis.html
  resources/help/frmScan.html
  resources/help/frmSet-110.html
  resources/help/frmSet-120.html
  resources/help/frmSet-130.html
  resources/help/frmSet-140.html
  resources/help/frmSet-150.html
  resources/help/frmSet-160.html
  resources/help/frmSet.html
  resources/help/frmSetOper.html
  resources/help/frmSetScan.html
  resources/help/frmSolve.html
  resources/help/frmSortDict.html
  resources/help/frmText.html
  resources/help/frmView.html
  resources/help/frmWord.html
  resources/help/index.html
  resources/help/misc.html
)
