# generate_ofx writes OFX statements of any size for the benchmarks and the whole-program timing.
add_executable(generate_ofx ${CMAKE_CURRENT_LIST_DIR}/generate_ofx.cpp ${CMAKE_CURRENT_LIST_DIR}/ofx_statement_generator.h)
