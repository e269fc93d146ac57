target_sources(vezdar_browse PRIVATE
  src/browse/DocBrowser.cpp
  src/browse/HeaderTemplates.cpp
)
