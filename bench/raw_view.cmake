# bench_raw_view builds the raw view's text from a generated million-transaction statement and
# paints a screen of it offscreen. It allocates as the program does (mimalloc on large pages,
# see src/app/LargePages.cpp): the text's 170 MB buffer is first touched here, and with 4 KiB
# pages those faults would outweigh the work measured.
vantelo_add_benchmark(bench_raw_view
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/raw_view.cpp ${CMAKE_CURRENT_LIST_DIR}/ofx_statement_generator.h
  LIBS vantelo_window)
vantelo_allocate_as_program(bench_raw_view)
