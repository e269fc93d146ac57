target_sources(vezdar_dictionary_ui PRIVATE
  src/dictionary/ui/ScanPictureListDialog.cpp
)
