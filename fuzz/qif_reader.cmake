vantelo_add_fuzzer(qif_reader SOURCE qif_reader.cpp LIBS vantelo_readers SEEDS ${VANTELO_CORPUS_DIR})
