# Benchmarks of src/reports (built with the tests, never run by them).

add_executable(classification_bench classification_bench.cpp)
target_link_libraries(classification_bench PRIVATE vud_testsupport vud_reports)
add_executable(rankings_bench rankings_bench.cpp)
target_compile_definitions(rankings_bench PRIVATE VUD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(rankings_bench PRIVATE vud_testsupport vud_reports)
add_executable(standings_bench standings_bench.cpp)
target_link_libraries(standings_bench PRIVATE vud_testsupport vud_reports)
