vantelo_add_fuzzer(amount_match SOURCE amount_match.cpp LIBS vantelo_helpers)
