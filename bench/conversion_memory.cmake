# A quiet conversion's load and save with and without the memory of converted transactions.
vantelo_add_benchmark(bench_conversion_memory
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/conversion_memory.cpp ${CMAKE_CURRENT_LIST_DIR}/ofx_statement_generator.h
  LIBS vantelo_workspace)
