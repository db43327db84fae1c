milvo_bench(NAME bench_formula_eval SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/formula_eval.cpp LIBS milvo_lib)
