# Benchmarks of src/media (built with the tests, never run by them).
