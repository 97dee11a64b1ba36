vantelo_add_benchmark(bench_qif_writer SOURCES ${CMAKE_CURRENT_LIST_DIR}/qif_writer.cpp LIBS vantelo_writers)
