target_sources(vezdar_rework_ui PRIVATE
  src/rework/ui/ReworkWindow.cpp
)
