target_sources(vezdar_dictionary_ui PRIVATE
  src/dictionary/ui/DictionaryWindow.cpp
  src/dictionary/ui/HomonymWindow.cpp
  src/dictionary/ui/WordListWindow.cpp
  src/dictionary/ui/ScanPictureListDialog.cpp
  src/dictionary/ui/PictureLibraryWindow.cpp
)
