#pragma once
// A test program built with CountingAllocator.cpp (see tests/CMakeLists.txt)
// has an operator new that counts the allocations made while counting is on,
// and keeps the call stacks of the first thousands.

#include <string>

namespace budget {

void StartCounting();
// Returns the allocations made since StartCounting.
long StopCounting();
// Where the allocations counted were made, the most frequent places first, readable.
std::string CountedStacks();

} // namespace budget
