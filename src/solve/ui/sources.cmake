target_sources(vezdar_solve_ui PRIVATE
  src/solve/ui/SolveWindow.cpp
)
