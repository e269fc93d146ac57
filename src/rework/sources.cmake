target_sources(vezdar_rework PRIVATE
  src/rework/RepeatIndex.cpp
)
