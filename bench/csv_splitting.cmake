# The CSV splitter beside libcsv, which the program does not link: built only where libcsv is
# installed.
find_library(LIBCSV csv)
if(LIBCSV)
  vantelo_add_benchmark(bench_csv_splitting SOURCES ${CMAKE_CURRENT_LIST_DIR}/csv_splitting.cpp
    LIBS vantelo_readers ${LIBCSV})
endif()
