vantelo_add_benchmark(bench_dates SOURCES ${CMAKE_CURRENT_LIST_DIR}/dates.cpp LIBS vantelo_helpers)
