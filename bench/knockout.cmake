# Benchmarks of src/knockout (built with the tests, never run by them).
