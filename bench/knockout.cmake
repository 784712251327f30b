# Benchmarks of src/knockout (built with the tests, never run by them).
add_executable(knockout_bench knockout_bench.cpp)
target_compile_definitions(knockout_bench PRIVATE VUD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(knockout_bench PRIVATE vud_testsupport vud_knockout)
