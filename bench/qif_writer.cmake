vantelo_add_benchmark(bench_qif_writer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qif_writer.cpp ${CMAKE_CURRENT_LIST_DIR}/large_qif_statement.h
  LIBS vantelo_writers)
