#pragma once

// The number of heap allocations (operator new) the benchmark program has made so far, for benchmarks
// that state how many allocations one iteration makes.
long long BenchAllocationCount();
