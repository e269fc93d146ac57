target_sources(vezdar_canvas PRIVATE
  src/platform/qt/PainterCanvas.cpp
  src/platform/qt/QtText.cpp
  src/render/qt/EmfCanvas.cpp
  src/render/qt/PictureFiles.cpp
)
