target_sources(vezdar_ui PRIVATE
  src/app/ui/MainWindow.cpp
  src/app/ui/AppWindows.cpp
  src/app/ui/PuzzlePickerDialog.cpp
  src/app/ui/PrintService.cpp
  src/app/ui/PictureWindow.cpp
)
target_link_libraries(vezdar_ui PUBLIC Qt6::PrintSupport)
