target_sources(vezdar_solve PRIVATE
  src/solve/SolveSession.cpp
)
