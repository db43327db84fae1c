milvo_bench(NAME bench_surface3d SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/surface3d.cpp LIBS milvo_lib)
