# Writing OFX beside writing QIF. It allocates as the program does: the IDs of a million
# transactions take some large buffers, first touched here.
vantelo_add_benchmark(bench_ofx_writer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ofx_writer.cpp ${CMAKE_CURRENT_LIST_DIR}/large_qif_statement.h
  LIBS vantelo_writers)
vantelo_allocate_as_program(bench_ofx_writer)
