vantelo_add_benchmark(bench_ofx_reading
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ofx_reading.cpp ${CMAKE_CURRENT_LIST_DIR}/ofx_statement_generator.h
  LIBS vantelo_readers)
