#pragma once

// The number of heap allocations (malloc, calloc, realloc and operator new, so also those of Qt's
// containers) the benchmark program has made so far, for benchmarks that state how many allocations one
// iteration makes.
long long BenchAllocationCount();
