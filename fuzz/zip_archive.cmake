vantelo_add_fuzzer(zip_archive SOURCE zip_archive.cpp LIBS vantelo_updates)
