vantelo_add_benchmark(bench_read_back
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/read_back.cpp ${CMAKE_CURRENT_LIST_DIR}/large_qif_statement.h
  LIBS vantelo_workspace)
