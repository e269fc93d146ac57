target_sources(vezdar_render PRIVATE
  src/render/CrosPicture.cpp
  src/render/Picture.cpp
  src/render/RisDoc.cpp
  src/render/RisText.cpp
)
