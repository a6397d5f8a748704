#pragma once
// Writers lent for the length of one send, so that building a message in the
// frame loop allocates nothing once the pool has grown. A send made while
// another is being built (a handler that sends in turn) gets a writer of its
// own; writers go back in the reverse order they were taken.

#include "engine/net/NetworkWriter.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class NetworkWriterPool
{
public:
    // An empty writer, kept until the matching Release.
    NetworkWriter& Acquire();
    void Release();

private:
    std::vector<std::unique_ptr<NetworkWriter>> m_writers; // stable addresses while the pool grows
    std::size_t m_inUse = 0;
};

} // namespace engine
