vantelo_add_fuzzer(ofx_statement SOURCE ofx_statement.cpp LIBS vantelo_readers SEEDS ${VANTELO_CORPUS_DIR})
