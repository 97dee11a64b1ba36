vantelo_add_benchmark(bench_qif_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/qif_reader.cpp LIBS vantelo_readers)
