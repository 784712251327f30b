# Benchmarks of src/reports (built with the tests, never run by them).
