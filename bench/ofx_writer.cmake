vantelo_add_benchmark(bench_ofx_writer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ofx_writer.cpp ${CMAKE_CURRENT_LIST_DIR}/large_qif_statement.h
  LIBS vantelo_writers)
