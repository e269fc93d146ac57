target_sources(vezdar_rework PRIVATE
  src/rework/RepeatIndex.cpp
  src/rework/Rework.cpp
)
