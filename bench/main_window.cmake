vantelo_add_benchmark(bench_main_window
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp ${CMAKE_CURRENT_LIST_DIR}/ofx_statement_generator.h
  LIBS vantelo_window)
