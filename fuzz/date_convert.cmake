vantelo_add_fuzzer(date_convert SOURCE date_convert.cpp LIBS vantelo_helpers)
