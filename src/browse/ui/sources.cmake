target_sources(vezdar_browse_ui PRIVATE
  src/browse/ui/DocumentBrowserWindow.cpp
  src/browse/ui/HeaderTemplatesDialog.cpp
)
