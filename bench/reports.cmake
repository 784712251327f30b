# Benchmarks of src/reports (built with the tests, never run by them).

add_executable(classification_bench classification_bench.cpp)
target_link_libraries(classification_bench PRIVATE vud_testsupport vud_reports)
