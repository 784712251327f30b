# Benchmarks of src/net (built with the tests, never run by them).
add_executable(import_bench import_bench.cpp)
target_compile_definitions(import_bench PRIVATE VUD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_include_directories(import_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/net)
target_link_libraries(import_bench PRIVATE vud_testsupport vud_net)
