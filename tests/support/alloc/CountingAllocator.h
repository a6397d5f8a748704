#pragma once
// A test program built with CountingAllocator.cpp (see tests/CMakeLists.txt)
// has an operator new that counts the allocations the counting thread makes
// while counting is on, and keeps the call stacks of the first thousands.

#include <string>

namespace budget {

// Counts the allocations of the calling thread (the frame's) from now on.
void StartCounting();
// Returns the allocations the counting thread made since StartCounting.
long StopCounting();
// Those other threads made meanwhile (a worker's), counted apart.
long OtherThreadsAllocations();
// Where the allocations counted were made, the most frequent places first, readable.
std::string CountedStacks();

} // namespace budget
